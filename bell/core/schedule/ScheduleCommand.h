#pragma once

#include <QCoreApplication>
#include <QString>

namespace bell {

class Clock;

// The command-line forms of export and import, on belvane.db in the working directory. They
// need no display: the program runs them before any window exists.
class ScheduleCommand
{
    Q_DECLARE_TR_FUNCTIONS(bell::ScheduleCommand)

public:
    struct Result
    {
        int exitCode = 0;
        QString output; // for standard output
        QString error;  // for standard error
    };

    // Writes the schedule into a school schedule file, its revision the clock's seconds since
    // 1970 (UTC).
    static Result exportSchedule(const QString &filePath, const Clock &clock);
    // Reads the file, and when it is valid replaces the schedule in one transaction; prints what
    // changed. The command itself is the confirmation: scripts run it with no one to ask. Only a
    // file that would remove every bell of the week needs `confirmed` (--evet): an empty file
    // is more often a mistake than a school with no bells.
    static Result importSchedule(const QString &filePath, bool confirmed);
    // Signs the holidays and half days of belvane.db as a district calendar (a district office
    // that runs one Belvane), with the district's key in the working folder. Without a key one
    // is made only when `confirmed` (--evet): a new key is a new district to every follower.
    static Result publishCalendar(const QString &filePath, bool confirmed, const Clock &clock);
};

} // namespace bell
