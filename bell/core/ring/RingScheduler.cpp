#include "core/ring/RingScheduler.h"

#include "core/store/BellSettings.h"
#include "core/store/DateTimeValue.h"

#include <algorithm>
#include <cmath>

namespace bell {

namespace {

// Rows read around now: a second more than the due window on each side, so that rounding of
// the text bounds never leaves out a due row. The exact test follows in code.
constexpr int ReadMarginMs = 11000;
// How old the copy of the whole day may grow before it is read again: rows that other tools
// change far from now are seen within a minute, and the reads around now keep the rest fresh.
constexpr qint64 WholeDayEverySecs = 60;

} // namespace

RingScheduler::RingScheduler(TodaySchedule &schedule)
    : m_schedule(schedule)
{
}

QString RingScheduler::errorString() const
{
    return m_error;
}

bool RingScheduler::wasLocked() const
{
    return m_locked;
}

bool RingScheduler::readFromMemory() const
{
    return m_fromMemory;
}

bool RingScheduler::findDue(const QDateTime &now, std::optional<ScheduleRow> &due,
                            const QSet<qint64> &passOver, bool held)
{
    m_error.clear();
    m_locked = false;
    m_fromMemory = false;
    due.reset();
    // One reading of the clock for the whole tick: the date and the time are taken apart once.
    const QDate today = now.date();
    const QTime timeOfDay = now.time();
    const int weekday = isoWeekday(today);
    const double nowValue = dateValue(today) + timeOfDayValue(timeOfDay);
    const double todayValue = dateValue(today);
    // Only today's bell times count, so the range stops at midnight on both sides.
    const int nowMs = timeOfDay.msecsSinceStartOfDay();
    const int fromMs = std::max(0, nowMs - ReadMarginMs);
    const int toMs = std::min(MsecsPerDay - 1, nowMs + ReadMarginMs);
    bool wholeDay = m_todayDate != today || !m_todayRead.isValid()
                    || std::abs(m_todayRead.secsTo(now)) >= WholeDayEverySecs;
    QList<ScheduleRow> rows;
    const bool fromMemory = held && m_todayDate == today;
    bool read = !fromMemory
                && (wholeDay ? m_schedule.selectDay(today, rows)
                             : m_schedule.selectAroundDay(today, fromMs, toMs, rows));
    // A special day made or removed for today changes every row of the day at once.
    if (read && !wholeDay && m_schedule.lastPlan().ref != m_todayPlan) {
        wholeDay = true;
        read = m_schedule.selectDay(today, rows);
    }
    if (fromMemory) {
        rows = m_today;
        m_fromMemory = true;
    } else if (read && wholeDay) {
        m_today = rows;
        m_todayDate = today;
        m_todayRead = now;
        m_todayPlan = m_schedule.lastPlan().ref;
    } else if (read) {
        keep(rows, fromMs, toMs);
    } else if (m_schedule.wasLocked() && m_todayDate == today) {
        // Held by another program for longer than the wait: the bells ring from the copy.
        rows = m_today;
        m_fromMemory = true;
        m_locked = true;
    } else {
        m_error = m_schedule.errorString();
        m_locked = m_schedule.wasLocked();
        return false;
    }
    for (auto ring = m_rung.begin(); ring != m_rung.end();) {
        if (std::fabs(nowValue - ring.value()) > RecentRingWindow)
            ring = m_rung.erase(ring);
        else
            ++ring;
    }
    // The rows come in the order they were created.
    for (const ScheduleRow &row : std::as_const(rows)) {
        if (row.weekday != weekday || !row.timeReadable || passOver.contains(row.key()))
            continue;
        if (!isDueAt(nowValue, todayValue + row.time))
            continue;
        if (rangNear(row, nowValue))
            continue;
        // Another tool may have written any type; only the known ones ring.
        if (!isBellType(row.bellType))
            continue;
        due = row;
        return true;
    }
    return true;
}

bool RingScheduler::rangNear(const ScheduleRow &row, double moment) const
{
    if (!(std::fabs(moment - row.lastRing) > RecentRingWindow))
        return true;
    const auto rung = m_rung.constFind(row.key());
    return rung != m_rung.cend() && !(std::fabs(moment - rung.value()) > RecentRingWindow);
}

bool RingScheduler::rowsInMemory(const QDate &date, QList<ScheduleRow> &rows) const
{
    if (m_todayDate != date)
        return false;
    rows = m_today;
    return true;
}

// The rows read around now replace those of the copy in the same range: rows deleted or moved
// by the grid or another tool go, new ones come.
void RingScheduler::keep(const QList<ScheduleRow> &fresh, int fromMs, int toMs)
{
    QSet<qint64> freshRefs;
    for (const ScheduleRow &row : fresh)
        freshRefs.insert(row.key());
    // The text bounds take whole seconds.
    const int from = fromMs - fromMs % 1000;
    const int to = toMs - toMs % 1000 + 999;
    m_today.removeIf([&](const ScheduleRow &row) {
        if (freshRefs.contains(row.key()))
            return true;
        const int ms = msecsOfDay(row.time);
        return row.timeReadable && ms >= from && ms <= to;
    });
    m_today.append(fresh);
    std::sort(m_today.begin(), m_today.end(),
              [](const ScheduleRow &a, const ScheduleRow &b) { return a.ref < b.ref; });
}

bool RingScheduler::next(const QDateTime &now, const QDateTime &seen, bool held,
                         std::optional<NextRing> &next)
{
    m_error.clear();
    m_locked = false;
    m_fromMemory = false;
    next.reset();
    const QDate today = now.date();
    const int nowMs = now.time().msecsSinceStartOfDay();
    // Below zero just after midnight: the whole day then.
    int afterMs = nowMs - DueWindowMs;
    if (seen.isValid() && seen.date() == today && seen <= now)
        afterMs = std::max(afterMs, seen.time().msecsSinceStartOfDay());
    const double nowValue = dateTimeValue(now);
    const auto rings = [&](const ScheduleRow &row) {
        return isBellType(row.bellType) && !rangNear(row, nowValue);
    };
    const bool copy = m_todayDate == today;
    std::optional<ScheduleRow> row;
    if (held && copy) {
        m_fromMemory = true;
    } else if (!m_schedule.firstAfterDay(today, afterMs, rings, row)) {
        m_locked = m_schedule.wasLocked();
        if (!m_locked || !copy) {
            m_error = m_schedule.errorString();
            return false;
        }
        // Held by another program for longer than the wait: the bells ring from the copy.
        m_fromMemory = true;
    }
    if (m_fromMemory)
        TodaySchedule::firstAfterAmong(m_today, afterMs, rings, row);
    if (row) {
        const int atMs = msecsOfDay(row->time);
        next =
            NextRing{NextRing::Kind::Bell, QDateTime(today, QTime::fromMSecsSinceStartOfDay(atMs)),
                     std::max(0, atMs - nowMs), row->bellType, row->key()};
    }
    return true;
}

void RingScheduler::noteRing(qint64 key, const QDateTime &when)
{
    m_rung.insert(key, dateTimeValue(when));
}

bool RingScheduler::stamp(qint64 key, const QDateTime &when)
{
    m_error.clear();
    m_locked = false;
    if (!m_schedule.stamp(key, when)) {
        m_error = m_schedule.errorString();
        m_locked = m_schedule.wasLocked();
        return false;
    }
    return true;
}

} // namespace bell
