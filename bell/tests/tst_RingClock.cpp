// A bell rings from the session alone: a data folder opened, ringing switched on, and the clock's
// own timers ring the bell on its second into the test sound server, with no window and no
// widget in the process. The clock runs in real time from a set moment just before the bell.
#include "RunningClock.h"
#include "core/ring/BellSession.h"
#include "core/ring/Clock.h"
#include "core/ring/RingClock.h"
#include "player/BellPlayer.h"
#include "support/AudioRecorder.h"
#include "support/SqliteFile.h"
#include "support/bell/FakePanel.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace bell;
using belltest::RunningClock;
using testsupport::AudioRecorder;

namespace {

// A Tuesday; the bell is two seconds after the clock starts.
const QDateTime Start(QDate(2026, 9, 15), QTime(9, 59, 58));
const QDateTime BellTime(QDate(2026, 9, 15), QTime(10, 0));
constexpr double ToneSeconds = 1.5;
// Silence recorded after the bell, so that what is still on its way to the sink is caught too.
constexpr qint64 TailMs = 400;

} // namespace

class tst_RingClock : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void sessionRingsOnTheBellsSecondWithoutAWindow();
};

void tst_RingClock::initTestCase()
{
    QString why;
    QVERIFY2(AudioRecorder::soundServerReady(&why), qPrintable(why));
    QVERIFY(!QCoreApplication::instance()->inherits("QGuiApplication"));
}

void tst_RingClock::sessionRingsOnTheBellsSecondWithoutAWindow()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString bellFile = dir.filePath("zil.wav");
    QVERIFY(testsupport::makeTone(bellFile, ToneSeconds));

    RunningClock clock(Start);
    BellPlayer player(createQtMediaDevice());
    testsupport::FakePanel panel;
    BellSession session(clock, player, panel);
    QVERIFY2(session.open(dir.path()), qPrintable(session.errorString()));
    const QString db = QDir(dir.path()).filePath("belvane.db");
    QVERIFY(testsupport::runStatements(
        db, {"INSERT INTO SAATLER (GUN, SAAT, TIP) VALUES (2, '10:00:00', 1)"}));
    panel.values = session.settings();
    panel.values.files[0] = bellFile;
    panel.values.durations[0] = 5;

    QList<TickResult::Outcome> ticks;
    connect(&session.ringClock(), &RingClock::ticked, this,
            [&](const TickResult &result) { ticks << result.outcome; });
    AudioRecorder recorder;
    QVERIFY2(recorder.start(dir.filePath("rec.wav")), qPrintable(recorder.errorString()));
    session.service().setRinging(true);
    QVERIFY(session.ringClock().isRunning());
    QCOMPARE(session.ringClock().net().interval(), 10000);

    QTRY_VERIFY_WITH_TIMEOUT(ticks.contains(TickResult::Outcome::Rang), 15000);
    // The aimed timer rang it, not the net, whose first tick comes ten seconds after the start.
    const QDateTime started = QDateTime::fromString(
        testsupport::queryValue(db, "SELECT ZAMAN FROM ZIL_GECMISI WHERE SONUC = 'CALDI'")
            .toString(),
        "yyyy-MM-dd HH:mm:ss.zzz");
    QVERIFY2(started >= BellTime && started < BellTime.addSecs(5),
             qPrintable(started.toString(Qt::ISODateWithMs)));
    QTRY_VERIFY_WITH_TIMEOUT(!player.isPlaying(), 10000);
    QVERIFY(recorder.waitForMore(TailMs));
    QVERIFY2(recorder.stop(), qPrintable(recorder.errorString()));
    QString error;
    const double heard = testsupport::soundSeconds(recorder.fileName(), &error);
    QVERIFY2(heard > ToneSeconds - 0.2 && heard < ToneSeconds + 0.2,
             qPrintable(QString::number(heard) + ' ' + error));

    // The net ticks on, ten seconds after, and rings nothing more.
    QTRY_VERIFY_WITH_TIMEOUT(ticks.size() >= 2, 15000);
    QCOMPARE(ticks.count(TickResult::Outcome::Rang), 1);
    QCOMPARE(testsupport::queryValue(db, "SELECT count(*) FROM ZIL_GECMISI").toInt(), 1);
    session.close();
    QVERIFY(!session.ringClock().isRunning());
}

QTEST_GUILESS_MAIN(tst_RingClock)
#include "tst_RingClock.moc"
