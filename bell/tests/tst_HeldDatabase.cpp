// belvane.db as schools meet it: held by another program (a backup, a report) across a bell's
// window, read-only, or on a full disk. Each bell rings once and on time; its stamp and history
// row are stored, in order, once the file can take them; the user is told once.
#include "OtherProgram.h"
#include "SchoolDay.h"
#include "ServiceTestFixture.h"

#include "core/ring/Clock.h"
#include "core/store/DateTimeValue.h"

#include <QElapsedTimer>
#include <QSqlQuery>
#include <QTest>

#include <algorithm>

using namespace bell;
using belltest::at;
using belltest::Tuesday;

namespace {

// The system clock as the window's timers meet it, set to the test's day: it runs on while a
// tick works, so whatever a tick waits for shows in every time it reads.
class RunningClock final : public Clock
{
public:
    QDateTime now() const override { return m_from.addMSecs(m_running.elapsed()); }
    void set(const QDateTime &now)
    {
        m_from = now;
        m_running.start();
    }

private:
    QDateTime m_from;
    QElapsedTimer m_running;
};

} // namespace

class tst_HeldDatabase : public ServiceTestFixture
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void bellsRingOnTimeWhileAnotherProgramHoldsTheFile_data();
    void bellsRingOnTimeWhileAnotherProgramHoldsTheFile();
    void bellRingsOnceWhenItsStampCannotBeStored_data();
    void bellRingsOnceWhenItsStampCannotBeStored();
    void lockJustBeforeTwoBellsDelaysNeither_data();
    void lockJustBeforeTwoBellsDelaysNeither();

private:
    void start();
    QString lastRing(const QString &time);
    // The history rows, oldest first, as "ZAMAN SONUC".
    QStringList history();
};

void tst_HeldDatabase::init()
{
    QVERIFY(setUpService(BellDatabase::Tables::All));
    m_service->attachExtraTables(m_db->db.database());
}

void tst_HeldDatabase::cleanup()
{
    tearDownService();
}

void tst_HeldDatabase::start()
{
    QVERIFY(m_service->loadSettings(m_panel.values));
    m_service->setRinging(true);
    QVERIFY(m_db->exec(
        "INSERT INTO SAATLER (GUN, SAAT, TIP) VALUES (2, '10:00:00', 1), (2, '10:05:00', 2)"));
    // The morning's ticks have read the day.
    m_clock.set(at("09:59:00"));
    QCOMPARE(m_service->tick().outcome, TickResult::Outcome::Quiet);
}

QString tst_HeldDatabase::lastRing(const QString &time)
{
    return m_db->scalar("SELECT ifnull(SONCALMA, '') FROM SAATLER WHERE SAAT = '" + time + "'")
        .toString();
}

QStringList tst_HeldDatabase::history()
{
    QSqlQuery query(m_db->db.database());
    QStringList rows;
    if (!query.exec("SELECT ZAMAN || ' ' || SONUC FROM ZIL_GECMISI ORDER BY REF"))
        return {"unreadable"};
    while (query.next())
        rows << query.value(0).toString();
    return rows;
}

void tst_HeldDatabase::bellsRingOnTimeWhileAnotherProgramHoldsTheFile_data()
{
    QTest::addColumn<QString>("begin");
    // Nothing can be read or written.
    QTest::addRow("exclusive lock") << "BEGIN EXCLUSIVE";
    // Reading goes on; nothing can be written.
    QTest::addRow("reserved lock") << "BEGIN IMMEDIATE";
}

void tst_HeldDatabase::bellsRingOnTimeWhileAnotherProgramHoldsTheFile()
{
    QFETCH(QString, begin);
    start();
    OtherProgram other(m_db->path());
    QVERIFY(other.hold(begin));

    m_clock.set(at("10:00:01"));
    const TickResult first = m_service->tick();
    QCOMPARE(first.outcome, TickResult::Outcome::Rang);
    QVERIFY(first.attempt->played);
    QVERIFY(!first.attempt->stamped);
    QCOMPARE(first.error, BellService::databaseHeldText());
    QCOMPARE(m_device->opened, QStringList{"/zil/bir.wav"});
    QCOMPARE(m_timer.last(), true);

    // The second tick in the window finds the ring in memory; nothing more is said.
    m_clock.set(at("10:00:05"));
    const TickResult second = m_service->tick();
    QCOMPARE(second.outcome, TickResult::Outcome::Quiet);
    QVERIFY2(second.error.isEmpty(), qPrintable(second.error));
    const QString status = NextBell::statusText(m_service->today());
    QVERIFY2(status.contains("10:05:00"), qPrintable(status));
    // The timer is aimed at the next bell from the same copy, without waiting for the file.
    std::optional<qint64> aimed;
    QVERIFY2(m_service->msUntilNextBell(aimed), qPrintable(m_service->errorString()));
    QCOMPARE(aimed.value_or(-1), 295000);

    // A test ring goes into the history after the bell before it.
    const RingAttempt tried = m_service->tryBell(3);
    QVERIFY(tried.played);
    QVERIFY(tried.error.isEmpty());
    QVERIFY2(tried.historyError.isEmpty(), qPrintable(tried.historyError));

    m_clock.set(at("10:05:01"));
    const TickResult next = m_service->tick();
    QCOMPARE(next.outcome, TickResult::Outcome::Rang);
    QVERIFY(next.attempt->played);
    QVERIFY(next.error.isEmpty());
    QCOMPARE(m_device->opened, (QStringList{"/zil/bir.wav", "/zil/uc.wav", "/zil/iki.wav"}));
    // Nothing stored yet (an exclusive lock keeps the test from reading the file too).
    QVERIFY(m_service->hasPendingWrites());

    // The lock goes: the next tick stores everything, in the order it happened.
    other.release();
    m_clock.set(at("10:05:06"));
    const TickResult after = m_service->tick();
    QCOMPARE(after.outcome, TickResult::Outcome::Quiet);
    QVERIFY2(after.error.isEmpty(), qPrintable(after.error));
    QVERIFY(!m_service->hasPendingWrites());
    QCOMPARE(lastRing("10:00:00"), "2026-09-15 10:00:01.000");
    QCOMPARE(lastRing("10:05:00"), "2026-09-15 10:05:01.000");
    QCOMPARE(history(),
             (QStringList{"2026-09-15 10:00:01.000 CALDI", "2026-09-15 10:00:05.000 DENEME",
                          "2026-09-15 10:05:01.000 CALDI"}));
    QCOMPARE(m_device->opened.size(), 3);

    // A later hold is told again.
    QVERIFY(other.hold(begin));
    m_clock.set(at("10:05:15"));
    const RingAttempt later = m_service->tryBell(1);
    QCOMPARE(later.historyError, BellService::databaseHeldText());
}

void tst_HeldDatabase::bellRingsOnceWhenItsStampCannotBeStored_data()
{
    QTest::addColumn<QString>("breakIt");
    QTest::addColumn<QString>("repair");
    QTest::addColumn<QString>("why");
    // SQLite refuses every write on a file it could open only for reading.
    QTest::addRow("read-only file") << "PRAGMA query_only = ON"
                                    << "PRAGMA query_only = OFF"
                                    << "readonly database";
    QTest::addRow("full disk") << "CREATE TEMP TRIGGER full BEFORE UPDATE ON SAATLER BEGIN "
                                  "SELECT RAISE(ABORT, 'database or disk is full'); END"
                               << "DROP TRIGGER full"
                               << "database or disk is full";
}

void tst_HeldDatabase::bellRingsOnceWhenItsStampCannotBeStored()
{
    QFETCH(QString, breakIt);
    QFETCH(QString, repair);
    QFETCH(QString, why);
    start();
    QVERIFY(m_db->exec(breakIt));

    m_clock.set(at("10:00:01"));
    const TickResult first = m_service->tick();
    QCOMPARE(first.outcome, TickResult::Outcome::Rang);
    QVERIFY(first.attempt->played);
    QVERIFY(!first.attempt->stamped);
    QVERIFY2(first.error.startsWith(BellService::cannotWriteText({}).trimmed())
                 && first.error.contains(why),
             qPrintable(first.error));

    // Once in its window: the next tick, ten seconds later, leaves the bell alone.
    m_clock.set(at("10:00:05"));
    const TickResult second = m_service->tick();
    QCOMPARE(second.outcome, TickResult::Outcome::Quiet);
    QVERIFY2(second.error.isEmpty(), qPrintable(second.error));
    QCOMPARE(m_device->opened, QStringList{"/zil/bir.wav"});

    // The next bell rings, and nothing more is said.
    m_clock.set(at("10:05:01"));
    const TickResult next = m_service->tick();
    QCOMPARE(next.outcome, TickResult::Outcome::Rang);
    QVERIFY(next.error.isEmpty());
    QCOMPARE(m_device->opened, (QStringList{"/zil/bir.wav", "/zil/iki.wav"}));

    // Writable again: the stamps are stored.
    QVERIFY(m_db->exec(repair));
    m_clock.set(at("10:05:06"));
    const TickResult after = m_service->tick();
    QVERIFY2(after.error.isEmpty(), qPrintable(after.error));
    QCOMPARE(lastRing("10:00:00"), "2026-09-15 10:00:01.000");
    QCOMPARE(lastRing("10:05:00"), "2026-09-15 10:05:01.000");
    QCOMPARE(history().size(), 2);
    QCOMPARE(m_device->opened.size(), 2);
}

void tst_HeldDatabase::lockJustBeforeTwoBellsDelaysNeither_data()
{
    QTest::addColumn<QStringList>("hold");
    QTest::addRow("exclusive lock") << QStringList{"BEGIN EXCLUSIVE"};
    // A report reading in a transaction: the file can be read, no write can end.
    QTest::addRow("reader") << QStringList{"BEGIN", "SELECT count(*) FROM SAATLER"};
    QTest::addRow("reserved lock") << QStringList{"BEGIN IMMEDIATE"};
}

// Another program takes the file two seconds before a bell and holds it across two bells. The
// window's timers are played out as they run: the ten-second tick a full interval after the end
// of the one before, the aimed timer at each bell, the status line after every tick. Each bell
// starts at its second, for its set length, and is neither missed nor written before the file is
// free; then its history row and stamp hold when the sound started.
void tst_HeldDatabase::lockJustBeforeTwoBellsDelaysNeither()
{
    QFETCH(QStringList, hold);
    RunningClock clock;
    clock.set(at("09:59:00"));
    BellService service(clock, *m_player, m_panel, [](bool) {});
    service.attach(m_schedule.get(), m_store.get());
    service.attachExtraTables(m_db->db.database());
    QVERIFY(service.loadSettings(m_panel.values));
    service.setRinging(true);
    QVERIFY(m_db->exec(
        "INSERT INTO SAATLER (GUN, SAAT, TIP) VALUES (2, '10:00:00', 1), (2, '10:00:20', 2)"));
    QCOMPARE(service.tick().outcome, TickResult::Outcome::Quiet);
    QList<QDateTime> started;
    m_device->whileOpening = [&] { started << clock.now(); };

    OtherProgram other(m_db->path());
    QDateTime next = at("09:59:50");
    while (next < at("10:00:40")) {
        clock.set(next);
        const TickResult result = service.tick();
        QVERIFY(result.outcome == TickResult::Outcome::Quiet
                || result.outcome == TickResult::Outcome::Rang);
        NextBell::statusText(service.today());
        std::optional<qint64> aimed;
        QVERIFY2(service.msUntilNextBell(aimed), qPrintable(service.errorString()));
        const QDateTime end = clock.now();
        next = end.addMSecs(std::min<qint64>(10000, aimed.value_or(10000)));
        // Taken between the last tick before the bell and the bell.
        if (end < at("09:59:58") && next >= at("10:00:00")) {
            for (const QString &statement : hold)
                QVERIFY(other.hold(statement));
        }
    }
    QCOMPARE(m_device->opened, (QStringList{"/zil/bir.wav", "/zil/iki.wav"}));
    QCOMPARE(m_device->played, (QList<QPair<qint64, qint64>>{{0, 5000}, {0, 10000}}));
    QCOMPARE(started.size(), 2);
    const QList<QDateTime> seconds{at("10:00:00"), at("10:00:20")};
    for (int i = 0; i < 2; ++i) {
        const qint64 lateMs = seconds[i].msecsTo(started[i]);
        qInfo("bell %d started %lld ms after its second", i + 1, lateMs);
        QVERIFY2(lateMs >= 0 && lateMs < 200, qPrintable(started[i].toString("HH:mm:ss.zzz")));
    }
    QVERIFY(service.hasPendingWrites());

    other.release();
    clock.set(next);
    service.tick();
    QVERIFY(!service.hasPendingWrites());
    const QStringList rows = history();
    QCOMPARE(rows.size(), 2);
    for (int i = 0; i < 2; ++i) {
        QVERIFY2(rows[i].endsWith(" CALDI"), qPrintable(rows.join(", ")));
        const auto when = parseStoredDateTime(rows[i].section(' ', 0, 1));
        QVERIFY2(when && qAbs(started[i].msecsTo(*when)) < 50, qPrintable(rows[i]));
        QCOMPARE(lastRing(seconds[i].toString("HH:mm:ss")), rows[i].section(' ', 0, 1));
    }
}

QTEST_GUILESS_MAIN(tst_HeldDatabase)
#include "tst_HeldDatabase.moc"
