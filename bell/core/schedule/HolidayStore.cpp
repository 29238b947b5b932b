/*
 * Writes holidays to TATILLER and answers whether a given date falls inside one. The quick actions
 * for today and the cached lookup holidayOn() all read through holidayHolding(), the one place
 * here that selects from the table. Methods that write drop the cached day first, so the next
 * holidayOn() reads again. Reads and writes share m_error and clear it when they start, so
 * errorString() has to be taken right after the call that failed.
 */
#include "core/schedule/HolidayStore.h"

#include "core/store/SqlErrorText.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

namespace bell {

namespace {

// The one form in which dates are written and compared. shownDate() and HolidayListModel parse the
// same pattern, so changing it means changing them and converting the stored rows.
QString storedDate(const QDate &date)
{
    return date.toString(QStringLiteral("yyyy-MM-dd"));
}

// A stored date as the user reads it; text that is no date is shown as it is.
QString shownDate(const QString &stored)
{
    const QDate date = QDate::fromString(stored, QStringLiteral("yyyy-MM-dd"));
    return date.isValid() ? date.toString(QStringLiteral("dd.MM.yyyy")) : stored;
}

} // namespace

QString HolidayStore::todayNote()
{
    return tr("Bugün zil çalmasın");
}

HolidayStore::HolidayStore(const QSqlDatabase &db)
    : m_db(db)
{
}

QString HolidayStore::errorString() const
{
    return m_error;
}

bool HolidayStore::add(const QDate &start, const QDate &end, const QString &note)
{
    m_error.clear();
    dropCache();
    if (!start.isValid() || !end.isValid()) {
        m_error = tr("Tatilin başlangıç ve bitiş tarihini giriniz.");
        return false;
    }
    // Equal dates pass and make a one-day holiday.
    if (end < start) {
        m_error = tr("Tatilin bitiş tarihi başlangıç tarihinden önce olamaz.");
        return false;
    }
    QSqlQuery query(m_db);
    if (!query.prepare(
            QStringLiteral("INSERT INTO TATILLER (BASLANGIC, BITIS, ACIKLAMA) VALUES (?, ?, ?)"))) {
        m_error = tr("Tatil eklenemedi: %1").arg(sqlErrorText(query.lastError()));
        return false;
    }
    query.addBindValue(storedDate(start));
    query.addBindValue(storedDate(end));
    query.addBindValue(note.trimmed());
    if (!query.exec()) {
        m_error = tr("Tatil eklenemedi: %1").arg(sqlErrorText(query.lastError()));
        return false;
    }
    return true;
}

// A ref that matches no row still gives true; only a statement that fails counts as an error.
bool HolidayStore::remove(qint64 ref)
{
    dropCache();
    m_error.clear();
    QSqlQuery query(m_db);
    if (!query.prepare(QStringLiteral("DELETE FROM TATILLER WHERE REF = ?"))) {
        m_error = tr("Tatil silinemedi: %1").arg(sqlErrorText(query.lastError()));
        return false;
    }
    query.addBindValue(ref);
    if (!query.exec()) {
        m_error = tr("Tatil silinemedi: %1").arg(sqlErrorText(query.lastError()));
        return false;
    }
    return true;
}

bool HolidayStore::isHoliday(const QDate &date, bool *ok)
{
    QString description;
    const bool read = holidayHolding(date, description);
    if (ok)
        *ok = read;
    return read && !description.isEmpty();
}

bool HolidayStore::holidayHolding(const QDate &date, QString &description)
{
    m_error.clear();
    description.clear();
    QSqlQuery query(m_db);
    // Stored dates are fixed-width 'YYYY-MM-DD', so they compare as text.
    if (!query.prepare(QStringLiteral(
            "SELECT BASLANGIC, BITIS, ACIKLAMA FROM TATILLER WHERE BASLANGIC <= ? AND BITIS >= ? "
            "ORDER BY BASLANGIC, REF LIMIT 1"))) {
        m_error = tr("Tatiller okunamadı: %1").arg(sqlErrorText(query.lastError()));
        return false;
    }
    // The same date fills both placeholders: it must not be before the start nor after the end. A
    // holiday from the 3rd to the 7th so holds the 3rd, the 5th and the 7th. When several hold the
    // date, the earliest start wins, then the lowest REF.
    query.addBindValue(storedDate(date));
    query.addBindValue(storedDate(date));
    if (!query.exec()) {
        m_error = tr("Tatiller okunamadı: %1").arg(sqlErrorText(query.lastError()));
        return false;
    }
    // No matching row is a successful answer: the result is true and description stays empty.
    if (!query.next())
        return true;
    const QString start = query.value(0).toString();
    const QString end = query.value(1).toString();
    const QString note = query.value(2).toString();
    description = start == end ? shownDate(start)
                               : QStringLiteral("%1 – %2").arg(shownDate(start), shownDate(end));
    if (!note.isEmpty())
        description += QStringLiteral(" (%1)").arg(note);
    return true;
}

// Looks before it writes, so a day that a range already holds gets no extra row, and a repeated
// call finds the row of the first.
HolidayStore::TodayResult HolidayStore::silenceToday(const QDate &today)
{
    QString holding;
    if (!holidayHolding(today, holding))
        return {Outcome::Failed, m_error};
    if (!holding.isEmpty())
        return {Outcome::Unchanged,
                tr("Bugün zaten tatil: %1. Zil bugün çalmayacak.").arg(holding)};
    if (!add(today, today, todayNote()))
        return {Outcome::Failed, m_error};
    return {Outcome::Changed, tr("Bugün zil çalmayacak.")};
}

HolidayStore::TodayResult HolidayStore::unsilenceToday(const QDate &today)
{
    dropCache();
    m_error.clear();
    QSqlQuery query(m_db);
    // Both ends must equal today, so one-day rows match whatever their note says, while a range
    // that merely starts or ends today stays.
    if (!query.prepare(QStringLiteral("DELETE FROM TATILLER WHERE BASLANGIC = ? AND BITIS = ?"))) {
        m_error = tr("Tatil silinemedi: %1").arg(sqlErrorText(query.lastError()));
        return {Outcome::Failed, m_error};
    }
    query.addBindValue(storedDate(today));
    query.addBindValue(storedDate(today));
    if (!query.exec()) {
        m_error = tr("Tatil silinemedi: %1").arg(sqlErrorText(query.lastError()));
        return {Outcome::Failed, m_error};
    }
    // Kept because the message depends on two answers. Rows removed with a range still holding
    // today is Changed, but the text says the bell stays silent; nothing removed and no range left
    // is Unchanged.
    const bool removed = query.numRowsAffected() > 0;
    QString holding;
    if (!holidayHolding(today, holding))
        return {Outcome::Failed, m_error};
    if (!holding.isEmpty())
        return {removed ? Outcome::Changed : Outcome::Unchanged,
                tr("Bugün %1 tatilinin içinde; zil bugün yine çalmayacak. Bu tatili "
                   "Tatiller penceresinden silebilir ya da değiştirebilirsiniz.")
                    .arg(holding)};
    if (!removed)
        return {Outcome::Unchanged, tr("Bugün tatil değil; zil çizelgeye göre çalacak.")};
    return {Outcome::Changed, tr("Bugün zil yeniden çizelgeye göre çalacak.")};
}

bool HolidayStore::holidayOn(const QDate &date, QString &description)
{
    description.clear();
    // One date is remembered at a time. An empty description is an answer too, so an ordinary day
    // is not read again either. A hit leaves m_error as it was.
    if (m_day && m_day->date == date) {
        description = m_day->description;
        return true;
    }
    // A failed read is not kept: the next asks again.
    if (!holidayHolding(date, description))
        return false;
    m_day = Day{date, description};
    return true;
}

void HolidayStore::dropCache()
{
    m_day.reset();
}

} // namespace bell
