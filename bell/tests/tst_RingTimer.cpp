// The timer aimed at the next bell: how far it aims by the driven clock, and the tick at the aimed
// moment, early or missed, ringing each bell once at its second.
#include "ServiceTestFixture.h"
#include "core/ring/RingTimer.h"

#include <QSignalSpy>
#include <QSqlQuery>
#include <QTest>

using namespace bell;

namespace {

// A Tuesday.
const QDate Tuesday(2026, 9, 15);

QDateTime at(const QString &time)
{
    return QDateTime(Tuesday, QTime::fromString(time, "HH:mm:ss.zzz"));
}

} // namespace

class tst_RingTimer : public ServiceTestFixture
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void aimedDelay_data();
    void aimedDelay();
    void specialDayAimsAtThePlansBells();
    void timerIsPreciseSingleShotOrAimedAtMidnight();
    void timeoutAFewMillisecondsEarlyStillRingsAtTheSecond();
    void netRingsWhatTheAimedTimerMissed_data();
    void netRingsWhatTheAimedTimerMissed();

private:
    void start();
    QStringList history();
};

void tst_RingTimer::init()
{
    QVERIFY(setUpService(BellDatabase::Tables::All));
    m_service->attachExtraTables(m_db->db.database());
}

void tst_RingTimer::cleanup()
{
    tearDownService();
}

void tst_RingTimer::start()
{
    QVERIFY(m_service->loadSettings(m_panel.values));
    m_service->setRinging(true);
}

// ZAMAN and SAAT of every bell that rang, in order; a missed bell has a row of its own.
QStringList tst_RingTimer::history()
{
    QStringList rows;
    QSqlQuery query(m_db->db.database());
    if (!query.exec(
            "SELECT ZAMAN || ' ' || SAAT FROM ZIL_GECMISI WHERE SONUC = 'CALDI' ORDER BY REF"))
        return {"unreadable"};
    while (query.next())
        rows << query.value(0).toString();
    return rows;
}

void tst_RingTimer::aimedDelay_data()
{
    QTest::addColumn<QString>("rows");     // GUN, SAAT, TIP, SONCALMA
    QTest::addColumn<QString>("lastTick"); // a tick at this time before the aim; empty: none
    QTest::addColumn<QString>("now");
    QTest::addColumn<bool>("ringing");
    QTest::addColumn<bool>("holiday");
    QTest::addColumn<qint64>("delay"); // -1: none today, the timer waits for midnight

    const QString one = "(2, '10:00:00', 1, NULL)";
    QTest::addRow("next bell later today") << one << ""
                                           << "09:59:00.250" << true << false << qint64(59750);
    QTest::addRow("the nearer of two, the later created first")
        << "(2, '11:00:00', 1, NULL), (2, '10:00:00', 2, NULL)"
        << ""
        << "09:00:00.000" << true << false << qint64(3600000);
    QTest::addRow("a bell at this millisecond") << one << ""
                                                << "10:00:00.000" << true << false << qint64(0);
    QTest::addRow("a bell due now that no tick has seen")
        << one << ""
        << "10:00:09.999" << true << false << qint64(0);
    QTest::addRow("a bell whose window has closed")
        << one + ", (2, '10:05:00', 2, NULL)"
        << ""
        << "10:00:10.000" << true << false << qint64(290000);
    QTest::addRow("none left today") << one << ""
                                     << "10:30:00.000" << true << false << qint64(-1);
    QTest::addRow("another weekday's bell") << "(3, '10:00:00', 1, NULL)"
                                            << ""
                                            << "09:00:00.000" << true << false << qint64(-1);
    QTest::addRow("rang five minutes ago: the next one")
        << "(2, '10:00:00', 1, '2026-09-15 09:55:00.000'), (2, '10:05:00', 2, NULL)"
        << ""
        << "09:59:00.000" << true << false << qint64(360000);
    QTest::addRow("rang by this run's tick: the next one")
        << one + ", (2, '10:00:30', 3, NULL)"
        << "10:00:00.000"
        << "10:00:00.020" << true << false << qint64(29980);
    QTest::addRow("an unknown bell type never rings")
        << "(2, '10:00:00', 4, NULL), (2, '10:01:00', 1, NULL)"
        << ""
        << "09:59:00.000" << true << false << qint64(120000);
    // The tick rang the row created first; the other, due too, is not rung at once over it.
    QTest::addRow("due, but seen by the tick that rang another")
        << "(2, '10:00:02', 1, NULL), (2, '10:00:00', 2, NULL), (2, '10:00:30', 3, NULL)"
        << "10:00:03.000"
        << "10:00:03.010" << true << false << qint64(26990);
    QTest::addRow("a bell at midnight, just after it")
        << "(2, '00:00:00', 1, NULL)"
        << ""
        << "00:00:03.000" << true << false << qint64(0);
    QTest::addRow("an hour of one digit") << "(2, '9:00:00', 1, NULL)"
                                          << ""
                                          << "08:59:59.000" << true << false << qint64(1000);
    QTest::addRow("a holiday") << one << ""
                               << "09:59:00.000" << true << true << qint64(-1);
    QTest::addRow("paused") << one << ""
                            << "09:59:00.000" << false << false << qint64(-1);
}

void tst_RingTimer::aimedDelay()
{
    QFETCH(QString, rows);
    QFETCH(QString, lastTick);
    QFETCH(QString, now);
    QFETCH(bool, ringing);
    QFETCH(bool, holiday);
    QFETCH(qint64, delay);
    QVERIFY(m_db->exec("INSERT INTO SAATLER (GUN, SAAT, TIP, SONCALMA) VALUES " + rows));
    if (holiday)
        QVERIFY(m_db->exec("INSERT INTO TATILLER (BASLANGIC, BITIS, ACIKLAMA) VALUES "
                           "('2026-09-14', '2026-09-16', 'Bayram')"));
    start();
    if (!lastTick.isEmpty()) {
        m_clock.set(at(lastTick));
        QCOMPARE(m_service->tick().outcome, TickResult::Outcome::Rang);
    }
    m_service->setRinging(ringing);
    m_clock.set(at(now));
    std::optional<qint64> aimed;
    QVERIFY2(m_service->msUntilNextBell(aimed), qPrintable(m_service->errorString()));
    QCOMPARE(aimed.value_or(-1), delay);
}

// On a special day the timer aims at the plan's bells; the weekday's bells are not today's.
void tst_RingTimer::specialDayAimsAtThePlansBells()
{
    QVERIFY(m_db->exec("INSERT INTO SAATLER (GUN, SAAT, TIP) VALUES (2, '09:15:00', 1), "
                       "(2, '10:00:00', 1)"));
    QVERIFY(m_db->exec("INSERT INTO GUN_PLANLARI (REF, AD) VALUES (1, 'Sınav Günü')"));
    QVERIFY(
        m_db->exec("INSERT INTO PLAN_SAATLERI (PLAN_REF, SAAT, TIP) VALUES (1, '09:30:00', 2)"));
    QVERIFY(m_db->exec("INSERT INTO OZEL_GUNLER (BASLANGIC, BITIS, PLAN_REF) VALUES "
                       "('2026-09-15', '2026-09-15', 1)"));
    start();
    std::optional<qint64> aimed;
    m_clock.set(at("09:00:00.000"));
    QVERIFY2(m_service->msUntilNextBell(aimed), qPrintable(m_service->errorString()));
    QCOMPARE(aimed.value_or(-1), qint64(1800000));

    m_clock.set(at("09:30:00.000"));
    QCOMPARE(m_service->tick().outcome, TickResult::Outcome::Rang);
    QVERIFY(m_service->msUntilNextBell(aimed));
    QCOMPARE(aimed.value_or(-1), qint64(-1));
}

void tst_RingTimer::timerIsPreciseSingleShotOrAimedAtMidnight()
{
    RingTimer timer(m_clock);
    m_clock.set(at("23:59:59.250"));
    timer.aim(std::nullopt);
    QVERIFY(timer.isActive());
    QCOMPARE(timer.interval(), 750);
    QCOMPARE(timer.timerType(), Qt::PreciseTimer);
    m_clock.set(at("00:00:00.000").addDays(-1));
    timer.aim(std::nullopt);
    QCOMPARE(timer.interval(), 24 * 3600 * 1000);
    timer.aim(1234);
    QCOMPARE(timer.interval(), 1234);
    timer.stop();
    QVERIFY(!timer.isActive());

    QSignalSpy fired(&timer, &RingTimer::timeout);
    timer.aim(0);
    QVERIFY(fired.wait(5000));
    QVERIFY(!timer.isActive());
    QCOMPARE(fired.count(), 1);
}

// A precise timer may still come a few milliseconds before the wall clock's second: that tick
// finds nothing due, and the aim after it is the rest of the wait.
void tst_RingTimer::timeoutAFewMillisecondsEarlyStillRingsAtTheSecond()
{
    QVERIFY(m_db->exec("INSERT INTO SAATLER (GUN, SAAT, TIP) VALUES (2, '10:00:00', 2)"));
    start();
    std::optional<qint64> aimed;
    m_clock.set(at("09:59:00.000"));
    QVERIFY(m_service->msUntilNextBell(aimed));
    QCOMPARE(aimed.value_or(-1), 60000);

    m_clock.set(at("09:59:59.997"));
    QCOMPARE(m_service->tick().outcome, TickResult::Outcome::Quiet);
    QVERIFY(m_service->msUntilNextBell(aimed));
    QCOMPARE(aimed.value_or(-1), 3);

    m_clock.set(at("10:00:00.000"));
    const TickResult rang = m_service->tick();
    QCOMPARE(rang.outcome, TickResult::Outcome::Rang);
    QCOMPARE(rang.attempt->bellType, 2);
    QCOMPARE(history(), QStringList{"2026-09-15 10:00:00.000 10:00:00"});
    QCOMPARE(m_db->scalar("SELECT SONCALMA FROM SAATLER").toString(), "2026-09-15 10:00:00.000");
    QVERIFY(m_service->msUntilNextBell(aimed));
    QVERIFY(!aimed);
    // The ten-second tick after it passes over the row.
    m_clock.set(at("10:00:09.000"));
    QCOMPARE(m_service->tick().outcome, TickResult::Outcome::Quiet);
    QCOMPARE(m_device->opened.size(), 1);
}

void tst_RingTimer::netRingsWhatTheAimedTimerMissed_data()
{
    QTest::addColumn<QString>("netTick");
    QTest::addColumn<bool>("rings");
    QTest::addRow("6 s late") << "10:00:06.000" << true;
    QTest::addRow("just under 10 s late") << "10:00:09.999" << true;
    // Nothing is caught up once the window has closed.
    QTest::addRow("10 s late") << "10:00:10.000" << false;
}

// The machine slept, or the clock was set, over the aimed moment: the ten-second tick rings the
// bell while its window is open.
void tst_RingTimer::netRingsWhatTheAimedTimerMissed()
{
    QFETCH(QString, netTick);
    QFETCH(bool, rings);
    QVERIFY(m_db->exec("INSERT INTO SAATLER (GUN, SAAT, TIP) VALUES (2, '10:00:00', 1)"));
    start();
    m_clock.set(at("09:59:55.000"));
    QCOMPARE(m_service->tick().outcome, TickResult::Outcome::Quiet);
    std::optional<qint64> aimed;
    QVERIFY(m_service->msUntilNextBell(aimed));
    QCOMPARE(aimed.value_or(-1), 5000);

    m_clock.set(at(netTick));
    QCOMPARE(m_service->tick().outcome,
             rings ? TickResult::Outcome::Rang : TickResult::Outcome::Quiet);
    QCOMPARE(history(), rings ? QStringList{"2026-09-15 " + netTick + " 10:00:00"} : QStringList{});
    QVERIFY(m_service->msUntilNextBell(aimed));
    QVERIFY(!aimed);
}

QTEST_GUILESS_MAIN(tst_RingTimer)
#include "tst_RingTimer.moc"
