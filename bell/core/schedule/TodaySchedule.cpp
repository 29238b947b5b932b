/*
 * Reads the bell rows that apply to a date or a weekday and records when one rang. The calls that
 * take a date go through dayPlan() first, which leaves the day's plan in m_lastPlan: with ref 0
 * they hand over to the weekday's reads of SAATLER, otherwise selectPlan() reads PLAN_SAATLERI.
 * Both paths give ScheduleRow values, whose key() tells stamp() which table to update. m_error and
 * m_locked are shared by the calls and describe the latest read or write. The weekday range
 * statements are prepared at first use and kept, so later calls just bind new values.
 */
#include "core/schedule/TodaySchedule.h"

#include "core/schedule/DayPlanStore.h"
#include "core/store/DateTimeValue.h"
#include "core/store/SqlErrorText.h"
#include "core/store/SqlLock.h"

#include <QSqlError>
#include <QVariant>

#include <algorithm>
#include <cmath>

namespace bell {

namespace {

// A free function has no tr() of its own, so it borrows the class's to stay in the same
// translation context.
QString readError(const QString &why)
{
    return TodaySchedule::tr("Zil saatleri okunamadı: %1").arg(why);
}

// SAAT text of a time of day; the hour padded to two digits or not. Text of this form sorts
// in time order, and a longer text with the same start ('HH:MM:SS.zzz') sorts right after it.
QString timeText(int msecs, bool padHour)
{
    // Milliseconds are cut off, not rounded: 30600500 gives 30600 seconds, so '08:30:00' padded
    // and '8:30:00' unpadded.
    const int seconds = msecs / 1000;
    return QStringLiteral("%1:%2:%3")
        .arg(seconds / 3600, padHour ? 2 : 1, 10, QLatin1Char('0'))
        .arg(seconds / 60 % 60, 2, 10, QLatin1Char('0'))
        .arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

// Closes a text range from above: every text that starts with the bound's text, and 'HH:MM'
// (which sorts before 'HH:MM:00'), lies below it.
QString upperBound(const QString &text)
{
    // '~' sorts above the digits, ':' and '.', so '08:30:00.500' still lies below '08:30:00~'.
    return text + QLatin1Char('~');
}

} // namespace

// The copy refers to the same connection. Until setDayPlans(true) is called there is no plan
// store, and dates are read as plain weekdays.
TodaySchedule::TodaySchedule(const QSqlDatabase &db)
    : m_db(db)
{
}

// Defined here because the header only forward-declares DayPlanStore, and unique_ptr needs the
// complete type to delete it.
TodaySchedule::~TodaySchedule() = default;

void TodaySchedule::setDayPlans(bool present)
{
    // The remembered plan is dropped along with the old store, so lastPlan() can't name a plan
    // from before the switch.
    m_plans = present ? std::make_unique<DayPlanStore>(m_db) : nullptr;
    m_lastPlan = {};
}

const TodaySchedule::Plan &TodaySchedule::lastPlan() const
{
    return m_lastPlan;
}

// Which rows the date takes; the special days are read at every call, since the operator or
// another tool may change them at any time, and OZEL_GUNLER holds a few rows.
bool TodaySchedule::dayPlan(const QDate &date)
{
    // selectPlan() does not clear these itself and relies on this reset; without it a good read
    // could still show an older failure.
    m_error.clear();
    m_locked = false;
    m_lastPlan = {};
    if (!m_plans)
        return true;
    std::optional<DayPlan> plan;
    // A date without a plan is a success too: plan stays empty, m_lastPlan.ref stays 0 and the
    // callers take the weekday's rows.
    if (!m_plans->planOn(date, plan)) {
        m_error = readError(m_plans->errorString());
        m_locked = m_plans->wasLocked();
        return false;
    }
    if (plan)
        m_lastPlan = {plan->ref, plan->name};
    return true;
}

bool TodaySchedule::planOfDay(const QDate &date, Plan &plan)
{
    // On failure plan is still assigned, but dayPlan() has reset m_lastPlan by then, so the caller
    // gets ref 0 and not the plan of an earlier date.
    const bool read = dayPlan(date);
    plan = m_lastPlan;
    return read;
}

// A plan holds one day's bells, a few dozen rows: it is read whole, and the ranges are taken in
// code.
bool TodaySchedule::selectPlan(const QDate &date, QList<ScheduleRow> &rows)
{
    // Needs a dayPlan() call just before it that found a plan, since m_lastPlan.ref is what gets
    // bound below.
    rows.clear();
    QSqlQuery query(m_db);
    query.setForwardOnly(true);
    if (!query.prepare(QStringLiteral("SELECT REF, SAAT, TIP, SONCALMA FROM PLAN_SAATLERI WHERE "
                                      "PLAN_REF = ? ORDER BY REF"))) {
        failRead(query.lastError());
        return false;
    }
    query.addBindValue(m_lastPlan.ref);
    if (!query.exec()) {
        failRead(query.lastError());
        return false;
    }
    // The query reads no weekday from PLAN_SAATLERI, so the row takes it from the date asked for.
    const int weekday = isoWeekday(date);
    while (query.next()) {
        ScheduleRow row;
        row.ref = query.value(0).toLongLong();
        row.weekday = weekday;
        // A SAAT that can't be parsed keeps its row, with time 0.0 and timeReadable false; test
        // the flag before using the time, or the row looks like a midnight bell.
        const auto parsed = parseStoredTime(query.value(1).toString());
        row.timeReadable = parsed.has_value();
        row.time = parsed ? timeOfDayValue(*parsed) : 0.0;
        row.bellType = query.value(2).toInt();
        const QVariant lastRing = query.value(3);
        if (!lastRing.isNull())
            row.lastRing = parseStoredDateTimeValue(lastRing.toString()).value_or(0.0);
        // A nonzero planRef is what makes key() negative: REF 12 of a plan becomes -12.
        row.planRef = m_lastPlan.ref;
        row.planName = m_lastPlan.name;
        rows.append(row);
    }
    // next() returns false at the end and on an error alike, so the error tells them apart. It is
    // read before finish(), which clears it. On failure rows may hold the part read so far.
    const bool failed = query.lastError().isValid();
    if (failed)
        failRead(query.lastError());
    query.finish();
    return !failed;
}

bool TodaySchedule::selectDay(const QDate &date, QList<ScheduleRow> &rows)
{
    if (!dayPlan(date))
        return false;
    // REF 0 stands for no plan, so the weekday decides.
    if (!m_lastPlan.ref)
        return select(isoWeekday(date), rows);
    return selectPlan(date, rows);
}

bool TodaySchedule::selectAroundDay(const QDate &date, int fromMs, int toMs,
                                    QList<ScheduleRow> &rows)
{
    if (!dayPlan(date))
        return false;
    if (!m_lastPlan.ref)
        return selectAround(isoWeekday(date), fromMs, toMs, rows);
    if (!selectPlan(date, rows))
        return false;
    // Whole seconds, as the text bounds of the weekday's read take them.
    const int from = fromMs - fromMs % 1000;
    // A window of 30600250 to 30660250 ms becomes 30600000 to 30660999, so a bell at 08:30:00
    // sharp stays in although the window opens a quarter second later.
    const int to = toMs - toMs % 1000 + 999;
    rows.removeIf([&](const ScheduleRow &row) {
        // The time is a fraction of a day, and the product can land a hair below the whole
        // millisecond. Truncating would then push a bell on the lower bound out of the window.
        const int ms = int(std::lround(row.time * MsecsPerDay));
        // Rows without a readable time stay in the list, since their 0.0 says nothing about the
        // window.
        return row.timeReadable && (ms < from || ms > to);
    });
    return true;
}

bool TodaySchedule::firstAfterDay(const QDate &date, int afterMs,
                                  const std::function<bool(const ScheduleRow &)> &accept,
                                  std::optional<ScheduleRow> &found)
{
    // Reset before the plan is looked up, so a failed read can't leave an older row in found.
    found.reset();
    if (!dayPlan(date))
        return false;
    if (!m_lastPlan.ref)
        return firstAfter(isoWeekday(date), afterMs, accept, found);
    QList<ScheduleRow> rows;
    if (!selectPlan(date, rows))
        return false;
    firstAfterAmong(rows, afterMs, accept, found);
    return true;
}

void TodaySchedule::firstAfterAmong(const QList<ScheduleRow> &rows, int afterMs,
                                    const std::function<bool(const ScheduleRow &)> &accept,
                                    std::optional<ScheduleRow> &found)
{
    found.reset();
    const double after = double(afterMs) / MsecsPerDay;
    for (const ScheduleRow &row : rows) {
        // The strict comparison keeps the earlier list entry when two times are equal. accept
        // comes last, so it is asked only about rows that would replace the current best. With
        // afterMs below zero a midnight bell (0.0) passes too.
        if (row.timeReadable && row.time > after && (!found || row.time < found->time)
            && accept(row))
            found = row;
    }
}

QString TodaySchedule::errorString() const
{
    return m_error;
}

bool TodaySchedule::wasLocked() const
{
    return m_locked;
}

QSqlDatabase TodaySchedule::database() const
{
    return m_db;
}

void TodaySchedule::failRead(const QSqlError &error)
{
    m_error = readError(sqlErrorText(error));
    m_locked = isLockError(error);
}

// Reads without a time range, so rows whose SAAT is NULL or unreadable come along as well.
bool TodaySchedule::select(int weekday, QList<ScheduleRow> &rows)
{
    m_error.clear();
    m_locked = false;
    rows.clear();
    QSqlQuery query(m_db);
    query.setForwardOnly(true);
    if (!query.prepare(QStringLiteral(
            "SELECT REF, GUN, SAAT, TIP, SONCALMA FROM SAATLER WHERE GUN = ? ORDER BY REF"))) {
        failRead(query.lastError());
        return false;
    }
    query.addBindValue(weekday);
    return readRows(query, rows);
}

bool TodaySchedule::selectAround(int weekday, int fromMs, int toMs, QList<ScheduleRow> &rows)
{
    m_error.clear();
    m_locked = false;
    rows.clear();
    // The flag is set only after a successful prepare, so a failure (a locked file, say) is tried
    // again at the next call.
    if (!m_aroundPrepared) {
        m_around = QSqlQuery(m_db);
        m_around.setForwardOnly(true);
        // Three ranges of SAATIND (GUN, SAAT); UNION drops a row found twice.
        if (!m_around.prepare(
                QStringLiteral("SELECT REF, GUN, SAAT, TIP, SONCALMA FROM SAATLER WHERE GUN = :day "
                               "AND SAAT BETWEEN :from AND :to "
                               "UNION SELECT REF, GUN, SAAT, TIP, SONCALMA FROM SAATLER WHERE GUN "
                               "= :day AND SAAT BETWEEN :shortFrom AND :shortTo "
                               "UNION SELECT REF, GUN, SAAT, TIP, SONCALMA FROM SAATLER WHERE GUN "
                               "= :day AND SAAT IS NULL "
                               "ORDER BY 1"))) {
            failRead(m_around.lastError());
            m_around = QSqlQuery();
            return false;
        }
        m_aroundPrepared = true;
    }
    // :day stands three times in the statement, and one bind serves them all.
    m_around.bindValue(QStringLiteral(":day"), weekday);
    m_around.bindValue(QStringLiteral(":from"), timeText(fromMs, true));
    m_around.bindValue(QStringLiteral(":to"), upperBound(timeText(toMs, true)));
    // Single-digit hours ('8:00:00') sort after '23:59:59', so they take a range of their own.
    constexpr int TenOClock = 10 * 3600 * 1000;
    // For 9:59:30 to 10:00:30 the short range ends at '9:59:59~', because the upper time is capped
    // just below ten o'clock; the rest of the window is found by the padded range.
    if (fromMs < TenOClock) {
        m_around.bindValue(QStringLiteral(":shortFrom"), timeText(fromMs, false));
        m_around.bindValue(QStringLiteral(":shortTo"),
                           upperBound(timeText(std::min(toMs, TenOClock - 1), false)));
    } else {
        // An empty range.
        m_around.bindValue(QStringLiteral(":shortFrom"), QStringLiteral("~"));
        // '~' sorts above the space, so BETWEEN finds nothing. The two still have to be bound, or
        // the values of an earlier call would stay in force.
        m_around.bindValue(QStringLiteral(":shortTo"), QString(QLatin1Char(' ')));
    }
    return readRows(m_around, rows);
}

// Expects a prepared query with its values bound and the columns in the order REF, GUN, SAAT, TIP,
// SONCALMA, which readRow() picks by position. Rows are appended, so the callers clear the list
// first.
bool TodaySchedule::readRows(QSqlQuery &query, QList<ScheduleRow> &rows)
{
    if (!query.exec()) {
        failRead(query.lastError());
        return false;
    }
    while (query.next())
        rows.append(readRow(query));
    const bool failed = query.lastError().isValid();
    if (failed)
        failRead(query.lastError());
    // Ends the statement, so this connection holds no read lock between ticks.
    query.finish();
    return !failed;
}

ScheduleRow TodaySchedule::readRow(const QSqlQuery &query)
{
    ScheduleRow row;
    row.ref = query.value(0).toLongLong();
    row.weekday = query.value(1).toInt();
    const QVariant time = query.value(2);
    // A NULL SAAT keeps the defaults, midnight and readable, whereas text that can't be parsed is
    // marked unreadable.
    if (!time.isNull()) {
        const auto parsed = parseStoredTime(time.toString());
        row.timeReadable = parsed.has_value();
        row.time = parsed ? timeOfDayValue(*parsed) : 0.0;
    }
    row.bellType = query.value(3).toInt();
    const QVariant lastRing = query.value(4);
    // An unreadable SONCALMA counts like an empty one, as day zero.
    if (!lastRing.isNull())
        row.lastRing = parseStoredDateTimeValue(lastRing.toString()).value_or(0.0);
    return row;
}

bool TodaySchedule::firstAfter(int weekday, int afterMs,
                               const std::function<bool(const ScheduleRow &)> &accept,
                               std::optional<ScheduleRow> &found)
{
    m_error.clear();
    m_locked = false;
    found.reset();
    if (!m_afterPrepared) {
        m_after = QSqlQuery(m_db);
        m_after.setForwardOnly(true);
        m_afterShort = QSqlQuery(m_db);
        m_afterShort.setForwardOnly(true);
        // Stored times 'HH:MM:SS' start with 0, 1 or 2; single-digit hours ('8:00:00') sort
        // after all of them and take a range of their own, below ':'. SAAT has numeric
        // affinity, so the bounds must not read as numbers ('3' would compare as 3).
        if (!m_after.prepare(QStringLiteral(
                "SELECT REF, GUN, SAAT, TIP, SONCALMA FROM SAATLER WHERE GUN = ? AND SAAT > ? "
                "AND SAAT < '2~' ORDER BY SAAT"))
            || !m_afterShort.prepare(QStringLiteral(
                "SELECT REF, GUN, SAAT, TIP, SONCALMA FROM SAATLER WHERE GUN = ? AND SAAT > ? "
                "AND SAAT < ':' ORDER BY SAAT"))) {
            // The second prepare is not run when the first fails, so the valid error is the one
            // that belongs to the failure.
            failRead(m_after.lastError().isValid() ? m_after.lastError()
                                                   : m_afterShort.lastError());
            m_after = QSqlQuery();
            m_afterShort = QSqlQuery();
            return false;
        }
        m_afterPrepared = true;
    }
    // The bound is the whole second of afterMs: a row in that second is checked in code. Before
    // midnight (a time of day below zero) every text lies above the empty one.
    m_after.bindValue(0, weekday);
    m_after.bindValue(1, afterMs < 0 ? QStringLiteral("") : timeText(afterMs, true));
    if (!firstAccepted(m_after, afterMs, accept, found))
        return false;
    constexpr int TenOClock = 10 * 3600 * 1000;
    // No single-digit hour can lie after ten o'clock, so the second query is spared.
    if (afterMs >= TenOClock)
        return true;
    std::optional<ScheduleRow> shortForm;
    m_afterShort.bindValue(0, weekday);
    m_afterShort.bindValue(1, afterMs < 0 ? QStringLiteral("") : timeText(afterMs, false));
    if (!firstAccepted(m_afterShort, afterMs, accept, shortForm))
        return false;
    // Each query gives the earliest of its own text form, so the two are compared by time. After
    // 07:30, '10:15:00' and '8:00:00' leave the second one, although its text sorts later.
    if (shortForm && (!found || shortForm->time < found->time))
        found = shortForm;
    return true;
}

// Relies on the query's ORDER BY SAAT: the first row that passes is the earliest, and reading
// stops there.
bool TodaySchedule::firstAccepted(QSqlQuery &query, int afterMs,
                                  const std::function<bool(const ScheduleRow &)> &accept,
                                  std::optional<ScheduleRow> &found)
{
    if (!query.exec()) {
        failRead(query.lastError());
        return false;
    }
    const double after = double(afterMs) / MsecsPerDay;
    while (query.next()) {
        const ScheduleRow row = readRow(query);
        // The bound in the query is a whole second: for 08:30:00.500 it is '08:30:00', so
        // '08:30:00.200' still comes back and is dropped here.
        if (row.timeReadable && row.time > after && accept(row)) {
            found = row;
            break;
        }
    }
    const bool failed = query.lastError().isValid();
    if (failed)
        failRead(query.lastError());
    // After the break the statement is still open; finishing it releases the read lock.
    query.finish();
    return !failed;
}

bool TodaySchedule::stamp(qint64 key, const QDateTime &when)
{
    m_error.clear();
    m_locked = false;
    QSqlQuery query(m_db);
    // Undoes ScheduleRow::key(): -12 updates REF 12 of PLAN_SAATLERI, 12 updates REF 12 of
    // SAATLER.
    const bool planRow = key < 0;
    if (!query.prepare(planRow
                           ? QStringLiteral("UPDATE PLAN_SAATLERI SET SONCALMA = ? WHERE REF = ?")
                           : QStringLiteral("UPDATE SAATLER SET SONCALMA = ? WHERE REF = ?"))) {
        m_error = tr("Son çalma zamanı yazılamadı: %1").arg(sqlErrorText(query.lastError()));
        m_locked = isLockError(query.lastError());
        return false;
    }
    query.addBindValue(formatStoredDateTime(when));
    query.addBindValue(planRow ? -key : key);
    // A REF that is gone by now matches no row, which SQL does not treat as an error, so the call
    // still returns true.
    if (!query.exec()) {
        m_error = tr("Son çalma zamanı yazılamadı: %1").arg(sqlErrorText(query.lastError()));
        m_locked = isLockError(query.lastError());
        return false;
    }
    return true;
}

} // namespace bell
