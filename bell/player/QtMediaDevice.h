#pragma once

#include "player/MediaDevice.h"

#include <QAudioOutput>
#include <QCoreApplication>
#include <QEventLoop>
#include <QMediaPlayer>
#include <QString>
#include <QTimer>

#include <memory>

namespace bell {

// MediaDevice over Qt Multimedia: a QMediaPlayer with a QAudioOutput on the chosen output, or
// the default one.
// Playback ends when the played position reaches the end position, so the sound lasts as long
// as asked however long the media system takes to start it.
class QtMediaDevice : public MediaDevice
{
    Q_DECLARE_TR_FUNCTIONS(bell::QtMediaDevice)

public:
    // How long open() waits for the media system to load or refuse a file.
    static constexpr int OpenTimeoutMs = 10000;

    QtMediaDevice();
    ~QtMediaDevice() override;

    void close() override;
    bool open(const QString &fileName) override;
    QString errorString() const override;
    void play(qint64 fromMs, qint64 toMs) override;
    bool isPlaying() const override;
    void stop() override;
    void setVolume(int percent) override;
    void setOutputId(const QByteArray &id) override;
    bool usedDefaultOutput() const override;

    // The played position in milliseconds, for tests and measurements.
    qint64 position() const;

private:
    QAudioOutput *makeAudioOutput(QObject *parent);
    void checkEnd();
    void finishPlayback();
    void releasePlayer();

    // A fresh player for every file: a refused file's pipeline goes on posting errors for a
    // while, and they must not reach the next file. Its audio output is made with it, so every
    // bell goes to the output that is the default at the time it rings.
    std::unique_ptr<QMediaPlayer> m_player;
    // Receives the player's signals; they end with it when the device goes.
    QObject m_context;
    QTimer m_endTimer;
    // Set while open() waits, so that a close() served meanwhile ends the wait.
    QEventLoop *m_openLoop = nullptr;
    // Counts players made, so that open() notices when its own was replaced while it waited.
    quint64 m_generation = 0;
    QString m_error;
    bool m_open = false;
    bool m_playing = false;
    qint64 m_endMs = 0;
    float m_volume = 1.0f;
    QByteArray m_outputId;
    bool m_usedDefaultOutput = false;
};

} // namespace bell
