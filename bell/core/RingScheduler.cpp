#include "core/RingScheduler.h"

#include "core/BellSettings.h"
#include "core/DateTimeValue.h"

#include <algorithm>
#include <cmath>

namespace bell {

namespace {

constexpr int MsecsPerDay = 24 * 3600 * 1000;
// Rows read around now: a second more than the due window on each side, so that rounding of
// the text bounds never leaves out a due row. The exact test follows in code.
constexpr int ReadMarginMs = 11000;

} // namespace

RingScheduler::RingScheduler(TodaySchedule &schedule)
    : m_schedule(schedule)
{
}

QString RingScheduler::errorString() const
{
    return m_error;
}

bool RingScheduler::findDue(const QDateTime &now, std::optional<ScheduleRow> &due,
                            const QSet<qint64> &passOver)
{
    m_error.clear();
    due.reset();
    // One reading of the clock for the whole tick: the date and the time are taken apart once.
    const QDate today = now.date();
    const QTime timeOfDay = now.time();
    const int weekday = isoWeekday(today);
    const double nowValue = dateValue(today) + timeOfDayValue(timeOfDay);
    const double todayValue = dateValue(today);
    // Only today's bell times count, so the range stops at midnight on both sides.
    const int nowMs = timeOfDay.msecsSinceStartOfDay();
    QList<ScheduleRow> rows;
    if (!m_schedule.selectAround(weekday, std::max(0, nowMs - ReadMarginMs),
                                 std::min(MsecsPerDay - 1, nowMs + ReadMarginMs), rows)) {
        m_error = m_schedule.errorString();
        return false;
    }
    // The rows come in the order they were created.
    for (const ScheduleRow &row : std::as_const(rows)) {
        if (row.weekday != weekday || !row.timeReadable || passOver.contains(row.ref))
            continue;
        if (!(std::fabs(nowValue - (todayValue + row.time)) < DueWindow))
            continue;
        if (!(std::fabs(nowValue - row.lastRing) > RecentRingWindow))
            continue;
        // Another tool may have written any type; only the known ones ring.
        if (!isBellType(row.bellType))
            continue;
        due = row;
        return true;
    }
    return true;
}

bool RingScheduler::stamp(qint64 ref, const QDateTime &when)
{
    m_error.clear();
    if (!m_schedule.stamp(ref, when)) {
        m_error = m_schedule.errorString();
        return false;
    }
    return true;
}

} // namespace bell
