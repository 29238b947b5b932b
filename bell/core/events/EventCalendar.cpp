/*
 * Works out which events play on a date and at what moment. dueOn() gathers the events, the day's
 * rule and its bells from the stores and hands them to due(), which reads no store. due() matches
 * each time against the date, turns it into milliseconds since midnight, and lets momentOf() place
 * that on the zone's real clock.
 */
#include "core/events/EventCalendar.h"

#include "core/calendar/DayCalendar.h"
#include "core/events/EventStore.h"
#include "core/events/EventTimes.h"
#include "core/store/DateTimeValue.h"

#include <QTimeZone>

#include <algorithm>
#include <cmath>

namespace bell {

namespace {

int msecsOf(const ScheduleRow &row)
{
    // The time is a fraction of a day, which is seldom exact in binary: 08:30 is 0.354166..., and
    // rounding gives 30600000 where cutting off could lose a millisecond.
    return int(std::lround(row.time * MsecsPerDay));
}

bool onDate(const EventTime &time, const QDate &date, bool hasBells)
{
    // A weekday wins over a date; only a time with neither depends on the day having bells.
    if (time.weekday)
        return *time.weekday == isoWeekday(date);
    if (!time.date.isEmpty())
        return EventTimes::fallsOn(time.date, date);
    return hasBells;
}

QDateTime momentOf(const QDate &date, const QTime &at, const QTimeZone &zone)
{
    const QDateTime wall(date, at, zone);
    // Searching from one second before midnight also finds a change that happens exactly at
    // midnight.
    const QTimeZone::OffsetData change =
        zone.nextTransition(QDateTime(date, QTime(0, 0), zone).addSecs(-1));
    const bool changesToday =
        change.atUtc.isValid() && change.atUtc.toTimeZone(zone).date() == date;
    if (wall.isValid() && wall.date() == date && wall.time() == at) {
        if (!changesToday)
            return wall;
        // The hour an autumn night repeats: its first pass, before the clock goes back.
        const int back = zone.offsetFromUtc(change.atUtc.addSecs(-1)) - change.offsetFromUtc;
        // When clocks go from UTC+2 to UTC+1, back is 3600. If wall is the second 02:30, an hour
        // earlier also reads 02:30 and is taken; if it is already the first, an hour earlier reads
        // 01:30 and wall stays.
        const QDateTime first = wall.addSecs(-back).toTimeZone(zone);
        return back > 0 && first.time() == at && first.date() == date ? first : wall;
    }
    // Inside the hour a spring night skips: the first moment after the jump.
    if (changesToday)
        return change.atUtc.toTimeZone(zone);
    return wall;
}

} // namespace

QList<DueEvent> EventCalendar::due(const QDate &date, const QList<Event> &events, const Day &day,
                                   const QTimeZone &zone)
{
    QList<DueEvent> due;
    if (day.holiday)
        return due;
    QList<const ScheduleRow *> bells;
    const auto beforeHalfDay = [&day](qint64 msecs) {
        return !day.halfDayFrom || msecs < day.halfDayFrom->msecsSinceStartOfDay();
    };
    for (const ScheduleRow &row : day.bells) {
        // Bells cut off by a half day are gone before the relative times are worked out: with a
        // half day from 13:00, the last bell may be the one at 12:50.
        if (row.timeReadable && beforeHalfDay(msecsOf(row)))
            bells << &row;
    }
    std::sort(bells.begin(), bells.end(),
              [](const ScheduleRow *a, const ScheduleRow *b) { return msecsOf(*a) < msecsOf(*b); });
    const auto add = [&](const Event &event, const EventTime &time, qint64 msecs) {
        // An offset can lead out of the day: a 08:30 bell less nine hours is negative and is
        // dropped, not moved to the day before.
        if (msecs < 0 || msecs >= MsecsPerDay || !beforeHalfDay(msecs))
            return;
        const QTime at = QTime::fromMSecsSinceStartOfDay(int(msecs));
        due.append(DueEvent{event, time, at, momentOf(date, at, zone)});
    };
    for (const Event &event : events) {
        for (const EventTime &time : event.times) {
            if (!onDate(time, date, !bells.isEmpty()))
                continue;
            if (time.time) {
                add(event, time, time.time->msecsSinceStartOfDay());
                continue;
            }
            if (bells.isEmpty())
                continue;
            // Widened before multiplying, so a large offset cannot overflow an int.
            const qint64 offset = qint64(time.offsetSeconds) * 1000;
            if (time.relativeTo == EventTime::RelativeToFirst) {
                add(event, time, msecsOf(*bells.first()) + offset);
            } else if (time.relativeTo == EventTime::RelativeToLast) {
                add(event, time, msecsOf(*bells.last()) + offset);
            } else if (time.relativeTo == EventTime::RelativeToEach) {
                for (const ScheduleRow *bell : std::as_const(bells)) {
                    if (time.bellType && bell->bellType == *time.bellType)
                        add(event, time, msecsOf(*bell) + offset);
                }
            }
        }
    }
    // Stable, so events due at the same time keep the order of the event list.
    std::stable_sort(due.begin(), due.end(),
                     [](const DueEvent &a, const DueEvent &b) { return a.at < b.at; });
    return due;
}

EventCalendar::EventCalendar(EventStore &events, TodaySchedule &schedule, DayCalendar &days)
    : m_events(events)
    , m_schedule(schedule)
    , m_days(days)
{
}

bool EventCalendar::dueOn(const QDate &date, QList<DueEvent> &due, const QTimeZone &zone)
{
    m_error.clear();
    due.clear();
    QList<Event> events;
    if (!m_events.load(events)) {
        m_error = m_events.errorString();
        return false;
    }
    // With no event on, the calendar and the schedule need not be read, and an empty list is a
    // success.
    if (std::none_of(events.cbegin(), events.cend(), [](const Event &e) { return e.isOn(); }))
        return true;
    Day day;
    DayRule rule;
    if (!m_days.dayOn(date, rule)) {
        m_error = m_days.errorString();
        return false;
    }
    day.holiday = !rule.holiday.isEmpty();
    day.halfDayFrom = rule.halfDayFrom;
    // A holiday yields nothing whatever its bells are, so they are not loaded.
    if (!day.holiday && !m_schedule.selectDay(date, day.bells)) {
        m_error = m_schedule.errorString();
        return false;
    }
    due = EventCalendar::due(date, events, day, zone);
    return true;
}

QString EventCalendar::errorString() const
{
    return m_error;
}

} // namespace bell
