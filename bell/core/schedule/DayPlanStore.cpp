/*
 * Reads and writes the day plans, their bells and the special days over one database connection.
 * Public calls other than describe() and the accessors clear the error text and the lock flag
 * first, then return false with both set through fail(), or with a message alone when the input is
 * refused. Changes that touch several rows or tables run in one transaction, so a failure leaves
 * the old state. Both listings of special days and the overlap check share one SELECT and one row
 * reader, while the lookup of a date's plan keeps its own prepared statement between calls.
 */
#include "core/schedule/DayPlanStore.h"

#include "core/store/BellSettings.h"
#include "core/store/DateTimeValue.h"
#include "core/store/SqlCommit.h"
#include "core/store/SqlErrorText.h"
#include "core/store/SqlLock.h"

#include <QVariant>

namespace bell {

namespace {

// Used for writing and for reading back. With the year first and each part zero-padded, the order
// of the texts is the order of the dates, which the range tests in SQL rely on.
const QString DateFormat = QStringLiteral("yyyy-MM-dd");

// An invalid date gives an empty text, so addSpecialDay tests its dates before it stores them.
QString storedDate(const QDate &date)
{
    return date.toString(DateFormat);
}

// readDays takes these columns by position, so a change of their order must be made there too. The
// LEFT JOIN keeps a special day whose plan is gone, with an empty name, so that it can still be
// listed and removed. The text ends in a space because callers append their WHERE or ORDER BY
// directly.
const QString SpecialDaySelect =
    QStringLiteral("SELECT O.REF, O.BASLANGIC, O.BITIS, O.PLAN_REF, P.AD, O.ACIKLAMA FROM "
                   "OZEL_GUNLER O LEFT JOIN GUN_PLANLARI P ON P.REF = O.PLAN_REF ");

} // namespace

DayPlanStore::DayPlanStore(const QSqlDatabase &db)
    : m_db(db)
{
}

QString DayPlanStore::errorString() const
{
    return m_error;
}

bool DayPlanStore::wasLocked() const
{
    return m_locked;
}

// Returns false in every case, so a caller can report and leave in one statement. The format holds
// one %1 for the database's reason.
bool DayPlanStore::fail(const QString &format, const QSqlError &error)
{
    m_error = format.arg(sqlErrorText(error));
    m_locked = isLockError(error);
    return false;
}

bool DayPlanStore::plans(QList<DayPlan> &plans)
{
    m_error.clear();
    m_locked = false;
    plans.clear();
    QSqlQuery query(m_db);
    query.setForwardOnly(true);
    // REF settles the order of plans with equal names, so the list does not shuffle between
    // readings.
    if (!query.exec(QStringLiteral("SELECT REF, AD FROM GUN_PLANLARI ORDER BY AD, REF")))
        return fail(tr("Gün planları okunamadı: %1"), query.lastError());
    while (query.next())
        plans.append({query.value(0).toLongLong(), query.value(1).toString()});
    return true;
}

// Expects a name already trimmed, and an error state already cleared by the caller. exceptRef is
// the plan being renamed; addPlan passes 0.
bool DayPlanStore::checkName(const QString &name, qint64 exceptRef)
{
    if (name.isEmpty()) {
        m_error = tr("Planın adını yazınız.");
        return false;
    }
    QSqlQuery query(m_db);
    // Leaving out the plan's own row lets a rename keep the name: plan 4 may be saved again under
    // the name it has, while plan 5 may not take it.
    if (!query.prepare(QStringLiteral("SELECT 1 FROM GUN_PLANLARI WHERE AD = ? AND REF <> ?")))
        return fail(tr("Gün planları okunamadı: %1"), query.lastError());
    query.addBindValue(name);
    query.addBindValue(exceptRef);
    if (!query.exec())
        return fail(tr("Gün planları okunamadı: %1"), query.lastError());
    if (query.next()) {
        m_error = tr("\"%1\" adında bir plan zaten var; başka bir ad yazınız.").arg(name);
        return false;
    }
    return true;
}

// The new row's REF goes to ref only on success; on failure the caller's value stays as it was.
bool DayPlanStore::addPlan(const QString &name, qint64 *ref)
{
    m_error.clear();
    m_locked = false;
    const QString trimmed = name.trimmed();
    if (!checkName(trimmed, 0))
        return false;
    QSqlQuery query(m_db);
    if (!query.prepare(QStringLiteral("INSERT INTO GUN_PLANLARI (AD) VALUES (?)")))
        return fail(tr("Plan eklenemedi: %1"), query.lastError());
    query.addBindValue(trimmed);
    if (!query.exec())
        return fail(tr("Plan eklenemedi: %1"), query.lastError());
    if (ref)
        *ref = query.lastInsertId().toLongLong();
    return true;
}

// A ref that matches no plan changes nothing and still returns true.
bool DayPlanStore::renamePlan(qint64 ref, const QString &name)
{
    m_error.clear();
    m_locked = false;
    const QString trimmed = name.trimmed();
    if (!checkName(trimmed, ref))
        return false;
    QSqlQuery query(m_db);
    if (!query.prepare(QStringLiteral("UPDATE GUN_PLANLARI SET AD = ? WHERE REF = ?")))
        return fail(tr("Planın adı değiştirilemedi: %1"), query.lastError());
    query.addBindValue(trimmed);
    query.addBindValue(ref);
    if (!query.exec())
        return fail(tr("Planın adı değiştirilemedi: %1"), query.lastError());
    return true;
}

bool DayPlanStore::removePlan(qint64 ref)
{
    m_error.clear();
    m_locked = false;
    if (!m_db.transaction())
        return fail(tr("Plan silinemedi: %1"), m_db.lastError());
    // Rows that point at the plan go before the plan itself, so no statement leaves a reference to
    // a deleted plan, even for a moment within the transaction.
    for (const QString &statement : {QStringLiteral("DELETE FROM OZEL_GUNLER WHERE PLAN_REF = ?"),
                                     QStringLiteral("DELETE FROM PLAN_SAATLERI WHERE PLAN_REF = ?"),
                                     QStringLiteral("DELETE FROM GUN_PLANLARI WHERE REF = ?")}) {
        // A new query for each statement is destroyed at the end of its pass, so none is open when
        // the commit comes.
        QSqlQuery query(m_db);
        if (!query.prepare(statement)) {
            fail(tr("Plan silinemedi: %1"), query.lastError());
            m_db.rollback();
            return false;
        }
        query.addBindValue(ref);
        if (!query.exec()) {
            fail(tr("Plan silinemedi: %1"), query.lastError());
            // Drops the failed statement before the rollback. Its error must be read first, since
            // the empty query no longer has it.
            query = QSqlQuery();
            m_db.rollback();
            return false;
        }
    }
    if (const auto why = commitOrRollBack(m_db)) {
        m_error = tr("Plan silinemedi: %1").arg(*why);
        return false;
    }
    return true;
}

// Deleting and inserting share a transaction, so a failed copy leaves the plan's former bells. A
// weekday without usable rows empties the plan and counts as success.
bool DayPlanStore::copyWeekday(qint64 planRef, int weekday)
{
    m_error.clear();
    m_locked = false;
    if (!m_db.transaction())
        return fail(tr("Günün zilleri plana kopyalanamadı: %1"), m_db.lastError());
    // One query runs both statements: the chain below stops at the first failure, and lastError()
    // then belongs to that step. addBindValue returns nothing, so each comma expression takes its
    // truth from exec(). In the INSERT the first placeholder is the plan in the SELECT list and
    // the second the weekday.
    QSqlQuery query(m_db);
    // Rows whose SAAT or TIP another tool wrote out of form stay behind: PLAN_SAATLERI takes
    // only what the grid would take.
    const bool ok =
        query.prepare(QStringLiteral("DELETE FROM PLAN_SAATLERI WHERE PLAN_REF = ?"))
        && (query.addBindValue(planRef), query.exec())
        && query.prepare(QStringLiteral(
            "INSERT OR IGNORE INTO PLAN_SAATLERI (PLAN_REF, SAAT, TIP) SELECT ?, SAAT, TIP FROM "
            "SAATLER WHERE GUN = ? AND SAAT IS NOT NULL AND TIP BETWEEN 1 AND 3 ORDER BY REF"))
        && (query.addBindValue(planRef), query.addBindValue(weekday), query.exec());
    if (!ok) {
        fail(tr("Günün zilleri plana kopyalanamadı: %1"), query.lastError());
        query = QSqlQuery();
        m_db.rollback();
        return false;
    }
    // Releases the INSERT before the commit, because this query lives until the method returns.
    query.finish();
    if (const auto why = commitOrRollBack(m_db)) {
        m_error = tr("Günün zilleri plana kopyalanamadı: %1").arg(*why);
        return false;
    }
    return true;
}

// The plan is not looked up here; whatever the table refuses comes back through errorString().
bool DayPlanStore::addBell(qint64 planRef, const QTime &time, int bellType)
{
    m_error.clear();
    m_locked = false;
    if (!time.isValid() || !isBellType(bellType)) {
        m_error = tr("Zilin saatini ve 1 ile 3 arasında çeşidini giriniz.");
        return false;
    }
    QSqlQuery query(m_db);
    if (!query.prepare(
            QStringLiteral("INSERT INTO PLAN_SAATLERI (PLAN_REF, SAAT, TIP) VALUES (?, ?, ?)")))
        return fail(tr("Zil plana eklenemedi: %1"), query.lastError());
    query.addBindValue(planRef);
    query.addBindValue(formatStoredTime(time));
    query.addBindValue(bellType);
    if (!query.exec())
        return fail(tr("Zil plana eklenemedi: %1"), query.lastError());
    return true;
}

// Takes a query built on SpecialDaySelect, prepared and bound. It appends to days, so callers pass
// an empty list.
bool DayPlanStore::readDays(QSqlQuery &query, QList<SpecialDay> &days)
{
    if (!query.exec())
        return fail(tr("Özel günler okunamadı: %1"), query.lastError());
    while (query.next()) {
        SpecialDay day;
        day.ref = query.value(0).toLongLong();
        // A stored text in another form gives an invalid date; the row is still listed.
        day.start = QDate::fromString(query.value(1).toString(), DateFormat);
        day.end = QDate::fromString(query.value(2).toString(), DateFormat);
        day.planRef = query.value(3).toLongLong();
        day.planName = query.value(4).toString();
        day.note = query.value(5).toString();
        days.append(day);
    }
    return true;
}

bool DayPlanStore::specialDays(QList<SpecialDay> &days)
{
    m_error.clear();
    m_locked = false;
    days.clear();
    QSqlQuery query(m_db);
    query.setForwardOnly(true);
    if (!query.prepare(SpecialDaySelect + QStringLiteral("ORDER BY O.BASLANGIC, O.REF")))
        return fail(tr("Özel günler okunamadı: %1"), query.lastError());
    return readDays(query, days);
}

// These are the days that removePlan deletes along with the plan.
bool DayPlanStore::specialDaysUsing(qint64 planRef, QList<SpecialDay> &days)
{
    m_error.clear();
    m_locked = false;
    days.clear();
    QSqlQuery query(m_db);
    query.setForwardOnly(true);
    if (!query.prepare(SpecialDaySelect
                       + QStringLiteral("WHERE O.PLAN_REF = ? ORDER BY O.BASLANGIC, O.REF")))
        return fail(tr("Özel günler okunamadı: %1"), query.lastError());
    query.addBindValue(planRef);
    return readDays(query, days);
}

bool DayPlanStore::addSpecialDay(const QDate &start, const QDate &end, qint64 planRef,
                                 const QString &note, qint64 *ref)
{
    m_error.clear();
    m_locked = false;
    if (!start.isValid() || !end.isValid()) {
        m_error = tr("Özel günün başlangıç ve bitiş tarihini giriniz.");
        return false;
    }
    // Equal dates pass: they make a special day of one day.
    if (end < start) {
        m_error = tr("Özel günün bitiş tarihi başlangıç tarihinden önce olamaz.");
        return false;
    }
    // planOn joins to the plan's row, so a special day without one would never take effect.
    QSqlQuery plan(m_db);
    if (!plan.prepare(QStringLiteral("SELECT 1 FROM GUN_PLANLARI WHERE REF = ?")))
        return fail(tr("Gün planları okunamadı: %1"), plan.lastError());
    plan.addBindValue(planRef);
    if (!plan.exec())
        return fail(tr("Gün planları okunamadı: %1"), plan.lastError());
    if (!plan.next()) {
        m_error = tr("Özel gün için bir gün planı seçiniz.");
        return false;
    }
    // Two ranges share a day when each starts no later than the other ends. Against a stored 10 to
    // 14 March, a new 14 to 16 March clashes (10 <= 16 and 14 >= 14), while 15 to 16 March is free
    // (14 >= 15 fails).
    QSqlQuery overlap(m_db);
    overlap.setForwardOnly(true);
    // Stored dates are fixed-width 'YYYY-MM-DD', so they compare as text.
    if (!overlap.prepare(SpecialDaySelect
                         + QStringLiteral("WHERE O.BASLANGIC <= ? AND O.BITIS >= ? "
                                          "ORDER BY O.BASLANGIC, O.REF LIMIT 1")))
        return fail(tr("Özel günler okunamadı: %1"), overlap.lastError());
    // The bounds cross over: the new end is compared with the stored start, and the new start with
    // the stored end.
    overlap.addBindValue(storedDate(end));
    overlap.addBindValue(storedDate(start));
    QList<SpecialDay> taken;
    if (!readDays(overlap, taken))
        return false;
    if (!taken.isEmpty()) {
        // Both values go in with one arg() call, so a %2 typed in a note is not replaced by the
        // plan's name.
        m_error = tr("Bu tarihler %1 özel günüyle çakışıyor (%2 planı); bir gün yalnız bir "
                     "plana göre çalar.")
                      .arg(describe(taken.constFirst()), taken.constFirst().planName);
        return false;
    }
    QSqlQuery query(m_db);
    if (!query.prepare(QStringLiteral("INSERT INTO OZEL_GUNLER (BASLANGIC, BITIS, PLAN_REF, "
                                      "ACIKLAMA) VALUES (?, ?, ?, ?)")))
        return fail(tr("Özel gün eklenemedi: %1"), query.lastError());
    query.addBindValue(storedDate(start));
    query.addBindValue(storedDate(end));
    query.addBindValue(planRef);
    query.addBindValue(note.trimmed());
    if (!query.exec())
        return fail(tr("Özel gün eklenemedi: %1"), query.lastError());
    if (ref)
        *ref = query.lastInsertId().toLongLong();
    return true;
}

bool DayPlanStore::removeSpecialDay(qint64 ref)
{
    m_error.clear();
    m_locked = false;
    QSqlQuery query(m_db);
    if (!query.prepare(QStringLiteral("DELETE FROM OZEL_GUNLER WHERE REF = ?")))
        return fail(tr("Özel gün silinemedi: %1"), query.lastError());
    query.addBindValue(ref);
    if (!query.exec())
        return fail(tr("Özel gün silinemedi: %1"), query.lastError());
    return true;
}

// An empty plan with a true return means that the weekday's bells apply. Should stored ranges
// overlap, the earliest start wins, then the lowest REF.
bool DayPlanStore::planOn(const QDate &date, std::optional<DayPlan> &plan)
{
    m_error.clear();
    m_locked = false;
    plan.reset();
    if (!m_planOnPrepared) {
        m_planOn = QSqlQuery(m_db);
        m_planOn.setForwardOnly(true);
        // A special day whose plan another tool deleted leaves the weekday's bells.
        if (!m_planOn.prepare(QStringLiteral(
                "SELECT P.REF, P.AD FROM OZEL_GUNLER O JOIN GUN_PLANLARI P ON P.REF = O.PLAN_REF "
                "WHERE O.BASLANGIC <= ? AND O.BITIS >= ? ORDER BY O.BASLANGIC, O.REF LIMIT 1"))) {
            fail(tr("Özel günler okunamadı: %1"), m_planOn.lastError());
            m_planOn = QSqlQuery();
            return false;
        }
        // Set only after a successful prepare, so a failed one is tried again at the next call.
        m_planOnPrepared = true;
    }
    QSqlQuery &query = m_planOn;
    // Binding by position replaces the values of the previous call. The same date goes against
    // both ends of the range.
    query.bindValue(0, storedDate(date));
    query.bindValue(1, storedDate(date));
    if (!query.exec())
        return fail(tr("Özel günler okunamadı: %1"), query.lastError());
    if (query.next())
        plan = DayPlan{query.value(0).toLongLong(), query.value(1).toString()};
    // next() returns false both at the end of the rows and on a read error; only lastError() tells
    // a day without a plan from a failed reading.
    const bool failed = query.lastError().isValid();
    if (failed)
        return fail(tr("Özel günler okunamadı: %1"), query.lastError());
    // Resets the statement but keeps it prepared, so no read stays open on the file between calls.
    query.finish();
    return true;
}

QString DayPlanStore::describe(const SpecialDay &day)
{
    const QString start = day.start.toString(QStringLiteral("dd.MM.yyyy"));
    QString text =
        day.start == day.end
            ? start
            : QStringLiteral("%1 – %2").arg(start, day.end.toString(QStringLiteral("dd.MM.yyyy")));
    // The note is formatted in a piece of its own and appended last, so a percent sign in it is
    // not taken for a placeholder here.
    if (!day.note.isEmpty())
        text += QStringLiteral(" (%1)").arg(day.note);
    return text;
}

} // namespace bell
