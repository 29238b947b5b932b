// The volume and the audio output of the bell player on the sound desk, on real sound: bells play
// into the test sound server's null sink, whose monitor is recorded.

#include "player/AudioOutputs.h"
#include "player/BellPlayer.h"
#include "support/AudioRecorder.h"

#include <QTemporaryDir>
#include <QTest>

using namespace bell;
using testsupport::AudioRecorder;

namespace {

// Rings a three-second tone through a BellPlayer on a real output and compares the seconds of
// sound in the recording with what was set. init() starts a recording before each data row;
// playAndMeasure() rings, waits for the end, closes the recording and measures it. The player's
// warning is checked afterwards, because it depends on how that ring went: on the default output
// in place of the chosen one, or muted.
constexpr double Tolerance = 0.2;
// Recorded after the bell's end, so that sound still on its way to the sink is measured too.
constexpr qint64 TailMs = 400;

} // namespace

class tst_BellPlayerOutput : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void outputChoice_data();
    void outputChoice();
    void volume_data();
    void volume();

private:
    double playAndMeasure(BellPlayer &player, qint64 durationMs);

    QTemporaryDir m_dir;
    QString m_tone;
    AudioRecorder m_recorder;
};

void tst_BellPlayerOutput::initTestCase()
{
    QString why;
    QVERIFY2(AudioRecorder::soundServerReady(&why), qPrintable(why));
    QVERIFY(m_dir.isValid());
    m_tone = m_dir.filePath(QStringLiteral("tone.wav"));
    QVERIFY(testsupport::makeTone(m_tone, 3));
}

void tst_BellPlayerOutput::init()
{
    // Counts across data rows, so that each recording gets a file of its own.
    static int n = 0;
    QVERIFY2(m_recorder.start(m_dir.filePath(QStringLiteral("rec-%1.wav").arg(++n))),
             qPrintable(m_recorder.errorString()));
}

void tst_BellPlayerOutput::cleanup()
{
    // Also ends the recording of a row that failed before playAndMeasure() could stop it.
    m_recorder.stop();
}

// Returns -1 when the bell is refused, does not end or cannot be recorded. That lies outside the
// tolerance of both expected values, 1.0 and 0.0, so a failure cannot pass as silence.
double tst_BellPlayerOutput::playAndMeasure(BellPlayer &player, qint64 durationMs)
{
    if (!player.playBell(m_tone, durationMs)) {
        qWarning("%s", qPrintable(player.errorString()));
        return -1;
    }
    if (!QTest::qWaitFor([&player] { return !player.isPlaying(); }, int(durationMs) + 10000)) {
        qWarning("the bell did not end");
        return -1;
    }
    if (!m_recorder.waitForMore(TailMs) || !m_recorder.stop())
        return -1;
    return testsupport::soundSeconds(m_recorder.fileName());
}

void tst_BellPlayerOutput::outputChoice_data()
{
    QTest::addColumn<QByteArray>("outputId");
    QTest::addColumn<bool>("fallsBack");
    // Stays empty when no output has "bellsink" in its id; outputChoice() checks for that.
    QByteArray sink;
    for (const AudioOutputChoice &output : audioOutputs()) {
        if (output.id.contains("bellsink"))
            sink = output.id;
    }
    QTest::addRow("default output") << QByteArray() << false;
    QTest::addRow("the test sink, chosen by its id") << sink << false;
    // An output that was unplugged since it was chosen: the bell still rings, on the default.
    QTest::addRow("an output that is gone") << QByteArray("usb-hoparlor-takili-degil") << true;
}

void tst_BellPlayerOutput::outputChoice()
{
    QFETCH(QByteArray, outputId);
    QFETCH(bool, fallsBack);
    // An empty id means the default output, so without this check the row could pass without
    // having chosen the sink.
    if (QTest::currentDataTag() == QByteArray("the test sink, chosen by its id"))
        QVERIFY2(!outputId.isEmpty(), "the test sink is not among Qt Multimedia's audio outputs");
    BellPlayer player(createQtMediaDevice());
    player.setOutputId(outputId);
    const double seconds = playAndMeasure(player, 1000);
    QVERIFY2(qAbs(seconds - 1.0) <= Tolerance,
             qPrintable(QStringLiteral("%1 s of sound").arg(seconds)));
    QCOMPARE(player.warningString(), fallsBack ? BellPlayer::defaultOutputWarning() : QString());
}

void tst_BellPlayerOutput::volume_data()
{
    QTest::addColumn<int>("percent");
    QTest::addColumn<double>("expectedSeconds");
    QTest::addRow("full") << 100 << 1.0;
    QTest::addRow("muted") << 0 << 0.0;
    // Expected to end like 0: no sound, and the muted warning.
    QTest::addRow("below the range reads as muted") << -30 << 0.0;
}

void tst_BellPlayerOutput::volume()
{
    QFETCH(int, percent);
    QFETCH(double, expectedSeconds);
    BellPlayer player(createQtMediaDevice());
    player.setVolume(percent);
    const double seconds = playAndMeasure(player, 1000);
    QVERIFY2(seconds >= 0 && qAbs(seconds - expectedSeconds) <= Tolerance,
             qPrintable(QStringLiteral("%1 s of sound").arg(seconds)));
    // A silent bell is not recorded as heard.
    QCOMPARE(player.warningString(), expectedSeconds == 0 ? BellPlayer::mutedWarning() : QString());
}

QTEST_GUILESS_MAIN(tst_BellPlayerOutput)
#include "tst_BellPlayerOutput.moc"
