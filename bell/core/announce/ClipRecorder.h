#pragma once

#include <QAudioFormat>
#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QObject>
#include <QString>
#include <QStringList>

#include <memory>

class QAudioSource;
class QIODevice;

namespace bell {

// A clip recorded from the microphone for announcements played later: 16-bit PCM WAV kept in
// the data folder as anonslar/kayitlar/kayit-<date>-<time>.wav, at most MaxSeconds long (the
// recording ends itself there, so a forgotten one cannot fill the disk). The file is written
// beside its name and renamed once whole.
class ClipRecorder : public QObject
{
    Q_OBJECT

public:
    static constexpr int MaxSeconds = 5 * 60;
    static const QString FolderName;

    explicit ClipRecorder(QObject *parent = nullptr);
    ~ClipRecorder() override;

    static QString folder(const QString &dataFolder);
    // The recordings kept, newest first.
    static QStringList recordings(const QString &dataFolder);

    // Records from the system's default input; false with why (Turkish).
    bool start(const QString &dataFolder, const QDateTime &now, QString &why);
    // Ends the recording; stopped() tells its file.
    void stop();
    bool isRecording() const;
    qint64 recordedMs() const;

signals:
    // The recording ended (by stop() or at MaxSeconds): its file, or empty and why.
    void stopped(const QString &path, const QString &error);

private:
    void take();
    void finish(const QString &error = {});

    std::unique_ptr<QAudioSource> m_source;
    QIODevice *m_input = nullptr;
    QAudioFormat m_format;
    QFile m_file;
    QString m_path;
    qint64 m_bytes = 0;
};

} // namespace bell
