#pragma once

#include <QAudioFormat>
#include <QByteArray>

namespace bell {

// Every sound reaches the speaker in one format, so that one output stays open for all of them:
// 48 kHz, two channels, signed 16-bit, interleaved.
struct PcmFormat
{
    static constexpr int SampleRate = 48000;
    static constexpr int Channels = 2;
    static constexpr int BytesPerFrame = Channels * 2;

    static QAudioFormat audioFormat();
    static constexpr qint64 framesForMs(qint64 ms) { return ms * SampleRate / 1000; }
    static constexpr qint64 msForFrames(qint64 frames) { return frames * 1000 / SampleRate; }
};

// A sound decoded ahead, in PcmFormat.
struct PcmSound
{
    QByteArray samples;

    qint64 frames() const { return samples.size() / PcmFormat::BytesPerFrame; }
    const qint16 *data() const { return reinterpret_cast<const qint16 *>(samples.constData()); }
};

} // namespace bell
