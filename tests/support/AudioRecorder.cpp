/*
 * Records the test sink with an external parecord process and measures the result. AudioRecorder
 * follows progress only through the size of the growing WAV file, so start() and waitForMore()
 * poll that size. After stop() has let the file be completed, soundSeconds() measures it with sox
 * and soxi, and dominantTones() parses the WAV itself to tell which tone sounds in each frame.
 * makeTone() produces input of a known frequency.
 */
#include "support/AudioRecorder.h"

#include "support/PollUntil.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtGlobal>

#include <cmath>

namespace testsupport {

namespace {

// The null sink's format: 16-bit stereo at 44.1 kHz.
constexpr qint64 BytesPerMs = 44100 * 2 * 2 / 1000;
// A plain PCM header: 12 bytes of RIFF and WAVE, 8 + 16 of format chunk and 8 of data chunk header
// make 44.
constexpr qint64 WavHeaderBytes = 44;
// Recording counts as running once this much has arrived.
constexpr qint64 StartedMs = 100;

// Runs a tool to its end and succeeds only on a normal exit with code 0. Both output and error may
// be null.
bool runTool(const QString &program, const QStringList &arguments, QByteArray *output,
             QString *error)
{
    QProcess process;
    process.start(program, arguments);
    // waitForFinished() also returns false when the program could not be started, so a tool that
    // is not installed ends up here too.
    if (!process.waitForFinished(30000) || process.exitStatus() != QProcess::NormalExit
        || process.exitCode() != 0) {
        if (error)
            *error = program + QLatin1String(": ") + process.errorString() + QLatin1Char(' ')
                     + QString::fromLocal8Bit(process.readAllStandardError());
        // Needed after a timeout, when the tool is still running; the error text is built first
        // because killing the process changes errorString().
        process.kill();
        process.waitForFinished();
        return false;
    }
    if (output)
        *output = process.readAllStandardOutput();
    return true;
}

} // namespace

AudioRecorder::~AudioRecorder()
{
    stop();
}

QString AudioRecorder::monitorSource()
{
    // PULSE_SINK also chooses the sink that PulseAudio clients play into, so player and recorder
    // follow the same setting. Without it the source is "bellsink.monitor".
    const QString sink = qEnvironmentVariable("PULSE_SINK", QStringLiteral("bellsink"));
    return sink + QLatin1String(".monitor");
}

bool AudioRecorder::soundServerReady(QString *why)
{
    QString problem;
    QByteArray sources;
    if (runTool(QStringLiteral("pactl"),
                {QStringLiteral("list"), QStringLiteral("short"), QStringLiteral("sources")},
                &sources, &problem)
        && sources.contains(monitorSource().toUtf8()))
        return true;
    // Still empty means pactl ran well but did not list the source; otherwise runTool() has
    // described the failure.
    if (problem.isEmpty())
        problem = QLatin1String("no source ") + monitorSource();
    if (why)
        *why = QLatin1String("The test sound server is not running (start it with "
                             "scripts/test-services.sh): ")
               + problem;
    return false;
}

bool AudioRecorder::start(const QString &fileName)
{
    // QProcess cannot start a second program while one runs, so an earlier recording is ended
    // first. The error is cleared after that, because stop() may set it.
    stop();
    m_fileName = fileName;
    m_error.clear();
    // Without -d parecord would record the default source instead of the sink's monitor.
    m_process.start(QStringLiteral("parecord"),
                    {QStringLiteral("--latency-msec=20"), QStringLiteral("-d"), monitorSource(),
                     QStringLiteral("--file-format=wav"), fileName});
    if (!m_process.waitForStarted(10000)) {
        m_error = m_process.errorString();
        return false;
    }
    // The recorder takes a moment to connect; the test starts sound only once it listens.
    if (!pollUntil(
            [this] { return recordedMs() >= StartedMs || m_process.state() != QProcess::Running; },
            20000)
        || m_process.state() != QProcess::Running) {
        m_error = QLatin1String("parecord records nothing: ")
                  + QString::fromLocal8Bit(m_process.readAllStandardError());
        stop();
        return false;
    }
    return true;
}

// Turns file size into time with whole numbers: BytesPerMs is 176400 / 1000 = 176, so a file of
// 17644 bytes gives 17600 / 176 = 100 ms. A file that does not exist yet has size 0 and counts as
// 0 ms.
qint64 AudioRecorder::recordedMs() const
{
    const qint64 size = QFileInfo(m_fileName).size();
    return size > WavHeaderBytes ? (size - WavHeaderBytes) / BytesPerMs : 0;
}

bool AudioRecorder::waitForMore(qint64 ms)
{
    const qint64 target = recordedMs() + ms;
    // The limit is the requested time plus 20 s, so 500 ms may take up to 20.5 s. If the recorder
    // has ended, the file no longer grows and false comes only after that limit.
    return pollUntil([&] { return recordedMs() >= target; }, int(ms) + 20000);
}

bool AudioRecorder::stop()
{
    if (m_process.state() == QProcess::NotRunning)
        return true;
    // parecord completes the WAV header when it ends on SIGTERM.
    m_process.terminate();
    // Ending through its own SIGTERM handler is a normal exit; being ended by the signal itself
    // counts as a crash and gives false.
    if (m_process.waitForFinished(10000))
        return m_process.exitStatus() == QProcess::NormalExit;
    m_error = QStringLiteral("parecord did not end");
    m_process.kill();
    m_process.waitForFinished();
    return false;
}

// The silence effect trims only the start, so the sound is reversed, trimmed again and reversed
// back. Silence inside stays: 1 s silence, 2 s tone, 0.5 s gap, 1 s tone and 1 s silence measure
// 3.5 s.
double soundSeconds(const QString &wavFile, QString *error)
{
    QTemporaryDir dir;
    if (!dir.isValid())
        return -1;
    const QString trimmed = dir.filePath(QStringLiteral("trimmed.wav"));
    if (!runTool(QStringLiteral("sox"),
                 {wavFile, trimmed, QStringLiteral("silence"), QStringLiteral("1"),
                  QStringLiteral("0.01"), QStringLiteral("1%"), QStringLiteral("reverse"),
                  QStringLiteral("silence"), QStringLiteral("1"), QStringLiteral("0.01"),
                  QStringLiteral("1%"), QStringLiteral("reverse")},
                 nullptr, error))
        return -1;
    // An all-silent recording trims to a file without samples.
    if (QFileInfo(trimmed).size() <= WavHeaderBytes)
        return 0;
    QByteArray out;
    if (!runTool(QStringLiteral("soxi"), {QStringLiteral("-D"), trimmed}, &out, error))
        return -1;
    bool ok = false;
    const double seconds = out.trimmed().toDouble(&ok);
    return ok ? seconds : -1;
}

QList<int> dominantTones(const QString &wavFile, const QList<int> &frequencies, int frameMs,
                         QString *error)
{
    // Failures return an empty list through this helper. A readable file shorter than one frame
    // also gives an empty list, but leaves error alone.
    const auto fail = [error](const QString &why) {
        if (error)
            *error = why;
        return QList<int>();
    };
    QFile file(wavFile);
    if (!file.open(QIODevice::ReadOnly))
        return fail(wavFile + QLatin1String(": ") + file.errorString());
    const QByteArray bytes = file.readAll();
    // The casts to quint8 keep bytes of 0x80 and above from being sign-extended where char is
    // signed. Bytes 34 12 (hex) give 0x1234.
    const auto le16 = [&bytes](qsizetype at) {
        return quint16(quint8(bytes[at]) | quint8(bytes[at + 1]) << 8);
    };
    const auto le32 = [&](qsizetype at) { return quint32(le16(at)) | quint32(le16(at + 2)) << 16; };
    if (bytes.size() < 12 || !bytes.startsWith("RIFF") || bytes.mid(8, 4) != "WAVE")
        return fail(wavFile + QLatin1String(": not a WAV file"));
    int channels = 0;
    int rate = 0;
    qsizetype dataAt = -1;
    qsizetype dataSize = 0;
    // Walks the RIFF chunks, each a 4-byte id, a 4-byte size and the body. The loop condition
    // keeps the 8-byte chunk header inside the file.
    for (qsizetype at = 12; at <= bytes.size() - 8;) {
        const QByteArray id = bytes.mid(at, 4);
        const qsizetype size = le32(at + 4);
        const qsizetype body = at + 8;
        // The size check makes the reads up to body + 15 valid.
        if (id == "fmt " && size >= 16 && size <= bytes.size() - body) {
            if (le16(body) != 1 || le16(body + 14) != 16)
                return fail(wavFile + QLatin1String(": not 16-bit PCM"));
            channels = le16(body + 2);
            rate = int(le32(body + 4));
        } else if (id == "data") {
            // A recorder that was cut off leaves the length unwritten: the data runs to the end.
            dataAt = body;
            dataSize = size > 0 && size <= bytes.size() - body ? size : bytes.size() - body;
            // The search ends at the data chunk, so the format chunk has to come before it;
            // otherwise channels is still 0 and the check below fails.
            break;
        }
        if (size > bytes.size() - body)
            break;
        // Chunks start at even offsets: a 5-byte body at 20 is followed by one pad byte, and the
        // next chunk starts at 26.
        at = body + size + (size & 1);
    }
    if (channels <= 0 || rate <= 0 || dataAt < 0)
        return fail(wavFile + QLatin1String(": no format or no data"));

    // Samples per channel in a frame: 44100 * 20 / 1000 = 882. The loop below advances by this
    // count, so frameMs has to give at least one sample.
    const qsizetype frameSamples = qsizetype(rate) * frameMs / 1000;
    const qsizetype samples = dataSize / (2 * channels);
    // Quieter than this (1 % of full scale) counts as silence, as soundSeconds() trims it.
    constexpr double SilenceRms = 0.01 * 32768;
    QList<int> tones;
    // A rest shorter than a full frame at the end gets no entry.
    for (qsizetype start = 0; start + frameSamples <= samples; start += frameSamples) {
        QList<double> mono(frameSamples);
        double energy = 0;
        for (qsizetype i = 0; i < frameSamples; ++i) {
            double sum = 0;
            for (int c = 0; c < channels; ++c)
                sum += qint16(le16(dataAt + ((start + i) * channels + c) * 2));
            mono[i] = sum / channels;
            energy += mono[i] * mono[i];
        }
        // This also keeps frames with zero energy away from the division by energy below.
        if (std::sqrt(energy / double(frameSamples)) < SilenceRms) {
            tones << -1;
            continue;
        }
        // Goertzel: a sine of the frequency alone gives a power of N/2 times the frame's energy.
        int best = -1;
        for (int f = 0; f < frequencies.size(); ++f) {
            const double coeff = 2 * std::cos(2 * M_PI * frequencies[f] / rate);
            double s1 = 0;
            double s2 = 0;
            for (const double x : std::as_const(mono)) {
                const double s = x + coeff * s1 - s2;
                s2 = s1;
                s1 = s;
            }
            const double power = s1 * s1 + s2 * s2 - coeff * s1 * s2;
            // Scaled so that a pure tone gives about 1. With N = 882 and amplitude 1000, energy is
            // 441,000,000 and power 441,000 squared; energy * 441 is the same number.
            const double share = power / (energy * double(frameSamples) / 2);
            // Three equally strong tones get about a third each, so best stays -1. If several
            // frequencies pass, the last in the list wins, so listed frequencies should not lie
            // within a few Hz of each other.
            if (share >= 0.5)
                best = f;
        }
        tones << best;
    }
    return tones;
}

// Volume 0.5 puts the sine's RMS near 35 % of full scale, far above the 1 % silence limit used
// when measuring.
bool makeTone(const QString &fileName, double seconds, int frequency)
{
    return runTool(QStringLiteral("sox"),
                   {QStringLiteral("-n"), QStringLiteral("-r"), QStringLiteral("44100"),
                    QStringLiteral("-c"), QStringLiteral("2"), fileName, QStringLiteral("synth"),
                    QString::number(seconds), QStringLiteral("sine"), QString::number(frequency),
                    QStringLiteral("vol"), QStringLiteral("0.5")},
                   nullptr, nullptr);
}

} // namespace testsupport
