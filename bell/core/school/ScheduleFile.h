#pragma once

#include "core/school/SchoolSchedule.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QCoreApplication>
#include <QString>

namespace bell {

// What reading a school schedule file came to. Anything but None means the file is refused
// whole: nothing of it is to be applied.
enum class ScheduleFileError {
    None,
    Unreadable,    // the file could not be opened or read
    TooLarge,      // over MaxSize
    Malformed,     // not JSON, or not a JSON object
    UnknownFormat, // "bicim" or "bicim_surumu" missing or wrong
    NewerFormat,   // "bicim_surumu" above FormatVersion
    InvalidEntry,  // a value missing, of the wrong kind or out of range
    Duplicate,     // two bells on the same day and time, two plans of one name, two special
                   // days sharing a date
    UnknownPlan,   // an "ozel_gunler" entry names no plan of the file
};

class ScheduleFileResult
{
public:
    static ScheduleFileResult success(SchoolSchedule schedule);
    static ScheduleFileResult failure(ScheduleFileError error, const QString &message);

    bool ok() const { return m_error == ScheduleFileError::None; }
    ScheduleFileError error() const { return m_error; }
    // A Turkish sentence naming the line or the entry; empty on success.
    QString errorString() const { return m_message; }
    const SchoolSchedule &schedule() const { return m_schedule; }

private:
    ScheduleFileError m_error = ScheduleFileError::None;
    QString m_message;
    SchoolSchedule m_schedule;
};

// The school schedule file: a UTF-8 JSON object ("bicim": "belvane-cizelge"). The reader takes
// bytes from anywhere (a chosen file, a download whose signature has been checked) and trusts
// none of them; keys it does not know are ignored so that later versions can add some.
class ScheduleFile
{
    Q_DECLARE_TR_FUNCTIONS(bell::ScheduleFile)

public:
    static constexpr qsizetype MaxSize = 1024 * 1024;
    static constexpr int FormatVersion = 2;
    // What a file is written as when it holds nothing of version 2.
    static constexpr int FirstFormatVersion = 1;
    static const char *const FormatName;

    static ScheduleFileResult read(QByteArrayView bytes);
    // Reads at most MaxSize + 1 bytes of the file, so a huge file is refused unread.
    static ScheduleFileResult readFile(const QString &path);

    // The whole schedule as the file's bytes; day plans and special days only when it has some.
    // Version 1 unless the schedule uses what version 2 adds (events, the school's sounds, half
    // days).
    static QByteArray write(const SchoolSchedule &schedule);
    // Writes through a temporary file, so a failed write leaves an older file whole.
    static bool writeFile(const QString &path, const SchoolSchedule &schedule, QString *error);
};

} // namespace bell
