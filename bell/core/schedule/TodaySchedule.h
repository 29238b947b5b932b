#pragma once

#include <QCoreApplication>
#include <QDateTime>
#include <QList>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace bell {

class DayPlanStore;

// One row of SAATLER as the ring scheduler sees it. Times are date-time values in days.
struct ScheduleRow
{
    qint64 ref = 0;
    int weekday = 0;
    // An empty SAAT reads as midnight, an empty SONCALMA as day zero; a SAAT that no reading can
    // make a time of (written by another tool) leaves the row unringable.
    double time = 0.0;
    bool timeReadable = true;
    int bellType = 0;
    double lastRing = 0.0;
    // A day plan's row (PLAN_SAATLERI) on a special day; 0 for a row of SAATLER.
    qint64 planRef = 0;
    QString planName;

    // One number for the row in either table: a plan row's REF negated. The scheduler keeps
    // its rings and passes by it, so rows of the two tables never stand for each other.
    qint64 key() const { return planRef ? -ref : ref; }
};

// The scheduler's own view of SAATLER: rows of one weekday in the order they were created,
// independent of whatever the grid shows or has pending. On a special day the day's rows are its
// plan's (PLAN_SAATLERI) in place of the weekday's.
class TodaySchedule
{
    Q_DECLARE_TR_FUNCTIONS(bell::TodaySchedule)

public:
    explicit TodaySchedule(const QSqlDatabase &db);
    ~TodaySchedule();

    // Whether the day-plan tables are there; without them every day is its weekday.
    void setDayPlans(bool present);

    // The day's rows, as select(), selectAround() and firstAfter() give the weekday's: a special
    // day's plan rows, or the weekday's. lastPlan() then names the plan they came from.
    bool selectDay(const QDate &date, QList<ScheduleRow> &rows);
    bool selectAroundDay(const QDate &date, int fromMs, int toMs, QList<ScheduleRow> &rows);
    bool firstAfterDay(const QDate &date, int afterMs,
                       const std::function<bool(const ScheduleRow &)> &accept,
                       std::optional<ScheduleRow> &found);
    // The first of rows, by time, whose time lies after a time of day (in milliseconds, below
    // zero for the whole day) and that accept takes; found is empty when there is none. For rows
    // already in memory: a day plan's, and the ring scheduler's copy of the day.
    static void firstAfterAmong(const QList<ScheduleRow> &rows, int afterMs,
                                const std::function<bool(const ScheduleRow &)> &accept,
                                std::optional<ScheduleRow> &found);
    struct Plan
    {
        qint64 ref = 0; // 0: the weekday's rows
        QString name;
    };
    const Plan &lastPlan() const;
    // The date's plan alone; ref 0 when the date is no special day.
    bool planOfDay(const QDate &date, Plan &plan);

    // Every row of the weekday.
    bool select(int weekday, QList<ScheduleRow> &rows);
    // The rows of the weekday whose SAAT may lie between two times of day (in milliseconds),
    // read through the index SAATIND, so the cost does not grow with the table. Besides the
    // stored form 'HH:MM:SS' it finds 'H:MM:SS' and an empty SAAT, which the scheduler also reads.
    bool selectAround(int weekday, int fromMs, int toMs, QList<ScheduleRow> &rows);
    // The weekday's first row, in time order, whose SAAT lies after a time of day (in
    // milliseconds, below zero for the whole day) and that accept takes; found is empty when
    // there is none. Read through
    // SAATIND from that time on, row by row, so the cost does not grow with the day.
    bool firstAfter(int weekday, int afterMs,
                    const std::function<bool(const ScheduleRow &)> &accept,
                    std::optional<ScheduleRow> &found);
    // key: ScheduleRow::key(), a plan row's REF negated.
    bool stamp(qint64 key, const QDateTime &when);
    QString errorString() const;
    // Whether the last call failed because another program holds a lock on the file.
    bool wasLocked() const;
    QSqlDatabase database() const;

private:
    bool dayPlan(const QDate &date);
    bool selectPlan(const QDate &date, QList<ScheduleRow> &rows);
    bool readRows(QSqlQuery &query, QList<ScheduleRow> &rows);
    void failRead(const QSqlError &error);
    static ScheduleRow readRow(const QSqlQuery &query);
    bool firstAccepted(QSqlQuery &query, int afterMs,
                       const std::function<bool(const ScheduleRow &)> &accept,
                       std::optional<ScheduleRow> &found);

    QSqlDatabase m_db;
    // Prepared once: the tick runs it every ten seconds.
    QSqlQuery m_around;
    bool m_aroundPrepared = false;
    // The next bell is asked for at every tick and after every edit.
    QSqlQuery m_after;
    QSqlQuery m_afterShort;
    bool m_afterPrepared = false;
    std::unique_ptr<DayPlanStore> m_plans;
    Plan m_lastPlan;
    QString m_error;
    bool m_locked = false;
};

} // namespace bell
