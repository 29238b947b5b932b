#pragma once

#include <QString>

#include <optional>

namespace bell {

class Clock;
class TodaySchedule;

// A row is due while now lies less than this from its bell time today: 64 microseconds short of
// ten seconds, so a tick exactly ten seconds away does not ring it.
inline constexpr double DueWindow = 0.00011574;
// A row whose last ring lies no further than this from now, before or after, is not rung again:
// 384 microseconds short of ten minutes.
inline constexpr double RecentRingWindow = 0.00694444;

// Decides at each tick which bell rings: the first of today's rows, in the order they were
// created, that is due and has not rung recently. It keeps no state between ticks.
class RingScheduler
{
public:
    struct Ring
    {
        qint64 ref = 0;
        int bellType = 0;
        // The stamp's failure is not an error of the tick: the bell still rings.
        bool stamped = false;
    };

    RingScheduler(const Clock &clock, TodaySchedule &schedule);

    // Reads today's rows and stamps the due one with the current time. Returns false when the
    // schedule cannot be read; ring is empty when nothing is due.
    bool scan(std::optional<Ring> &ring);
    QString errorString() const;

private:
    const Clock &m_clock;
    TodaySchedule &m_schedule;
    QString m_error;
};

} // namespace bell
