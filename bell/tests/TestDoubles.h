#pragma once

// What tests hand to the core and the window in place of the system clock and the sound card.

#include "Clock.h"
#include "MediaDevice.h"

#include <QDateTime>
#include <QList>
#include <QPair>
#include <QStringList>

#include <functional>
#include <memory>

namespace belltest {

class DrivenClock final : public bell::Clock
{
public:
    QDateTime now() const override { return m_now; }
    void set(const QDateTime &now) { m_now = now; }

private:
    QDateTime m_now;
};

// What the bell player asked of its device.
struct DeviceLog
{
    QStringList opened;
    QList<QPair<qint64, qint64>> played;
    int stops = 0;
    bool playing = false;
    QString refuse; // an open of this file fails
    // Runs inside open(), as the real device's wait for the media system runs the event loop.
    std::function<void()> whileOpening;
};

class FakeDevice final : public bell::MediaDevice
{
public:
    explicit FakeDevice(std::shared_ptr<DeviceLog> log) : m_log(std::move(log)) {}
    void close() override { m_log->playing = false; }
    bool open(const QString &fileName) override
    {
        if (m_log->whileOpening)
            m_log->whileOpening();
        if (fileName.isEmpty() || fileName == m_log->refuse)
            return false;
        m_log->opened << fileName;
        return true;
    }
    QString errorString() const override { return QStringLiteral("Kaynak bulunamadı."); }
    void play(qint64 fromMs, qint64 toMs) override
    {
        m_log->played.append({fromMs, toMs});
        m_log->playing = true;
    }
    bool isPlaying() const override { return m_log->playing; }
    void stop() override
    {
        ++m_log->stops;
        m_log->playing = false;
    }

private:
    std::shared_ptr<DeviceLog> m_log;
};

} // namespace belltest
