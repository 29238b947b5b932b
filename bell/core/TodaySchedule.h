#pragma once

#include <QCoreApplication>
#include <QDateTime>
#include <QList>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QString>

#include <functional>
#include <optional>

namespace bell {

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
};

// The scheduler's own view of SAATLER: rows of one weekday in the order they were created,
// independent of whatever the grid shows or has pending.
class TodaySchedule
{
    Q_DECLARE_TR_FUNCTIONS(bell::TodaySchedule)

public:
    explicit TodaySchedule(const QSqlDatabase &db);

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
    bool stamp(qint64 ref, const QDateTime &when);
    QString errorString() const;
    // Whether the last call failed because another program holds a lock on the file.
    bool wasLocked() const;

private:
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
    QString m_error;
    bool m_locked = false;
};

} // namespace bell
