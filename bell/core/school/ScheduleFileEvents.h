#pragma once

#include "core/school/ScheduleFile.h"
#include "core/school/SchoolSchedule.h"

#include <QCoreApplication>
#include <QJsonObject>
#include <QList>
#include <QString>

#include <optional>

namespace bell {

// The keys version 2 of the school schedule file adds for events and sounds: "olaylar" (the
// events with their steps and times) and "sesler" (the school's own bell sounds). A file names
// each sound by a plain file name and its SHA-256.
class ScheduleFileEvents
{
    Q_DECLARE_TR_FUNCTIONS(bell::ScheduleFileEvents)

public:
    struct Refusal
    {
        ScheduleFileError error = ScheduleFileError::InvalidEntry;
        QString message;
    };

    static std::optional<Refusal> readEvents(const QJsonObject &root, SchoolSchedule &schedule);
    static std::optional<Refusal> readSounds(const QJsonObject &root, SchoolSchedule &schedule);
    static void writeEvents(const SchoolSchedule &schedule, QJsonObject &root);
    static void writeSounds(const SchoolSchedule &schedule, QJsonObject &root);

    // Whether the schedule needs version 2: anything of events or sounds in it.
    static bool used(const SchoolSchedule &schedule);
    // Every sound the schedule names, each once.
    static QList<SchoolSchedule::SoundFile> soundFiles(const SchoolSchedule &schedule);
};

} // namespace bell
