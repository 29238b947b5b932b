#pragma once

#include "core/schedule/TodaySchedule.h"

#include <QCoreApplication>
#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>

#include <functional>

namespace bell {

// The stretches of today in which no tick looked for due bells, and why: Belvane was not running
// (before its start), ringing was paused, or a tick came late (the computer asleep, the clock
// moved forward). A bell whose window ended inside one, with no ring attempt, was missed. A
// stretch of an earlier day is dropped: a computer off for a week leaves no backlog.
//
// A bell counts only if it was in force when its window passed. Before the start that is known
// from belvane.db alone: the start's stretch begins no earlier than the last moment the file
// shows Belvane at work that day (see startedNoEarlierThan). While running, this run notes when
// it first had each of the day's rows (seen): the rows it found at its first look of the day are
// taken as in force since before it, a row that came later (an edit, the sample day, a school's
// file taken in, another tool) only from when it was first seen, so a bell added after its time
// never counts.
class MissedBells
{
    Q_DECLARE_TR_FUNCTIONS(bell::MissedBells)

public:
    enum class Reason { NotRunning, Paused, Asleep, Late };

    // (from, to]: a bell whose window ends inside it was not looked for in time.
    struct Span
    {
        QDateTime from;
        QDateTime to;
        Reason reason = Reason::Late;
        qint64 lateSecs = 0; // Asleep, Late: how much later than its interval the tick came
    };

    // The ring timer's interval, and how much later a tick may come before the computer is
    // taken to have slept (or its clock to have jumped) in between.
    static constexpr qint64 TickIntervalMs = 10000;
    static constexpr qint64 AsleepAfterMs = 20000;

    // The first look of this run: from midnight until now Belvane was not running.
    void started(const QDateTime &now);
    void ticked(const QDateTime &now);
    void paused(const QDateTime &now);
    void resumed(const QDateTime &now);
    bool hasStarted() const;

    // The stretches of that date, its midnight the earliest start; those of other days go.
    QList<Span> take(const QDate &date);
    // Stretches taken that could not be looked at yet (the file held), for the next take().
    void restore(const QList<Span> &spans);
    // The start's stretch begins no earlier than this: the last moment of its day that belvane.db
    // shows Belvane at work before the start (a history row, a school's file taken). Until then
    // a run watched, or the schedule may have changed, so nothing before it is known missed.
    static void startedNoEarlierThan(QList<Span> &spans, const QDateTime &lastAtWork);

    // This run had these rows of the date at that moment. The first rows of a date are its
    // baseline; any seen later are in force only from then.
    void seen(const QDate &date, const QList<ScheduleRow> &rows, const QDateTime &at);
    // Whether the date has had its first look in this run.
    bool hasSeen(const QDate &date) const;

    struct Missed;
    // The day's rows whose window ended inside a stretch with no ring attempt, in force when it
    // ended, in time order, with the reason; recorded holds the bell times (ms of the day) the
    // history already has. The rows must have been seen().
    QList<Missed> find(const QList<Span> &spans, const QList<ScheduleRow> &rows, const QDate &date,
                       const QSet<int> &recorded,
                       const std::function<bool(const ScheduleRow &, double)> &attempted) const;

    // What the history's MESAJ says of a bell missed in the stretch; bellValue: its date-time
    // value, for how late it was looked at.
    static QString reasonText(const Span &span, double bellValue);

private:
    void add(const QDateTime &from, const QDateTime &to, Reason reason);
    void addGap(const QDateTime &now);

    // A row as seen: the same REF at another time or day is another bell.
    using SeenKey = QPair<qint64, qint64>;
    static SeenKey seenKey(const ScheduleRow &row);
    bool inForce(const ScheduleRow &row, double windowEnd) const;

    QDateTime m_watched;
    QList<Span> m_spans;
    QDate m_seenDate;
    // When each row of m_seenDate was first seen, as a date-time value; 0: in the first look.
    QHash<SeenKey, double> m_seenAt;
};

struct MissedBells::Missed
{
    ScheduleRow row;
    QString reason;
};

} // namespace bell
