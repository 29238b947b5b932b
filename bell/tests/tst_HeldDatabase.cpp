// belvane.db as schools meet it: held by another program (a backup, a report) across a bell's
// window, read-only, or on a full disk. Each bell rings once and on time; its stamp and history
// row are stored, in order, once the file can take them; the user is told once.
#include "OtherProgram.h"
#include "SchoolDay.h"
#include "ServiceTestFixture.h"

#include <QSqlQuery>
#include <QTest>

using namespace bell;
using belltest::at;
using belltest::Tuesday;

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

QTEST_GUILESS_MAIN(tst_HeldDatabase)
#include "tst_HeldDatabase.moc"
