#pragma once

#include "core/ring/NextRing.h"
#include "core/schedule/TodaySchedule.h"
#include "core/store/DateTimeValue.h"

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>

#include <optional>

namespace bell {

// A row is due from its bell time today until just before this has passed: 64 microseconds short
// of ten seconds, so a tick exactly ten seconds late does not ring it. The window opens at the
// bell's second, never before it: the timer aimed at the bell rings it then, and the ten-second
// tick rings it when that timer was missed.
inline constexpr double DueWindow = 0.00011574;
// The window in whole milliseconds (9999.936 ms rounded), for reading rows by time of day.
inline constexpr int DueWindowMs = int(DueWindow * MsecsPerDay + 0.5);
static_assert(DueWindowMs == 10000);

// Whether a bell time (a date-time value) is due at now.
inline bool isDueAt(double nowValue, double bellValue)
{
    const double late = nowValue - bellValue;
    return late >= 0 && late < DueWindow;
}

// A row whose last ring lies no further than this from now, before or after, is not rung again:
// 384 microseconds short of ten minutes.
inline constexpr double RecentRingWindow = 0.00694444;

// Decides at each tick which bell rings: the first of today's rows, in the order they were
// created, that is due and has not rung recently. It keeps a copy of today's rows and the rings
// of this run in memory: another program may hold belvane.db for longer than a bell's window
// (a backup, a report), and a stamp may not be storable at all (a read-only file, a full disk).
class RingScheduler
{
public:
    explicit RingScheduler(TodaySchedule &schedule);

    // Finds the row due at now; due is empty when none is. Returns false when the schedule
    // cannot be read. Only the rows around now are read, so the cost does not grow with the day
    // (the whole day once a minute, for the copy in memory). When another program holds the
    // file, today's rows come from memory and readFromMemory() tells so.
    // Rows in passOver are not due: a holiday skips a row without stamping it. held: the file is
    // known to be held, so the copy in memory is used without waiting for the file.
    bool findDue(const QDateTime &now, std::optional<ScheduleRow> &due,
                 const QSet<qint64> &passOver = {}, bool held = false);
    bool readFromMemory() const;
    // What rings next today, after now: the first of the day's rows by time that is of a known
    // type and has not rung near now (rangNear). A row still in its due window counts, since it
    // is due now, unless seen, the clock of the last tick, has passed it: that tick rang it or
    // passed it over for another, and ringing it at once would cut that bell off. A last tick of
    // another day, or ahead of a clock set back, says nothing. The one answer for the aimed
    // timer, the status line and a held file: the rows come from the file, or from the copy in
    // memory when held says the file is held or reading it meets another program's lock (and
    // readFromMemory() then tells so). next is empty when nothing is left today; false, with the
    // reason in errorString(), when the day cannot be read.
    bool next(const QDateTime &now, const QDateTime &seen, bool held,
              std::optional<NextRing> &next);
    // The copy in memory of the date's rows; false when memory holds no copy of that date.
    bool rowsInMemory(const QDate &date, QList<ScheduleRow> &rows) const;
    // Whether the row was rung (or tried) within RecentRingWindow of a moment (a date-time
    // value), before or after it, by its stamp or in this run's memory: near now it is not rung
    // again, near its own bell time it was not missed.
    bool rangNear(const ScheduleRow &row, double moment) const;
    // Keeps the ring in memory: the row does not ring again within RecentRingWindow, whether or
    // not its stamp can be stored. key: ScheduleRow::key().
    void noteRing(qint64 key, const QDateTime &when);
    // Writes the time of ringing into the row's SONCALMA.
    bool stamp(qint64 key, const QDateTime &when);
    QString errorString() const;
    // Whether the last call failed because another program holds a lock on the file.
    bool wasLocked() const;

private:
    void keep(const QList<ScheduleRow> &fresh, int fromMs, int toMs);

    TodaySchedule &m_schedule;
    // Today's rows as last read, in the order they were created.
    QList<ScheduleRow> m_today;
    QDate m_todayDate;
    QDateTime m_todayRead;
    // The plan today's copy came from; 0: the weekday's rows.
    qint64 m_todayPlan = 0;
    // Rings of this run by ScheduleRow::key(), as date-time values.
    QHash<qint64, double> m_rung;
    bool m_fromMemory = false;
    bool m_locked = false;
    QString m_error;
};

} // namespace bell
