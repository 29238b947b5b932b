#pragma once

#include <QObject>
#include <QTimer>

#include <optional>

namespace bell {

class Clock;

// The single-shot timer aimed at the next bell of today, so that the bell rings at its second.
// RingClock runs the same tick from it as from the ten-second net beside it, which catches a bell
// this one missed (the clock set, the machine asleep), and aims it again after every tick and
// every change of the week, the holidays or the pause; a timeout a few milliseconds early finds
// nothing due, and the aim after that tick waits out the rest.
class RingTimer : public QObject
{
    Q_OBJECT

public:
    explicit RingTimer(const Clock &clock, QObject *parent = nullptr);

    // Aims at a bell delayMs from now or, with none, at the next midnight, when the new day's
    // bells are read.
    void aim(std::optional<qint64> delayMs);
    void stop();
    bool isActive() const;
    // The delay of the last aim, in milliseconds.
    int interval() const;
    Qt::TimerType timerType() const;

signals:
    void timeout();

private:
    const Clock &m_clock;
    QTimer m_timer;
};

} // namespace bell
