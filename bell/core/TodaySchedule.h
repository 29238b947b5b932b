#pragma once

#include <QDateTime>
#include <QList>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>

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
public:
    explicit TodaySchedule(const QSqlDatabase &db);

    // Every row of the weekday.
    bool select(int weekday, QList<ScheduleRow> &rows);
    // The rows of the weekday whose SAAT may lie between two times of day (in milliseconds),
    // read through the index SAATIND, so the cost does not grow with the table. Besides the
    // stored form 'HH:MM:SS' it finds 'H:MM:SS' and an empty SAAT, which the scheduler also reads.
    bool selectAround(int weekday, int fromMs, int toMs, QList<ScheduleRow> &rows);
    bool stamp(qint64 ref, const QDateTime &when);
    QString errorString() const;

private:
    bool readRows(QSqlQuery &query, QList<ScheduleRow> &rows);

    QSqlDatabase m_db;
    // Prepared once: the tick runs it every ten seconds.
    QSqlQuery m_around;
    bool m_aroundPrepared = false;
    QString m_error;
};

} // namespace bell
