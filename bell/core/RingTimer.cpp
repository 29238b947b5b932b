#include "core/RingTimer.h"

#include "core/BellSettings.h"
#include "core/Clock.h"
#include "core/DateTimeValue.h"
#include "core/RingScheduler.h"
#include "core/TodaySchedule.h"

#include <algorithm>

namespace bell {

RingTimer::RingTimer(const Clock &clock, QObject *parent)
    : QObject(parent)
    , m_clock(clock)
{
    m_timer.setSingleShot(true);
    // A coarse timer may be off by 5 % of its interval: minutes, for a bell an hour away.
    m_timer.setTimerType(Qt::PreciseTimer);
    connect(&m_timer, &QTimer::timeout, this, &RingTimer::timeout);
}

bool RingTimer::msUntilNextBell(TodaySchedule &schedule, const RingScheduler &scheduler,
                                const QDateTime &now, const QDateTime &seen, bool held,
                                std::optional<qint64> &delay, QString &error)
{
    delay.reset();
    error.clear();
    const int nowMs = now.time().msecsSinceStartOfDay();
    int afterMs = nowMs - DueWindowMs;
    // A last tick from another day, or ahead of a clock set back, says nothing about today's rows.
    if (seen.isValid() && seen.date() == now.date() && seen <= now)
        afterMs = std::max(afterMs, seen.time().msecsSinceStartOfDay());
    const auto rings = [&](const ScheduleRow &row) {
        return isBellType(row.bellType) && !scheduler.rangRecently(row, now);
    };
    std::optional<ScheduleRow> next;
    if (held || !schedule.firstAfterDay(now.date(), afterMs, rings, next)) {
        // The copy in memory knows only the rows after now.
        if ((!held && !schedule.wasLocked()) || !scheduler.nextFromMemory(now, next)) {
            error = schedule.errorString();
            return false;
        }
    }
    if (next)
        delay = std::max(0, msecsOfDay(next->time) - nowMs);
    return true;
}

void RingTimer::aim(std::optional<qint64> delayMs)
{
    const qint64 ms =
        delayMs ? *delayMs : MsecsPerDay - m_clock.now().time().msecsSinceStartOfDay();
    m_timer.start(int(std::clamp<qint64>(ms, 0, qint64(MsecsPerDay))));
}

void RingTimer::stop()
{
    m_timer.stop();
}

bool RingTimer::isActive() const
{
    return m_timer.isActive();
}

int RingTimer::interval() const
{
    return m_timer.interval();
}

Qt::TimerType RingTimer::timerType() const
{
    return m_timer.timerType();
}

} // namespace bell
