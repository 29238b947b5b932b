/*
 * Two timers feed one slot: whichever fires, tick() runs the service's tick and hands the result
 * on through ticked(). The aimed timer's wait comes from NextBell::aimDelay, worked out from the
 * service's view of today. Whether the clock counts as running is read from the repeating timer
 * alone.
 */
#include "core/ring/RingClock.h"

#include "core/ring/RingTimer.h"
#include "core/store/ShortLockWait.h"

#include <QTimer>

namespace bell {

RingClock::RingClock(const Clock &clock, BellService &service, QObject *parent)
    : QObject(parent)
    , m_service(service)
    , m_net(new QTimer(this))
    , m_aimed(new RingTimer(clock, this))
{
    m_net->setObjectName(QStringLiteral("Timer1"));
    m_net->setInterval(NetIntervalMs);
    m_net->setSingleShot(false);
    connect(m_net, &QTimer::timeout, this, &RingClock::tick);
    connect(m_aimed, &RingTimer::timeout, this, &RingClock::tick);
}

void RingClock::setRunning(bool run)
{
    if (!run) {
        m_aimed->stop();
        m_net->stop();
        return;
    }
    // Starting an active QTimer begins its interval again, so a repeated switch-on would keep
    // putting the net off.
    if (!m_net->isActive())
        m_net->start();
    aim();
}

bool RingClock::isRunning() const
{
    return m_net->isActive();
}

void RingClock::tick()
{
    // Lives until the function returns, so it also covers slots that the emit calls directly.
    const ShortLockWait quick(m_service.database());
    const TickResult result = m_service.tick();
    emit ticked(result);
}

void RingClock::aim()
{
    if (!m_service.isRinging() || m_service.isInTick()) {
        m_aimed->stop();
        return;
    }
    aim(m_service.today());
}

void RingClock::aim(const NextBell::Today &today)
{
    if (!today.ringing || m_service.isInTick() || !today.readError.isEmpty())
        m_aimed->stop();
    else
        m_aimed->aim(NextBell::aimDelay(today));
}

const QTimer &RingClock::net() const
{
    return *m_net;
}

const RingTimer &RingClock::aimed() const
{
    return *m_aimed;
}

} // namespace bell
