// A clip recorded for announcements. The test sound server has no microphone, and Qt lists no
// sink monitor as an input: the test gives the server a source fed by the null sink's monitor
// (as a sound card's microphone would be), so what is played into the sink is what the
// recording hears. The program is started and set up as ever.
#include "core/announce/ClipRecorder.h"

#include <QAudioDevice>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMediaDevices>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

#include <cmath>

using namespace bell;

namespace {

// A 440 Hz tone, 16-bit mono at 48 kHz, as a WAV file.
bool writeTone(const QString &path, int ms)
{
    // For 2500 ms this gives 48000 * 2500 / 1000 = 120000 frames, or 240000 bytes of data. The
    // product is formed as an int before the division, so ms must stay below about 44 seconds.
    const int rate = 48000;
    const int frames = rate * ms / 1000;
    QByteArray data;
    for (int i = 0; i < frames; ++i) {
        // A peak of 12000 out of 32768 is a root mean square of about 0.26 of full scale, well
        // above the 0.05 that the recording must reach.
        const qint16 sample = qint16(12000 * std::sin(2 * M_PI * 440 * i / rate));
        char raw[2];
        qToLittleEndian(sample, raw);
        data.append(raw, 2);
    }
    const auto u32 = [](quint32 v) {
        char raw[4];
        qToLittleEndian(v, raw);
        return QByteArray(raw, 4);
    };
    const auto u16 = [](quint16 v) {
        char raw[2];
        qToLittleEndian(v, raw);
        return QByteArray(raw, 2);
    };
    // The RIFF size leaves out its own first 8 bytes, so the 44-byte header adds 36: 240000 bytes
    // of data give 240036. The byte rate is rate * 2 because a mono frame is one 2-byte sample.
    const QByteArray wav = "RIFF" + u32(quint32(36 + data.size())) + "WAVEfmt " + u32(16) + u16(1)
                           + u16(1) + u32(rate) + u32(rate * 2) + u16(2) + u16(16) + "data"
                           + u32(quint32(data.size())) + data;
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(wav) == wav.size();
}

// The recording's level: the root mean square of its samples, of full scale.
double levelOf(const QByteArray &wav, int &channels, int &rate)
{
    // The offsets below assume a plain 44-byte header. A file with no samples ends here too, which
    // keeps the division at the end from being by zero. The -1 fails the caller's level check.
    if (wav.size() <= 44 || !wav.startsWith("RIFF"))
        return -1;
    channels = qFromLittleEndian<quint16>(wav.constData() + 22);
    rate = int(qFromLittleEndian<quint32>(wav.constData() + 24));
    // The data size in the header must equal what follows it, so a recording whose header was not
    // completed at the end is rejected.
    if (qFromLittleEndian<quint32>(wav.constData() + 40) != quint32(wav.size() - 44))
        return -1;
    double sum = 0;
    // Samples of all channels are counted together, so the level is an average over the channels
    // as well as over time.
    const qsizetype samples = (wav.size() - 44) / 2;
    for (qsizetype i = 0; i < samples; ++i) {
        const double v = qFromLittleEndian<qint16>(wav.constData() + 44 + i * 2) / 32768.0;
        sum += v * v;
    }
    return std::sqrt(sum / double(samples));
}

} // namespace

class tst_ClipRecorder : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void recordsWhatTheInputHears();

private:
    // What pactl printed on loading the module, needed to unload that same one. Empty if it was
    // not loaded.
    QString m_module;
    QString m_formerSource;
};

namespace {

QString pactl(const QStringList &arguments, bool *ok = nullptr)
{
    QProcess process;
    process.start("pactl", arguments);
    // Success takes an end within 10 seconds, no crash and exit code 0. Callers that pass no ok
    // pointer ignore failure, as the cleanup does.
    const bool done = process.waitForFinished(10000) && process.exitStatus() == QProcess::NormalExit
                      && process.exitCode() == 0;
    if (ok)
        *ok = done;
    return QString::fromUtf8(process.readAllStandardOutput()).trimmed();
}

} // namespace

void tst_ClipRecorder::initTestCase()
{
    bool ok = false;
    // The first call doubles as the probe for a server: if it fails, the tests are skipped before
    // anything on the server is changed.
    m_formerSource = pactl({"get-default-source"}, &ok);
    if (!ok)
        QSKIP("No test sound server: start the test services first.");
    // paplay, started later with the same environment, also follows PULSE_SINK, so the tone goes
    // to the sink whose monitor feeds the microphone.
    const QString sink = qEnvironmentVariable("PULSE_SINK", "bellsink");
    m_module = pactl({"load-module", "module-remap-source", "master=" + sink + ".monitor",
                      "source_name=belltestmic"},
                     &ok);
    QVERIFY2(ok, "the test microphone could not be added to the sound server");
    pactl({"set-default-source", "belltestmic"}, &ok);
    QVERIFY(ok);
}

void tst_ClipRecorder::cleanupTestCase()
{
    // The former default is put back before the module is unloaded, so the default never names a
    // source that is being removed.
    if (!m_formerSource.isEmpty())
        pactl({"set-default-source", m_formerSource});
    if (!m_module.isEmpty())
        pactl({"unload-module", m_module});
}

void tst_ClipRecorder::recordsWhatTheInputHears()
{
    QVERIFY(!QMediaDevices::defaultAudioInput().isNull());
    QTemporaryDir data;
    const QString tone = data.filePath("ton.wav");
    QVERIFY(writeTone(tone, 2500));

    ClipRecorder recorder;
    QSignalSpy stopped(&recorder, &ClipRecorder::stopped);
    QString why;
    QVERIFY2(recorder.start(data.path(), QDateTime(QDate(2026, 9, 15), QTime(8, 45, 10)), why),
             qPrintable(why));
    QVERIFY(recorder.isRecording());

    QProcess player;
    player.start("paplay", {tone});
    QVERIFY2(player.waitForStarted(5000), qPrintable(player.errorString()));
    // The tone lasts 2500 ms, so at least 2000 ms must be recorded before going on. The macro
    // keeps the event loop running while it waits, which the recorder's signals may need.
    QTRY_VERIFY_WITH_TIMEOUT(recorder.recordedMs() >= 2000, 20000);
    QVERIFY(player.waitForFinished(20000));
    QCOMPARE(player.exitCode(), 0);
    recorder.stop();
    // The signal is awaited because it need not arrive before stop() returns. Exactly one is
    // expected, carrying the path and an empty error text.
    QTRY_COMPARE(stopped.size(), 1);
    QVERIFY(!recorder.isRecording());

    const QString path = stopped.first().at(0).toString();
    QCOMPARE(stopped.first().at(1).toString(), QString());
    // The name comes from the time passed to start(), not from the system clock: 15 September
    // 2026, 08:45:10 gives 20260915-084510.
    QCOMPARE(path, data.filePath("anonslar/kayitlar/kayit-20260915-084510.wav"));
    QCOMPARE(ClipRecorder::recordings(data.path()), QStringList{path});
    // Nothing left half written beside it.
    QCOMPARE(QDir(data.filePath("anonslar/kayitlar")).entryList(QDir::Files),
             QStringList{"kayit-20260915-084510.wav"});
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    int channels = 0;
    int rate = 0;
    const double level = levelOf(file.readAll(), channels, rate);
    // Silence would give 0, so this level shows that the tone itself was heard and not merely that
    // a file was written.
    QVERIFY2(level > 0.05, qPrintable(QString::number(level)));
    QVERIFY(channels >= 1 && rate >= 8000);
}

QTEST_GUILESS_MAIN(tst_ClipRecorder)
#include "tst_ClipRecorder.moc"
