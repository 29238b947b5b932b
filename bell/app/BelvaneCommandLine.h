#pragma once

#include "cli/ProgramCommandLine.h"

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
    // --export-schedule FILE, --import-schedule FILE: done without a window, then the program
    // ends. At most one of them is set.
    QString exportSchedule;
    QString importSchedule;
    // --publish-calendar FILE: the holidays and half days signed as a district calendar.
    QString publishCalendar;
    // --evet: an import may remove every bell of the week; a calendar's first key may be made.
    bool confirmed = false;

    bool runsScheduleCommand() const
    {
        return !exportSchedule.isEmpty() || !importSchedule.isEmpty() || !publishCalendar.isEmpty();
    }
};

// Reads Belvane's arguments, its own path first. A data folder may begin with "~", which
// stands for the user's home folder: desktop entries cannot expand it themselves. A relative
// folder is taken from the working directory.
StartOptions parseCommandLine(const QStringList &arguments);

// Whether the arguments name an export, import or a calendar's publishing, even a refused one (a
// missing file name): such a start is answered on the terminal, without a display.
bool asksForScheduleCommand(const QStringList &arguments);

} // namespace bell
