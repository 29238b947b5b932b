/*
 * Reads a weekday's bells from SAATLER and writes back when one last rang. select() turns stored
 * text into day-based numbers the scheduler can compare, and stamp() finds its row by the ref that
 * select() returned. Both clear m_error first and fill it when they return false.
 */
#include "TodaySchedule.h"

#include "DateTimeValue.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

namespace bell {

TodaySchedule::TodaySchedule(const QSqlDatabase &db)
    : m_db(db)
{
}

QString TodaySchedule::errorString() const
{
    return m_error;
}

// Replaces whatever rows held. On a failure part way through, rows keeps those read so far, so use
// it only when the result is true.
bool TodaySchedule::select(int weekday, QList<ScheduleRow> &rows)
{
    m_error.clear();
    rows.clear();
    QSqlQuery query(m_db);
    query.setForwardOnly(true);
    if (!query.prepare(QStringLiteral(
            "SELECT REF, GUN, SAAT, TIP, SONCALMA FROM SAATLER WHERE GUN = ? ORDER BY REF"))) {
        m_error = QStringLiteral("Zil saatleri okunamadı: %1").arg(query.lastError().text());
        return false;
    }
    query.addBindValue(weekday);
    if (!query.exec()) {
        m_error = QStringLiteral("Zil saatleri okunamadı: %1").arg(query.lastError().text());
        return false;
    }
    while (query.next()) {
        ScheduleRow row;
        row.ref = query.value(0).toLongLong();
        row.weekday = query.value(1).toInt();
        const QVariant time = query.value(2);
        if (!time.isNull()) {
            const auto parsed = parseStoredTime(time.toString());
            // Unreadable text also gives time 0.0, the same as midnight, so timeReadable has to be
            // checked before time is trusted.
            row.timeReadable = parsed.has_value();
            row.time = parsed ? timeOfDayValue(*parsed) : 0.0;
        }
        row.bellType = query.value(3).toInt();
        const QVariant lastRing = query.value(4);
        if (!lastRing.isNull()) {
            // An unreadable last ring counts as day zero, as if the bell had not rung yet.
            row.lastRing = parseStoredDateTimeValue(lastRing.toString()).value_or(0.0);
        }
        rows.append(row);
    }
    // next() returns false both at the end and on an error; only lastError() tells them apart.
    if (query.lastError().isValid()) {
        m_error = QStringLiteral("Zil saatleri okunamadı: %1").arg(query.lastError().text());
        return false;
    }
    return true;
}

// A ref that matches no row still returns true, because an UPDATE that changes nothing is no SQL
// error.
bool TodaySchedule::stamp(qint64 ref, const QDateTime &when)
{
    m_error.clear();
    QSqlQuery query(m_db);
    if (!query.prepare(QStringLiteral("UPDATE SAATLER SET SONCALMA = ? WHERE REF = ?"))) {
        m_error = QStringLiteral("Son çalma zamanı yazılamadı: %1").arg(query.lastError().text());
        return false;
    }
    query.addBindValue(formatStoredDateTime(when));
    query.addBindValue(ref);
    if (!query.exec()) {
        m_error = QStringLiteral("Son çalma zamanı yazılamadı: %1").arg(query.lastError().text());
        return false;
    }
    return true;
}

} // namespace bell
