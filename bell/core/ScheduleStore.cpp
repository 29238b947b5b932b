/*
 * Reads the bells, holidays and ring durations from SAATLER, TATILLER and PARAM into a
 * SchoolSchedule, and changes those tables to match a given one. The comparison happens in plan(),
 * which only reads: it sorts the stored rows into kept and removed and lists what has to be added.
 * diff() hands back that result for display, while apply() makes the same comparison again inside
 * its own transaction and then writes it. A method that returns false leaves its reason in the
 * shared error text, which load(), diff() and apply() clear when they start.
 */
#include "core/ScheduleStore.h"
#include "core/DateTimeValue.h"
#include "core/SqlCommit.h"
#include "core/SqlErrorText.h"

#include <QHash>
#include <QSet>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

namespace bell {

namespace {

// Used both to read and to write TATILLER dates. With the year first, sorting the stored text also
// sorts by date.
const QString DateFormat = QStringLiteral("yyyy-MM-dd");

// One number for a bell's day, time and type; one text for a holiday's fields.
using BellKey = qint64;
using HolidayKey = QString;

// Packs the three values into decimal places of one number. A day has at most 86,399,999 ms, so
// the time never reaches the weekday's digits; the type must be a single digit. Monday (1) at
// 08:30:00 with type 2 gives (100,000,000 + 30,600,000) * 10 + 2 = 1,306,000,002.
BellKey bellKey(int weekday, int msecs, int bellType)
{
    return (qint64(weekday) * 100'000'000 + msecs) * 10 + bellType;
}

BellKey keyOf(const SchoolSchedule::Bell &bell)
{
    return bellKey(bell.weekday, bell.time.msecsSinceStartOfDay(), bell.bellType);
}

// The separator is a control character, so text moving from one field to the next cannot produce
// the same key.
HolidayKey holidayKey(const QString &start, const QString &end, const QString &note)
{
    return QStringList{start, end, note}.join(QChar(0x1f));
}

// Dates are compared as text. A stored date written in another form therefore matches nothing, and
// plan() replaces its row.
HolidayKey keyOf(const SchoolSchedule::Holiday &holiday)
{
    return holidayKey(holiday.start.toString(DateFormat), holiday.end.toString(DateFormat),
                      holiday.note);
}

} // namespace

// The rows to delete and add, found inside the transaction that applies them.
struct ScheduleStore::Plan
{
    ScheduleDiff diff;
    QList<qint64> bellsToDelete;
    QList<SchoolSchedule::Bell> bellsToAdd;
    QList<qint64> holidaysToDelete;
    QList<SchoolSchedule::Holiday> holidaysToAdd;
    // Chooses between UPDATE and INSERT when apply() writes the durations.
    bool hasSettingsRow = false;
};

ScheduleStore::ScheduleStore(const QSqlDatabase &db)
    : m_db(db)
{
}

QString ScheduleStore::errorString() const
{
    return m_error;
}

// Returns false so that a caller can record the reason and leave in one statement.
bool ScheduleStore::fail(const QString &why)
{
    m_error = why;
    return false;
}

// One unusable row fails the whole load, with its REF in the message, instead of being left out
// unnoticed. The schedule is emptied first and filled row by row, so after a false return it may
// hold only part of the data.
bool ScheduleStore::load(SchoolSchedule &schedule)
{
    m_error.clear();
    schedule = SchoolSchedule{};
    QSqlQuery bells(m_db);
    if (!bells.exec(
            QStringLiteral("SELECT REF, GUN, SAAT, TIP FROM SAATLER ORDER BY GUN, SAAT, REF")))
        return fail(tr("Zil çizelgesi okunamadı: %1").arg(sqlErrorText(bells.lastError())));
    // Keyed by day and time without the type: two bells of different types at the same moment are
    // refused too.
    QSet<std::pair<int, int>> taken;
    while (bells.next()) {
        const qint64 ref = bells.value(0).toLongLong();
        bool dayOk = false, typeOk = false;
        SchoolSchedule::Bell bell;
        bell.weekday = bells.value(1).toInt(&dayOk);
        const auto time = parseStoredTime(bells.value(2).toString());
        bell.bellType = bells.value(3).toInt(&typeOk);
        if (!dayOk || bell.weekday < 1 || bell.weekday > 7 || !time || !typeOk
            || !isBellType(bell.bellType))
            return fail(tr("Zil çizelgesindeki %1 numaralı satır (gün %2, saat \"%3\", tip %4) "
                           "dosyaya yazılamaz; satırı düzeltiniz ya da siliniz.")
                            .arg(ref)
                            .arg(bells.value(1).toString(), bells.value(2).toString(),
                                 bells.value(3).toString()));
        // A file holds whole seconds.
        bell.time = QTime(time->hour(), time->minute(), time->second());
        // Checked after the fraction of a second is dropped, so two times within the same second
        // count as duplicates.
        if (taken.contains({bell.weekday, bell.time.msecsSinceStartOfDay()}))
            return fail(tr("Zil çizelgesindeki %1 numaralı satır aynı gün ve saatte ikinci bir "
                           "zil; satırlardan birini siliniz.")
                            .arg(ref));
        taken.insert({bell.weekday, bell.time.msecsSinceStartOfDay()});
        schedule.bells.append(bell);
    }

    QSqlQuery holidays(m_db);
    if (!holidays.exec(QStringLiteral(
            "SELECT REF, BASLANGIC, BITIS, ACIKLAMA FROM TATILLER ORDER BY BASLANGIC, REF")))
        return fail(tr("Tatiller okunamadı: %1").arg(sqlErrorText(holidays.lastError())));
    while (holidays.next()) {
        SchoolSchedule::Holiday holiday;
        holiday.start = QDate::fromString(holidays.value(1).toString(), DateFormat);
        holiday.end = QDate::fromString(holidays.value(2).toString(), DateFormat);
        holiday.note = holidays.value(3).toString().trimmed();
        // Text that does not fit the date format gives an invalid date and is caught here. A
        // one-day holiday, with its end equal to its start, passes.
        if (!holiday.start.isValid() || !holiday.end.isValid() || holiday.end < holiday.start)
            return fail(tr("Tatillerdeki %1 numaralı satırın tarihleri (\"%2\" – \"%3\") dosyaya "
                           "yazılamaz; tatili düzeltiniz ya da siliniz.")
                            .arg(holidays.value(0).toString(), holidays.value(1).toString(),
                                 holidays.value(2).toString()));
        schedule.holidays.append(holiday);
    }

    QSqlQuery durations(m_db);
    if (!durations.exec(QStringLiteral(
            "SELECT CALMASURESI1, CALMASURESI2, CALMASURESI3 FROM PARAM ORDER BY REF LIMIT 1")))
        return fail(tr("Ayarlar okunamadı: %1").arg(sqlErrorText(durations.lastError())));
    // Without a settings row the durations stay as the fresh SchoolSchedule has them, and the load
    // still succeeds.
    if (durations.next()) {
        for (int i = 0; i < BellTypeCount; ++i)
            schedule.durations[i] = durations.value(i).toInt();
    }
    return true;
}

// Fills the plan by matching stored rows against wanted ones through their keys. Writes nothing,
// so both diff() and apply() can use it.
bool ScheduleStore::plan(const SchoolSchedule &schedule, Plan &plan)
{
    plan = Plan{};
    // Each wanted row can keep one stored row; the rest of the stored rows go.
    QHash<BellKey, qsizetype> wanted;
    for (qsizetype i = 0; i < schedule.bells.size(); ++i)
        wanted.insert(keyOf(schedule.bells.at(i)), i);
    // Lets each wanted bell claim one stored row only. If the same bell is stored twice with the
    // same time text, the row with the lower REF is kept and the other is deleted.
    QList<bool> matched(schedule.bells.size(), false);
    QSqlQuery bells(m_db);
    if (!bells.exec(
            QStringLiteral("SELECT REF, GUN, SAAT, TIP FROM SAATLER ORDER BY GUN, SAAT, REF")))
        return fail(tr("Zil çizelgesi okunamadı: %1").arg(sqlErrorText(bells.lastError())));
    while (bells.next()) {
        // Holds the values as stored, so the diff can show a row even when its time cannot be
        // read.
        const ScheduleDiff::Bell shown{bells.value(1).toInt(), bells.value(2).toString(),
                                       bells.value(3).toInt()};
        const auto time = parseStoredTime(shown.time);
        bool dayOk = false, typeOk = false;
        const int weekday = bells.value(1).toInt(&dayOk);
        const int bellType = bells.value(3).toInt(&typeOk);
        // A row whose day, time or type cannot be read matches nothing and is removed. The test
        // also keeps an empty time from being dereferenced.
        const auto found =
            time && dayOk && typeOk
                ? wanted.constFind(bellKey(weekday, time->msecsSinceStartOfDay(), bellType))
                : wanted.constEnd();
        if (found != wanted.constEnd() && !matched.at(*found)) {
            matched[*found] = true;
            plan.diff.kept.append(shown);
        } else {
            plan.bellsToDelete.append(bells.value(0).toLongLong());
            plan.diff.removed.append(shown);
        }
    }
    // What no stored row matched is new. A bell whose type alone changed shows up as one removal
    // and one addition, and gets a new row; kept rows are not written at all.
    for (qsizetype i = 0; i < schedule.bells.size(); ++i) {
        if (matched.at(i))
            continue;
        const SchoolSchedule::Bell &bell = schedule.bells.at(i);
        plan.bellsToAdd.append(bell);
        // The time is formatted as apply() will store it, so the diff shows the text that goes
        // into the table.
        plan.diff.added.append({bell.weekday, formatStoredTime(bell.time), bell.bellType});
    }

    QHash<HolidayKey, qsizetype> wantedHolidays;
    for (qsizetype i = 0; i < schedule.holidays.size(); ++i)
        wantedHolidays.insert(keyOf(schedule.holidays.at(i)), i);
    // Same matching as for the bells. The note is part of the key, so a changed note replaces the
    // holiday's row; spaces around the stored note are trimmed first and make no difference.
    QList<bool> holidayMatched(schedule.holidays.size(), false);
    QSqlQuery holidays(m_db);
    if (!holidays.exec(QStringLiteral(
            "SELECT REF, BASLANGIC, BITIS, ACIKLAMA FROM TATILLER ORDER BY BASLANGIC, REF")))
        return fail(tr("Tatiller okunamadı: %1").arg(sqlErrorText(holidays.lastError())));
    while (holidays.next()) {
        const ScheduleDiff::Holiday shown{holidays.value(1).toString(),
                                          holidays.value(2).toString(),
                                          holidays.value(3).toString().trimmed()};
        const auto found = wantedHolidays.constFind(holidayKey(shown.start, shown.end, shown.note));
        if (found != wantedHolidays.constEnd() && !holidayMatched.at(*found)) {
            holidayMatched[*found] = true;
            ++plan.diff.holidaysKept;
        } else {
            plan.holidaysToDelete.append(holidays.value(0).toLongLong());
            plan.diff.holidaysRemoved.append(shown);
        }
    }
    for (qsizetype i = 0; i < schedule.holidays.size(); ++i) {
        if (holidayMatched.at(i))
            continue;
        const SchoolSchedule::Holiday &holiday = schedule.holidays.at(i);
        plan.holidaysToAdd.append(holiday);
        plan.diff.holidaysAdded.append(
            {holiday.start.toString(DateFormat), holiday.end.toString(DateFormat), holiday.note});
    }

    QSqlQuery durations(m_db);
    if (!durations.exec(QStringLiteral(
            "SELECT CALMASURESI1, CALMASURESI2, CALMASURESI3 FROM PARAM ORDER BY REF LIMIT 1")))
        return fail(tr("Ayarlar okunamadı: %1").arg(sqlErrorText(durations.lastError())));
    plan.hasSettingsRow = durations.next();
    // A duration the schedule does not give keeps its stored value: with 10, 8, 5 stored and only
    // the second given as 12, the result is 10, 12, 5. Without a settings row, the missing values
    // count as 0.
    for (int i = 0; i < BellTypeCount; ++i) {
        plan.diff.durationsBefore[i] = plan.hasSettingsRow ? durations.value(i).toInt() : 0;
        plan.diff.durationsAfter[i] = schedule.durations[i].value_or(plan.diff.durationsBefore[i]);
    }
    return true;
}

// Works outside a transaction, so the tables may change before apply() runs; apply() plans anew
// and reports what it really did. On failure the caller's diff is left as it was.
bool ScheduleStore::diff(const SchoolSchedule &schedule, ScheduleDiff &diff)
{
    m_error.clear();
    Plan found;
    if (!plan(schedule, found))
        return false;
    diff = found.diff;
    return true;
}

bool ScheduleStore::applyDayPlans(const SchoolSchedule &schedule)
{
    // Day plans and special days have no tables yet: the reader has checked them (unique plan
    // names, known plans, valid dates), and they are to be written here, inside the same
    // transaction, once GUN_PLANLARI, PLAN_SAATLERI and OZEL_GUNLER exist.
    Q_UNUSED(schedule);
    return true;
}

bool ScheduleStore::apply(const SchoolSchedule &schedule, ScheduleDiff *applied)
{
    m_error.clear();
    // For failures once the transaction is open: undoes the changes made so far, then records the
    // reason. The reason's text is built before the rollback runs.
    const auto failed = [this](const QString &why) {
        m_db.rollback();
        return fail(tr("Çizelge değiştirilemedi; hiçbir şey değişmedi: %1").arg(why));
    };
    // No transaction is open if this fails, so there is nothing to roll back.
    if (!m_db.transaction())
        return fail(tr("Çizelge değiştirilemedi: %1").arg(sqlErrorText(m_db.lastError())));
    Plan changes;
    if (!plan(schedule, changes))
        return failed(m_error);

    QSqlQuery query(m_db);
    if (!changes.bellsToDelete.isEmpty()) {
        if (!query.prepare(QStringLiteral("DELETE FROM SAATLER WHERE REF = ?")))
            return failed(sqlErrorText(query.lastError()));
        for (qint64 ref : changes.bellsToDelete) {
            query.addBindValue(ref);
            if (!query.exec())
                return failed(sqlErrorText(query.lastError()));
        }
    }
    // Deleted first: an added row may take the day and time of a removed one (SAATIND).
    if (!changes.bellsToAdd.isEmpty()) {
        if (!query.prepare(QStringLiteral("INSERT INTO SAATLER (GUN, SAAT, TIP) VALUES (?, ?, ?)")))
            return failed(sqlErrorText(query.lastError()));
        for (const SchoolSchedule::Bell &bell : changes.bellsToAdd) {
            // Values are bound by position, in the column order of the INSERT: GUN, SAAT, TIP.
            query.addBindValue(bell.weekday);
            query.addBindValue(formatStoredTime(bell.time));
            query.addBindValue(bell.bellType);
            if (!query.exec())
                return failed(sqlErrorText(query.lastError()));
        }
    }
    if (!changes.holidaysToDelete.isEmpty()) {
        if (!query.prepare(QStringLiteral("DELETE FROM TATILLER WHERE REF = ?")))
            return failed(sqlErrorText(query.lastError()));
        for (qint64 ref : changes.holidaysToDelete) {
            query.addBindValue(ref);
            if (!query.exec())
                return failed(sqlErrorText(query.lastError()));
        }
    }
    if (!changes.holidaysToAdd.isEmpty()) {
        if (!query.prepare(QStringLiteral(
                "INSERT INTO TATILLER (BASLANGIC, BITIS, ACIKLAMA) VALUES (?, ?, ?)")))
            return failed(sqlErrorText(query.lastError()));
        for (const SchoolSchedule::Holiday &holiday : changes.holidaysToAdd) {
            query.addBindValue(holiday.start.toString(DateFormat));
            query.addBindValue(holiday.end.toString(DateFormat));
            query.addBindValue(holiday.note);
            if (!query.exec())
                return failed(sqlErrorText(query.lastError()));
        }
    }
    // Equal durations leave PARAM alone, so no settings row is created just to hold zeros. The
    // UPDATE picks the lowest REF, the same row plan() read.
    if (changes.diff.durationsBefore != changes.diff.durationsAfter) {
        // Only the durations: the sound files and the start choice stay this computer's own.
        const bool prepared =
            changes.hasSettingsRow
                ? query.prepare(QStringLiteral(
                    "UPDATE PARAM SET CALMASURESI1 = ?, CALMASURESI2 = ?, CALMASURESI3 = ? "
                    "WHERE REF = (SELECT MIN(REF) FROM PARAM)"))
                : query.prepare(QStringLiteral("INSERT INTO PARAM (CALMASURESI1, CALMASURESI2, "
                                               "CALMASURESI3, ACILISTABASLA) VALUES (?, ?, ?, 0)"));
        if (!prepared)
            return failed(sqlErrorText(query.lastError()));
        for (int seconds : changes.diff.durationsAfter)
            query.addBindValue(seconds);
        if (!query.exec())
            return failed(sqlErrorText(query.lastError()));
    }
    // Releases the last statement so that it is not still active when the transaction is
    // committed.
    query.finish();
    if (!applyDayPlans(schedule))
        return failed(m_error);
    if (const auto why = commitOrRollBack(m_db))
        return fail(tr("Çizelge değiştirilemedi; hiçbir şey değişmedi: %1").arg(*why));
    // Filled only after the commit succeeded, so a caller never receives changes that were undone.
    // May be null when the caller does not need them.
    if (applied)
        *applied = changes.diff;
    return true;
}

} // namespace bell
