/*
 * Fills an empty SAATLER with the same sample day for weekdays 1 to 5. dayBells() derives the
 * bells from the lesson starts; fill() checks the table, inserts the rows and commits within one
 * transaction. A failed check or insert rolls the transaction back before fill() returns.
 */
#include "core/schedule/SampleSchedule.h"
#include "core/store/SqlCommit.h"

#include "core/store/DateTimeValue.h"
#include "core/store/SqlErrorText.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

namespace bell {

namespace {

constexpr int LessonMinutes = 40;
constexpr int WarningMinutes = 3;

// Lesson starts: 10-minute breaks, and the lunch break from 11:40 to 12:30.
const QList<QTime> &lessonStarts()
{
    static const QList<QTime> starts{QTime(8, 30),  QTime(9, 20),  QTime(10, 10), QTime(11, 0),
                                     QTime(12, 30), QTime(13, 20), QTime(14, 10)};
    return starts;
}

} // namespace

QString SampleSchedule::notEmptyMessage()
{
    return tr(
        "Örnek okul günü yalnızca boş bir zil çizelgesine eklenebilir. Çizelgede zil saatleri var; "
        "örnek günü eklemek için önce onları siliniz.");
}

SampleSchedule::SampleSchedule(const QSqlDatabase &db)
    : m_db(db)
{
}

QString SampleSchedule::errorString() const
{
    return m_error;
}

// Each start gives three bells: 08:30 becomes 08:27 type 1, 08:30 type 2 and 09:10 type 3. The
// next warning is at 09:17, so the list stays in time order only while every break is longer than
// WarningMinutes.
QList<SampleSchedule::Bell> SampleSchedule::dayBells()
{
    QList<Bell> bells;
    for (const QTime &start : lessonStarts()) {
        bells.append({start.addSecs(-WarningMinutes * 60), 1});
        bells.append({start, 2});
        bells.append({start.addSecs(LessonMinutes * 60), 3});
    }
    return bells;
}

bool SampleSchedule::fill()
{
    m_error.clear();
    const auto fail = [this](const QString &why) {
        m_error = tr("Örnek okul günü eklenemedi: %1").arg(why);
        return false;
    };
    if (!m_db.transaction())
        return fail(sqlErrorText(m_db.lastError()));
    // The emptiness check and the inserts share the transaction, so a row added meanwhile by
    // another program is never mixed with the sample.
    QSqlQuery count(m_db);
    if (!count.exec(QStringLiteral("SELECT count(*) FROM SAATLER")) || !count.next()) {
        // Taken before the rollback, while the error is still that of the count.
        const QString why = sqlErrorText(count.lastError());
        m_db.rollback();
        return fail(why);
    }
    if (count.value(0).toLongLong() > 0) {
        count.finish();
        m_db.rollback();
        // Set directly, because this message is complete without the prefix that fail() adds.
        m_error = notEmptyMessage();
        return false;
    }
    // Makes the SELECT inactive; with some database drivers an active one can make a later commit
    // fail.
    count.finish();

    QSqlQuery insert(m_db);
    if (!insert.prepare(QStringLiteral("INSERT INTO SAATLER (GUN, SAAT, TIP) VALUES (?, ?, ?)"))) {
        const QString why = sqlErrorText(insert.lastError());
        m_db.rollback();
        return fail(why);
    }
    const QList<Bell> bells = dayBells();
    // 21 bells on 5 days give 105 rows from one prepared statement. After each exec() binding
    // starts again at the first placeholder, so the values must follow the column order.
    for (int weekday = FirstWeekday; weekday <= LastWeekday; ++weekday) {
        for (const Bell &bell : bells) {
            insert.addBindValue(weekday);
            insert.addBindValue(formatStoredTime(bell.time));
            insert.addBindValue(bell.bellType);
            if (!insert.exec()) {
                const QString why = sqlErrorText(insert.lastError());
                m_db.rollback();
                return fail(why);
            }
        }
    }
    if (const auto why = commitOrRollBack(m_db))
        return fail(*why);
    return true;
}

} // namespace bell
