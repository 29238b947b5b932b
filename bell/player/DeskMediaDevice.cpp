/*
 * Plays one bell at a time through a SoundDesk that the device owns. open() has the desk check the
 * file and keeps its name; play() turns that name into a request and keeps the id of the accepted
 * ticket in m_bell. Cancelling a bell and asking whether it plays go through that id, with 0
 * meaning no bell; most other calls pass straight to the desk.
 */
#include "player/DeskMediaDevice.h"

#include "player/BellPlayer.h"
#include "player/QtSoundOutput.h"
#include "player/SoundDesk.h"

#include <QFileInfo>

namespace bell {

DeskMediaDevice::DeskMediaDevice(std::unique_ptr<SoundDesk> desk)
    : m_desk(std::move(desk))
{
}

DeskMediaDevice::~DeskMediaDevice()
{
    // The body runs before m_desk is destroyed, so the bell can still be cancelled.
    close();
}

void DeskMediaDevice::close()
{
    if (m_bell)
        m_desk->cancel(m_bell);
    m_bell = 0;
    m_file.clear();
}

bool DeskMediaDevice::open(const QString &fileName)
{
    close();
    m_error.clear();
    if (fileName.isEmpty()) {
        m_error = tr("Zil dosyası seçilmemiş");
        return false;
    }
    if (!QFileInfo(fileName).exists()) {
        m_error = tr("Zil dosyası bulunamadı: %1").arg(fileName);
        return false;
    }
    QString why;
    // The whole file is checked here; play() cuts it to the bell's length.
    if (!m_desk->check(fileName, 0, why)) {
        m_error = tr("Zil dosyası açılamadı: %1\n%2").arg(fileName, why);
        return false;
    }
    // Set only after the checks have passed, so a refused file leaves m_file empty and play() does
    // nothing.
    m_file = fileName;
    return true;
}

QString DeskMediaDevice::errorString() const
{
    return m_error;
}

void DeskMediaDevice::play(qint64 fromMs, qint64 toMs)
{
    if (m_bell)
        m_desk->cancel(m_bell);
    m_bell = 0;
    // An empty span plays nothing, as before.
    if (m_file.isEmpty() || toMs <= fromMs)
        return;
    SoundRequest request;
    request.kind = SoundKind::Bell;
    request.label = QFileInfo(m_file).fileName();
    // Only the span's length is passed on, rounded up to whole seconds: 0 to 2500 ms gives 3499 /
    // 1000 = 3.
    request.steps = {SoundStep::ofFile(m_file, int((toMs - fromMs + 999) / 1000))};
    const SoundDesk::Ticket ticket = m_desk->play(request);
    // A refused request leaves m_bell at 0 and its reason in errorString().
    if (ticket.accepted)
        m_bell = ticket.id;
    else
        m_error = ticket.error;
}

bool DeskMediaDevice::isPlaying() const
{
    return m_bell && m_desk->isActive(m_bell);
}

void DeskMediaDevice::stop()
{
    if (m_bell)
        m_desk->cancel(m_bell);
    m_bell = 0;
}

void DeskMediaDevice::setVolume(int percent)
{
    m_desk->setVolume(percent);
}

void DeskMediaDevice::setOutputId(const QByteArray &id)
{
    m_desk->setOutputId(id);
}

bool DeskMediaDevice::usedDefaultOutput() const
{
    return m_desk->usedDefaultOutput();
}

bool DeskMediaDevice::check(const QString &fileName, qint64 maxMs, QString &why)
{
    return m_desk->check(fileName, maxMs, why);
}

bool DeskMediaDevice::drillSounding() const
{
    return m_desk->soundingKind() == SoundKind::Drill;
}

void DeskMediaDevice::stopByHand()
{
    m_desk->stopByHand();
}

SoundDesk *DeskMediaDevice::desk()
{
    return m_desk.get();
}

quint64 DeskMediaDevice::soundId() const
{
    // Stays set after the bell ends by itself, until the next play(), stop() or close().
    return m_bell;
}

std::unique_ptr<MediaDevice> createQtMediaDevice()
{
    return std::make_unique<DeskMediaDevice>(
        std::make_unique<SoundDesk>(std::make_unique<QtSoundOutput>()));
}

} // namespace bell
