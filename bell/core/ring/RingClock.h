#pragma once

#include "core/ring/BellService.h"
#include "core/ring/NextBell.h"

#include <QObject>

class QTimer;

namespace bell {

class Clock;
class RingTimer;

// When the bells ring: the ten-second net and the single-shot timer aimed at the next bell's
// second, both running the ring service's tick. The session owns it, so a bell rings with no
// window in the process; a window only shows what ticked() tells. The service switches it on
// and off with ringing (setRunning), and on again after every tick, which stops it for its run.
class RingClock : public QObject
{
    Q_OBJECT

public:
    static constexpr int NetIntervalMs = 10000;

    RingClock(const Clock &clock, BellService &service, QObject *parent = nullptr);

    // The ring service's timer switch. On: the net runs and the aimed timer is aimed again;
    // off: both stop.
    void setRunning(bool run);
    bool isRunning() const;

    // One tick now, as either timer runs it; ticked() tells how it went. Nothing in it, nor in
    // what ticked() runs, waits for another program's lock on belvane.db: the bell this tick
    // starts is ended by this thread after its set length.
    void tick();

    // Aims the single-shot timer from today's answer (NextBell::aimDelay), or stops it: paused,
    // inside a tick (its end aims again), or the day unreadable, which leaves the bells to the
    // net. aim() asks the service for today first.
    void aim(const NextBell::Today &today);
    void aim();

    // The ten-second net, named Timer1 as the design's ten-second timer is, and the aimed timer.
    const QTimer &net() const;
    const RingTimer &aimed() const;

signals:
    void ticked(const bell::TickResult &result);

private:
    BellService &m_service;
    QTimer *m_net;
    RingTimer *m_aimed;
};

} // namespace bell
