#pragma once

#include "core/DateTimeValue.h"
#include "core/TodaySchedule.h"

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
    // The first of today's rows in memory, by time, after now that will ring, for when the file
    // is held; next is empty when none is left. False when memory holds no copy of today.
    bool nextFromMemory(const QDateTime &now, std::optional<ScheduleRow> &next) const;
    // The copy in memory of the date's rows; false when memory holds no copy of that date.
    bool rowsInMemory(const QDate &date, QList<ScheduleRow> &rows) const;
    // Whether the row was rung (or tried) near a moment, by its stamp or in this run's memory.
    bool attempted(const ScheduleRow &row, double value) const;
    // Keeps the ring in memory: the row does not ring again within RecentRingWindow, whether or
    // not its stamp can be stored. key: ScheduleRow::key().
    void noteRing(qint64 key, const QDateTime &when);
    // Writes the time of ringing into the row's SONCALMA.
    bool stamp(qint64 key, const QDateTime &when);
    QString errorString() const;
    // Whether the last call failed because another program holds a lock on the file.
    bool wasLocked() const;
    // Whether the row rang within RecentRingWindow of now, by its stamp or by a ring in memory.
    bool rangRecently(const ScheduleRow &row, const QDateTime &now) const;

private:
    bool rangRecently(const ScheduleRow &row, double nowValue) const;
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
