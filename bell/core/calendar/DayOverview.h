#pragma once

#include "core/calendar/DayCalendar.h"

#include <QCoreApplication>
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTime>

namespace bell {

class TodaySchedule;

// One day of the school year as the bells will meet it: what the day is, its bells (the
// weekday's or its plan's) with those the day silences marked, and the district's events named
// for it. Built from the same rows and calendar the tick rings by.
struct DayOverview
{
    Q_DECLARE_TR_FUNCTIONS(bell::DayOverview)

public:
    enum class Kind {
        SchoolDay,
        NoBells, // a weekend, or a day the week has no bells for
        SpecialDay,
        HalfDay,
        Holiday,
        DistrictHalfDay,
        DistrictHoliday,
    };
    struct Bell
    {
        QTime time;
        int bellType = 0;
        bool silenced = false;
    };

    QDate date;
    Kind kind = Kind::SchoolDay;
    // The holiday's, half day's or plan's words; empty on a plain day.
    QString label;
    QString plan;
    QList<Bell> bells;
    QStringList events;

    // Reads the day; false, with the reason in error, when the rows cannot be read.
    static bool read(TodaySchedule &schedule, const DayRule &rule,
                     const std::optional<DistrictCalendar> &district, const QDate &date,
                     DayOverview &day, QString &error);
    // One line for the day: its kind and label, as the year view names it.
    QString summary() const;
};

} // namespace bell
