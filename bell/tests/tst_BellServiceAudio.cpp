// Every ring plays the whole bell, on real sound: a bell file that opens with a short marker tone
// rings through the service as the tick and the test ring do, into the test sound server's null
// sink, and each ring's recording must hold the marker and the body after it, whole. A start
// that the player or the sound system drops would take the marker first.

#include "core/ring/BellService.h"
#include "core/ring/RingHistory.h"
#include "core/schedule/TodaySchedule.h"
#include "core/store/SettingsStore.h"
#include "player/BellPlayer.h"
#include "support/AudioRecorder.h"
#include "support/bell/DrivenClock.h"
#include "support/bell/FakePanel.h"
#include "support/bell/TestDatabase.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using namespace bell;
using testsupport::AudioRecorder;

namespace {

// The marker opens the bell, the body follows it.
constexpr int MarkerHz = 1000;
constexpr int BodyHz = 440;
constexpr int MarkerMs = 400;
constexpr int BodyMs = 1600;
// The bell's duration setting outlasts the file: the whole file plays.
constexpr int DurationSeconds = 5;
constexpr int FrameMs = 20;
// A frame at each edge of a part may hold a mixture or the start of the sound.
constexpr int EdgeMs = 2 * FrameMs;
// On a busy machine the sound server may drop a few frames anywhere in a bell, its last ones
// too; a bell cut short by the player, or one whose start is lost, misses far more.
constexpr int DropoutMs = 100;
constexpr int ClearPercent = 70;
// Silence recorded after a bell, so that what is still on its way to the sink is caught too.
constexpr qint64 TailMs = 400;

// A Tuesday.
const QDate Tuesday(2026, 9, 15);

// The recording as runs of frames: "1000 Hz 400 ms, - 20 ms, 440 Hz 1600 ms".
QString runsOf(const QList<int> &tones)
{
    QStringList runs;
    for (qsizetype i = 0; i < tones.size();) {
        qsizetype j = i;
        while (j < tones.size() && tones[j] == tones[i])
            ++j;
        const QString tone = tones[i] == 0   ? QStringLiteral("%1 Hz").arg(MarkerHz)
                             : tones[i] == 1 ? QStringLiteral("%1 Hz").arg(BodyHz)
                                             : QStringLiteral("-");
        runs << QStringLiteral("%1 %2 ms").arg(tone).arg((j - i) * FrameMs);
        i = j;
    }
    return runs.join(QStringLiteral(", "));
}

// The marker and the body as heard: from the first frame of each tone to its last, and how much
// of the bell carried a clear tone. A start the player or the sound system dropped shortens the
// marker (1.2 s lost would take all of it); a cut-off end shortens the body. A frame inside them
// may lose its tone to a short dropout when the machine is busy: that leaves both spans whole.
struct Parts
{
    int markerMs = 0;
    int bodyMs = 0;
    int heardMs = 0;
    bool markerFirst = false;
};

Parts partsOf(const QList<int> &tones)
{
    Parts parts;
    const auto first = [&tones](int tone) { return int(tones.indexOf(tone)); };
    const auto last = [&tones](int tone) { return int(tones.lastIndexOf(tone)); };
    if (first(0) >= 0)
        parts.markerMs = (last(0) - first(0) + 1) * FrameMs;
    if (first(1) >= 0)
        parts.bodyMs = (last(1) - first(1) + 1) * FrameMs;
    parts.heardMs = int(tones.count(0) + tones.count(1)) * FrameMs;
    parts.markerFirst = first(0) >= 0 && first(1) > last(0);
    return parts;
}

} // namespace

class tst_BellServiceAudio : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void everyRingIsWhole_data();
    void everyRingIsWhole();

private:
    QTemporaryDir m_dir;
    QString m_bell;
};

void tst_BellServiceAudio::initTestCase()
{
    QString why;
    QVERIFY2(AudioRecorder::soundServerReady(&why), qPrintable(why));
    QVERIFY(m_dir.isValid());
    const QString marker = m_dir.filePath(QStringLiteral("marker.wav"));
    const QString body = m_dir.filePath(QStringLiteral("body.wav"));
    m_bell = m_dir.filePath(QStringLiteral("zil.wav"));
    QVERIFY(testsupport::makeTone(marker, MarkerMs / 1000.0, MarkerHz));
    QVERIFY(testsupport::makeTone(body, BodyMs / 1000.0, BodyHz));
    QCOMPARE(QProcess::execute(QStringLiteral("sox"), {marker, body, m_bell}), 0);
}

void tst_BellServiceAudio::everyRingIsWhole_data()
{
    QTest::addColumn<QString>("rings");

    // s: the tick rings a due bell; t: a test ring. Each row starts a new service and player,
    // so that its first ring is the player's first.
    QTest::addRow("scheduled, first and repeated") << QStringLiteral("sss");
    QTest::addRow("test ring, first and repeated") << QStringLiteral("ttt");
    QTest::addRow("test ring, then scheduled") << QStringLiteral("tsts");
}

void tst_BellServiceAudio::everyRingIsWhole()
{
    QFETCH(QString, rings);

    testsupport::FullTestDatabase db;
    QVERIFY(db.open());
    QVERIFY(db.exec(QStringLiteral("INSERT INTO PARAM (FILE1, FILE2, FILE3, ACILISTABASLA, "
                                   "CALMASURESI1, CALMASURESI2, CALMASURESI3) VALUES ('%1', '', "
                                   "'', 1, %2, 5, 5)")
                        .arg(m_bell)
                        .arg(DurationSeconds)));
    // One due bell per scheduled ring, a quarter of an hour apart; none at a test ring's time,
    // where it would be written down as missed.
    for (int i = 0; i < rings.size(); ++i)
        QVERIFY(rings[i] != QLatin1Char('s')
                || db.exec(
                    QStringLiteral("INSERT INTO SAATLER (GUN, SAAT, TIP) VALUES (2, '%1', 1)")
                        .arg(QTime(10, 0).addSecs(i * 900).toString(QStringLiteral("HH:mm:ss")))));
    TodaySchedule schedule(db.db.database());
    SettingsStore store(db.db.database());
    testsupport::DrivenClock clock;
    testsupport::FakePanel panel;
    BellPlayer player(createQtMediaDevice());
    BellService service(clock, player, panel, [](bool) {});
    service.attach(&schedule, &store);
    service.attachExtraTables(db.db.database());
    QVERIFY(service.loadSettings(panel.values));
    service.setRinging(true);

    AudioRecorder recorder;
    for (int i = 0; i < rings.size(); ++i) {
        const QString recording =
            m_dir.filePath(QStringLiteral("ring-%1-%2.wav").arg(rings).arg(i));
        QVERIFY2(recorder.start(recording), qPrintable(recorder.errorString()));
        clock.set(QDateTime(Tuesday, QTime(10, 0).addSecs(i * 900)));
        if (rings[i] == QLatin1Char('s')) {
            const TickResult result = service.tick();
            QCOMPARE(result.outcome, TickResult::Outcome::Rang);
            QVERIFY2(result.error.isEmpty(), qPrintable(result.error));
            QVERIFY(result.attempt && result.attempt->played);
        } else {
            const RingAttempt attempt = service.tryBell(1);
            QVERIFY2(attempt.played && attempt.error.isEmpty(), qPrintable(attempt.error));
        }
        QTRY_VERIFY_WITH_TIMEOUT(!player.isPlaying(), (DurationSeconds + 10) * 1000);
        QVERIFY(recorder.waitForMore(TailMs));
        QVERIFY2(recorder.stop(), qPrintable(recorder.errorString()));

        QString error;
        const QList<int> tones =
            testsupport::dominantTones(recording, {MarkerHz, BodyHz}, FrameMs, &error);
        QVERIFY2(!tones.isEmpty(), qPrintable(error));
        const Parts parts = partsOf(tones);
        const QString found =
            QStringLiteral("ring %1 (%2): marker %3 ms, body %4 ms, %5 ms of clear tone: %6")
                .arg(i + 1)
                .arg(rings[i])
                .arg(parts.markerMs)
                .arg(parts.bodyMs)
                .arg(parts.heardMs)
                .arg(runsOf(tones));
        qInfo("%s", qPrintable(found));
        QVERIFY2(parts.markerFirst, qPrintable(found));
        QVERIFY2(parts.markerMs >= MarkerMs - EdgeMs && parts.markerMs <= MarkerMs + EdgeMs,
                 qPrintable(found));
        QVERIFY2(parts.bodyMs >= BodyMs - DropoutMs && parts.bodyMs <= BodyMs + EdgeMs,
                 qPrintable(found));
        QVERIFY2(parts.heardMs >= (MarkerMs + BodyMs) * ClearPercent / 100, qPrintable(found));
    }
    // Each ring is in the history as rung or tried.
    QCOMPARE(db.scalar(QStringLiteral("SELECT count(*) FROM ZIL_GECMISI")).toInt(), rings.size());
}

QTEST_GUILESS_MAIN(tst_BellServiceAudio)
#include "tst_BellServiceAudio.moc"
