// The bell player on the sound desk and real sound: bells play into the test sound server's null
// sink, its monitor is recorded, and the recording is measured.

#include "player/BellPlayer.h"
#include "player/QtSoundOutput.h"
#include "support/AudioRecorder.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace bell;
using testsupport::AudioRecorder;

namespace {

// How far the sound in a recording may be from the duration that was set.
constexpr double Tolerance = 0.2;
// Silence recorded after a bell, so that what is still on its way to the sink is caught too.
constexpr qint64 TailMs = 400;
// A bell cut off is still heard for what the sink had taken.
constexpr double CutLateSeconds = QtSoundOutput::BufferMs / 1000.0;

struct PlayerWithDevice
{
    std::unique_ptr<BellPlayer> player = std::make_unique<BellPlayer>(createQtMediaDevice());
};

} // namespace

class tst_BellPlayerAudio : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void playsForSetDuration_data();
    void playsForSetDuration();
    void stopSilencesBell();
    void secondBellCutsOffFirst();
    void opensFileAnewAtEveryRing();
    void refusedFile_data();
    void refusedFile();

private:
    QString recordingName(const char *what) const;
    double measure(const QString &recording);

    QTemporaryDir m_dir;
    QString m_tone5;
    QString m_tone2;
    QString m_highTone5;
    AudioRecorder m_recorder;
};

void tst_BellPlayerAudio::initTestCase()
{
    QString why;
    QVERIFY2(AudioRecorder::soundServerReady(&why), qPrintable(why));
    QVERIFY(m_dir.isValid());
    m_tone5 = m_dir.filePath(QStringLiteral("tone5.wav"));
    m_tone2 = m_dir.filePath(QStringLiteral("tone2.ogg"));
    m_highTone5 = m_dir.filePath(QStringLiteral("high5.wav"));
    QVERIFY(testsupport::makeTone(m_tone5, 5));
    QVERIFY(testsupport::makeTone(m_tone2, 2));
    QVERIFY(testsupport::makeTone(m_highTone5, 5, 880));
    QVERIFY(QFile::copy(m_tone2, m_dir.filePath(QStringLiteral("Öğle zili #2 (ş) 100%.ogg"))));
}

void tst_BellPlayerAudio::init()
{
    static int n = 0;
    ++n;
    QVERIFY2(m_recorder.start(recordingName("rec").arg(n)), qPrintable(m_recorder.errorString()));
}

void tst_BellPlayerAudio::cleanup()
{
    m_recorder.stop();
}

QString tst_BellPlayerAudio::recordingName(const char *what) const
{
    return m_dir.filePath(QLatin1String(what) + QLatin1String("-%1.wav"));
}

double tst_BellPlayerAudio::measure(const QString &recording)
{
    if (!m_recorder.waitForMore(TailMs) || !m_recorder.stop())
        return -1;
    QString error;
    const double seconds = testsupport::soundSeconds(recording, &error);
    if (seconds < 0)
        qWarning("%s", qPrintable(error));
    else
        qInfo("%.3f s of sound", seconds);
    return seconds;
}

void tst_BellPlayerAudio::playsForSetDuration_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<qint64>("durationMs");
    QTest::addColumn<double>("expectedSeconds");

    // Settings are whole seconds: 2.9 s in the panel asks for 2000 ms.
    QTest::addRow("2.9 s setting: 2 s of a 5 s WAV")
        << QStringLiteral("tone5.wav") << qint64(2000) << 2.0;
    QTest::addRow("1 s of a 2 s OGG") << QStringLiteral("tone2.ogg") << qint64(1000) << 1.0;
    QTest::addRow("name with Turkish letters and URL characters")
        << QStringLiteral("Öğle zili #2 (ş) 100%.ogg") << qint64(1000) << 1.0;
    QTest::addRow("longer than the file") << QStringLiteral("tone2.ogg") << qint64(4000) << 2.0;
    QTest::addRow("zero") << QStringLiteral("tone5.wav") << qint64(0) << 0.0;
}

void tst_BellPlayerAudio::playsForSetDuration()
{
    QFETCH(QString, file);
    QFETCH(qint64, durationMs);
    QFETCH(double, expectedSeconds);

    PlayerWithDevice p;
    QVERIFY2(p.player->playBell(m_dir.filePath(file), durationMs),
             qPrintable(p.player->errorString()));
    QCOMPARE(p.player->isPlaying(), durationMs > 0);
    QTRY_VERIFY_WITH_TIMEOUT(!p.player->isPlaying(), int(durationMs) + 10000);
    // After its end the bell stays open and not playing; stopping it then does nothing.
    p.player->stopMusic();
    QVERIFY(!p.player->isPlaying());
    if (durationMs == 0)
        QVERIFY(m_recorder.waitForMore(1000));

    const double seconds = measure(m_recorder.fileName());
    QVERIFY(seconds >= 0);
    QVERIFY2(qAbs(seconds - expectedSeconds) <= Tolerance,
             qPrintable(QStringLiteral("%1 s of sound").arg(seconds)));
}

void tst_BellPlayerAudio::stopSilencesBell()
{
    PlayerWithDevice p;
    QVERIFY(p.player->playBell(m_tone5, 4000));
    QVERIFY(m_recorder.waitForMore(1000));
    p.player->stopMusic();
    QVERIFY(!p.player->isPlaying());
    // A second stop finds nothing playing.
    p.player->stopMusic();
    double seconds = measure(m_recorder.fileName());
    QVERIFY2(seconds >= 1.0 - Tolerance && seconds <= 1.0 + CutLateSeconds + Tolerance,
             qPrintable(QStringLiteral("%1 s of sound").arg(seconds)));

    // The next ring plays normally.
    const QString second = recordingName("after-stop").arg(0);
    QVERIFY(m_recorder.start(second));
    QVERIFY(p.player->playBell(m_tone5, 1000));
    QTRY_VERIFY_WITH_TIMEOUT(!p.player->isPlaying(), 10000);
    seconds = measure(second);
    QVERIFY2(qAbs(seconds - 1.0) <= Tolerance,
             qPrintable(QStringLiteral("%1 s of sound").arg(seconds)));
}

void tst_BellPlayerAudio::secondBellCutsOffFirst()
{
    PlayerWithDevice p;
    QVERIFY(p.player->playBell(m_tone5, 4000));
    QVERIFY(m_recorder.waitForMore(1000));
    QVERIFY(p.player->playBell(m_highTone5, 1000));
    QVERIFY(p.player->isPlaying());
    QTRY_VERIFY_WITH_TIMEOUT(!p.player->isPlaying(), 10000);
    // A second of each bell, and what the sink had taken of the first; had the first played on,
    // sound would reach four seconds.
    const double seconds = measure(m_recorder.fileName());
    QVERIFY2(seconds >= 2.0 - Tolerance && seconds <= 3.0,
             qPrintable(QStringLiteral("%1 s of sound").arg(seconds)));
}

void tst_BellPlayerAudio::opensFileAnewAtEveryRing()
{
    const QString bell = m_dir.filePath(QStringLiteral("replaced.wav"));
    QVERIFY(testsupport::makeTone(bell, 1));
    PlayerWithDevice p;
    QVERIFY(p.player->playBell(bell, 5000));
    QTRY_VERIFY_WITH_TIMEOUT(!p.player->isPlaying(), 10000);
    double seconds = measure(m_recorder.fileName());
    QVERIFY2(qAbs(seconds - 1.0) <= Tolerance,
             qPrintable(QStringLiteral("%1 s of sound").arg(seconds)));

    // The file is replaced between two rings while the player still holds it open.
    QVERIFY(QFile::remove(bell));
    QVERIFY(testsupport::makeTone(bell, 2));
    const QString second = recordingName("replaced").arg(0);
    QVERIFY(m_recorder.start(second));
    QVERIFY(p.player->playBell(bell, 5000));
    QTRY_VERIFY_WITH_TIMEOUT(!p.player->isPlaying(), 10000);
    seconds = measure(second);
    QVERIFY2(qAbs(seconds - 2.0) <= Tolerance,
             qPrintable(QStringLiteral("%1 s of sound").arg(seconds)));
}

void tst_BellPlayerAudio::refusedFile_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<bool>("bellBefore");
    QTest::addColumn<QString>("errorNames");

    QTest::addRow("missing") << QStringLiteral("yok.wav") << false << QStringLiteral("yok.wav");
    QTest::addRow("missing while a bell sounds")
        << QStringLiteral("yok klasör/zil #1.wav") << true << QStringLiteral("zil #1.wav");
    QTest::addRow("empty name") << QString() << false << QString();
    QTest::addRow("text file") << QStringLiteral("notes.wav") << false << QString();
    QTest::addRow("empty file") << QStringLiteral("empty.mp3") << false << QString();
    QTest::addRow("folder") << QStringLiteral("folder") << false << QString();
}

void tst_BellPlayerAudio::refusedFile()
{
    QFETCH(QString, file);
    QFETCH(bool, bellBefore);
    QFETCH(QString, errorNames);

    QString path = file.isEmpty() ? QString() : m_dir.filePath(file);
    if (file == QLatin1String("notes.wav")) {
        QFile notes(path);
        QVERIFY(notes.open(QIODevice::WriteOnly));
        notes.write(QByteArray("Zil saatleri: 08:30, 09:10, 09:20\n").repeated(200));
    } else if (file == QLatin1String("empty.mp3")) {
        QFile empty(path);
        QVERIFY(empty.open(QIODevice::WriteOnly));
    } else if (file == QLatin1String("folder")) {
        QVERIFY(QDir(m_dir.path()).mkpath(file));
    }

    PlayerWithDevice p;
    if (bellBefore) {
        QVERIFY(p.player->playBell(m_tone5, 4000));
        QVERIFY(m_recorder.waitForMore(500));
    }
    QVERIFY(!p.player->playBell(path, 3000));
    qInfo("%s", qPrintable(p.player->errorString()));
    QVERIFY(!p.player->errorString().isEmpty());
    if (!errorNames.isEmpty())
        QVERIFY2(p.player->errorString().contains(errorNames), qPrintable(p.player->errorString()));
    QVERIFY(!p.player->isPlaying());
    p.player->stopMusic();
    QVERIFY(m_recorder.waitForMore(1000));

    // Nothing of the refused file sounds; a bell before it was cut off when it was tried.
    const double seconds = measure(m_recorder.fileName());
    const double expected = bellBefore ? 0.5 : 0.0;
    const double late = bellBefore ? CutLateSeconds : 0.0;
    QVERIFY2(seconds >= 0 && seconds >= expected - Tolerance
                 && seconds <= expected + late + Tolerance,
             qPrintable(QStringLiteral("%1 s of sound").arg(seconds)));

    // The player recovers for the next ring.
    QVERIFY2(p.player->playBell(m_tone5, 300), qPrintable(p.player->errorString()));
    QVERIFY(p.player->errorString().isEmpty());
}

QTEST_GUILESS_MAIN(tst_BellPlayerAudio)
#include "tst_BellPlayerAudio.moc"
