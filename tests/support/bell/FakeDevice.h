#pragma once

#include "player/MediaDevice.h"

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QStringList>

#include <functional>
#include <memory>

namespace testsupport {

// What the bell player asked of its device.
struct DeviceLog
{
    QStringList opened;
    QList<QPair<qint64, qint64>> played;
    int stops = 0;
    bool playing = false;
    QString refuse; // an open of this file fails
    int volume = -1;
    QByteArray outputId;
    bool outputGone = false; // the chosen output is gone: bells go to the default
    // Runs inside open(), as the real device's wait for the media system runs the event loop.
    std::function<void()> whileOpening;
};

// A sound device that plays nothing and logs what the player asked of it.
class FakeDevice final : public bell::MediaDevice
{
public:
    explicit FakeDevice(std::shared_ptr<DeviceLog> log)
        : m_log(std::move(log))
    {
    }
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
    // A refused file is refused by the ahead check too.
    bool check(const QString &fileName, qint64, QString &why) override
    {
        if (fileName != m_log->refuse)
            return true;
        why = errorString();
        return false;
    }
    void setVolume(int percent) override { m_log->volume = percent; }
    void setOutputId(const QByteArray &id) override { m_log->outputId = id; }
    bool usedDefaultOutput() const override
    {
        return m_log->outputGone && !m_log->outputId.isEmpty();
    }
    void stop() override
    {
        ++m_log->stops;
        m_log->playing = false;
    }

private:
    std::shared_ptr<DeviceLog> m_log;
};

} // namespace testsupport
