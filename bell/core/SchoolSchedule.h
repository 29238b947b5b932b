#pragma once

#include "core/BellSettings.h"
#include "core/HalfDay.h"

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

    qint64 revision = 0;
    QString school;
    // CALMASURESI1..3 in whole seconds; a type the file leaves out keeps the PC's own duration.
    std::array<std::optional<int>, BellTypeCount> durations;
    QList<Bell> bells;
    QList<Holiday> holidays;
    QList<DayPlan> dayPlans;
    QList<SpecialDay> specialDays;
    // "yarim_gunler", a version 2 entry.
    QList<HalfDay> halfDays;

    friend bool operator==(const SchoolSchedule &, const SchoolSchedule &) = default;
};

} // namespace bell
