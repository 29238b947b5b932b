#pragma once

#include "core/calendar/DistrictCalendar.h"
#include "core/schedule/TodaySchedule.h"

#include <QCoreApplication>
#include <QDate>
#include <QString>
#include <QTime>

#include <optional>

namespace bell {

class HalfDayStore;
class HolidayStore;

// What a date is beyond its bells: a holiday, a half day, set by the school or its district.
struct DayRule
{
    enum class Setter { School, District };

    // As the status line shows it; empty: no holiday.
    QString holiday;
    Setter holidaySetter = Setter::School;
    // No bell at or after this time of day; empty: a whole day.
    std::optional<QTime> halfDayFrom;
    QString halfDayNote;
    Setter halfDaySetter = Setter::School;

    // Whether the row's bell stays silent on the day.
    bool silences(const ScheduleRow &row) const;
    // Why, for the skipped bell's history row: a school holiday needs no words (as before), the
    // rest say who set it.
    QString skipReason(const ScheduleRow &row) const;
};

// The one answer to "what is this date": the school's holidays (TATILLER) and half days
// (YARIM_GUNLER) and the district calendar in memory. The tick, the timer aimed at the next bell,
// the status line, missed-bell detection and the year view all ask here, so a half day or a
// district holiday silences them alike.
class DayCalendar
{
    Q_DECLARE_TR_FUNCTIONS(bell::DayCalendar)

public:
    // Either store may be null (an older database without its table).
    DayCalendar(HolidayStore *holidays, HalfDayStore *halfDays);

    void setDistrict(std::optional<DistrictCalendar> district);
    const std::optional<DistrictCalendar> &district() const;

    // False when a table could not be read; rule then holds what could be read.
    bool dayOn(const QDate &date, DayRule &rule);
    QString errorString() const;

    // The district's part of a date alone.
    static void districtDay(const DistrictCalendar &district, const QDate &date, DayRule &rule);
    static QString districtHolidayText(const QString &note, const QDate &start, const QDate &end);
    static QString halfDayText(const QTime &from, const QString &note, DayRule::Setter setter);

private:
    HolidayStore *m_holidays;
    HalfDayStore *m_halfDays;
    std::optional<DistrictCalendar> m_district;
    QString m_error;
};

} // namespace bell
