#include "player/BellPlayer.h"

#include <algorithm>
#include <utility>

namespace bell {

QString BellPlayer::defaultOutputWarning()
{
    return tr("Seçilen ses çıkışı bulunamadı; zil varsayılan ses çıkışında çaldı.");
}

QString BellPlayer::mutedWarning()
{
    return tr("Ses düzeyi 0 olduğu için zil duyulmadı.");
}

BellPlayer::BellPlayer(std::unique_ptr<MediaDevice> device)
    : m_device(std::move(device))
{
    Q_ASSERT(m_device);
}

// A bell still sounding stops with the program.
BellPlayer::~BellPlayer()
{
    if (m_device)
        m_device->close();
}

QString BellPlayer::drillText()
{
    return tr("Tatbikat sürüyordu; zil çalınmadı.");
}

bool BellPlayer::playBell(const QString &fileName, qint64 durationMs, const QString &fallbackFile)
{
    m_error.clear();
    m_warning.clear();
    m_fallbackReason.clear();
    m_heldByDrill = m_device->drillSounding();
    if (m_heldByDrill) {
        m_error = drillText();
        return false;
    }
    // Cut off the bell before; its file is released even if the next one cannot be opened.
    m_device->close();
    if (!m_device->open(fileName)) {
        m_error = m_device->errorString();
        // Never silent: the bundled bell of the type rings in its place.
        if (fallbackFile.isEmpty() || fallbackFile == fileName || !m_device->open(fallbackFile))
            return false;
        m_fallbackReason = m_error;
        m_error.clear();
    }
    m_device->play(0, std::max<qint64>(durationMs, 0));
    // Asked after play(): the sound desk opens its output, and finds the chosen one gone, only
    // when a sound starts.
    if (m_device->usedDefaultOutput())
        m_warning = defaultOutputWarning();
    // The bell "plays" without a sound: the history says so, or it would read as heard.
    if (m_volume == 0)
        m_warning += (m_warning.isEmpty() ? QString() : QStringLiteral(" ")) + mutedWarning();
    return true;
}

QString BellPlayer::fallbackReason() const
{
    return m_fallbackReason;
}

bool BellPlayer::heldByDrill() const
{
    return m_heldByDrill;
}

void BellPlayer::stopMusic()
{
    m_device->stopByHand();
}

bool BellPlayer::checkFile(const QString &fileName, qint64 durationMs, QString &why)
{
    why.clear();
    if (fileName.isEmpty()) {
        why = tr("Zil dosyası seçilmemiş");
        return false;
    }
    return m_device->check(fileName, durationMs, why);
}

SoundDesk *BellPlayer::desk()
{
    return m_device->desk();
}

quint64 BellPlayer::soundId() const
{
    return m_device->soundId();
}

bool BellPlayer::isPlaying() const
{
    return m_device->isPlaying();
}

QString BellPlayer::errorString() const
{
    return m_error;
}

void BellPlayer::setVolume(int percent)
{
    m_volume = std::clamp(percent, 0, 100);
    m_device->setVolume(m_volume);
}

void BellPlayer::setOutputId(const QByteArray &id)
{
    m_device->setOutputId(id);
}

QString BellPlayer::warningString() const
{
    return m_warning;
}

} // namespace bell
