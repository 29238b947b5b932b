/*
 * Stores the half days in YARIM_GUNLER and answers which one falls on a date. halfDayOn remembers
 * the answer for the last date asked, and add and remove drop it, so a change made through this
 * object is seen at once. A row changed by other means is noticed only after dropCache or once
 * another date has been asked. Database failures come back as false with a sentence in
 * errorString.
 */
#include "core/calendar/HalfDayStore.h"

#include "core/store/DateTimeValue.h"
#include "core/store/SqlErrorText.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

namespace bell {

namespace {

// Year first with fixed widths, so sorting TARIH as text is also sorting by date, and the lookup
// can compare for equality.
const QString DateFormat = QStringLiteral("yyyy-MM-dd");
const QString TimeFormat = QStringLiteral("HH:mm:ss");

// Another tool may have written a time this program does not read: such a row silences the
// whole day from midnight rather than letting bells ring that should not.
HalfDay readRow(const QSqlQuery &query)
{
    HalfDay day;
    day.ref = query.value(0).toLongLong();
    // Text in another form gives an invalid date, which list leaves out.
    day.date = QDate::fromString(query.value(1).toString(), DateFormat);
    day.from = parseStoredTime(query.value(2).toString()).value_or(QTime(0, 0));
    day.note = query.value(3).toString();
    return day;
}

} // namespace

HalfDayStore::HalfDayStore(const QSqlDatabase &db)
    : m_db(db)
{
}

QString HalfDayStore::errorString() const
{
    return m_error;
}

void HalfDayStore::dropCache()
{
    // An invalid date marks the cache as empty.
    m_cachedDate = QDate();
    m_cached.reset();
}

bool HalfDayStore::add(const HalfDay &day, bool *added)
{
    m_error.clear();
    // Dropped before the write is tried, so no way out of add leaves an old answer behind.
    dropCache();
    if (added)
        *added = false;
    // An invalid date or time would be formatted as an empty string, so it is stopped before it
    // reaches the table.
    if (!day.date.isValid() || !day.from.isValid()) {
        m_error = tr("Yarım günün tarihini ve saatini giriniz.");
        return false;
    }
    QSqlQuery query(m_db);
    // OR IGNORE makes a row that breaks a unique constraint a silent skip, not an error.
    if (!query.prepare(QStringLiteral(
            "INSERT OR IGNORE INTO YARIM_GUNLER (TARIH, SAAT, ACIKLAMA) VALUES (?, ?, ?)"))) {
        m_error = tr("Yarım gün eklenemedi: %1").arg(sqlErrorText(query.lastError()));
        return false;
    }
    query.addBindValue(day.date.toString(DateFormat));
    query.addBindValue(day.from.toString(TimeFormat));
    query.addBindValue(day.note.trimmed());
    if (!query.exec()) {
        m_error = tr("Yarım gün eklenemedi: %1").arg(sqlErrorText(query.lastError()));
        return false;
    }
    // A skipped row affects 0 rows: add then returns true with added false, which is how a caller
    // tells a duplicate from a failure.
    if (added)
        *added = query.numRowsAffected() > 0;
    return true;
}

bool HalfDayStore::remove(qint64 ref)
{
    m_error.clear();
    dropCache();
    QSqlQuery query(m_db);
    if (!query.prepare(QStringLiteral("DELETE FROM YARIM_GUNLER WHERE REF = ?"))) {
        m_error = tr("Yarım gün silinemedi: %1").arg(sqlErrorText(query.lastError()));
        return false;
    }
    query.addBindValue(ref);
    if (!query.exec()) {
        m_error = tr("Yarım gün silinemedi: %1").arg(sqlErrorText(query.lastError()));
        return false;
    }
    // Also true when no row has this ref.
    return true;
}

bool HalfDayStore::list(QList<HalfDay> &days)
{
    m_error.clear();
    days.clear();
    QSqlQuery query(m_db);
    query.setForwardOnly(true);
    if (!query.exec(
            QStringLiteral("SELECT REF, TARIH, SAAT, ACIKLAMA FROM YARIM_GUNLER ORDER BY TARIH"))) {
        m_error = tr("Yarım günler okunamadı: %1").arg(sqlErrorText(query.lastError()));
        return false;
    }
    while (query.next()) {
        const HalfDay day = readRow(query);
        if (day.date.isValid())
            days.append(day);
    }
    return true;
}

bool HalfDayStore::read(const QDate &date, std::optional<HalfDay> &day)
{
    m_error.clear();
    // Emptied first, so true with an empty day means the date has no half day, while false means
    // it could not be read.
    day.reset();
    QSqlQuery query(m_db);
    query.setForwardOnly(true);
    if (!query.prepare(QStringLiteral(
            "SELECT REF, TARIH, SAAT, ACIKLAMA FROM YARIM_GUNLER WHERE TARIH = ?"))) {
        m_error = tr("Yarım günler okunamadı: %1").arg(sqlErrorText(query.lastError()));
        return false;
    }
    query.addBindValue(date.toString(DateFormat));
    if (!query.exec()) {
        m_error = tr("Yarım günler okunamadı: %1").arg(sqlErrorText(query.lastError()));
        return false;
    }
    // Only the first row counts if the date has several.
    if (query.next())
        day = readRow(query);
    query.finish();
    return true;
}

bool HalfDayStore::halfDayOn(const QDate &date, std::optional<HalfDay> &day)
{
    // The validity test is needed because two invalid dates compare equal: without it, asking for
    // an invalid date would match an empty cache.
    if (m_cachedDate.isValid() && m_cachedDate == date) {
        day = m_cached;
        return true;
    }
    // A failed read is not kept: the next asks again.
    if (!read(date, day))
        return false;
    // An empty answer is kept as well, so asking repeatedly about an ordinary day costs one query.
    m_cachedDate = date;
    m_cached = day;
    return true;
}

} // namespace bell
