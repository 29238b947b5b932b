#pragma once

#include "player/PcmSound.h"
#include "player/SoundOutput.h"

#include <QByteArray>
#include <QFile>
#include <QIODevice>
#include <QList>
#include <QString>
#include <QtEndian>

#include <memory>

namespace testsupport {

// What the sound desk's output was asked, and everything pulled from it.
struct OutputLog
{
    QIODevice *source = nullptr; // set while started
    int starts = 0;
    int stops = 0;
    int volume = -1;
    QByteArray outputId;
    bool refuseStart = false;
    // The left channel of every frame pulled, in order; nothing is recorded while stopped.
    QList<qint16> left;

    // Pulls ms of sound as a sound server would, in 10 ms blocks; a stopped output records
    // silence, since nothing is heard then.
    void pull(qint64 ms)
    {
        qint64 frames = bell::PcmFormat::framesForMs(ms);
        while (frames > 0) {
            const qint64 block = std::min<qint64>(frames, bell::PcmFormat::framesForMs(10));
            if (!source) {
                for (qint64 i = 0; i < block; ++i)
                    left.append(0);
            } else {
                QByteArray bytes = source->read(block * bell::PcmFormat::BytesPerFrame);
                const auto *samples = reinterpret_cast<const qint16 *>(bytes.constData());
                for (qsizetype i = 0; i < bytes.size() / bell::PcmFormat::BytesPerFrame; ++i)
                    left.append(samples[i * 2]);
            }
            frames -= block;
        }
    }
};

// A sound desk's output that plays nothing: a test pulls it, and reads what was pulled.
class RecordingOutput final : public bell::SoundOutput
{
public:
    explicit RecordingOutput(std::shared_ptr<OutputLog> log)
        : m_log(std::move(log))
    {
    }
    bool start(QIODevice *source) override
    {
        if (m_log->refuseStart)
            return false;
        ++m_log->starts;
        m_log->source = source;
        return true;
    }
    void stop() override
    {
        if (m_log->source)
            ++m_log->stops;
        m_log->source = nullptr;
    }
    bool isStarted() const override { return m_log->source != nullptr; }
    void setVolume(int percent) override { m_log->volume = percent; }
    void setOutputId(const QByteArray &id) override { m_log->outputId = id; }
    bool usedDefaultOutput() const override { return false; }

private:
    std::shared_ptr<OutputLog> m_log;
};

// A 16-bit PCM WAV file whose every sample is value: a sound a recording tells apart by its
// level alone.
inline bool writeLevelWav(const QString &path, qint16 value, int ms, int rate = 48000,
                          int channels = 2)
{
    const qint64 frames = qint64(rate) * ms / 1000;
    QByteArray data;
    data.reserve(frames * channels * 2);
    for (qint64 i = 0; i < frames * channels; ++i) {
        const qint16 le = qToLittleEndian(value);
        data.append(reinterpret_cast<const char *>(&le), 2);
    }
    const auto u32 = [](quint32 v) {
        v = qToLittleEndian(v);
        return QByteArray(reinterpret_cast<const char *>(&v), 4);
    };
    const auto u16 = [](quint16 v) {
        v = qToLittleEndian(v);
        return QByteArray(reinterpret_cast<const char *>(&v), 2);
    };
    QByteArray wav = "RIFF" + u32(quint32(36 + data.size())) + "WAVEfmt " + u32(16) + u16(1)
                     + u16(quint16(channels)) + u32(quint32(rate))
                     + u32(quint32(rate * channels * 2)) + u16(quint16(channels * 2)) + u16(16)
                     + "data" + u32(quint32(data.size())) + data;
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(wav) == wav.size();
}

} // namespace testsupport
