/*
 * Moves the school's whole timetable between the database and a SchoolSchedule value: weekly
 * bells, holidays, ring durations, day plans, special days, half days and events. Loading reads
 * each part in turn and refuses rows that a file could not hold. Applying opens one transaction,
 * has plan() compare the wanted schedule with the stored rows, deletes and inserts only the
 * differences for bells and holidays, then lets a helper per remaining part do its own writing
 * before the commit. diff() runs the same comparison without writing. The helpers share m_db and
 * leave their reason in m_error, which apply() wraps after rolling back.
 */
#include "core/schedule/ScheduleStore.h"
#include "core/calendar/HalfDayStore.h"
#include "core/events/EventStore.h"
#include "core/store/DateTimeValue.h"
#include "core/store/SqlCommit.h"
#include "core/store/SqlErrorText.h"

#include <QHash>
#include <QSet>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

#include <algorithm>

namespace bell {

namespace {

// The form in which dates are stored and compared. Year first makes text order equal date order,
// so ORDER BY BASLANGIC sorts by day, and the holiday keys below match only when both sides use
// this form.
const QString DateFormat = QStringLiteral("yyyy-MM-dd");

// One number for a bell's day, time and type; one text for a holiday's fields.
using BellKey = qint64;
using HolidayKey = QString;

// Packs the three values into separate decimal places. A day has at most 86,399,999 ms, so the
// factor of 100,000,000 keeps the weekday clear of the time, and the last digit is left for the
// type, which must therefore be 0 to 9. Weekday 2, 08:30:00 (30,600,000 ms) and type 1 give
// 2,306,000,001.
BellKey bellKey(int weekday, int msecs, int bellType)
{
    return (qint64(weekday) * 100'000'000 + msecs) * 10 + bellType;
}

// Must build the key just as plan() does for a stored row, or unchanged bells would be deleted and
// added again.
BellKey keyOf(const SchoolSchedule::Bell &bell)
{
    return bellKey(bell.weekday, bell.time.msecsSinceStartOfDay(), bell.bellType);
}

HolidayKey holidayKey(const QString &start, const QString &end, const QString &note)
{
    // The separator is a control character that ordinary text does not hold, so a note cannot run
    // into a date and make two different holidays share a key.
    return QStringList{start, end, note}.join(QChar(0x1f));
}

// Dates become text here because the stored side is compared as the text read from TATILLER.
HolidayKey keyOf(const SchoolSchedule::Holiday &holiday)
{
    return holidayKey(holiday.start.toString(DateFormat), holiday.end.toString(DateFormat),
                      holiday.note);
}

} // namespace

// The rows to delete and add, found inside the transaction that applies them.
struct ScheduleStore::Plan
{
    // The same changes as the lists below, in the form shown to the user and without REFs.
    ScheduleDiff diff;
    // REFs of stored rows that no wanted bell claimed; rows that are kept appear only in the diff.
    QList<qint64> bellsToDelete;
    QList<SchoolSchedule::Bell> bellsToAdd;
    QList<qint64> holidaysToDelete;
    QList<SchoolSchedule::Holiday> holidaysToAdd;
    // Decides in apply() whether the durations update the PARAM row or insert a first one.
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

// Returns false so that a caller can record the reason and leave in one statement. A later call
// replaces the earlier reason, which is how apply() puts its own sentence around a helper's
// message.
bool ScheduleStore::fail(const QString &why)
{
    m_error = why;
    return false;
}

// Fills schedule from the database, stopping at the first row that cannot be written to a file and
// naming it, so that the user can correct it. After a failure schedule may hold only part of the
// data and must not be used.
bool ScheduleStore::load(SchoolSchedule &schedule)
{
    m_error.clear();
    schedule = SchoolSchedule{};
    QSqlQuery bells(m_db);
    if (!bells.exec(
            QStringLiteral("SELECT REF, GUN, SAAT, TIP FROM SAATLER ORDER BY GUN, SAAT, REF")))
        return fail(tr("Zil çizelgesi okunamadı: %1").arg(sqlErrorText(bells.lastError())));
    // Weekday and time of the bells read so far; the type is left out, so two bells of different
    // types at one moment still count as a clash.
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
        // Checked after the time was cut to whole seconds: rows at 08:30:00.200 and 08:30:00.700
        // differ in the table but would be the same bell in a file.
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
        // A one-day holiday has the same start and end, so only an end before the start is
        // refused.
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
    // Without a PARAM row the durations stay unset, which plan() later reads as "leave the current
    // value".
    if (durations.next()) {
        for (int i = 0; i < BellTypeCount; ++i)
            schedule.durations[i] = durations.value(i).toInt();
    }
    // Only one row was fetched, so the statement is still open; finishing it ends its read before
    // the other queries run.
    durations.finish();
    return loadDayPlans(schedule) && loadHalfDays(schedule) && loadEvents(schedule);
}

// The answer comes back in present, while the return value tells only whether the question could
// be asked. Finding one table of the two counts as not present.
bool ScheduleStore::hasEventTables(bool &present)
{
    QSqlQuery query(m_db);
    if (!query.exec(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = 'table' AND "
                                   "name IN ('OLAYLAR', 'OLAY_ZAMANLARI')"))
        || !query.next())
        return fail(sqlErrorText(query.lastError()));
    present = query.value(0).toInt() == 2;
    return true;
}

// The events that are on: one without times plays nowhere and stays this computer's own.
bool ScheduleStore::loadEvents(SchoolSchedule &schedule)
{
    bool present = false;
    if (!hasEventTables(present))
        return false;
    // A database without the event tables simply has no events to give; that is no error when
    // loading.
    if (!present)
        return true;
    EventStore store(m_db);
    QList<Event> events;
    if (!store.load(events))
        return fail(store.errorString());
    for (Event &event : events) {
        if (!event.isOn())
            continue;
        // Row numbers belong to this database and mean nothing in another, so the schedule carries
        // none. The list is a local copy, and the stored rows are not touched.
        event.ref = 0;
        for (EventTime &time : event.times)
            time.ref = 0;
        schedule.events.append(event);
    }
    return true;
}

// A file without events leaves this computer's own as they are; one with events decides which
// play.
bool ScheduleStore::applyEvents(const SchoolSchedule &schedule)
{
    // Comes before the table check, so a file without events can still be applied to a database
    // that lacks the tables.
    if (schedule.events.isEmpty())
        return true;
    bool present = false;
    if (!hasEventTables(present))
        return false;
    if (!present)
        return fail(tr("Bu belvane.db etkinlikleri tutamıyor: tabloları eklenemedi."));
    EventStore store(m_db);
    // Runs inside the transaction apply() opened, so a failure here also undoes the bells and
    // holidays already changed.
    if (!store.replaceFromSchool(schedule.events))
        return fail(store.errorString());
    return true;
}

// Works out the changes by reading alone. Each stored row is looked up among the wanted ones: a
// match stays, everything else is marked for deletion, and wanted entries left without a match are
// marked for adding. Kept rows matter because SAATLER also holds the last ring, which a row
// written anew would lose.
bool ScheduleStore::plan(const SchoolSchedule &schedule, Plan &plan)
{
    plan = Plan{};
    // Each wanted row can keep one stored row; the rest of the stored rows go.
    QHash<BellKey, qsizetype> wanted;
    for (qsizetype i = 0; i < schedule.bells.size(); ++i)
        wanted.insert(keyOf(schedule.bells.at(i)), i);
    // One flag per wanted bell, so each can keep a single stored row. If two stored rows have the
    // same key, the first one read stays and the second is deleted.
    QList<bool> matched(schedule.bells.size(), false);
    QSqlQuery bells(m_db);
    if (!bells.exec(
            QStringLiteral("SELECT REF, GUN, SAAT, TIP FROM SAATLER ORDER BY GUN, SAAT, REF")))
        return fail(tr("Zil çizelgesi okunamadı: %1").arg(sqlErrorText(bells.lastError())));
    while (bells.next()) {
        const ScheduleDiff::Bell shown{bells.value(1).toInt(), bells.value(2).toString(),
                                       bells.value(3).toInt()};
        // Milliseconds are not cut off here as they are in load(), so a stored time with a
        // fraction does not match a wanted whole second and its row is replaced.
        const auto time = parseStoredTime(shown.time);
        bool dayOk = false, typeOk = false;
        const int weekday = bells.value(1).toInt(&dayOk);
        const int bellType = bells.value(3).toInt(&typeOk);
        // A row whose time, day or type cannot be read has no key and falls to the delete branch;
        // load() would refuse the same row, but applying a schedule clears it away.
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
    for (qsizetype i = 0; i < schedule.bells.size(); ++i) {
        if (matched.at(i))
            continue;
        const SchoolSchedule::Bell &bell = schedule.bells.at(i);
        plan.bellsToAdd.append(bell);
        // The time is shown in the form it will be stored in, so added bells look like the removed
        // and kept ones, whose text comes from the table.
        plan.diff.added.append({bell.weekday, formatStoredTime(bell.time), bell.bellType});
    }

    QHash<HolidayKey, qsizetype> wantedHolidays;
    for (qsizetype i = 0; i < schedule.holidays.size(); ++i)
        wantedHolidays.insert(keyOf(schedule.holidays.at(i)), i);
    QList<bool> holidayMatched(schedule.holidays.size(), false);
    QSqlQuery holidays(m_db);
    if (!holidays.exec(QStringLiteral(
            "SELECT REF, BASLANGIC, BITIS, ACIKLAMA FROM TATILLER ORDER BY BASLANGIC, REF")))
        return fail(tr("Tatiller okunamadı: %1").arg(sqlErrorText(holidays.lastError())));
    while (holidays.next()) {
        // The note is trimmed as in load(), so spaces around a stored note do not make an
        // unchanged holiday look new.
        const ScheduleDiff::Holiday shown{holidays.value(1).toString(),
                                          holidays.value(2).toString(),
                                          holidays.value(3).toString().trimmed()};
        const auto found = wantedHolidays.constFind(holidayKey(shown.start, shown.end, shown.note));
        // Same rule as for the bells: a second stored copy of a holiday finds its match already
        // used and is removed.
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
    for (int i = 0; i < BellTypeCount; ++i) {
        // Without a settings row the durations count as 0.
        plan.diff.durationsBefore[i] = plan.hasSettingsRow ? durations.value(i).toInt() : 0;
        // A duration the schedule leaves unset keeps the present value. With 5, 7 and 0 stored and
        // only the second set to 10, the result is 5, 10 and 0.
        plan.diff.durationsAfter[i] = schedule.durations[i].value_or(plan.diff.durationsBefore[i]);
    }
    durations.finish();
    // Compared in the order the database reads them out.
    SchoolSchedule current;
    // This goes through the same checks as loading, so a stored plan or special day that a file
    // cannot hold ends plan() with that message, and with it diff() and apply().
    if (!loadDayPlans(current))
        return false;
    // A sorted copy, so that a file listing the same plans, bells or days in another order is not
    // reported as a change. The caller's schedule keeps its order.
    SchoolSchedule file;
    file.dayPlans = schedule.dayPlans;
    file.specialDays = schedule.specialDays;
    std::sort(file.dayPlans.begin(), file.dayPlans.end(),
              [](const auto &a, const auto &b) { return a.name < b.name; });
    for (SchoolSchedule::DayPlan &dayPlan : file.dayPlans)
        std::sort(dayPlan.bells.begin(), dayPlan.bells.end(),
                  [](const auto &a, const auto &b) { return a.time < b.time; });
    // Stable because special days may share a start date: they then stay in file order, matching
    // the REF order in which the database returns rows that were inserted in that order.
    std::stable_sort(file.specialDays.begin(), file.specialDays.end(),
                     [](const auto &a, const auto &b) { return a.start < b.start; });
    plan.diff.dayPlansChange =
        current.dayPlans != file.dayPlans || current.specialDays != file.specialDays;
    return true;
}

// Shows what apply() would do, without a transaction and without writing. diff is set only on
// success. The result is not handed on to apply(), which compares again, since the tables may have
// changed in between.
bool ScheduleStore::diff(const SchoolSchedule &schedule, ScheduleDiff &diff)
{
    m_error.clear();
    Plan found;
    if (!plan(schedule, found))
        return false;
    diff = found.diff;
    return true;
}

// All three tables must exist; having only some of them counts as not present, because the queries
// that follow use them together.
bool ScheduleStore::hasDayPlanTables(bool &present)
{
    QSqlQuery query(m_db);
    if (!query.exec(
            QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name IN "
                           "('GUN_PLANLARI', 'PLAN_SAATLERI', 'OZEL_GUNLER')"))
        || !query.next())
        return fail(tr("Gün planları okunamadı: %1").arg(sqlErrorText(query.lastError())));
    present = query.value(0).toInt() == 3;
    return true;
}

bool ScheduleStore::loadDayPlans(SchoolSchedule &schedule)
{
    // Clears only its own two lists, so it serves both load(), where other parts are already
    // filled, and plan(), which passes an empty schedule.
    schedule.dayPlans.clear();
    schedule.specialDays.clear();
    // An older database that could not take the tables has no plans.
    bool present = false;
    if (!hasDayPlanTables(present))
        return false;
    if (!present)
        return true;
    QSqlQuery plans(m_db);
    // The left join gives a plan without bells one row with empty bell columns, so it is not lost.
    // Sorting by name and then REF keeps all rows of a plan together, which the grouping below
    // relies on.
    if (!plans.exec(QStringLiteral("SELECT P.REF, P.AD, S.REF, S.SAAT, S.TIP FROM GUN_PLANLARI P "
                                   "LEFT JOIN PLAN_SAATLERI S ON S.PLAN_REF = P.REF "
                                   "ORDER BY P.AD, P.REF, S.SAAT, S.REF")))
        return fail(tr("Gün planları okunamadı: %1").arg(sqlErrorText(plans.lastError())));
    QHash<qint64, QString> names;
    qint64 current = 0;
    QSet<int> taken;
    while (plans.next()) {
        const qint64 ref = plans.value(0).toLongLong();
        // A new REF starts the next plan. The test for an empty list makes the first row start one
        // whatever its REF is.
        if (ref != current || schedule.dayPlans.isEmpty()) {
            current = ref;
            // Clashes are counted within a plan; two plans may both ring at 08:30.
            taken.clear();
            names.insert(ref, plans.value(1).toString());
            schedule.dayPlans.append({plans.value(1).toString(), {}});
        }
        // The plan itself was added above; it just has no bells.
        if (plans.value(2).isNull())
            continue;
        const auto time = parseStoredTime(plans.value(3).toString());
        bool typeOk = false;
        const int bellType = plans.value(4).toInt(&typeOk);
        if (!time || !typeOk || !isBellType(bellType))
            return fail(tr("\"%1\" planındaki %2 numaralı zil (saat \"%3\", tip %4) dosyaya "
                           "yazılamaz; zili düzeltiniz ya da siliniz.")
                            .arg(plans.value(1).toString(), plans.value(2).toString(),
                                 plans.value(3).toString(), plans.value(4).toString()));
        const QTime whole(time->hour(), time->minute(), time->second());
        if (taken.contains(whole.msecsSinceStartOfDay()))
            return fail(tr("\"%1\" planındaki %2 numaralı zil aynı saatte ikinci bir zil; "
                           "zillerden birini siliniz.")
                            .arg(plans.value(1).toString(), plans.value(2).toString()));
        taken.insert(whole.msecsSinceStartOfDay());
        schedule.dayPlans.last().bells.append({whole, bellType});
    }

    QSqlQuery days(m_db);
    if (!days.exec(QStringLiteral("SELECT REF, BASLANGIC, BITIS, PLAN_REF, ACIKLAMA FROM "
                                  "OZEL_GUNLER ORDER BY BASLANGIC, REF")))
        return fail(tr("Özel günler okunamadı: %1").arg(sqlErrorText(days.lastError())));
    while (days.next()) {
        SchoolSchedule::SpecialDay day;
        day.start = QDate::fromString(days.value(1).toString(), DateFormat);
        day.end = QDate::fromString(days.value(2).toString(), DateFormat);
        // In the schedule a special day refers to its plan by name, not REF. A REF without a plan
        // gives an empty name, which the check below refuses.
        day.plan = names.value(days.value(3).toLongLong());
        day.note = days.value(4).toString().trimmed();
        if (!day.start.isValid() || !day.end.isValid() || day.end < day.start || day.plan.isEmpty())
            return fail(tr("Özel günlerdeki %1 numaralı satır (\"%2\" – \"%3\", plan %4) "
                           "dosyaya yazılamaz; özel günü düzeltiniz ya da siliniz.")
                            .arg(days.value(0).toString(), days.value(1).toString(),
                                 days.value(2).toString(), days.value(3).toString()));
        schedule.specialDays.append(day);
    }
    return true;
}

// Plans are matched by name: a plan that stays keeps its REF, and of its bells those whose time
// and type stay keep their row and last ring, so a plan's bell inside its window is never rung
// again. Special days have no stamps and are written anew.
bool ScheduleStore::loadHalfDays(SchoolSchedule &schedule)
{
    schedule.halfDays.clear();
    // An older database that could not take the table has none.
    if (!m_db.tables().contains(QStringLiteral("YARIM_GUNLER")))
        return true;
    HalfDayStore store(m_db);
    if (!store.list(schedule.halfDays))
        return fail(store.errorString());
    // As with events, this database's row numbers are not carried along.
    for (HalfDay &day : schedule.halfDays)
        day.ref = 0;
    return true;
}

// Replaces the whole table. Unlike events, an empty list still removes the stored half days.
bool ScheduleStore::applyHalfDays(const SchoolSchedule &schedule)
{
    if (!m_db.tables().contains(QStringLiteral("YARIM_GUNLER"))) {
        // A missing table matters only if there is something to store in it.
        if (schedule.halfDays.isEmpty())
            return true;
        return fail(tr("Bu belvane.db yarım günleri tutamıyor: tablosu eklenemedi."));
    }
    QSqlQuery query(m_db);
    if (!query.exec(QStringLiteral("DELETE FROM YARIM_GUNLER")))
        return fail(sqlErrorText(query.lastError()));
    HalfDayStore store(m_db);
    for (const HalfDay &day : schedule.halfDays) {
        if (!store.add(day))
            return fail(store.errorString());
    }
    return true;
}

// The order of steps follows the references: special days go first because they point at plans,
// then plans and their bells are brought in line, plans no longer wanted are removed, and special
// days are written last, when every plan has its REF. It expects the transaction of apply() around
// it, as it does not undo its own work.
bool ScheduleStore::applyDayPlans(const SchoolSchedule &schedule)
{
    bool present = false;
    if (!hasDayPlanTables(present))
        return false;
    if (!present) {
        if (schedule.dayPlans.isEmpty() && schedule.specialDays.isEmpty())
            return true;
        return fail(tr("Bu belvane.db gün planlarını tutamıyor: tabloları eklenemedi."));
    }
    const auto sqlFail = [this](const QSqlQuery &query) {
        return fail(sqlErrorText(query.lastError()));
    };
    QHash<QString, qint64> stored;
    {
        // Lives in its own block so that this read is closed before the writes begin.
        QSqlQuery plans(m_db);
        if (!plans.exec(QStringLiteral("SELECT REF, AD FROM GUN_PLANLARI")))
            return sqlFail(plans);
        while (plans.next())
            stored.insert(plans.value(1).toString(), plans.value(0).toLongLong());
    }
    QSqlQuery query(m_db);
    if (!query.exec(QStringLiteral("DELETE FROM OZEL_GUNLER")))
        return sqlFail(query);
    QHash<QString, qint64> refs;
    for (const SchoolSchedule::DayPlan &plan : schedule.dayPlans) {
        // Taking the entry out leaves in stored just the plans the file lacks, which are deleted
        // further down. A name that is not stored gives 0, which here means the plan must be
        // inserted.
        qint64 ref = stored.take(plan.name);
        if (!ref) {
            if (!query.prepare(QStringLiteral("INSERT INTO GUN_PLANLARI (AD) VALUES (?)")))
                return sqlFail(query);
            query.addBindValue(plan.name);
            if (!query.exec())
                return sqlFail(query);
            ref = query.lastInsertId().toLongLong();
        }
        refs.insert(plan.name, ref);
        // Rows whose time and type are wanted stay; the others go, then the missing come.
        QHash<qint64, int> wanted;
        // The value tells whether a stored row already covers this bell: 0 for not yet, 1 for
        // covered. The key is bellKey() without the day, so 08:30:00 with type 1 becomes
        // 306,000,001.
        for (const SchoolSchedule::PlanBell &bell : plan.bells)
            wanted.insert(qint64(bell.time.msecsSinceStartOfDay()) * 10 + bell.bellType, 0);
        QList<qint64> toDelete;
        if (!query.prepare(
                QStringLiteral("SELECT REF, SAAT, TIP FROM PLAN_SAATLERI WHERE PLAN_REF = ?")))
            return sqlFail(query);
        query.addBindValue(ref);
        if (!query.exec())
            return sqlFail(query);
        while (query.next()) {
            const auto time = parseStoredTime(query.value(1).toString());
            // An unreadable time gets -1, which no wanted bell has as its key, so the row is
            // deleted.
            const qint64 key =
                time ? qint64(time->msecsSinceStartOfDay()) * 10 + query.value(2).toInt() : -1;
            const auto found = wanted.find(key);
            // Only the first matching row is kept; once the flag is 1, a further copy goes to the
            // delete list.
            if (found != wanted.end() && *found == 0)
                *found = 1;
            else
                toDelete << query.value(0).toLongLong();
        }
        // Deleted after the loop, not in it, because the same query object was still walking
        // through the rows and preparing a new statement would end that.
        for (qint64 row : std::as_const(toDelete)) {
            if (!query.prepare(QStringLiteral("DELETE FROM PLAN_SAATLERI WHERE REF = ?")))
                return sqlFail(query);
            query.addBindValue(row);
            if (!query.exec())
                return sqlFail(query);
        }
        for (const SchoolSchedule::PlanBell &bell : plan.bells) {
            // Bells whose flag became 1 still have their row. A bell whose type changed has a new
            // key, so its old row is gone by now and it is inserted afresh.
            if (wanted.value(qint64(bell.time.msecsSinceStartOfDay()) * 10 + bell.bellType) != 0)
                continue;
            if (!query.prepare(QStringLiteral(
                    "INSERT INTO PLAN_SAATLERI (PLAN_REF, SAAT, TIP) VALUES (?, ?, ?)")))
                return sqlFail(query);
            query.addBindValue(ref);
            query.addBindValue(formatStoredTime(bell.time));
            query.addBindValue(bell.bellType);
            if (!query.exec())
                return sqlFail(query);
        }
    }
    // The plans the file does not hold go, with their bells.
    for (qint64 ref : std::as_const(stored)) {
        // Bells first, so that no row is left pointing at a plan that is already gone.
        for (const QString &statement :
             {QStringLiteral("DELETE FROM PLAN_SAATLERI WHERE PLAN_REF = ?"),
              QStringLiteral("DELETE FROM GUN_PLANLARI WHERE REF = ?")}) {
            if (!query.prepare(statement))
                return sqlFail(query);
            query.addBindValue(ref);
            if (!query.exec())
                return sqlFail(query);
        }
    }
    for (const SchoolSchedule::SpecialDay &day : schedule.specialDays) {
        if (!query.prepare(QStringLiteral("INSERT INTO OZEL_GUNLER (BASLANGIC, BITIS, PLAN_REF, "
                                          "ACIKLAMA) VALUES (?, ?, ?, ?)")))
            return sqlFail(query);
        query.addBindValue(day.start.toString(DateFormat));
        query.addBindValue(day.end.toString(DateFormat));
        // The name is turned back into a REF, so day.plan must be one of the names in
        // schedule.dayPlans; loadDayPlans() only produces such days.
        query.addBindValue(refs.value(day.plan));
        query.addBindValue(day.note);
        if (!query.exec())
            return sqlFail(query);
    }
    query.finish();
    return true;
}

// Makes the database match schedule, entirely or not at all. The comparison and all writes share
// one transaction, and every failure after it has opened ends in a rollback.
bool ScheduleStore::apply(const SchoolSchedule &schedule, ScheduleDiff *applied)
{
    m_error.clear();
    // For failures inside the transaction: rolls back first, then wraps the reason in the message
    // that nothing changed.
    const auto failed = [this](const QString &why) {
        m_db.rollback();
        return fail(tr("Çizelge değiştirilemedi; hiçbir şey değişmedi: %1").arg(why));
    };
    // Uses fail() directly, as there is no transaction to roll back yet.
    if (!m_db.transaction())
        return fail(tr("Çizelge değiştirilemedi: %1").arg(sqlErrorText(m_db.lastError())));
    Plan changes;
    if (!plan(schedule, changes))
        return failed(m_error);

    QSqlQuery query(m_db);
    if (!changes.bellsToDelete.isEmpty()) {
        // Prepared once and run for each row; after every exec() the next addBindValue() starts
        // again at the first placeholder.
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
    // Skipped when nothing differs, so a schedule without durations does not create a settings
    // row. The UPDATE picks the smallest REF, the same row plan() read with ORDER BY REF LIMIT 1.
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
        // Bound in column order; in the INSERT, ACILISTABASLA has a fixed 0 and takes no value.
        for (int seconds : changes.diff.durationsAfter)
            query.addBindValue(seconds);
        if (!query.exec())
            return failed(sqlErrorText(query.lastError()));
    }
    // Closes the last statement before the helpers run their own queries and the commit follows.
    query.finish();
    // Stops at the first helper that fails; its reason is in m_error and failed() adds the
    // surrounding sentence.
    if (!applyDayPlans(schedule) || !applyHalfDays(schedule) || !applyEvents(schedule))
        return failed(m_error);
    // The helper has already rolled back when it returns a reason, so fail() is used here and not
    // failed().
    if (const auto why = commitOrRollBack(m_db))
        return fail(tr("Çizelge değiştirilemedi; hiçbir şey değişmedi: %1").arg(*why));
    // Optional, and filled only after the commit, so a caller never receives changes that were
    // undone.
    if (applied)
        *applied = changes.diff;
    return true;
}

} // namespace bell
