#pragma once

#include "core/calendar/HalfDay.h"
#include "core/events/Event.h"
#include "core/store/BellSettings.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QTime>

#include <array>
#include <optional>

namespace bell {

// A school's whole schedule as a school schedule file carries it, apart from any database: what
// export writes, what import and following read. Times are local times of day to the second.
struct SchoolSchedule
{
    struct Bell
    {
        int weekday = 0; // 1 = Monday ... 7 = Sunday
        QTime time;
        int bellType = 0;
        friend bool operator==(const Bell &, const Bell &) = default;
    };
    struct Holiday
    {
        QDate start;
        QDate end; // included
        QString note;
        friend bool operator==(const Holiday &, const Holiday &) = default;
    };
    struct PlanBell
    {
        QTime time;
        int bellType = 0;
        friend bool operator==(const PlanBell &, const PlanBell &) = default;
    };
    struct DayPlan
    {
        QString name;
        QList<PlanBell> bells;
        friend bool operator==(const DayPlan &, const DayPlan &) = default;
    };
    struct SpecialDay
    {
        QDate start;
        QDate end;    // included
        QString plan; // a DayPlan's name
        QString note;
        friend bool operator==(const SpecialDay &, const SpecialDay &) = default;
    };

    // A sound a version 2 file carries by name, fetched from beside the file and checked by its
    // SHA-256 (lower-case hex).
    struct SoundFile
    {
        QString name;
        QString sha256;
        friend bool operator==(const SoundFile &, const SoundFile &) = default;
    };

    qint64 revision = 0;
    QString school;
    // CALMASURESI1..3 in whole seconds; a type the file leaves out keeps the PC's own duration.
    std::array<std::optional<int>, BellTypeCount> durations;
    QList<Bell> bells;
    QList<Holiday> holidays;
    QList<DayPlan> dayPlans;
    QList<SpecialDay> specialDays;
    // Version 2. The events a school publishes; in a file their file steps name a SoundFile
    // (EventStep::file, EventStep::sha256). None: the PC's own events stay as they are.
    QList<Event> events;
    // The school's own sound per bell type (index 0 is type 1), in place of FILE1..3.
    std::array<std::optional<SoundFile>, BellTypeCount> sounds;
    // "yarim_gunler", a version 2 entry.
    QList<HalfDay> halfDays;

    friend bool operator==(const SchoolSchedule &, const SchoolSchedule &) = default;
};

} // namespace bell
