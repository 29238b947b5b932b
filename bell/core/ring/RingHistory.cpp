/*
 * Stores ring attempts in ZIL_GECMISI and answers questions about them over one database
 * connection. append() inserts a row and trims the oldest in one transaction; the readers mostly
 * narrow by ZAMAN, whose text order is also time order, and turn the stored text into times and
 * counts. Failures share one state: a call clears m_error when it starts, and on failure returns
 * false with the reason left there, so errorString() has to be read before the next call.
 * Exporting builds on select() and sends its rows through the CSV helpers.
 */
#include "core/ring/RingHistory.h"
#include "core/store/SqlCommit.h"
#include "core/store/SqlLock.h"

#include "core/schedule/WeekdayNames.h"
#include "core/store/DateTimeValue.h"
#include "core/store/SqlErrorText.h"

#include <QIODevice>
#include <QSqlError>
#include <QStringList>
#include <QVariant>

namespace bell {

namespace {

// A null variant binds as SQL NULL, so an absent value does not turn into 0 or empty text. The
// readers depend on it: a bellType of 0 becomes a NULL TIP, which is how eventRowsOn() knows an
// event from a bell.
QVariant nullable(bool present, const QVariant &value)
{
    return present ? value : QVariant(QMetaType::fromType<QString>());
}

// RFC 4180: a field holding a separator, a quote or a line break is quoted, quotes doubled.
// A spreadsheet runs a cell that begins with =, +, -, @, a tab or a carriage return as a formula
// (a file's name can): such a cell is written with a leading apostrophe, which keeps it text.
QString csvField(const QString &text)
{
    static const QString formulaStarts = QStringLiteral("=+-@\t\r");
    // Recurses only once, since the apostrophe is not among the formula starts. The second pass
    // still applies the quoting below: =A,1 becomes '=A,1 and then "'=A,1".
    if (!text.isEmpty() && formulaStarts.contains(text.front()))
        return csvField(QLatin1Char('\'') + text);
    if (!text.contains(QLatin1Char(',')) && !text.contains(QLatin1Char('"'))
        && !text.contains(QLatin1Char('\n')) && !text.contains(QLatin1Char('\r')))
        return text;
    QString quoted = text;
    // Doubling comes before the outer quotes are added, or those would be doubled too. The text 5"
    // bell ends as "5"" bell".
    quoted.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

QString csvLine(const QStringList &fields)
{
    QStringList quoted;
    quoted.reserve(fields.size());
    for (const QString &field : fields)
        quoted << csvField(field);
    return quoted.join(QLatin1Char(',')) + QLatin1String("\r\n");
}

} // namespace

RingHistory::RingHistory(const QSqlDatabase &db)
    : m_db(db)
{
}

namespace {

// ZAMAN is written 'YYYY-MM-DD HH:MM:SS.zzz', so one date's rows lie between two texts.
void bindDate(QSqlQuery &query, const QDate &date)
{
    // Fills two placeholders, first day included and next day excluded: March 31 binds the texts
    // of March 31 and April 1, so 23:59:59.999 is still inside. Binding is positional, so the call
    // has to come where the SQL has its ZAMAN pair.
    query.addBindValue(date.toString(QStringLiteral("yyyy-MM-dd")));
    query.addBindValue(date.addDays(1).toString(QStringLiteral("yyyy-MM-dd")));
}

} // namespace

bool RingHistory::bellTimesOn(const QDate &date, QSet<int> &msecs)
{
    m_error.clear();
    m_locked = false;
    msecs.clear();
    QSqlQuery query(m_db);
    query.setForwardOnly(true);
    // The comma expression binds only once prepare() has succeeded, and its value is that of
    // exec(), so ok covers both steps.
    const bool ok = query.prepare(QStringLiteral(
                        "SELECT SAAT FROM ZIL_GECMISI WHERE ZAMAN >= ? AND ZAMAN < ? AND SAAT IS "
                        "NOT NULL AND TIP IS NOT NULL AND SONUC IN ('CALDI', 'HATA', 'ATLANDI', "
                        "'KACIRILDI')"))
                    && (bindDate(query, date), query.exec());
    if (!ok) {
        m_locked = isLockError(query.lastError());
        m_error = tr("Zil geçmişi okunamadı: %1").arg(sqlErrorText(query.lastError()));
        return false;
    }
    // A time that does not parse is passed over, and rows with the same bell time give one entry.
    // 08:20 is stored as 30,000,000.
    while (query.next()) {
        if (const auto time = parseStoredTime(query.value(0).toString()))
            msecs.insert(time->msecsSinceStartOfDay());
    }
    return true;
}

bool RingHistory::eventRowsOn(const QDate &date, QList<EventRow> &rows)
{
    m_error.clear();
    m_locked = false;
    rows.clear();
    QSqlQuery query(m_db);
    query.setForwardOnly(true);
    // Events are recognised by what append() left NULL: no bell type and no schedule row. SAAT
    // must be present because it is the planned time the caller gets.
    const bool ok = query.prepare(QStringLiteral(
                        "SELECT SAAT, MESAJ FROM ZIL_GECMISI WHERE ZAMAN >= ? AND ZAMAN < ? AND "
                        "SAAT IS NOT NULL AND TIP IS NULL AND SAAT_REF IS NULL"))
                    && (bindDate(query, date), query.exec());
    if (!ok) {
        m_locked = isLockError(query.lastError());
        m_error = tr("Zil geçmişi okunamadı: %1").arg(sqlErrorText(query.lastError()));
        return false;
    }
    while (query.next()) {
        if (const auto time = parseStoredTime(query.value(0).toString()))
            rows.append({*time, query.value(1).toString()});
    }
    return true;
}

bool RingHistory::missedOn(const QDate &date, qint64 afterRef, int &count)
{
    m_error.clear();
    m_locked = false;
    count = 0;
    QSqlQuery query(m_db);
    // afterRef is bound ahead of the date pair because its placeholder comes first. A count gives
    // a row even when nothing matches, so a failing next() is an error and not a zero.
    const bool ok = query.prepare(QStringLiteral(
                        "SELECT count(*) FROM ZIL_GECMISI WHERE REF > ? AND ZAMAN >= ? "
                        "AND ZAMAN < ? AND SONUC = 'KACIRILDI'"))
                    && (query.addBindValue(afterRef), bindDate(query, date), query.exec())
                    && query.next();
    if (!ok) {
        m_locked = isLockError(query.lastError());
        m_error = tr("Zil geçmişi okunamadı: %1").arg(sqlErrorText(query.lastError()));
        return false;
    }
    count = query.value(0).toInt();
    return true;
}

bool RingHistory::daySummary(const QDate &date, DaySummary &summary)
{
    m_error.clear();
    m_locked = false;
    summary = DaySummary();
    QSqlQuery query(m_db);
    // Newest first, so the first row read is the day's last bell.
    const bool ok = query.prepare(QStringLiteral(
                        "SELECT ZAMAN, SONUC FROM ZIL_GECMISI WHERE ZAMAN >= ? AND ZAMAN < ? "
                        "AND SONUC IN ('CALDI', 'YEDEK', 'HATA', 'KACIRILDI') ORDER BY REF DESC"))
                    && (bindDate(query, date), query.exec());
    if (!ok) {
        m_locked = isLockError(query.lastError());
        m_error = tr("Zil geçmişi okunamadı: %1").arg(sqlErrorText(query.lastError()));
        return false;
    }
    while (query.next()) {
        const QString result = query.value(1).toString();
        // Time and result are taken together, so both describe the same row. If the newest row's
        // time cannot be parsed, lastTime stays invalid and the next older row replaces both.
        if (!summary.lastTime.isValid()) {
            summary.lastTime = parseStoredDateTime(query.value(0).toString()).value_or(QDateTime());
            summary.lastResult = result;
        }
        // The query lets through four codes, so the last branch can only be KACIRILDI. A code
        // added to the query needs a branch here, or it would be counted as missed.
        if (result == QLatin1String("CALDI"))
            ++summary.rang;
        else if (result == QLatin1String("YEDEK"))
            ++summary.fallback;
        else if (result == QLatin1String("HATA"))
            ++summary.failed;
        else
            ++summary.missed;
    }
    return true;
}

bool RingHistory::lastRef(qint64 &ref)
{
    m_error.clear();
    m_locked = false;
    ref = 0;
    QSqlQuery query(m_db);
    // On an empty table max() still returns one row, holding NULL, which toLongLong() turns into
    // 0.
    if (!query.exec(QStringLiteral("SELECT max(REF) FROM ZIL_GECMISI")) || !query.next()) {
        m_locked = isLockError(query.lastError());
        m_error = tr("Zil geçmişi okunamadı: %1").arg(sqlErrorText(query.lastError()));
        return false;
    }
    ref = query.value(0).toLongLong();
    return true;
}

bool RingHistory::lastTimeBefore(const QDate &date, const QDateTime &before, QDateTime &last)
{
    m_error.clear();
    m_locked = false;
    last = QDateTime();
    QSqlQuery query(m_db);
    // Both upper limits apply, so the earlier of the day's end and the given moment decides. max()
    // on the fixed-width text picks the latest time.
    const bool ok =
        query.prepare(QStringLiteral(
            "SELECT max(ZAMAN) FROM ZIL_GECMISI WHERE ZAMAN >= ? AND ZAMAN < ? AND ZAMAN < ?"))
        && (bindDate(query, date), query.addBindValue(formatStoredDateTime(before)), query.exec())
        && query.next();
    if (!ok) {
        m_locked = isLockError(query.lastError());
        m_error = tr("Zil geçmişi okunamadı: %1").arg(sqlErrorText(query.lastError()));
        return false;
    }
    // Finding no row is an answer and not a failure: last stays invalid and the call still returns
    // true.
    if (const auto time = parseStoredDateTime(query.value(0).toString()))
        last = *time;
    return true;
}

QString RingHistory::errorString() const
{
    return m_error;
}

bool RingHistory::wasLocked() const
{
    return m_locked;
}

bool RingHistory::append(const RingRecord &record)
{
    m_error.clear();
    m_locked = false;
    // Returns false so that each failing step can set the message and leave in one statement.
    const auto fail = [this](const QString &why) {
        m_error = tr("Zil geçmişine yazılamadı: %1").arg(why);
        return false;
    };
    // Checked before the transaction opens, so there is nothing to roll back.
    if (!record.time.isValid())
        return fail(tr("Zilin çaldığı zaman belli değil."));
    if (!m_db.transaction()) {
        m_locked = isLockError(m_db.lastError());
        return fail(sqlErrorText(m_db.lastError()));
    }
    QSqlQuery insert(m_db);
    QSqlQuery trim(m_db);
    // The trim walks the primary key from the newest row, so it costs the same however the
    // history grew.
    const bool ok =
        insert.prepare(QStringLiteral(
            "INSERT INTO ZIL_GECMISI (ZAMAN, SAAT_REF, GUN, SAAT, TIP, DOSYA, SONUC, MESAJ) "
            "VALUES (?, ?, ?, ?, ?, ?, ?, ?)"))
        && trim.prepare(
            QStringLiteral("DELETE FROM ZIL_GECMISI WHERE REF <= (SELECT REF FROM ZIL_GECMISI "
                           "ORDER BY REF DESC LIMIT 1 OFFSET ?)"));
    if (ok) {
        // Values are bound by position, so these calls must keep the order of the column list in
        // the INSERT.
        insert.addBindValue(formatStoredDateTime(record.time));
        insert.addBindValue(record.scheduleRef ? QVariant(*record.scheduleRef)
                                               : QVariant(QMetaType::fromType<qlonglong>()));
        insert.addBindValue(nullable(record.weekday != 0, record.weekday));
        insert.addBindValue(nullable(record.bellTime.isValid(), formatStoredTime(record.bellTime)));
        insert.addBindValue(nullable(record.bellType != 0, record.bellType));
        insert.addBindValue(record.file);
        insert.addBindValue(ringResultCode(record.result));
        insert.addBindValue(record.message);
        // With 20000 rows kept, the offset lands on the 20001st newest row, and that row and the
        // ones with a lower REF go. With fewer rows the subquery yields NULL, the comparison is
        // never true and nothing is deleted.
        trim.addBindValue(KeptRows);
    }
    // The insert runs first so that the trim counts the new row among those kept.
    if (!ok || !insert.exec() || !trim.exec()) {
        // An error on the insert, from prepare or exec, takes precedence; otherwise the trim is
        // what failed. It is copied before the rollback runs.
        const QSqlError error =
            !insert.lastError().isValid() ? trim.lastError() : insert.lastError();
        m_locked = isLockError(error);
        m_db.rollback();
        return fail(sqlErrorText(error));
    }
    // A commit can fail on a lock as well, so the flag is handed over for it to set.
    if (const auto why = commitOrRollBack(m_db, &m_locked))
        return fail(*why);
    return true;
}

bool RingHistory::select(const DateRange &range, QSqlQuery &query)
{
    m_error.clear();
    // ZAMAN is fixed-width text, so a day's rows lie between 'YYYY-MM-DD' and the next day.
    QString sql = QStringLiteral(
        "SELECT ZAMAN, GUN, SAAT, TIP, DOSYA, SONUC, MESAJ FROM ZIL_GECMISI WHERE 1 = 1");
    if (range.from.isValid())
        sql += QStringLiteral(" AND ZAMAN >= ?");
    if (range.to.isValid())
        sql += QStringLiteral(" AND ZAMAN < ?");
    // By the time of the ring: a row can be written after a later one (a clock set back, a
    // row held until the database could take it).
    sql += QStringLiteral(" ORDER BY ZAMAN DESC, REF DESC");
    // Replaces whatever the caller passed in, so a default-constructed query, as writeCsv() has,
    // ends up on this connection.
    query = QSqlQuery(m_db);
    if (!query.prepare(sql)) {
        m_error = tr("Zil geçmişi okunamadı: %1").arg(sqlErrorText(query.lastError()));
        return false;
    }
    // These tests must mirror the ones that built the SQL, in the same order, or a value would
    // land on the wrong placeholder. The end day is included by binding the day after it.
    if (range.from.isValid())
        query.addBindValue(range.from.toString(Qt::ISODate));
    if (range.to.isValid())
        query.addBindValue(range.to.addDays(1).toString(Qt::ISODate));
    if (!query.exec()) {
        m_error = tr("Zil geçmişi okunamadı: %1").arg(sqlErrorText(query.lastError()));
        return false;
    }
    return true;
}

QStringList RingHistory::columnTitles()
{
    // The order follows the column list in select(), because the CSV header and the model match
    // titles to columns by position.
    return {tr("Zaman"), tr("Gün"), tr("Saat"), tr("Çeşit"), tr("Dosya"), tr("Sonuç"), tr("Mesaj")};
}

QString RingHistory::weekdayText(const QVariant &weekday)
{
    // Null is sorted out first, since toInt() would turn it into 0.
    const QString name = weekday.isNull() ? QString() : weekdayName(weekday.toInt());
    return name.isEmpty() ? weekday.toString() : name;
}

bool RingHistory::writeCsv(QIODevice *out, const DateRange &range)
{
    QSqlQuery query;
    if (!select(range, query))
        return false;
    const auto write = [this, out](const QString &text) {
        const QByteArray bytes = text.toUtf8();
        // A short count fails just as -1 does. What was written before a failure stays in the
        // device.
        if (out->write(bytes) != bytes.size()) {
            m_error = tr("Zil geçmişi dışa aktarılamadı: %1").arg(out->errorString());
            return false;
        }
        return true;
    };
    // The byte-order mark makes spreadsheet programs read the file as UTF-8.
    if (!write(QStringLiteral("\uFEFF")) || !write(csvLine(columnTitles())))
        return false;
    while (query.next()) {
        // Indexes follow select(): 1 is GUN and 5 is SONUC, the two that are turned into words.
        const QString line = csvLine(
            {query.value(0).toString(), weekdayText(query.value(1)), query.value(2).toString(),
             query.value(3).toString(), query.value(4).toString(),
             ringResultText(query.value(5).toString()), query.value(6).toString()});
        if (!write(line))
            return false;
    }
    // next() returns false at the end and on an error alike, so only this check keeps a broken
    // read from passing as a complete export.
    if (query.lastError().isValid()) {
        m_error = tr("Zil geçmişi okunamadı: %1").arg(sqlErrorText(query.lastError()));
        return false;
    }
    return true;
}

} // namespace bell
