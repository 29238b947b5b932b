#pragma once

#include <QDateTime>
#include <QList>
#include <QSqlDatabase>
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

// The scheduler's own view of SAATLER: the rows of one weekday in the order they were created,
// independent of whatever the grid shows or has pending.
class TodaySchedule
{
public:
    explicit TodaySchedule(const QSqlDatabase &db);

    bool select(int weekday, QList<ScheduleRow> &rows);
    bool stamp(qint64 ref, const QDateTime &when);
    QString errorString() const;

private:
    QSqlDatabase m_db;
    QString m_error;
};

} // namespace bell
