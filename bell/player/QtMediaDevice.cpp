#include "QtMediaDevice.h"

#include "BellPlayer.h"

#include <QDeadlineTimer>
#include <QEventLoop>
#include <QFileInfo>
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
    m_player.setAudioOutput(&m_output);
    m_endTimer.setSingleShot(true);
    m_endTimer.setTimerType(Qt::PreciseTimer);
    QObject::connect(&m_endTimer, &QTimer::timeout, &m_player, [this] { checkEnd(); });
    QObject::connect(&m_player, &QMediaPlayer::positionChanged, &m_player,
                     [this](qint64) { checkEnd(); });
    // The end of the file, an error or a stop from inside the media system all end the bell;
    // these signals may arrive more than once.
    QObject::connect(&m_player, &QMediaPlayer::mediaStatusChanged, &m_player,
                     [this](QMediaPlayer::MediaStatus status) {
                         if (status == QMediaPlayer::EndOfMedia
                             || status == QMediaPlayer::InvalidMedia)
                             finishPlayback();
                     });
    QObject::connect(&m_player, &QMediaPlayer::playbackStateChanged, &m_player,
                     [this](QMediaPlayer::PlaybackState state) {
                         if (state == QMediaPlayer::StoppedState)
                             finishPlayback();
                     });
    QObject::connect(&m_player, &QMediaPlayer::errorOccurred, &m_player,
                     [this](QMediaPlayer::Error error, const QString &) {
                         if (error != QMediaPlayer::NoError && m_playing)
                             finishPlayback();
                     });
}

QtMediaDevice::~QtMediaDevice()
{
    close();
}

void QtMediaDevice::close()
{
    m_endTimer.stop();
    m_playing = false;
    if (m_open || !m_player.source().isEmpty()) {
        m_player.stop();
        m_player.setSource(QUrl());
    }
    m_open = false;
}

bool QtMediaDevice::open(const QString &fileName)
{
    close();
    m_error.clear();
    if (fileName.isEmpty()) {
        m_error = QStringLiteral("Zil dosyası seçilmemiş");
        return false;
    }
    const QFileInfo info(fileName);
    if (!info.exists()) {
        m_error = QStringLiteral("Zil dosyası bulunamadı: %1").arg(fileName);
        return false;
    }

    m_player.setSource(QUrl::fromLocalFile(info.absoluteFilePath()));

    // Wait for the media system's verdict; the status and error signals may come in any order
    // and more than once, so the loop re-reads the player's state each time it wakes.
    QEventLoop loop;
    const auto decided = [this] {
        return m_player.error() != QMediaPlayer::NoError
               || m_player.mediaStatus() == QMediaPlayer::InvalidMedia
               || isLoaded(m_player.mediaStatus());
    };
    const auto wake = [&loop, &decided] {
        if (decided())
            loop.quit();
    };
    const QMetaObject::Connection statusConnection =
            QObject::connect(&m_player, &QMediaPlayer::mediaStatusChanged, &loop, wake);
    const QMetaObject::Connection errorConnection =
            QObject::connect(&m_player, &QMediaPlayer::errorOccurred, &loop, wake);
    QTimer deadline;
    deadline.setSingleShot(true);
    QObject::connect(&deadline, &QTimer::timeout, &loop, &QEventLoop::quit);
    if (!decided()) {
        deadline.start(OpenTimeoutMs);
        // User input waits: a click must not reach the player while it is half open.
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    }
    QObject::disconnect(statusConnection);
    QObject::disconnect(errorConnection);

    if (m_player.error() == QMediaPlayer::NoError && isLoaded(m_player.mediaStatus())) {
        m_open = true;
        return true;
    }
    if (m_player.error() != QMediaPlayer::NoError)
        m_error = m_player.errorString();
    if (m_error.isEmpty()) {
        m_error = m_player.mediaStatus() == QMediaPlayer::InvalidMedia
                          ? QStringLiteral("Bilinmeyen hata kodu")
                          : QStringLiteral("Zil dosyası zamanında açılamadı: %1").arg(fileName);
    }
    m_player.stop();
    m_player.setSource(QUrl());
    return false;
}

QString QtMediaDevice::errorString() const
{
    return m_error;
}

void QtMediaDevice::play(qint64 fromMs, qint64 toMs)
{
    m_endTimer.stop();
    m_playing = false;
    // An empty span plays nothing, like a device asked to play from a position to itself.
    if (!m_open || toMs <= fromMs)
        return;
    m_endMs = toMs;
    if (m_player.position() != fromMs)
        m_player.setPosition(fromMs);
    m_playing = true;
    m_player.play();
    m_endTimer.start(MaxCheckIntervalMs);
}

bool QtMediaDevice::isPlaying() const
{
    return m_open && m_playing && m_player.playbackState() == QMediaPlayer::PlayingState;
}

void QtMediaDevice::stop()
{
    m_endTimer.stop();
    m_playing = false;
    if (m_open)
        m_player.stop();
}

qint64 QtMediaDevice::position() const
{
    return m_player.position();
}

void QtMediaDevice::checkEnd()
{
    if (!m_playing)
        return;
    const qint64 left = m_endMs - m_player.position();
    if (left <= 0) {
        stop();
        return;
    }
    // The position moves at the speed of the sound, so waking when the rest should be played
    // lands close to the end; the check then runs again and stops it.
    m_endTimer.start(int(std::clamp<qint64>(left, 1, MaxCheckIntervalMs)));
}

void QtMediaDevice::finishPlayback()
{
    if (!m_playing)
        return;
    if (m_player.playbackState() == QMediaPlayer::PlayingState
        && m_player.mediaStatus() != QMediaPlayer::EndOfMedia
        && m_player.error() == QMediaPlayer::NoError)
        return;
    m_endTimer.stop();
    m_playing = false;
}

std::unique_ptr<MediaDevice> createQtMediaDevice()
{
    return std::make_unique<QtMediaDevice>();
}

} // namespace bell
