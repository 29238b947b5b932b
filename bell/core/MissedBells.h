#pragma once

#include "core/TodaySchedule.h"

#include <QCoreApplication>
#include <QDate>
#include <QDateTime>
#include <QList>
#include <QSet>
#include <QString>

#include <functional>

namespace bell {

// The stretches of today in which no tick looked for due bells, and why: Belvane was not running
// (before its start), ringing was paused, or a tick came late (the computer asleep, the clock
// moved forward). A bell whose window ended inside one, with no ring attempt, was missed. A
// stretch of an earlier day is dropped: a computer off for a week leaves no backlog.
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

    struct Missed;
    // The day's rows whose window ended inside a stretch with no ring attempt, in time order,
    // with the reason; recorded holds the bell times (ms of the day) the history already has.
    static QList<Missed> find(const QList<Span> &spans, const QList<ScheduleRow> &rows,
                              const QDate &date, const QSet<int> &recorded,
                              const std::function<bool(const ScheduleRow &, double)> &attempted);

    // What the history's MESAJ says of a bell missed in the stretch.
    static QString reasonText(const Span &span);

private:
    void add(const QDateTime &from, const QDateTime &to, Reason reason);
    void addGap(const QDateTime &now);

    QDateTime m_watched;
    QList<Span> m_spans;
};

struct MissedBells::Missed
{
    ScheduleRow row;
    QString reason;
};

} // namespace bell
