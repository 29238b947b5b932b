// The real Belvane, started in a folder of its own as a user starts it, on a real X server and
// sound server: a bell rings at its second, a bell that fails does not silence the next one,
// belvane.db survives the program being killed at any of its writes, and a stop signal ends the
// program as its close command does.
#include "BelvaneProcess.h"
#include "ProgramFiles.h"
#include "core/schedule/DayPlanStore.h"
#include "core/store/BellDatabase.h"
#include "core/store/DateTimeValue.h"

#include <QDataStream>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <QUuid>

namespace {

constexpr int Runs = 8;

} // namespace

class tst_BelvaneProgram : public QObject
{
    Q_OBJECT

private slots:
    void bellRingsAtItsSecond();
    void failedBellDoesNotSilenceTheNextBell();
    void specialDayRingsItsPlan();
    void startedAfterABellWritesItMissed();
    void killedWhileStampingAndSaving();
    void oneBelvanePerDataFolder_data();
    void oneBelvanePerDataFolder();
    void stopSignalEndsAsTheCloseCommand_data();
    void stopSignalEndsAsTheCloseCommand();
};

// Two bells written while the program runs, the first further ahead than a ten-second tick: each
// rings at its second by the system clock, not before it, as its ring history row tells.
void tst_BelvaneProgram::bellRingsAtItsSecond()
{
    if (QDateTime::currentDateTime().time() > QTime(23, 59))
        QSKIP("the bells would fall on the next day");
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString dbPath = folder.filePath(QString::fromLatin1(bell::BellDatabase::FileName));
    QVERIFY(belltest::prepareProgramFolder(folder.path()));

    belltest::BelvaneProcess belvane(folder.path());
    QVERIFY(belvane.start());
    QVERIFY(!belvane.waitForWindow().isEmpty());
    // Written by another program, the bells are seen at the next ten-second tick, which aims the
    // timer at the first; that tick then aims at the second.
    const QDateTime shown = QDateTime::currentDateTime();
    const QDateTime first = shown.addMSecs(14000 - shown.time().msec());
    const QList<QDateTime> bells{first, first.addSecs(4)};
    {
        belltest::ProgramDatabase db(dbPath);
        QSqlQuery query(db.db());
        QVERIFY(query.prepare("INSERT INTO SAATLER (GUN, SAAT, TIP) VALUES (?, ?, 1), (?, ?, 2)"));
        for (const QDateTime &bell : bells) {
            query.addBindValue(bell::isoWeekday(bell.date()));
            query.addBindValue(bell::formatStoredTime(bell.time()));
        }
        QVERIFY2(query.exec(), qPrintable(query.lastError().text()));
    }
    const auto rings = [&] {
        belltest::ProgramDatabase db(dbPath);
        QSqlQuery query(db.db());
        QStringList found;
        if (query.exec("SELECT SAAT || '|' || ZAMAN || '|' || SONUC FROM ZIL_GECMISI ORDER BY REF"))
            while (query.next())
                found << query.value(0).toString();
        return found;
    };
    QTRY_COMPARE_WITH_TIMEOUT(rings().size(), 2, 40000);
    const QStringList rung = rings();
    for (int i = 0; i < bells.size(); ++i) {
        const QStringList parts = rung[i].split('|');
        QCOMPARE(parts[0], bell::formatStoredTime(bells[i].time()));
        QCOMPARE(parts[2], QStringLiteral("CALDI"));
        const auto when = bell::parseStoredDateTime(parts[1]);
        QVERIFY(when);
        const qint64 lateMs = bells[i].msecsTo(*when);
        qInfo("%s rang %lld ms after its second", qPrintable(parts[0]), lateMs);
        QVERIFY2(lateMs >= 0 && lateMs <= 200, qPrintable(rung[i]));
    }
    belvane.kill();
}

// With a bell of type 2 whose file is missing, and a bell of type 1 twenty seconds later: the
// type-2 bell rings the bundled bell in its place (no error box), and the type-1 bell rings on
// time.
void tst_BelvaneProgram::failedBellDoesNotSilenceTheNextBell()
{
    const QDateTime start = QDateTime::currentDateTime();
    if (start.time() > QTime(23, 58))
        QSKIP("the bells would fall on the next day");
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString dbPath = folder.filePath(QString::fromLatin1(bell::BellDatabase::FileName));
    QVERIFY(belltest::prepareProgramFolder(folder.path(), {folder.filePath("zil.wav"),
                                                           folder.filePath("silinmis-zil.wav"),
                                                           folder.filePath("zil.wav")}));

    belltest::BelvaneProcess belvane(folder.path());
    QVERIFY(belvane.start());
    QVERIFY(!belvane.waitForWindow().isEmpty());
    // Each tick reads the schedule anew, so the bells are written once the program runs, however
    // long its start took: the type-2 bell at the next whole second, which the first tick at or
    // after it rings, and the type-1 bell twenty seconds later.
    const QDateTime shown = QDateTime::currentDateTime();
    const QDateTime failingAt = shown.addMSecs(1000 - shown.time().msec());
    const QString failing = bell::formatStoredTime(failingAt.time());
    const QString next = bell::formatStoredTime(failingAt.addSecs(20).time());
    {
        belltest::ProgramDatabase db(dbPath);
        QSqlQuery query(db.db());
        QVERIFY(query.prepare("INSERT INTO SAATLER (GUN, SAAT, TIP) VALUES (?, ?, 2), (?, ?, 1)"));
        for (const QString &time : {failing, next}) {
            query.addBindValue(bell::isoWeekday(start.date()));
            query.addBindValue(time);
        }
        QVERIFY2(query.exec(), qPrintable(query.lastError().text()));
    }
    // An error box would be a second window of the program.
    const auto shownWindows = [&] {
        const QString found = belltest::BelvaneProcess::xdotool(belvane.searchArguments());
        return found.isEmpty() ? 0 : int(found.count(QLatin1Char('\n')) + 1);
    };
    const auto lastRing = [&](const QString &time) {
        belltest::ProgramDatabase db(dbPath);
        return db.scalar("SELECT ifnull(SONCALMA, '') FROM SAATLER WHERE SAAT = '" + time + "'")
            .toString();
    };
    const auto result = [&](const QString &time) {
        belltest::ProgramDatabase db(dbPath);
        return db
            .scalar("SELECT ifnull(max(SONUC), '') FROM ZIL_GECMISI WHERE SAAT = '" + time + "'")
            .toString();
    };
    // The deleted file's bell rings the bundled bell of its type in its place, written down.
    QTRY_COMPARE_WITH_TIMEOUT(result(failing), QStringLiteral("YEDEK"), 30000);
    QVERIFY(!lastRing(failing).isEmpty());
    QVERIFY(lastRing(next).isEmpty());

    QTRY_VERIFY_WITH_TIMEOUT(!lastRing(next).isEmpty(), 30000);
    // The stamp comes before the sound and the row after it has started: wait for the row.
    QTRY_COMPARE_WITH_TIMEOUT(result(next), QStringLiteral("CALDI"), 10000);
    QCOMPARE(shownWindows(), 1);
    const auto rang = bell::parseStoredDateTime(lastRing(next));
    QVERIFY(rang);
    const qint64 offsetMs = QDateTime(start.date(), *bell::parseStoredTime(next)).msecsTo(*rang);
    QVERIFY2(qAbs(offsetMs) < 10000, qPrintable(QString::number(offsetMs)));
    belvane.kill();
}

// Today is a special day: its plan's bell rings, and the weekday's bell ten seconds later,
// outside the plan, does not.
void tst_BelvaneProgram::specialDayRingsItsPlan()
{
    if (QTime::currentTime() > QTime(23, 58))
        QSKIP("the bells would fall on the next day");
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    QVERIFY(belltest::prepareProgramFolder(folder.path()));
    const QString dbPath = folder.filePath(QString::fromLatin1(bell::BellDatabase::FileName));

    belltest::BelvaneProcess belvane(folder.path());
    QVERIFY(belvane.start());
    QVERIFY(!belvane.waitForWindow().isEmpty());
    const QDateTime shown = QDateTime::currentDateTime();
    const QDateTime planAt = shown.addMSecs(1000 - shown.time().msec());
    const QDateTime weekdayAt = planAt.addSecs(10);
    {
        belltest::ProgramDatabase db(dbPath);
        bell::DayPlanStore plans(db.db());
        qint64 plan = 0;
        QVERIFY(plans.addPlan("Sınav Günü", &plan));
        QVERIFY(plans.addBell(plan, planAt.time(), 2));
        QVERIFY(plans.addSpecialDay(planAt.date(), planAt.date(), plan, "Sınav"));
        QSqlQuery query(db.db());
        QVERIFY(query.prepare("INSERT INTO SAATLER (GUN, SAAT, TIP) VALUES (?, ?, 1)"));
        query.addBindValue(bell::isoWeekday(planAt.date()));
        query.addBindValue(bell::formatStoredTime(weekdayAt.time()));
        QVERIFY2(query.exec(), qPrintable(query.lastError().text()));
    }
    const auto history = [&] {
        belltest::ProgramDatabase db(dbPath);
        return db
            .scalar("SELECT ifnull(group_concat(ifnull(SAAT_REF, 'NULL') || '|' || SAAT || "
                    "'|' || SONUC || '|' || MESAJ, ', '), '') FROM ZIL_GECMISI")
            .toString();
    };
    const QString planRow = "NULL|" + bell::formatStoredTime(planAt.time()) + "|CALDI|Sınav Günü";
    QTRY_COMPARE_WITH_TIMEOUT(history(), planRow, 30000);
    // Past the weekday bell's window, nothing more has rung.
    QTRY_VERIFY_WITH_TIMEOUT(QDateTime::currentDateTime() > weekdayAt.addSecs(12), 30000);
    QCOMPARE(history(), planRow);
    belltest::ProgramDatabase db(dbPath);
    QVERIFY(db.scalar("SELECT SONCALMA IS NULL FROM SAATLER").toBool());
    QVERIFY(!db.scalar("SELECT SONCALMA FROM PLAN_SAATLERI").toString().isEmpty());
    belvane.kill();
}

// Started after today's bell whose window has passed: one 'KACIRILDI' row says why, once, and a
// second start the same day adds none.
void tst_BelvaneProgram::startedAfterABellWritesItMissed()
{
    const QDateTime now = QDateTime::currentDateTime();
    if (now.time() < QTime(0, 2) || now.time() > QTime(23, 58))
        QSKIP("the bell would fall on the day before");
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    QVERIFY(belltest::prepareProgramFolder(folder.path()));
    const QString dbPath = folder.filePath(QString::fromLatin1(bell::BellDatabase::FileName));
    const QString missed = bell::formatStoredTime(now.addSecs(-60).time());
    {
        belltest::ProgramDatabase db(dbPath);
        QSqlQuery query(db.db());
        QVERIFY(query.prepare("INSERT INTO SAATLER (GUN, SAAT, TIP) VALUES (?, ?, 2)"));
        query.addBindValue(bell::isoWeekday(now.date()));
        query.addBindValue(missed);
        QVERIFY2(query.exec(), qPrintable(query.lastError().text()));
    }
    const auto history = [&] {
        belltest::ProgramDatabase db(dbPath);
        return db
            .scalar("SELECT ifnull(group_concat(SAAT || '|' || SONUC || '|' || MESAJ, ', '), "
                    "'') FROM ZIL_GECMISI")
            .toString();
    };
    const QString row = missed + "|KACIRILDI|Belvane çalışmıyordu";
    for (int start = 0; start < 2; ++start) {
        belltest::BelvaneProcess belvane(folder.path());
        QVERIFY(belvane.start());
        QVERIFY(!belvane.waitForWindow().isEmpty());
        QTRY_COMPARE_WITH_TIMEOUT(history(), row, 20000);
        belvane.kill();
    }
}

void tst_BelvaneProgram::killedWhileStampingAndSaving()
{
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString dbPath = folder.filePath(QString::fromLatin1(bell::BellDatabase::FileName));
    QVERIFY(belltest::prepareProgramFolder(folder.path()));

    int rows = 0;
    int durationTyped = 1;
    QSet<int> durationsSaved;
    for (int run = 0; run < Runs; ++run) {
        {
            // A bell every ten seconds for three minutes, one type after the other, from a few
            // seconds on: each rings at its second, so the user's change is typed before the
            // first of them and the writes come at the pace of the old ten-second tick. The
            // earlier runs' bells that have not rung would ring at once at the start.
            belltest::ProgramDatabase db(dbPath);
            QSqlQuery unrung(db.db());
            QVERIFY(unrung.exec("DELETE FROM SAATLER WHERE SONCALMA IS NULL"));
            rows -= unrung.numRowsAffected();
            QSqlQuery insert(db.db());
            QVERIFY(
                insert.prepare("INSERT OR IGNORE INTO SAATLER (GUN, SAAT, TIP) VALUES (?, ?, ?)"));
            const QDateTime now = QDateTime::currentDateTime();
            QVERIFY(db.db().transaction());
            for (int second = 8; second < 188; second += 10) {
                const QDateTime at = now.addSecs(second);
                if (at.date() != now.date())
                    continue;
                insert.addBindValue(bell::isoWeekday(at.date()));
                insert.addBindValue(bell::formatStoredTime(at.time()));
                insert.addBindValue(1 + second / 10 % 3);
                QVERIFY2(insert.exec(), qPrintable(insert.lastError().text()));
                rows += insert.numRowsAffected();
            }
            QVERIFY(db.db().commit());
        }

        // The run is killed at its Nth write to the database or its journal (SQLite writes
        // with pwrite64, and nothing else in the program does), counted by strace: the kill
        // points step through the first ticks' saves, stamps and history rows, the same in
        // every run of the test.
        const int killAtWrite = 1 + run * 5;
        belltest::BelvaneProcess belvane(folder.path());
        QVERIFY(belvane.startUnder(
            {QStringLiteral("strace"), QStringLiteral("-f"), QStringLiteral("-qq"),
             QStringLiteral("-o"), QStringLiteral("/dev/null"), QStringLiteral("-e"),
             QStringLiteral("trace=pwrite64"), QStringLiteral("-e"),
             QStringLiteral("inject=pwrite64:signal=SIGKILL:when=%1").arg(killAtWrite)}));
        // The earliest kill points may fall before the window shows.
        const QString window = belvane.waitForWindow();
        if (!window.isEmpty()) {
            // The user changes the first bell's duration; the next tick saves it, then rings.
            durationTyped = 2 + run;
            belltest::BelvaneProcess::xdotool(
                {"mousemove", "--window", window, "292", "41", "click", "--repeat", "2", "1"});
            belltest::BelvaneProcess::xdotool({"key", "--clearmodifiers", "ctrl+a"});
            belltest::BelvaneProcess::xdotool({"type", QString::number(durationTyped)});
        }
        // Each bell's tick writes a save, a stamp and a history row.
        QVERIFY2(!belvane.isRunning() || belvane.waitForEnd(90000),
                 qPrintable(QStringLiteral("Belvane made fewer than %1 writes").arg(killAtWrite)));
        QVERIFY2(belvane.wasKilled(), "Belvane ended by itself");

        // Whole, with every row once, after every kill.
        belltest::ProgramDatabase db(dbPath);
        QCOMPARE(db.scalar("PRAGMA integrity_check").toString(), QStringLiteral("ok"));
        QCOMPARE(db.scalar("SELECT count(*) FROM SAATLER").toInt(), rows);
        QCOMPARE(
            db.scalar("SELECT count(*) FROM (SELECT GUN, SAAT FROM SAATLER GROUP BY GUN, SAAT)")
                .toInt(),
            rows);
        QCOMPARE(db.scalar("SELECT count(*) FROM PARAM").toInt(), 1);
        const int saved = db.scalar("SELECT CALMASURESI1 FROM PARAM").toInt();
        QVERIFY2(saved == 1 || saved <= durationTyped, qPrintable(QString::number(saved)));
        durationsSaved << saved;
    }
    belltest::ProgramDatabase db(dbPath);
    const int stamped =
        db.scalar("SELECT count(*) FROM SAATLER WHERE SONCALMA IS NOT NULL").toInt();
    qInfo("%d kills: %d rings stamped, settings saved with %lld different durations", Runs, stamped,
          qlonglong(durationsSaved.size()));
    // The kills did fall among the writes: some ticks stamped rings, and some saved settings.
    QVERIFY(stamped > 0);
    QVERIFY(durationsSaved.size() > 1);
}

void tst_BelvaneProgram::oneBelvanePerDataFolder_data()
{
    QTest::addColumn<QString>("secondFolder");
    QTest::addColumn<QStringList>("secondArguments");
    QTest::addColumn<bool>("firstShows");
    QTest::addColumn<bool>("secondRuns");
    QTest::addRow("same folder: the first window shows") << "" << QStringList{} << true << false;
    QTest::addRow("same folder by another name") << "sub/.." << QStringList{} << true << false;
    QTest::addRow("same folder, minimised: it stays hidden")
        << "" << QStringList{"--minimized"} << false << false;
    QTest::addRow("another folder: another Belvane") << "sub" << QStringList{} << false << true;
}

// The first Belvane sits hidden in the tray; a second start names its data folder.
void tst_BelvaneProgram::oneBelvanePerDataFolder()
{
    QFETCH(QString, secondFolder);
    QFETCH(QStringList, secondArguments);
    QFETCH(bool, firstShows);
    QFETCH(bool, secondRuns);
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    QVERIFY(QDir(folder.path()).mkpath("sub"));
    // Existing databases, so that no start offers the sample school day.
    for (const QString &dataFolder : {folder.path(), folder.filePath("sub")}) {
        bell::BellDatabase prepare(QUuid::createUuid().toString());
        QVERIFY(prepare.open(QDir(dataFolder).filePath("belvane.db"))
                && prepare.createMissingTables());
    }

    belltest::BelvaneProcess first(folder.path());
    QVERIFY(first.start({"--data-dir", folder.path(), "--minimized"}));
    // In the tray: its icon (a window of its own, docked in the tray host) shows, its window not.
    const auto hiddenInTray = [&first] {
        return belltest::BelvaneProcess::xdotool(first.searchArguments()).isEmpty()
               && !belltest::BelvaneProcess::xdotool(
                       {"search", "--onlyvisible", "--pid", QString::number(first.pid())})
                       .isEmpty();
    };
    QTRY_VERIFY_WITH_TIMEOUT(hiddenInTray(), 20000);

    belltest::BelvaneProcess second(folder.path());
    QVERIFY(
        second.start(QStringList{"--data-dir", folder.filePath(secondFolder)} + secondArguments));
    if (secondRuns) {
        QVERIFY(!second.waitForWindow().isEmpty());
        QVERIFY(first.isRunning());
        QVERIFY(hiddenInTray());
        return;
    }
    // The second ends at once, and the first runs on.
    QCOMPARE(second.waitForExit(), 0);
    QVERIFY(first.isRunning());
    if (firstShows) {
        QVERIFY(!first.waitForWindow().isEmpty());
        return;
    }
    QVERIFY(hiddenInTray());
    // A plain start after it still brings the window forward.
    belltest::BelvaneProcess third(folder.path());
    QVERIFY(third.start({"--data-dir", folder.path()}));
    QCOMPARE(third.waitForExit(), 0);
    QVERIFY(!first.waitForWindow().isEmpty());
}

void tst_BelvaneProgram::stopSignalEndsAsTheCloseCommand_data()
{
    QTest::addColumn<int>("signal");
    QTest::addColumn<bool>("inTray");
    QTest::addColumn<bool>("heldAtTheEnd");
    QTest::addRow("SIGTERM (a shutdown)") << int(SIGTERM) << false << false;
    QTest::addRow("SIGHUP (a closed terminal)") << int(SIGHUP) << false << false;
    QTest::addRow("SIGINT (Ctrl-C)") << int(SIGINT) << false << false;
    QTest::addRow("SIGTERM while hidden in the tray") << int(SIGTERM) << true << false;
    QTest::addRow("SIGTERM while belvane.db is held: told on stderr")
        << int(SIGTERM) << false << true;
}

// A bell rings while another program holds belvane.db, so its stamp and history row wait and its
// tick tells so in a box. Then the stop signal comes: the program saves what waits, ends by
// itself with 0 and frees the data folder for the next start. With the file still held, the
// save fails: the reason goes to stderr, since no box could be answered, and the program ends all
// the same.
void tst_BelvaneProgram::stopSignalEndsAsTheCloseCommand()
{
    QFETCH(int, signal);
    QFETCH(bool, inTray);
    QFETCH(bool, heldAtTheEnd);
    if (QTime::currentTime() > QTime(23, 59))
        QSKIP("the bell would fall on the next day");
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    QVERIFY(belltest::prepareProgramFolder(folder.path()));
    const QString dbPath = folder.filePath(QString::fromLatin1(bell::BellDatabase::FileName));
    // The Turkish texts, whatever the test's own locale.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char *name : {"LC_ALL", "LC_MESSAGES", "LANGUAGE"})
        env.remove(QString::fromLatin1(name));
    env.insert(QStringLiteral("LANG"), QStringLiteral("tr_TR.UTF-8"));

    belltest::BelvaneProcess belvane(folder.path(), env);
    belvane.keepErrorOutput();
    const auto shownWindows = [&] {
        const QString found = belltest::BelvaneProcess::xdotool(belvane.searchArguments());
        return found.isEmpty() ? 0 : int(found.count(QLatin1Char('\n')) + 1);
    };
    if (inTray) {
        QVERIFY(belvane.start({"--minimized"}));
        // Its tray icon (a window of its own, docked in the tray host) shows, its window not.
        QTRY_VERIFY_WITH_TIMEOUT(
            !belltest::BelvaneProcess::xdotool(
                 {"search", "--onlyvisible", "--pid", QString::number(belvane.pid())})
                 .isEmpty(),
            20000);
        QCOMPARE(shownWindows(), 0);
    } else {
        QVERIFY(belvane.start());
        QVERIFY(!belvane.waitForWindow().isEmpty());
    }
    const QDateTime shown = QDateTime::currentDateTime();
    const QString bellAt =
        bell::formatStoredTime(shown.addMSecs(1000 - shown.time().msec()).time());
    belltest::ProgramDatabase holder(dbPath);
    {
        QSqlQuery query(holder.db());
        QVERIFY(query.prepare("INSERT INTO SAATLER (GUN, SAAT, TIP) VALUES (?, ?, 1)"));
        query.addBindValue(bell::isoWeekday(shown.date()));
        query.addBindValue(bellAt);
        QVERIFY2(query.exec(), qPrintable(query.lastError().text()));
    }
    // Readers go on; every write of the program waits, then gives up.
    QSqlQuery hold(holder.db());
    QVERIFY2(hold.exec("BEGIN IMMEDIATE"), qPrintable(hold.lastError().text()));
    // The tick's box beside the window.
    QTRY_COMPARE_WITH_TIMEOUT(shownWindows(), inTray ? 1 : 2, 30000);
    if (!heldAtTheEnd)
        QVERIFY2(hold.exec("ROLLBACK"), qPrintable(hold.lastError().text()));

    QVERIFY(belvane.signal(signal));
    QCOMPARE(belvane.waitForExit(20000), 0);
    const QString errors = belvane.errorOutput();
    if (heldAtTheEnd) {
        QVERIFY2(errors.contains("Belvane: Ayarlar kaydedilemedi: "), qPrintable(errors));
        QVERIFY(hold.exec("ROLLBACK"));
    } else {
        QVERIFY2(!errors.contains("Belvane: "), qPrintable(errors));
    }
    hold = QSqlQuery();
    const QString history =
        holder
            .scalar("SELECT ifnull(group_concat(SAAT || '|' || SONUC, ', '), '') FROM ZIL_GECMISI")
            .toString();
    const bool stamped =
        !holder.scalar("SELECT ifnull(SONCALMA, '') FROM SAATLER WHERE SAAT = '" + bellAt + "'")
             .toString()
             .isEmpty();
    QCOMPARE(history, heldAtTheEnd ? QString() : bellAt + "|CALDI");
    QCOMPARE(stamped, !heldAtTheEnd);

    // The data folder is free: the next start is a Belvane of its own, not a call to this one.
    belltest::BelvaneProcess next(folder.path());
    QVERIFY(next.start());
    QVERIFY(!next.waitForWindow().isEmpty());
    QVERIFY(next.signal(SIGTERM));
    QCOMPARE(next.waitForExit(20000), 0);
}

QTEST_GUILESS_MAIN(tst_BelvaneProgram)
#include "tst_BelvaneProgram.moc"
