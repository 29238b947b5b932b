// Two sounds meeting on the sound desk, heard on real sound: the desk plays through its Qt audio
// sink into the test sound server's null sink, the monitor is recorded, and each 20 ms frame of
// the recording is named by the tone that carries it. The bell opens with a short marker tone, so
// a bell whose start is lost or overlaid loses its marker first.

#include "player/QtSoundOutput.h"
#include "player/SoundDesk.h"
#include "support/AudioRecorder.h"

#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace bell;
using testsupport::AudioRecorder;

namespace {

// Indexes into Tones.
enum Tone { Marker = 0, Body = 1, Ceremony = 2, Music = 3 };
const QList<int> Tones{1000, 440, 600, 300};
constexpr int MarkerMs = 400;
constexpr int BodyMs = 1600;
constexpr int FrameMs = 20;
// A frame at each edge of a part may hold a mixture of two sounds.
constexpr int EdgeMs = 2 * FrameMs;
constexpr qint64 TailMs = 400;

QString runsOf(const QList<int> &tones)
{
    static const char *names[] = {"marker", "body", "ceremony", "music"};
    QStringList runs;
    for (qsizetype i = 0; i < tones.size();) {
        qsizetype j = i;
        while (j < tones.size() && tones[j] == tones[i])
            ++j;
        const QString name = tones[i] >= 0 ? QLatin1String(names[tones[i]]) : QLatin1String("-");
        runs << QStringLiteral("%1 %2 ms").arg(name).arg((j - i) * FrameMs);
        i = j;
    }
    return runs.join(QStringLiteral(", "));
}

} // namespace

class tst_SoundDeskAudio : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void meetingsHeard_data();
    void meetingsHeard();

private:
    QTemporaryDir m_dir;
    QString m_bell;
    QString m_ceremony;
    QString m_music;
};

void tst_SoundDeskAudio::initTestCase()
{
    QString why;
    QVERIFY2(AudioRecorder::soundServerReady(&why), qPrintable(why));
    QVERIFY(m_dir.isValid());
    const QString marker = m_dir.filePath(QStringLiteral("marker.wav"));
    const QString body = m_dir.filePath(QStringLiteral("body.wav"));
    m_bell = m_dir.filePath(QStringLiteral("zil.wav"));
    m_ceremony = m_dir.filePath(QStringLiteral("toren.wav"));
    m_music = m_dir.filePath(QStringLiteral("muzik.wav"));
    QVERIFY(testsupport::makeTone(marker, MarkerMs / 1000.0, Tones[Marker]));
    QVERIFY(testsupport::makeTone(body, BodyMs / 1000.0, Tones[Body]));
    QCOMPARE(QProcess::execute(QStringLiteral("sox"), {marker, body, m_bell}), 0);
    QVERIFY(testsupport::makeTone(m_ceremony, 3, Tones[Ceremony]));
    QVERIFY(testsupport::makeTone(m_music, 6, Tones[Music]));
}

void tst_SoundDeskAudio::meetingsHeard_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("firstTone");
    QTest::addColumn<bool>("bellWaits");

    // The ceremony plays to its end; the bell asked during it rings right after it, whole.
    QTest::addRow("bell during a ceremony") << int(SoundKind::Ceremony) << int(Ceremony) << true;
    // The bell takes the output from the music at once; what the sink had taken of the music is
    // heard before the bell, never within it.
    QTest::addRow("music cut by a bell") << int(SoundKind::Music) << int(Music) << false;
}

void tst_SoundDeskAudio::meetingsHeard()
{
    QFETCH(int, kind);
    QFETCH(int, firstTone);
    const auto firstKind = SoundKind(kind);
    QFETCH(bool, bellWaits);

    SoundDesk desk(std::make_unique<QtSoundOutput>());
    QSignalSpy finished(&desk, &SoundDesk::finished);
    AudioRecorder recorder;
    const QString recording = m_dir.filePath(QStringLiteral("%1.wav").arg(int(firstKind)));
    QVERIFY2(recorder.start(recording), qPrintable(recorder.errorString()));

    const QString firstFile = firstKind == SoundKind::Ceremony ? m_ceremony : m_music;
    const SoundDesk::Ticket first =
        desk.play({firstKind, QStringLiteral("ilk"), {SoundStep::ofFile(firstFile)}});
    QVERIFY2(first.accepted, qPrintable(first.error));
    // A second of the first sound recorded: it is well under way.
    QVERIFY(recorder.waitForMore(1000));
    const SoundDesk::Ticket bell =
        desk.play({SoundKind::Bell, QStringLiteral("zil"), {SoundStep::ofFile(m_bell)}});
    QVERIFY2(bell.accepted, qPrintable(bell.error));
    QCOMPARE(bell.waiting, bellWaits);

    QTRY_COMPARE_WITH_TIMEOUT(finished.size(), 2, 15000);
    QVERIFY(recorder.waitForMore(TailMs));
    QVERIFY2(recorder.stop(), qPrintable(recorder.errorString()));

    const auto firstReport = finished.at(0).at(0).value<SoundDesk::Report>();
    const auto bellReport = finished.at(1).at(0).value<SoundDesk::Report>();
    QCOMPARE(firstReport.id, first.id);
    QCOMPARE(firstReport.outcome, bellWaits ? SoundDesk::Outcome::Played : SoundDesk::Outcome::Cut);
    QCOMPARE(bellReport.outcome, SoundDesk::Outcome::Played);
    // A bell that waited is written down with its delay.
    QVERIFY2(bellWaits ? bellReport.waitedMs >= 1000 : bellReport.waitedMs == 0,
             qPrintable(QString::number(bellReport.waitedMs)));

    QString error;
    const QList<int> tones = testsupport::dominantTones(recording, Tones, FrameMs, &error);
    QVERIFY2(!tones.isEmpty(), qPrintable(error));
    const QString heard = runsOf(tones);
    qInfo("%s", qPrintable(heard));
    const int firstMarker = int(tones.indexOf(Marker));
    const int lastMarker = int(tones.lastIndexOf(Marker));
    const int firstBody = int(tones.indexOf(Body));
    const int lastOther = int(tones.lastIndexOf(firstTone));
    QVERIFY2(firstMarker >= 0 && firstBody > lastMarker, qPrintable(heard));
    // The marker heard whole: the bell's start was neither lost nor played under the other.
    const int markerMs = (lastMarker - firstMarker + 1) * FrameMs;
    QVERIFY2(markerMs >= MarkerMs - EdgeMs && markerMs <= MarkerMs + EdgeMs, qPrintable(heard));
    // Nothing of the other sound from the bell's first frame on, its first second included.
    QVERIFY2(lastOther >= 0 && lastOther < firstMarker, qPrintable(heard));
    if (bellWaits) {
        // The ceremony was heard whole before it: about 3 s.
        const int ceremonyMs = (lastOther - int(tones.indexOf(firstTone)) + 1) * FrameMs;
        QVERIFY2(ceremonyMs >= 3000 - EdgeMs, qPrintable(heard));
    }
}

QTEST_GUILESS_MAIN(tst_SoundDeskAudio)
#include "tst_SoundDeskAudio.moc"
