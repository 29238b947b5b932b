#pragma once

#include "common/ProgramCommandLine.h"

#include <QString>
#include <QStringList>

namespace bell {

// How Belvane was asked to start.
struct StartOptions
{
    cli::Outcome outcome;
    // The absolute data folder named by --data-dir; empty: the working directory.
    QString dataFolder;
    // --minimized: start hidden in the notification area.
    bool minimized = false;
};

// Reads Belvane's arguments, its own path first. A data folder may begin with "~", which
// stands for the user's home folder: desktop entries cannot expand it themselves. A relative
// folder is taken from the working directory.
StartOptions parseCommandLine(const QStringList &arguments);

} // namespace bell
