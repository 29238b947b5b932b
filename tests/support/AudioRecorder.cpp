#include "support/AudioRecorder.h"

#include "support/PollUntil.h"

#include <QFileInfo>
#include <QTemporaryDir>
#include <QtGlobal>

namespace testsupport {

namespace {

// The null sink's format: 16-bit stereo at 44.1 kHz.
constexpr qint64 BytesPerMs = 44100 * 2 * 2 / 1000;
constexpr qint64 WavHeaderBytes = 44;
// Recording counts as running once this much has arrived.
constexpr qint64 StartedMs = 100;

bool runTool(const QString &program, const QStringList &arguments, QByteArray *output,
             QString *error)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(30000) || process.exitStatus() != QProcess::NormalExit
        || process.exitCode() != 0) {
        if (error)
            *error = program + QLatin1String(": ") + process.errorString() + QLatin1Char(' ')
                     + QString::fromLocal8Bit(process.readAllStandardError());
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
    stop();
    m_fileName = fileName;
    m_error.clear();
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

qint64 AudioRecorder::recordedMs() const
{
    const qint64 size = QFileInfo(m_fileName).size();
    return size > WavHeaderBytes ? (size - WavHeaderBytes) / BytesPerMs : 0;
}

bool AudioRecorder::waitForMore(qint64 ms)
{
    const qint64 target = recordedMs() + ms;
    return pollUntil([&] { return recordedMs() >= target; }, int(ms) + 20000);
}

bool AudioRecorder::stop()
{
    if (m_process.state() == QProcess::NotRunning)
        return true;
    // parecord completes the WAV header when it ends on SIGTERM.
    m_process.terminate();
    if (m_process.waitForFinished(10000))
        return m_process.exitStatus() == QProcess::NormalExit;
    m_error = QStringLiteral("parecord did not end");
    m_process.kill();
    m_process.waitForFinished();
    return false;
}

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
