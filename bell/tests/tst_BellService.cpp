// The ring timer's tick through the core: saving settings, ringing, errors that never silence
// the later bells, the pause choice made while a tick runs, and the log line of each ring.
#include "SchoolDay.h"
#include "ServiceTestFixture.h"
#include "support/LogCapture.h"

#include <QTest>

using namespace bell;
using belltest::at;
using belltest::Tuesday;

class tst_BellService : public ServiceTestFixture
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void tickSavesChangedSettingsThenRingsTheDueBell();
    void errorsAreReturnedAndTheTimerRunsOn_data();
    void errorsAreReturnedAndTheTimerRunsOn();
    void settingsThatCannotBeSavedNeverHoldABell();
    void failedBellDoesNotSilenceTheNextBell();
    void choiceMadeDuringATick_data();
    void choiceMadeDuringATick();
    void unreadSettingsKeepRingingOffAndAreNeverWritten();
    void eachRingLeavesOneLogLine_data();
    void eachRingLeavesOneLogLine();

private:
    void start();
    QString lastRing(const QString &time);
};

void tst_BellService::init()
{
    QVERIFY(setUpService(BellDatabase::Tables::ScheduleAndSettings));
}

void tst_BellService::cleanup()
{
    tearDownService();
}

// As the program starts: the panel filled from PARAM, ringing on.
void tst_BellService::start()
{
    QVERIFY(m_service->loadSettings(m_panel.values));
    m_service->setRinging(true);
    QVERIFY(m_service->isRinging());
    QCOMPARE(m_timer.last(), true);
    m_timer.clear();
}

QString tst_BellService::lastRing(const QString &time)
{
    return m_db->scalar("SELECT ifnull(SONCALMA, '') FROM SAATLER WHERE SAAT = '" + time + "'")
        .toString();
}

void tst_BellService::tickSavesChangedSettingsThenRingsTheDueBell()
{
    start();
    QVERIFY(m_db->exec(
        "INSERT INTO SAATLER (GUN, SAAT, TIP) VALUES (2, '09:59:58', 2), (1, '10:00:00', 1)"));
    m_panel.values.files[1] = "/zil/yeni.ogg";
    m_panel.values.durations[1] = 7;
    m_panel.changed = true;
    m_clock.set(at("10:00:00"));

    const TickResult result = m_service->tick();
    QCOMPARE(result.outcome, TickResult::Outcome::Rang);
    QVERIFY(result.error.isEmpty());
    QVERIFY(result.attempt && result.attempt->stamped && result.attempt->played);
    QCOMPARE(result.attempt->bellType, 2);
    QVERIFY(!m_panel.changed);
    QCOMPARE(m_db->scalar("SELECT FILE2 || ' ' || CALMASURESI2 FROM PARAM").toString(),
             "/zil/yeni.ogg 7");
    QCOMPARE(m_device->opened, QStringList{"/zil/yeni.ogg"});
    QCOMPARE(m_device->played, (QList<QPair<qint64, qint64>>{{0, 7000}}));
    QCOMPARE(lastRing("09:59:58"), "2026-09-15 10:00:00.000");
    // Stopped for the tick, started again after it.
    QCOMPARE(m_timer, (QList<bool>{false, true}));

    // The next tick in the same window rings nothing and writes nothing.
    m_clock.set(at("10:00:05"));
    QCOMPARE(m_service->tick().outcome, TickResult::Outcome::Quiet);
    QCOMPARE(m_device->opened.size(), 1);
}

void tst_BellService::errorsAreReturnedAndTheTimerRunsOn_data()
{
    QTest::addColumn<QString>("breakIt");
    QTest::addColumn<QString>("repair");
    QTest::addColumn<QString>("message");
    QTest::addRow("schedule cannot be read") << "ALTER TABLE SAATLER RENAME TO SAATLER_ESKI"
                                             << "ALTER TABLE SAATLER_ESKI RENAME TO SAATLER"
                                             << "Zil saatleri okunamadı";
}

void tst_BellService::errorsAreReturnedAndTheTimerRunsOn()
{
    QFETCH(QString, breakIt);
    QFETCH(QString, repair);
    QFETCH(QString, message);
    start();
    QVERIFY(m_db->exec("INSERT INTO SAATLER (GUN, SAAT, TIP) VALUES (2, '10:00:00', 1)"));
    m_panel.changed = true;
    // A quiet tick first, so that a prepared read meets the broken table too.
    m_clock.set(at("09:00:00"));
    QCOMPARE(m_service->tick().outcome, TickResult::Outcome::Quiet);
    m_panel.changed = true;
    QVERIFY(m_db->exec(breakIt));
    m_clock.set(at("10:00:01"));
    const TickResult failed = m_service->tick();
    QCOMPARE(failed.outcome, TickResult::Outcome::Failed);
    // Each part of the message, in the user's words and the database's.
    for (const QString &part : message.split('|'))
        QVERIFY2(failed.error.contains(part), qPrintable(failed.error));
    QVERIFY(m_device->opened.isEmpty());
    QCOMPARE(m_timer.last(), true);

    // The next tick tries again and rings.
    QVERIFY(m_db->exec(repair));
    m_clock.set(at("10:00:05"));
    const TickResult rang = m_service->tick();
    QCOMPARE(rang.outcome, TickResult::Outcome::Rang);
    QVERIFY(rang.error.isEmpty());
    QVERIFY(!m_panel.changed);
    QCOMPARE(m_device->opened, QStringList{"/zil/bir.wav"});
}

// The settings are stored after the bell has started; one that cannot be stored is told once and
// tried again at every tick.
void tst_BellService::settingsThatCannotBeSavedNeverHoldABell()
{
    start();
    QVERIFY(m_db->exec("INSERT INTO SAATLER (GUN, SAAT, TIP) VALUES (2, '10:00:00', 1)"));
    QVERIFY(m_db->exec("CREATE TRIGGER held BEFORE UPDATE ON PARAM BEGIN "
                       "SELECT RAISE(ABORT, 'PARAM kilitli'); END"));
    m_panel.values.files[0] = "/zil/yeni.wav";
    m_panel.changed = true;
    m_clock.set(at("10:00:01"));
    const TickResult rang = m_service->tick();
    QCOMPARE(rang.outcome, TickResult::Outcome::Rang);
    QVERIFY(rang.attempt && rang.attempt->played && rang.attempt->stamped);
    QCOMPARE(m_device->opened, QStringList{"/zil/yeni.wav"});
    // The database's reason in the user's words, then the driver's own text.
    QVERIFY2(rang.error.contains("Ayarlar kaydedilemedi: ") && rang.error.contains("PARAM kilitli"),
             qPrintable(rang.error));
    QVERIFY(m_panel.changed);
    QCOMPARE(m_timer.last(), true);

    m_clock.set(at("10:00:05"));
    const TickResult again = m_service->tick();
    QCOMPARE(again.outcome, TickResult::Outcome::Quiet);
    QVERIFY2(again.error.isEmpty(), qPrintable(again.error));

    QVERIFY(m_db->exec("DROP TRIGGER held"));
    m_clock.set(at("10:00:15"));
    const TickResult saved = m_service->tick();
    QCOMPARE(saved.outcome, TickResult::Outcome::Quiet);
    QVERIFY(saved.error.isEmpty());
    QVERIFY(!m_panel.changed);
    QCOMPARE(m_db->scalar("SELECT FILE1 FROM PARAM").toString(), "/zil/yeni.wav");
    QCOMPARE(m_device->opened.size(), 1);
}

void tst_BellService::failedBellDoesNotSilenceTheNextBell()
{
    start();
    QVERIFY(m_db->exec(
        "INSERT INTO SAATLER (GUN, SAAT, TIP) VALUES (2, '10:00:00', 2), (2, '10:00:20', 1)"));
    m_device->refuse = "/zil/iki.wav";

    m_clock.set(at("10:00:01"));
    const TickResult failed = m_service->tick();
    QCOMPARE(failed.outcome, TickResult::Outcome::Rang);
    QVERIFY(failed.attempt && failed.attempt->stamped && !failed.attempt->played);
    QCOMPARE(failed.attempt->error, "Kaynak bulunamadı.");
    QCOMPARE(failed.error, "Kaynak bulunamadı.");
    // The timer runs on, and the failed row is not tried again in its window.
    QCOMPARE(m_timer.last(), true);
    QVERIFY(!lastRing("10:00:00").isEmpty());
    m_clock.set(at("10:00:05"));
    QCOMPARE(m_service->tick().outcome, TickResult::Outcome::Quiet);

    m_clock.set(at("10:00:21"));
    const TickResult rang = m_service->tick();
    QCOMPARE(rang.outcome, TickResult::Outcome::Rang);
    QVERIFY(rang.attempt->played);
    QCOMPARE(rang.attempt->bellType, 1);
    QCOMPARE(m_device->opened, QStringList{"/zil/bir.wav"});
}

void tst_BellService::choiceMadeDuringATick_data()
{
    QTest::addColumn<bool>("ringingBefore");
    QTest::addColumn<bool>("choice");
    QTest::addRow("paused while the bell file opens") << true << false;
    QTest::addRow("started while the bell file opens") << false << true;
    QTest::addRow("paused and started again") << true << true;
}

void tst_BellService::choiceMadeDuringATick()
{
    QFETCH(bool, ringingBefore);
    QFETCH(bool, choice);
    start();
    m_service->setRinging(ringingBefore);
    QVERIFY(m_db->exec("INSERT INTO SAATLER (GUN, SAAT, TIP) VALUES (2, '10:00:00', 1)"));
    m_timer.clear();
    QList<TickResult::Outcome> nested;
    // Opening a file runs the event loop: the user acts, and the timer could fire again.
    m_device->whileOpening = [&] {
        QVERIFY(m_service->isInTick());
        m_service->setRinging(!ringingBefore);
        m_service->setRinging(choice);
        nested << m_service->tick().outcome;
    };
    m_clock.set(at("10:00:00"));
    QCOMPARE(m_service->tick().outcome, TickResult::Outcome::Rang);
    m_device->whileOpening = nullptr;

    // The nested tick did nothing; the timer stayed stopped until the tick ended, then followed
    // the user's last choice.
    QCOMPARE(nested, QList<TickResult::Outcome>{TickResult::Outcome::Busy});
    QCOMPARE(m_device->opened.size(), 1);
    QCOMPARE(m_timer, (QList<bool>{false, choice}));
    QCOMPARE(m_service->isRinging(), choice);
    QVERIFY(!m_service->isInTick());
}

void tst_BellService::unreadSettingsKeepRingingOffAndAreNeverWritten()
{
    QVERIFY(m_db->exec("ALTER TABLE PARAM RENAME COLUMN FILE3 TO DOSYA3"));
    QVERIFY(m_db->exec("INSERT INTO SAATLER (GUN, SAAT, TIP) VALUES (2, '10:00:00', 1)"));
    BellSettings settings;
    QVERIFY(!m_service->loadSettings(settings));
    QVERIFY2(m_service->errorString().contains("Ayarlar okunamadı"),
             qPrintable(m_service->errorString()));
    QVERIFY(!m_service->canRing());

    m_service->setRinging(true);
    QVERIFY(!m_service->isRinging());
    QVERIFY(!m_timer.contains(true));
    // A tick that comes all the same does nothing and says nothing: the reason was told once.
    m_panel.changed = true;
    m_panel.values.files[0] = "/zil/baska.wav";
    m_clock.set(at("10:00:00"));
    const TickResult result = m_service->tick();
    QCOMPARE(result.outcome, TickResult::Outcome::Off);
    QVERIFY(result.error.isEmpty());
    QVERIFY(!m_service->saveSettings());
    QVERIFY(m_panel.changed);
    QCOMPARE(m_db->scalar("SELECT FILE1 FROM PARAM").toString(), "/zil/bir.wav");
    QVERIFY(m_device->opened.isEmpty());
    QVERIFY(!m_timer.contains(true));
}

void tst_BellService::eachRingLeavesOneLogLine_data()
{
    QTest::addColumn<bool>("holiday");
    QTest::addColumn<QString>("startAt");
    // "tick" or "test ring" at the time given, or nothing after the start.
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("actAt");
    QTest::addColumn<QString>("line");
    QTest::addRow("ring, a little late")
        << false << "09:59:50"
        << "tick"
        << "10:00:03"
        << "CALDI at 2026-09-15 10:00:03.000, bell of day 2 at 10:00:00, type 2, file "
           "\"/zil/iki.wav\", started 3.0 s late";
    QTest::addRow("holiday skip")
        << true << "09:59:50"
        << "tick"
        << "10:00:03"
        << "ATLANDI at 2026-09-15 10:00:03.000, bell of day 2 at 10:00:00, type 2, file "
           "\"/zil/iki.wav\": holiday";
    QTest::addRow("missed while not running")
        << false << "10:05:00"
        << ""
        << ""
        << "KACIRILDI at 2026-09-15 10:05:00.000, bell of day 2 at 10:00:00, type 2, file "
           "\"/zil/iki.wav\": Belvane çalışmıyordu";
    QTest::addRow("test ring") << false << "09:59:50"
                               << "test ring"
                               << "09:59:55"
                               << "DENEME at 2026-09-15 09:59:55.000, type 3, file \"/zil/uc.wav\"";
}

void tst_BellService::eachRingLeavesOneLogLine()
{
    QFETCH(bool, holiday);
    QFETCH(QString, startAt);
    QFETCH(QString, action);
    QFETCH(QString, actAt);
    QFETCH(QString, line);
    // With the history, holiday and settings tables, as the program runs.
    tearDownService();
    QVERIFY(setUpService(BellDatabase::Tables::All));
    m_service->attachExtraTables(m_db->db.database());
    QVERIFY(m_db->exec("INSERT INTO SAATLER (GUN, SAAT, TIP) VALUES (2, '10:00:00', 2)"));
    if (holiday)
        QVERIFY(m_db->exec("INSERT INTO TATILLER (BASLANGIC, BITIS, ACIKLAMA) VALUES "
                           "('2026-09-15', '2026-09-15', 'Bayram')"));

    const testsupport::LogCapture log("belvane.ring");
    m_clock.set(at(startAt));
    start();
    if (!action.isEmpty()) {
        m_clock.set(at(actAt));
        if (action == "tick")
            m_service->tick();
        else
            QVERIFY(m_service->tryBell(3).played);
        // A later tick in the same window adds no line.
        m_clock.set(at(actAt).addSecs(2));
        m_service->tick();
    }
    QCOMPARE(log.texts(), QStringList{line});
    QCOMPARE(log.lines().constFirst().type, QtInfoMsg);
}

QTEST_GUILESS_MAIN(tst_BellService)
#include "tst_BellService.moc"
