/*
 * Builds the picture of one day from the rows TodaySchedule selects and a DayRule the caller has
 * already worked out, then words it as one line. read collects and sorts the bells, settles on a
 * single kind by precedence and last adds the district's events, which depend on whether a bell
 * still rings. summary relies on the kind and label that read left behind.
 */
#include "core/calendar/DayOverview.h"

#include "core/schedule/TodaySchedule.h"
#include "core/store/BellSettings.h"
#include "core/store/DateTimeValue.h"

#include <QJsonArray>

#include <algorithm>

namespace bell {

namespace {

// Whether a district event's "zamanlar" name the date: once ("tarih" 'YYYY-MM-DD'), every year
// ('--MM-DD'), weekly ("gun"), or every day that has bells (neither).
bool eventOn(const DistrictCalendar::Event &event, const QDate &date, bool hasBells)
{
    // A missing or malformed "zamanlar" becomes an empty array, so such an event falls on no day.
    const QJsonArray times = event.entry.value(QStringLiteral("zamanlar")).toArray();
    for (const QJsonValue &value : times) {
        const QJsonObject time = value.toObject();
        const QString once = time.value(QStringLiteral("tarih")).toString();
        // A missing or non-numeric "gun" gives 0, which the branches below take as no weekday
        // named.
        const int weekday = time.value(QStringLiteral("gun")).toInt();
        // A time with a "tarih" is judged by that alone: if the date differs, its "gun" is not
        // consulted and the loop goes on to the next time.
        if (!once.isEmpty()) {
            if (once == date.toString(QStringLiteral("yyyy-MM-dd"))
                || once == date.toString(QStringLiteral("--MM-dd")))
                return true;
        } else if (weekday != 0) {
            if (weekday == isoWeekday(date))
                return true;
        } else if (hasBells) {
            return true;
        }
    }
    return false;
}

} // namespace

bool DayOverview::read(TodaySchedule &schedule, const DayRule &rule,
                       const std::optional<DistrictCalendar> &district, const QDate &date,
                       DayOverview &day, QString &error)
{
    day = DayOverview{};
    day.date = date;
    QList<ScheduleRow> rows;
    // On failure day holds the date and nothing else.
    if (!schedule.selectDay(date, rows)) {
        error = schedule.errorString();
        return false;
    }
    day.plan = schedule.lastPlan().name;
    for (const ScheduleRow &row : std::as_const(rows)) {
        if (row.timeReadable && isBellType(row.bellType))
            day.bells.append({timeOfDay(row.time), row.bellType, rule.silences(row)});
    }
    // Bells at the same time may end up in either order, since std::sort is not stable.
    std::sort(day.bells.begin(), day.bells.end(),
              [](const Bell &a, const Bell &b) { return a.time < b.time; });
    const bool district_ = rule.holidaySetter == DayRule::Setter::District;
    // The first match wins: holiday, half day, plan, then no bells. A plan day that is also a half
    // day is shown as a half day, and its plan's name remains in day.plan.
    if (!rule.holiday.isEmpty()) {
        day.kind = district_ ? Kind::DistrictHoliday : Kind::Holiday;
        day.label = rule.holiday;
    } else if (rule.halfDayFrom) {
        day.kind =
            rule.halfDaySetter == DayRule::Setter::District ? Kind::DistrictHalfDay : Kind::HalfDay;
        day.label =
            DayCalendar::halfDayText(*rule.halfDayFrom, rule.halfDayNote, rule.halfDaySetter);
    } else if (!day.plan.isEmpty()) {
        day.kind = Kind::SpecialDay;
        day.label = day.plan;
    } else if (day.bells.isEmpty()) {
        day.kind = Kind::NoBells;
    }
    // False also for an empty list and for a half day that begins at or before the first bell;
    // events without a date or weekday are then left out.
    const bool rings = std::any_of(day.bells.cbegin(), day.bells.cend(),
                                   [](const Bell &bell) { return !bell.silenced; });
    // A holiday names no events, whoever set it; a half day still does.
    if (district && rule.holiday.isEmpty()) {
        for (const DistrictCalendar::Event &event : district->events) {
            if (eventOn(event, date, rings))
                day.events << event.name;
        }
    }
    return true;
}

QString DayOverview::summary() const
{
    // A kind added to the enum needs its own case here, or its day gets an empty line.
    switch (kind) {
    case Kind::SchoolDay:
        return tr("Okul günü");
    case Kind::NoBells:
        return tr("Zil yok");
    case Kind::SpecialDay:
        return tr("Özel gün: %1").arg(label);
    case Kind::HalfDay:
    // halfDayText has already said that it is a half day and whose, so nothing is put before it.
    case Kind::DistrictHalfDay:
        return label;
    case Kind::Holiday:
        return tr("Tatil: %1").arg(label);
    case Kind::DistrictHoliday:
        return tr("Tatil: %1").arg(label);
    }
    return {};
}

} // namespace bell
