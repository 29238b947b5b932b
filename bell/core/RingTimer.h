#pragma once

#include <QDateTime>
#include <QObject>
#include <QString>
#include <QTimer>

#include <optional>

namespace bell {

class Clock;
class RingScheduler;
class TodaySchedule;

// The single-shot timer aimed at the next bell of today, so that the bell rings at its second.
// It runs the same tick as the ten-second timer, which stays beside it as the net for a bell this
// one missed (the clock set, the machine asleep). It is aimed again after every tick and every
// change of the week, the holidays or the pause; a timeout a few milliseconds early finds nothing
// due, and the aim after that tick waits out the rest.
class RingTimer : public QObject
{
    Q_OBJECT

public:
    explicit RingTimer(const Clock &clock, QObject *parent = nullptr);

    // Milliseconds from now until the first of today's rows that will ring is due (known type,
    // not rung recently), 0 for one due now; delay is empty when none is left today. A row due
    // at or before seen, the clock of the last tick, is left to the ten-second tick: that tick
    // rang it or passed it over for another, and ringing it at once would cut that bell off.
    // held: the file is held by another program, so the copy in memory is read without waiting.
    // False, with the reason in error, when the schedule cannot be read.
    static bool msUntilNextBell(TodaySchedule &schedule, const RingScheduler &scheduler,
                                const QDateTime &now, const QDateTime &seen, bool held,
                                std::optional<qint64> &delay, QString &error);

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
