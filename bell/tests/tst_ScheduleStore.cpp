/*
 * Checks how a school schedule file is compared with, written to and read back from the bell
 * database, with emphasis on what a second write must leave alone. The tests share no state: each
 * opens its own database, seeds it with raw SQL or the other stores, builds a SchoolSchedule in
 * memory and hands it to ScheduleStore. Results are judged from the tables themselves, through
 * plain queries that bypass the store, and from the ScheduleDiff the store reports. The tables
 * have to be seeded before a trigger that blocks inserts is created, and a snapshot of the rows
 * has to be taken before apply runs.
 */
#include "core/calendar/HalfDayStore.h"
#include "core/schedule/DayPlanStore.h"
#include "core/schedule/HolidayStore.h"
#include "core/schedule/SampleSchedule.h"
#include "core/schedule/ScheduleStore.h"
#include "core/school/ScheduleFile.h"
#include "core/store/BellSettings.h"
#include "core/store/SettingsStore.h"
#include "support/bell/TestDatabase.h"

#include <QSqlQuery>
#include <QTest>

using bell::ScheduleDiff;
using bell::ScheduleStore;
using bell::SchoolSchedule;
using testsupport::FullTestDatabase;

namespace {

// One SAATLER row exactly as stored. The time stays text, so '8:30:00' and '08:30:00' count as
// different here although they mean the same bell.
struct StoredRow
{
    qint64 ref = 0;
    int weekday = 0;
    QString time;
    int bellType = 0;
    // NULL in SONCALMA arrives as an empty string, which is how a bell that has not rung yet shows
    // up.
    QString lastRing;
    // Equality covers REF and the last ring as well, so a row deleted and inserted again under a
    // new REF is caught even when weekday, time and type match.
    friend bool operator==(const StoredRow &, const StoredRow &) = default;
};

// The tests address rows by index, so the order matters: weekday first, then the time as text,
// then REF. Text order puts '8:30:00' after '10:00:00', so index checks need times with a leading
// zero.
QList<StoredRow> storedRows(const QSqlDatabase &db)
{
    QList<StoredRow> rows;
    QSqlQuery query(db);
    if (!query.exec(QStringLiteral(
            "SELECT REF, GUN, SAAT, TIP, SONCALMA FROM SAATLER ORDER BY GUN, SAAT, REF")))
        qWarning() << "SAATLER unreadable";
    // After a failed exec, next() returns false and the list stays empty. The warning then
    // explains why a later comparison fails.
    while (query.next())
        rows.append({query.value(0).toLongLong(), query.value(1).toInt(), query.value(2).toString(),
                     query.value(3).toInt(), query.value(4).toString()});
    return rows;
}

QStringList storedHolidays(const QSqlDatabase &db)
{
    QStringList holidays;
    QSqlQuery query(db);
    if (!query.exec(QStringLiteral(
            "SELECT BASLANGIC, BITIS, ACIKLAMA FROM TATILLER ORDER BY BASLANGIC, REF")))
        qWarning() << "TATILLER unreadable";
    // The three values go in with one arg() call, so a percent sign inside a note is not taken for
    // a placeholder.
    while (query.next())
        holidays << QStringLiteral("%1..%2 %3")
                        .arg(query.value(0).toString(), query.value(1).toString(),
                             query.value(2).toString());
    return holidays;
}

// 4 January 2027 is a Monday, so this is a last ring 1.25 s after the 08:30 bell of weekday 1.
// Tests compare it as text, milliseconds included.
QString stamp()
{
    return QStringLiteral("2027-01-04 08:30:01.250");
}

} // namespace

class tst_ScheduleStore : public QObject
{
    Q_OBJECT

private slots:
    void applyKeepsUnchangedRows();
    void diffMatchesApply();
    void storedTimeForms();
    void failedApplyChangesNothing();
    void exportThenImportOnEmptyDatabase();
    void dayPlansKeepTheStampsOfUnchangedBells();
    void loadRefusesRowsNoFileCanHold_data();
    void loadRefusesRowsNoFileCanHold();
};

// A file applied during a bell's window must not ring it again: the row keeps its REF and stamp.
void tst_ScheduleStore::applyKeepsUnchangedRows()
{
    FullTestDatabase db;
    QVERIFY(db.open());
    // Both '%1' markers receive the same stamp, because arg() replaces each occurrence of the
    // lowest numbered marker. The two stamped rows are the ones the file repeats.
    QVERIFY(db.exec(QStringLiteral("INSERT INTO SAATLER (GUN, SAAT, TIP, SONCALMA) VALUES "
                                   "(1, '08:30:00', 2, '%1'), (1, '09:10:00', 3, NULL), "
                                   "(2, '08:30:00', 2, '%1'), (3, '10:00:00', 1, NULL)")
                        .arg(stamp())));
    QVERIFY(db.exec(QStringLiteral("INSERT INTO TATILLER (BASLANGIC, BITIS, ACIKLAMA) VALUES "
                                   "('2027-01-01', '2027-01-01', 'Yılbaşı'), "
                                   "('2027-04-23', '2027-04-23', '')")));
    bell::BellSettings settings;
    settings.files = {QStringLiteral("/okul/zil1.wav"), QStringLiteral("/okul/zil2.wav"),
                      QStringLiteral("/okul/zil3.wav")};
    settings.durations = {5, 5, 10};
    settings.autoStart = true;
    bell::SettingsStore param(db.db.database());
    QVERIFY(param.save(settings));
    const QList<StoredRow> before = storedRows(db.db.database());

    SchoolSchedule file;
    file.revision = 2;
    // An empty optional means the file says nothing about that duration. The stored 5, 5, 10
    // combined with 7, none, 12 must therefore give 7, 5, 12.
    file.durations = {7, std::nullopt, 12};
    file.bells = {{1, QTime(8, 30), 2},  // kept, stamped
                  {1, QTime(9, 10), 1},  // type changes: removed and added
                  {2, QTime(8, 30), 2},  // kept, stamped
                  {5, QTime(15, 0), 3}}; // added; Wednesday's bell goes
    file.holidays = {{QDate(2027, 1, 1), QDate(2027, 1, 1), QStringLiteral("Yılbaşı")},
                     {QDate(2027, 5, 19), QDate(2027, 5, 19), QStringLiteral("Bayram")}};

    ScheduleStore store(db.db.database());
    ScheduleDiff applied;
    QVERIFY2(store.apply(file, &applied), qPrintable(store.errorString()));

    const QList<StoredRow> after = storedRows(db.db.database());
    // Sorted, the new rows are Monday 08:30, Monday 09:10, Tuesday 08:30 and Friday 15:00. The
    // first three fall on the same indexes as in the earlier snapshot, so the pairs below can be
    // compared directly.
    QCOMPARE(after.size(), 4);
    QCOMPARE(after.at(0), before.at(0));
    QCOMPARE(after.at(2), before.at(2));
    QCOMPARE(after.at(0).lastRing, stamp());
    QCOMPARE(after.at(1).time, QStringLiteral("09:10:00"));
    QCOMPARE(after.at(1).bellType, 1);
    // A changed type makes a different bell: the 09:10 row is replaced, not updated, so it has a
    // new REF and carries no last ring.
    QVERIFY(after.at(1).lastRing.isEmpty());
    QVERIFY(after.at(1).ref != before.at(1).ref);
    QCOMPARE(after.at(3).weekday, 5);
    QCOMPARE(after.at(3).time, QStringLiteral("15:00:00"));

    QCOMPARE(storedHolidays(db.db.database()),
             (QStringList{QStringLiteral("2027-01-01..2027-01-01 Yılbaşı"),
                          QStringLiteral("2027-05-19..2027-05-19 Bayram")}));

    bell::BellSettings now;
    QVERIFY(param.load(now));
    QCOMPARE(now.durations, (std::array<int, 3>{7, 5, 12}));
    // Sound files and the start choice are this computer's own.
    QCOMPARE(now.files, settings.files);
    QCOMPARE(now.autoStart, true);

    // The changed 09:10 bell counts on both sides. Removed are 09:10 type 3 and Wednesday 10:00;
    // added are 09:10 type 1 and Friday 15:00.
    QCOMPARE(applied.kept.size(), 2);
    QCOMPARE(applied.removed.size(), 2);
    QCOMPARE(applied.added.size(), 2);
    QCOMPARE(applied.holidaysKept, 1);
    QCOMPARE(applied.holidaysRemoved.size(), 1);
    QCOMPARE(applied.holidaysAdded.size(), 1);

    // The same file again changes nothing, stamps included.
    const QList<StoredRow> once = storedRows(db.db.database());
    // The diff object from the first call is passed in again, so apply has to replace its
    // contents; entries left over from the first run would make changesAnything() true.
    QVERIFY(store.apply(file, &applied));
    QVERIFY(!applied.changesAnything());
    QCOMPARE(storedRows(db.db.database()), once);
}

void tst_ScheduleStore::diffMatchesApply()
{
    FullTestDatabase db;
    QVERIFY(db.open());
    QVERIFY(bell::SampleSchedule(db.db.database()).fill());
    const QList<StoredRow> before = storedRows(db.db.database());

    SchoolSchedule file;
    file.revision = 1;
    // Monday 08:27 with type 1 is already in the sample week and is the one bell to keep. Saturday
    // 09:00 is new, and the rest of the sample has to go.
    file.bells = {{1, QTime(8, 27), 1}, {6, QTime(9, 0), 2}};
    ScheduleStore store(db.db.database());
    ScheduleDiff diff;
    QVERIFY(store.diff(file, diff));
    // Looking changes nothing.
    QCOMPARE(storedRows(db.db.database()), before);
    QCOMPARE(diff.kept.size(), 1);
    QCOMPARE(diff.added.size(), 1);
    QCOMPARE(diff.removed.size(), before.size() - 1);
    // The summary carries the same three counts as the lists. With 105 stored rows, five days of
    // 21 bells, it would read 1 to add, 104 to delete and 1 unchanged.
    QVERIFY(diff.summary().contains(
        QStringLiteral("1 eklenecek, %1 silinecek, 1 aynı kalacak").arg(before.size() - 1)));
    QCOMPARE(ScheduleDiff::describe(diff.added.first()),
             QStringLiteral("Cumartesi 09:00:00 – 2. zil"));

    // apply works out its own diff, so its counts are held against the earlier preview: what the
    // operator was shown must be what happens.
    ScheduleDiff applied;
    QVERIFY(store.apply(file, &applied));
    QCOMPARE(applied.added.size(), diff.added.size());
    QCOMPARE(applied.removed.size(), diff.removed.size());
    QCOMPARE(storedRows(db.db.database()).size(), 2);
}

// Rows other tools wrote: a time without its leading zero is the same bell and keeps its stamp;
// a row the scheduler cannot read goes.
void tst_ScheduleStore::storedTimeForms()
{
    FullTestDatabase db;
    QVERIFY(db.open());
    // Of these four rows one is readable. The others fail on a time that is a word, a weekday
    // outside the week and a missing type.
    QVERIFY(db.exec(QStringLiteral("INSERT INTO SAATLER (GUN, SAAT, TIP, SONCALMA) VALUES "
                                   "(1, '8:30:00', 2, '%1'), (1, 'öğle', 2, NULL), "
                                   "(9, '08:30:00', 2, NULL), (1, '09:00:00', NULL, NULL)")
                        .arg(stamp())));
    SchoolSchedule file;
    file.revision = 1;
    file.bells = {{1, QTime(8, 30), 2}};
    ScheduleStore store(db.db.database());
    ScheduleDiff applied;
    QVERIFY2(store.apply(file, &applied), qPrintable(store.errorString()));
    const QList<StoredRow> after = storedRows(db.db.database());
    QCOMPARE(after.size(), 1);
    // The kept row is matched by its parsed time but not rewritten, so its text still lacks the
    // leading zero.
    QCOMPARE(after.first().time, QStringLiteral("8:30:00"));
    QCOMPARE(after.first().lastRing, stamp());
    // Unreadable rows are reported as removed too, so the count covers what was deleted and not
    // just valid bells.
    QCOMPARE(applied.removed.size(), 3);
}

// A failure in the middle (here a trigger of another tool refusing a holiday) leaves every table
// as it was.
void tst_ScheduleStore::failedApplyChangesNothing()
{
    FullTestDatabase db;
    QVERIFY(db.open());
    QVERIFY(bell::SampleSchedule(db.db.database()).fill());
    // This holiday has to go in before the trigger exists, since the trigger refuses each later
    // insert into TATILLER.
    QVERIFY(db.exec(QStringLiteral("INSERT INTO TATILLER (BASLANGIC, BITIS, ACIKLAMA) VALUES "
                                   "('2027-01-01', '2027-01-01', 'Yılbaşı')")));
    QVERIFY(db.exec(QStringLiteral("INSERT INTO PARAM (CALMASURESI1, CALMASURESI2, CALMASURESI3) "
                                   "VALUES (5, 5, 10)")));
    // In SQLite, RAISE(ABORT) undoes the failing statement alone and leaves the transaction open.
    // Unchanged tables below therefore show that the store itself rolled back its earlier writes.
    QVERIFY(db.exec(QStringLiteral("CREATE TRIGGER NO_HOLIDAYS BEFORE INSERT ON TATILLER BEGIN "
                                   "SELECT RAISE(ABORT, 'kapalı'); END")));
    const QList<StoredRow> before = storedRows(db.db.database());

    SchoolSchedule file;
    file.revision = 1;
    file.durations = {1, 1, 1};
    file.bells = {{6, QTime(9, 0), 2}};
    file.holidays = {{QDate(2027, 5, 19), QDate(2027, 5, 19), QString()}};
    ScheduleStore store(db.db.database());
    QVERIFY(!store.apply(file));
    // The message must tell the operator that nothing changed and also pass on the database's own
    // reason, the text raised by the trigger.
    QVERIFY2(store.errorString().contains(QStringLiteral("hiçbir şey değişmedi")),
             qPrintable(store.errorString()));
    QVERIFY(store.errorString().contains(QStringLiteral("kapalı")));

    QCOMPARE(storedRows(db.db.database()), before);
    QCOMPARE(storedHolidays(db.db.database()),
             QStringList{QStringLiteral("2027-01-01..2027-01-01 Yılbaşı")});
    QCOMPARE(db.scalar(QStringLiteral("SELECT CALMASURESI3 FROM PARAM")).toInt(), 10);
    // The connection is usable again.
    QVERIFY(db.exec(QStringLiteral("DROP TRIGGER NO_HOLIDAYS")));
    // Applying the identical file now succeeds, which shows that the failed attempt left no
    // half-open transaction on the connection. The single row is the file's Saturday bell.
    QVERIFY2(store.apply(file), qPrintable(store.errorString()));
    QCOMPARE(storedRows(db.db.database()).size(), 1);
}

// Takes a schedule the whole way round: tables, SchoolSchedule, file contents, parsed schedule,
// empty tables, SchoolSchedule again. A field lost at one of these steps makes the final
// comparison fail.
void tst_ScheduleStore::exportThenImportOnEmptyDatabase()
{
    FullTestDatabase school;
    QVERIFY(school.open());
    QVERIFY(bell::SampleSchedule(school.db.database()).fill());
    // The last second of the day is the latest time a bell can have. This row is also the one
    // added to the five sample days in the bell count at the end.
    QVERIFY(school.exec(QStringLiteral("INSERT INTO SAATLER (GUN, SAAT, TIP) VALUES "
                                       "(6, '23:59:59', 3)")));
    bell::HolidayStore holidays(school.db.database());
    QVERIFY(holidays.add(QDate(2027, 1, 1), QDate(2027, 1, 1), QStringLiteral("Yılbaşı")));
    QVERIFY(holidays.add(QDate(2027, 1, 18), QDate(2027, 1, 29), QStringLiteral("Yarıyıl tatili")));
    bell::DayPlanStore plans(school.db.database());
    qint64 exam = 0, shortDay = 0;
    QVERIFY(plans.addPlan(QStringLiteral("Sınav Günü"), &exam));
    QVERIFY(plans.addPlan(QStringLiteral("Kısa Gün"), &shortDay));
    // The 10:40 bell is inserted before the 09:00 one, and the later special day before the
    // earlier one, so the order by REF differs from the order by time.
    QVERIFY(plans.addBell(exam, QTime(10, 40), 3));
    QVERIFY(plans.addBell(exam, QTime(9, 0), 1));
    QVERIFY(plans.copyWeekday(shortDay, 1));
    QVERIFY(plans.addSpecialDay(QDate(2027, 1, 11), QDate(2027, 1, 15), exam,
                                QStringLiteral("Dönem sonu sınavları")));
    QVERIFY(plans.addSpecialDay(QDate(2027, 1, 8), QDate(2027, 1, 8), shortDay, QString()));
    bell::BellSettings settings;
    settings.files[0] = QStringLiteral("/okul/zil.wav");
    settings.durations = {4, 6, 15};
    QVERIFY(bell::SettingsStore(school.db.database()).save(settings));
    bell::HalfDayStore halfDays(school.db.database());
    QVERIFY(halfDays.add({0, QDate(2026, 10, 28), QTime(13, 0), QStringLiteral("Arife")}));

    SchoolSchedule exported;
    ScheduleStore source(school.db.database());
    QVERIFY2(source.load(exported), qPrintable(source.errorString()));
    // The revision is set by hand here and copied to the imported schedule before the comparison,
    // so that equality speaks for the contents alone.
    exported.revision = 1765792800;
    const bell::ScheduleFileResult file =
        bell::ScheduleFile::read(bell::ScheduleFile::write(exported));
    QVERIFY2(file.ok(), qPrintable(file.errorString()));

    FullTestDatabase empty;
    QVERIFY(empty.open());
    ScheduleStore target(empty.db.database());
    // The target receives what the reader parsed, not the exported object, so both the writer and
    // the reader are part of the check.
    QVERIFY2(target.apply(file.schedule()), qPrintable(target.errorString()));

    SchoolSchedule imported;
    QVERIFY(target.load(imported));
    imported.revision = exported.revision;
    QCOMPARE(imported, exported);
    QCOMPARE(imported.bells.size(), bell::SampleSchedule::dayBells().size() * 5 + 1);
    QCOMPARE(imported.dayPlans.size(), 2);
    QCOMPARE(imported.specialDays.size(), 2);
    QCOMPARE(imported.halfDays.size(), 1);
    // The new computer's own sound files are not taken from the other.
    QVERIFY(empty.scalar(QStringLiteral("SELECT FILE1 FROM PARAM")).toString().isEmpty());
}

// A plan that stays keeps its REF, and its bells that stay keep their row and last ring, so a
// bell of today's plan inside its window is not rung again after a follow; the rest is the
// file's, in the transaction of the week.
void tst_ScheduleStore::dayPlansKeepTheStampsOfUnchangedBells()
{
    FullTestDatabase db;
    QVERIFY(db.open());
    bell::DayPlanStore plans(db.db.database());
    qint64 exam = 0, old = 0;
    QVERIFY(plans.addPlan(QStringLiteral("Sınav Günü"), &exam));
    QVERIFY(plans.addBell(exam, QTime(9, 0), 1));
    QVERIFY(plans.addBell(exam, QTime(11, 0), 2));
    QVERIFY(plans.addPlan(QStringLiteral("Eski Plan"), &old));
    QVERIFY(plans.addBell(old, QTime(8, 0), 1));
    QVERIFY(plans.addSpecialDay(QDate(2027, 3, 1), QDate(2027, 3, 1), old, QString()));
    // Just one plan bell is at 09:00, so the time is enough to select it here and in the queries
    // below.
    QVERIFY(db.exec(QStringLiteral("UPDATE PLAN_SAATLERI SET SONCALMA = '%1' WHERE SAAT = "
                                   "'09:00:00'")
                        .arg(stamp())));
    const qint64 kept = db.scalar(QStringLiteral("SELECT REF FROM PLAN_SAATLERI WHERE SAAT = "
                                                 "'09:00:00'"))
                            .toLongLong();

    SchoolSchedule file;
    file.revision = 2;
    file.bells = {{1, QTime(8, 30), 2}};
    // The exam plan keeps 09:00, loses 11:00 and gains 10:40. Kısa Gün is new, and Eski Plan is
    // not named, so it goes together with its special day.
    file.dayPlans = {{QStringLiteral("Sınav Günü"), {{QTime(9, 0), 1}, {QTime(10, 40), 3}}},
                     {QStringLiteral("Kısa Gün"), {{QTime(8, 0), 2}}}};
    // A special day in a file refers to its plan by name, because REF values belong to one
    // database.
    file.specialDays = {{QDate(2027, 1, 11), QDate(2027, 1, 15), QStringLiteral("Sınav Günü"),
                         QStringLiteral("Sınavlar")}};
    ScheduleStore store(db.db.database());
    ScheduleDiff diff;
    QVERIFY(store.diff(file, diff));
    QVERIFY(diff.dayPlansChange);

    // One transaction with the week: refused at the last table, nothing changes.
    QVERIFY(db.exec(QStringLiteral("CREATE TRIGGER NO_DAYS BEFORE INSERT ON OZEL_GUNLER BEGIN "
                                   "SELECT RAISE(ABORT, 'kapalı'); END")));
    QVERIFY(!store.apply(file));
    // The week was empty before, so a count of 0 shows that the file's Monday bell was rolled back
    // along with the plans.
    QCOMPARE(db.scalar(QStringLiteral("SELECT count(*) FROM SAATLER")).toInt(), 0);
    // The inner query sorts the names before group_concat joins them. Eski Plan is still there and
    // Kısa Gün is not.
    QCOMPARE(db.scalar(QStringLiteral("SELECT group_concat(AD) FROM (SELECT AD FROM GUN_PLANLARI "
                                      "ORDER BY AD)"))
                 .toString(),
             QStringLiteral("Eski Plan,Sınav Günü"));
    QVERIFY(db.exec(QStringLiteral("DROP TRIGGER NO_DAYS")));

    QVERIFY2(store.apply(file), qPrintable(store.errorString()));
    QCOMPARE(db.scalar(QStringLiteral("SELECT REF FROM GUN_PLANLARI WHERE AD = 'Sınav Günü'"))
                 .toLongLong(),
             exam);
    // In SQL, joining with NULL gives NULL, so a lost stamp would turn the whole text empty and
    // fail the comparison.
    QCOMPARE(db.scalar(QStringLiteral("SELECT REF || ' ' || SONCALMA FROM PLAN_SAATLERI WHERE "
                                      "SAAT = '09:00:00'"))
                 .toString(),
             QStringLiteral("%1 %2").arg(kept).arg(stamp()));
    // Three bells remain: 09:00 and 10:40 of the exam plan and 08:00 of Kısa Gün.
    QCOMPARE(db.scalar(QStringLiteral("SELECT count(*) FROM PLAN_SAATLERI")).toInt(), 3);
    SchoolSchedule after;
    QVERIFY(store.load(after));
    after.revision = file.revision;
    // load returns plans sorted by name, Kısa Gün first, while the file listed Sınav Günü first.
    // The expected list is reordered after apply has already run.
    std::swap(file.dayPlans[0], file.dayPlans[1]); // by name
    QCOMPARE(after.dayPlans, file.dayPlans);
    QCOMPARE(after.specialDays, file.specialDays);
    // The plans now stand in another order than the one applied, and that must not count as a
    // change. The reused diff must also drop the dayPlansChange flag set earlier.
    QVERIFY(store.diff(file, diff));
    QVERIFY(!diff.changesAnything());
}

// Each case pairs an INSERT with a fragment the error must contain. The rows get fixed REF values
// so that the message can be checked for naming the right one.
void tst_ScheduleStore::loadRefusesRowsNoFileCanHold_data()
{
    QTest::addColumn<QString>("insert");
    QTest::addColumn<QString>("named");

    QTest::addRow("weekday 9") << QStringLiteral(
        "INSERT INTO SAATLER (REF, GUN, SAAT, TIP) VALUES (41, 9, '08:30:00', 1)")
                               << QStringLiteral("41 numaralı");
    QTest::addRow("type 5") << QStringLiteral(
        "INSERT INTO SAATLER (REF, GUN, SAAT, TIP) VALUES (42, 1, '08:30:00', 5)")
                            << QStringLiteral("42 numaralı");
    QTest::addRow("time no reading takes")
        << QStringLiteral("INSERT INTO SAATLER (REF, GUN, SAAT, TIP) VALUES (43, 1, 'öğle', 1)")
        << QStringLiteral("43 numaralı");
    // Both texts parse to 08:30 on Monday, so the clash shows up after reading and not as equal
    // text. The expected fragment omits the number, so it does not matter which of 44 and 45 is
    // named.
    QTest::addRow("one bell written twice") << QStringLiteral(
        "INSERT INTO SAATLER (REF, GUN, SAAT, TIP) VALUES (44, 1, '08:30:00', 1), "
        "(45, 1, '8:30:00', 1)") << QStringLiteral("numaralı satır aynı gün ve saatte");
    // The end date is readable and the start is not; one unreadable date is enough to refuse the
    // row.
    QTest::addRow("holiday date unreadable") << QStringLiteral(
        "INSERT INTO TATILLER (REF, BASLANGIC, BITIS) VALUES (46, '1 Ocak', '2027-01-01')")
                                             << QStringLiteral("46 numaralı");
}

// load is stricter than apply: apply deletes rows it cannot read, but load fails and names the
// row, so an export cannot silently leave out a bell.
void tst_ScheduleStore::loadRefusesRowsNoFileCanHold()
{
    QFETCH(QString, insert);
    QFETCH(QString, named);
    FullTestDatabase db;
    QVERIFY(db.open());
    QVERIFY(db.exec(insert));
    ScheduleStore store(db.db.database());
    SchoolSchedule schedule;
    QVERIFY(!store.load(schedule));
    QVERIFY2(store.errorString().contains(named), qPrintable(store.errorString()));
}

QTEST_GUILESS_MAIN(tst_ScheduleStore)
#include "tst_ScheduleStore.moc"
