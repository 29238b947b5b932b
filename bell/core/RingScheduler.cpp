#include "RingScheduler.h"

#include "Clock.h"
#include "DateTimeValue.h"
#include "TodaySchedule.h"

#include <cmath>

namespace bell {

RingScheduler::RingScheduler(const Clock &clock, TodaySchedule &schedule)
    : m_clock(clock)
    , m_schedule(schedule)
{
}

QString RingScheduler::errorString() const
{
    return m_error;
}

bool RingScheduler::scan(std::optional<Ring> &ring)
{
    m_error.clear();
    ring.reset();
    QList<ScheduleRow> rows;
    if (!m_schedule.select(isoWeekday(m_clock.now().date()), rows)) {
        m_error = m_schedule.errorString();
        return false;
    }
    // Each test reads the clock afresh, so a scan that crosses midnight rings nothing: the rows
    // were chosen for the old day and the weekday test already sees the new one.
    for (const ScheduleRow &row : rows) {
        if (isoWeekday(m_clock.now().date()) != row.weekday)
            continue;
        if (!row.timeReadable)
            continue;
        const double bellTime = dateValue(m_clock.now().date()) + row.time;
        if (!(std::fabs(dateTimeValue(m_clock.now()) - bellTime) < DueWindow))
            continue;
        if (!(std::fabs(dateTimeValue(m_clock.now()) - row.lastRing) > RecentRingWindow))
            continue;
        if (row.bellType < 1 || row.bellType > 3)
            continue;
        ring = Ring{row.ref, row.bellType, m_schedule.stamp(row.ref, m_clock.now())};
        return true;
    }
    return true;
}

} // namespace bell
