#pragma once

#include <QList>
#include <QProcess>
#include <QString>

namespace testsupport {

// Records what the test sound server plays, from the monitor of its null sink, into a WAV file.
class AudioRecorder
{
public:
    ~AudioRecorder();

    // Starts recording into fileName and returns once samples arrive.
    bool start(const QString &fileName);
    // Milliseconds of sound recorded so far, read from the growing file.
    qint64 recordedMs() const;
    // Returns once at least ms more milliseconds have been recorded than when it was called.
    bool waitForMore(qint64 ms);
    // Ends the recorder and waits until the file is complete.
    bool stop();
    QString errorString() const { return m_error; }
    QString fileName() const { return m_fileName; }

    // The monitor source of the sink the tests play into.
    static QString monitorSource();
    // True when the test sound server answers and has the test sink; otherwise why says what to do.
    static bool soundServerReady(QString *why);

private:
    QProcess m_process;
    QString m_fileName;
    QString m_error;
};

// Seconds of sound in a recording: its length with the silence at both ends trimmed.
// Returns a negative value when the file cannot be measured.
double soundSeconds(const QString &wavFile, QString *error = nullptr);

// The recording of a 16-bit PCM WAV file cut into frames of frameMs: for each frame, the index
// in frequencies of the tone that carries most of its sound, or -1 for silence or a mixture.
// Empty, with error set, when the file cannot be read.
QList<int> dominantTones(const QString &wavFile, const QList<int> &frequencies, int frameMs = 20,
                         QString *error = nullptr);

// Makes a sine tone WAV file.
bool makeTone(const QString &fileName, double seconds, int frequency = 440);

} // namespace testsupport
