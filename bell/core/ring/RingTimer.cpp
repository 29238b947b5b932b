#include "core/ring/RingTimer.h"

#include "core/ring/Clock.h"
#include "core/store/DateTimeValue.h"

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
