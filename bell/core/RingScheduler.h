#pragma once

#include "core/TodaySchedule.h"

#include <QDateTime>
#include <QSet>
#include <QString>

#include <optional>

namespace bell {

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
    explicit RingScheduler(TodaySchedule &schedule);

    // Finds the row due at now; due is empty when none is. Returns false when the schedule
    // cannot be read. Only the rows around now are read, so the cost does not grow with the day.
    // Rows in passOver are not due: a holiday skips a row without stamping it.
    bool findDue(const QDateTime &now, std::optional<ScheduleRow> &due,
                 const QSet<qint64> &passOver = {});
    // Writes the time of ringing into the row's SONCALMA.
    bool stamp(qint64 ref, const QDateTime &when);
    QString errorString() const;

private:
    TodaySchedule &m_schedule;
    QString m_error;
};

} // namespace bell
