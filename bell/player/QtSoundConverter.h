#pragma once

#include <QAudioDecoder>
#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QHash>
#include <QObject>
#include <QString>
#include <QTemporaryDir>
#include <QTimer>

#include <memory>
#include <optional>

namespace bell {

// A sound libsndfile cannot read (AAC in an M4A, Matroska, WMA, ...) converted ahead by Qt's
// QAudioDecoder into a 16-bit WAV file in a folder of its own, which the desk then reads as any
// other file. QAudioDecoder delivers its samples through the event loop, so a file is converted
// in the background, one at a time, and converted() tells when it is ready or refused: the bell
// never waits for it. A file changed on disk is converted again.
class QtSoundConverter : public QObject
{
    Q_OBJECT

public:
    // No sound plays longer than an event may last (20 minutes); what follows is not kept.
    static constexpr qint64 MaxMs = 20 * 60 * 1000;
    // A decoder that has not finished by then is given up.
    static constexpr int TimeoutMs = 60 * 1000;

    enum class State { Converting, Ready, Failed };

    explicit QtSoundConverter(QObject *parent = nullptr);
    ~QtSoundConverter() override;

    // The file's first bytes name a container that Qt's decoders read and libsndfile does not;
    // other files libsndfile refuses are not sounds at all, and are told so at once.
    static bool worthTrying(const QString &fileName);

    // Where the file stands. Ready: wavPath is its conversion. Failed: why says it in Turkish.
    // A file never seen (or changed since) starts converting.
    State lookup(const QString &fileName, QString &wavPath, QString &why);
    bool isConverting(const QString &fileName) const;

    static QString convertingText();

signals:
    // The file's conversion has ended, ready or refused.
    void converted(const QString &fileName);

private:
    struct Job
    {
        QString key;
        QString source;
        QDateTime modified;
        qint64 size = 0;
        State state = State::Converting;
        QString wavPath;
        QString why;
    };

    static QString keyOf(const QString &fileName);
    void startNext();
    void takeBuffers();
    void fail(const QString &why);
    void finishJob();
    void endJob(State state, const QString &why);
    bool writeHeader();

    QHash<QString, Job> m_jobs;
    QStringList m_queue;
    std::unique_ptr<QTemporaryDir> m_folder;
    std::unique_ptr<QAudioDecoder> m_decoder;
    QString m_current;
    QFile m_wav;
    int m_rate = 0;
    int m_channels = 0;
    qint64 m_frames = 0;
    QTimer m_timeout;
};

} // namespace bell
