#include "player/QtMediaDevice.h"

#include "player/BellPlayer.h"

#include <QAudio>
#include <QAudioDevice>
#include <QAudioOutput>
#include <QEventLoop>
#include <QFileInfo>
#include <QMediaDevices>
#include <QUrl>

#include <algorithm>

namespace bell {

namespace {

// The end check runs at most this far apart while a bell sounds, and closer near its end.
constexpr int MaxCheckIntervalMs = 100;

bool isLoaded(QMediaPlayer::MediaStatus status)
{
    return status == QMediaPlayer::LoadedMedia || status == QMediaPlayer::BufferedMedia
           || status == QMediaPlayer::BufferingMedia || status == QMediaPlayer::StalledMedia
           || status == QMediaPlayer::EndOfMedia;
}

} // namespace

QtMediaDevice::QtMediaDevice()
{
    m_endTimer.setSingleShot(true);
    m_endTimer.setTimerType(Qt::PreciseTimer);
    QObject::connect(&m_endTimer, &QTimer::timeout, &m_context, [this] { checkEnd(); });
}

QtMediaDevice::~QtMediaDevice()
{
    close();
}

void QtMediaDevice::close()
{
    m_endTimer.stop();
    m_playing = false;
    m_open = false;
    releasePlayer();
}

void QtMediaDevice::releasePlayer()
{
    if (m_openLoop)
        m_openLoop->quit();
    if (!m_player)
        return;
    m_player->disconnect();
    // Stopping and unloading first takes the pipeline down to nothing, so the sound has ended
    // when this returns.
    m_player->stop();
    m_player->setSource(QUrl());
    m_player.reset();
}

bool QtMediaDevice::open(const QString &fileName)
{
    close();
    m_error.clear();
    m_usedDefaultOutput = false;
    if (fileName.isEmpty()) {
        m_error = tr("Zil dosyası seçilmemiş");
        return false;
    }
    const QFileInfo info(fileName);
    if (!info.exists()) {
        m_error = tr("Zil dosyası bulunamadı: %1").arg(fileName);
        return false;
    }
    const auto refuse = [this, &fileName](const QString &why) {
        m_error = tr("Zil dosyası açılamadı: %1\n%2").arg(fileName, why);
        return false;
    };

    m_player = std::make_unique<QMediaPlayer>();
    QMediaPlayer *player = m_player.get();
    const quint64 generation = ++m_generation;
    player->setAudioOutput(makeAudioOutput(player));

    // Wait for the media system's verdict. The status and error signals may come in any order
    // and more than once, so the loop re-reads the player's state each time it wakes.
    QEventLoop loop;
    const auto decided = [player] {
        return player->error() != QMediaPlayer::NoError
               || player->mediaStatus() == QMediaPlayer::InvalidMedia
               || isLoaded(player->mediaStatus());
    };
    const auto wake = [&loop, &decided] {
        if (decided())
            loop.quit();
    };
    QObject::connect(player, &QMediaPlayer::mediaStatusChanged, &loop, wake);
    QObject::connect(player, &QMediaPlayer::errorOccurred, &loop, wake);
    QTimer deadline;
    deadline.setSingleShot(true);
    QObject::connect(&deadline, &QTimer::timeout, &loop, &QEventLoop::quit);

    player->setSource(QUrl::fromLocalFile(info.absoluteFilePath()));
    if (!decided()) {
        deadline.start(OpenTimeoutMs);
        m_openLoop = &loop;
        // User input waits: a click must not reach the player while it is half open.
        loop.exec(QEventLoop::ExcludeUserInputEvents);
        m_openLoop = nullptr;
    }
    // Something served by the loop closed this player (and maybe opened another): it is gone.
    if (m_generation != generation || !m_player)
        return refuse(tr("Açma işlemi yarıda kesildi"));
    QObject::disconnect(player, nullptr, &loop, nullptr);

    if (player->error() == QMediaPlayer::NoError && isLoaded(player->mediaStatus())) {
        // The end of the file, an error or a stop from inside the media system end the bell.
        // A status may be announced before the state it belongs to, and more than once, so
        // only a clear end counts.
        QObject::connect(player, &QMediaPlayer::positionChanged, &m_context,
                         [this](qint64) { checkEnd(); });
        QObject::connect(player, &QMediaPlayer::mediaStatusChanged, &m_context,
                         [this](QMediaPlayer::MediaStatus status) {
                             if (status == QMediaPlayer::EndOfMedia
                                 || status == QMediaPlayer::InvalidMedia)
                                 finishPlayback();
                         });
        QObject::connect(player, &QMediaPlayer::playbackStateChanged, &m_context,
                         [this](QMediaPlayer::PlaybackState state) {
                             if (state != QMediaPlayer::PlayingState)
                                 finishPlayback();
                         });
        QObject::connect(player, &QMediaPlayer::errorOccurred, &m_context,
                         [this](QMediaPlayer::Error error) {
                             if (error != QMediaPlayer::NoError)
                                 finishPlayback();
                         });
        m_open = true;
        return true;
    }

    QString why;
    if (player->error() != QMediaPlayer::NoError)
        why = player->errorString().isEmpty() ? tr("Bilinmeyen hata kodu") : player->errorString();
    else if (player->mediaStatus() == QMediaPlayer::InvalidMedia)
        why = tr("Bilinmeyen hata kodu");
    else
        why = tr("Medya sistemi %1 saniye içinde yanıt vermedi").arg(OpenTimeoutMs / 1000);
    releasePlayer();
    return refuse(why);
}

QAudioOutput *QtMediaDevice::makeAudioOutput(QObject *parent)
{
    auto *output = new QAudioOutput(parent);
    m_usedDefaultOutput = false;
    if (!m_outputId.isEmpty()) {
        // The chosen output may have been unplugged since; the bell then rings on the default.
        const QList<QAudioDevice> outputs = QMediaDevices::audioOutputs();
        const auto chosen =
            std::find_if(outputs.begin(), outputs.end(),
                         [this](const QAudioDevice &d) { return d.id() == m_outputId; });
        if (chosen != outputs.end())
            output->setDevice(*chosen);
        else
            m_usedDefaultOutput = true;
    }
    output->setVolume(m_volume);
    return output;
}

void QtMediaDevice::setVolume(int percent)
{
    // The slider's percent is what the ear hears; the output wants a linear factor.
    m_volume = QAudio::convertVolume(std::clamp(percent, 0, 100) / 100.0f,
                                     QAudio::LogarithmicVolumeScale, QAudio::LinearVolumeScale);
}

void QtMediaDevice::setOutputId(const QByteArray &id)
{
    m_outputId = id;
}

bool QtMediaDevice::usedDefaultOutput() const
{
    return m_usedDefaultOutput;
}

QString QtMediaDevice::errorString() const
{
    return m_error;
}

void QtMediaDevice::play(qint64 fromMs, qint64 toMs)
{
    m_endTimer.stop();
    m_playing = false;
    // An empty span plays nothing, as a device asked to play from a position to itself.
    if (!m_open || toMs <= fromMs)
        return;
    m_endMs = toMs;
    if (m_player->position() != fromMs)
        m_player->setPosition(fromMs);
    m_playing = true;
    m_player->play();
    m_endTimer.start(MaxCheckIntervalMs);
}

bool QtMediaDevice::isPlaying() const
{
    return m_open && m_playing && m_player->playbackState() == QMediaPlayer::PlayingState;
}

void QtMediaDevice::stop()
{
    m_endTimer.stop();
    m_playing = false;
    if (m_open)
        m_player->stop();
}

qint64 QtMediaDevice::position() const
{
    return m_player ? m_player->position() : 0;
}

void QtMediaDevice::checkEnd()
{
    if (!m_playing)
        return;
    const qint64 left = m_endMs - m_player->position();
    if (left <= 0) {
        stop();
        return;
    }
    // The position moves with the sound, so waking when the rest should have been played
    // lands close to the end; the check then runs again and stops it.
    m_endTimer.start(int(std::clamp<qint64>(left, 1, MaxCheckIntervalMs)));
}

void QtMediaDevice::finishPlayback()
{
    m_endTimer.stop();
    m_playing = false;
}

} // namespace bell
