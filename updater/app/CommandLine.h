#pragma once

#include "common/ProgramCommandLine.h"

#include <QStringList>

namespace travune {

// How Travune was asked to start.
struct StartOptions
{
    cli::Outcome outcome;
    // The positional arguments as given: the program file, then the page address. The main
    // window checks them and ignores any after the second.
    QStringList arguments;
};

// Reads Travune's arguments, its own path first. "--" ends the options, so a program file
// whose name begins with "-" can still be named.
StartOptions parseCommandLine(const QStringList &arguments);

} // namespace travune
