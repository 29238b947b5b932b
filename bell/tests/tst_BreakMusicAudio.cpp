// Break music before a bell, on real sound: a data folder opened by the session alone, its clock
// running in real time from a few seconds before the end of a break, the music playing into the
// test sound server's null sink. The recording must hold no music from MUZIK_BITIR - 0.5 s
// before the bell on, and then the whole bell: its marker tone first, then its body. A bell cut
// or started late by the music would lose the marker first.
#include "RunningClock.h"
#include "core/music/BreakMusic.h"
#include "core/ring/BellSession.h"
#include "core/ring/RingClock.h"
#include "player/BellPlayer.h"
#include "support/AudioRecorder.h"
#include "support/SqliteFile.h"
#include "support/bell/FakePanel.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using namespace bell;
using belltest::RunningClock;
using testsupport::AudioRecorder;

namespace {

// A Tuesday; the break ends with the 10:10 bell, and the clock starts 12 s before it.
const QDateTime Start(QDate(2026, 9, 15), QTime(10, 9, 48));
const QDateTime BellTime(QDate(2026, 9, 15), QTime(10, 10));
constexpr int StopSeconds = 5;
constexpr int MusicHz = 1700;
constexpr int MarkerHz = 1000;
constexpr int BodyHz = 440;
constexpr int MarkerMs = 400;
constexpr int BodyMs = 1600;
constexpr int FrameMs = 20;
// A frame at each edge of a part may hold a mixture or the start of the sound.
constexpr int EdgeMs = 2 * FrameMs;
// On a busy machine the sound server may drop a few frames anywhere in a sound.
constexpr int DropoutMs = 100;
constexpr qint64 TailMs = 400;

} // namespace

class tst_BreakMusicAudio : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void musicIsSilentBeforeTheBellAndTheBellIsWhole();

private:
    QTemporaryDir m_dir;
    QString m_bell;
    QString m_musicFolder;
};

void tst_BreakMusicAudio::initTestCase()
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
    // A track longer than what is left of the break.
    m_musicFolder = m_dir.filePath(QStringLiteral("müzik"));
    QVERIFY(QDir().mkpath(m_musicFolder));
    QVERIFY(testsupport::makeTone(QDir(m_musicFolder).filePath(QStringLiteral("parça.wav")), 60,
                                  MusicHz));
}

void tst_BreakMusicAudio::musicIsSilentBeforeTheBellAndTheBellIsWhole()
{
    QTemporaryDir data;
    QVERIFY(data.isValid());
    RunningClock clock(Start);
    BellPlayer player(createQtMediaDevice());
    testsupport::FakePanel panel;
    BellSession session(clock, player, panel);
    QVERIFY2(session.open(data.path()), qPrintable(session.errorString()));
    const QString db = QDir(data.path()).filePath(QStringLiteral("belvane.db"));
    // The music at the bells' volume, so that it is as loud as it may be.
    QVERIFY(testsupport::runStatements(
        db, {QStringLiteral("INSERT INTO SAATLER (GUN, SAAT, TIP) VALUES (2, '10:00:00', 3), "
                            "(2, '10:10:00', 1)"),
             QStringLiteral("INSERT INTO AYARLAR (ANAHTAR, DEGER) VALUES ('MUZIK_KLASORU', '%1'), "
                            "('MUZIK_SES_DUZEYI', '100'), ('MUZIK_BITIR', '%2')")
                 .arg(m_musicFolder)
                 .arg(StopSeconds)}));
    panel.values = session.settings();
    panel.values.files[0] = m_bell;
    panel.values.durations[0] = 5;

    QList<TickResult::Outcome> ticks;
    connect(&session.ringClock(), &RingClock::ticked, this,
            [&](const TickResult &result) { ticks << result.outcome; });
    AudioRecorder recorder;
    QVERIFY2(recorder.start(m_dir.filePath(QStringLiteral("rec.wav"))),
             qPrintable(recorder.errorString()));
    session.service().setRinging(true);
    QTRY_VERIFY_WITH_TIMEOUT(session.breakMusic().isPlaying(), 5000);
    QTRY_VERIFY_WITH_TIMEOUT(ticks.contains(TickResult::Outcome::Rang), 20000);
    QTRY_VERIFY_WITH_TIMEOUT(!player.isPlaying(), 10000);
    QVERIFY(recorder.waitForMore(TailMs));
    QVERIFY2(recorder.stop(), qPrintable(recorder.errorString()));
    session.close();

    QString error;
    const QList<int> tones = testsupport::dominantTones(
        recorder.fileName(), {MusicHz, MarkerHz, BodyHz}, FrameMs, &error);
    QVERIFY2(!tones.isEmpty(), qPrintable(error));
    const auto first = [&tones](int tone) { return int(tones.indexOf(tone)); };
    const auto last = [&tones](int tone) { return int(tones.lastIndexOf(tone)); };
    const QString found = QStringLiteral("music %1-%2 ms, marker %3-%4 ms, body %5-%6 ms")
                              .arg(first(0) * FrameMs)
                              .arg((last(0) + 1) * FrameMs)
                              .arg(first(1) * FrameMs)
                              .arg((last(1) + 1) * FrameMs)
                              .arg(first(2) * FrameMs)
                              .arg((last(2) + 1) * FrameMs);
    qInfo("%s", qPrintable(found));
    // The music played, and was silent from MUZIK_BITIR - 0.5 s before the bell's first sound.
    QVERIFY2(first(0) >= 0 && tones.count(0) * FrameMs >= 3000, qPrintable(found));
    QVERIFY2(first(1) >= 0, qPrintable(found));
    QVERIFY2((last(0) + 1) * FrameMs <= first(1) * FrameMs - (StopSeconds * 1000 - 500),
             qPrintable(found));
    // The bell whole: the marker first and all of it, then the body.
    const int markerMs = (last(1) - first(1) + 1) * FrameMs;
    const int bodyMs = (last(2) - first(2) + 1) * FrameMs;
    QVERIFY2(first(2) > last(1), qPrintable(found));
    QVERIFY2(markerMs >= MarkerMs - EdgeMs && markerMs <= MarkerMs + EdgeMs, qPrintable(found));
    QVERIFY2(bodyMs >= BodyMs - DropoutMs && bodyMs <= BodyMs + EdgeMs, qPrintable(found));
    // It rang on its second, from the ring clock.
    const QDateTime rang = QDateTime::fromString(
        testsupport::queryValue(db, QStringLiteral("SELECT ZAMAN FROM ZIL_GECMISI WHERE SONUC = "
                                                   "'CALDI'"))
            .toString(),
        QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"));
    QVERIFY2(rang >= BellTime && rang < BellTime.addSecs(2),
             qPrintable(rang.toString(Qt::ISODateWithMs)));
}

QTEST_GUILESS_MAIN(tst_BreakMusicAudio)
#include "tst_BreakMusicAudio.moc"
