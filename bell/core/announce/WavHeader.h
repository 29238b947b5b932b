/*
 * Builds the header field by field in little-endian order on any host, so a caller can put it
 * before raw samples or rewrite it once their length is known.
 */
#pragma once

#include <QByteArray>
#include <QtEndian>

namespace bell {

// The canonical 44-byte header of a 16-bit PCM WAV file whose samples follow it.
inline QByteArray wavHeader(quint32 dataBytes, int sampleRate, int channels)
{
    QByteArray header;
    header.reserve(44);
    const auto append32 = [&header](quint32 value) {
        char raw[4];
        qToLittleEndian(value, raw);
        header.append(raw, 4);
    };
    const auto append16 = [&header](quint16 value) {
        char raw[2];
        qToLittleEndian(value, raw);
        header.append(raw, 2);
    };
    header.append("RIFF", 4);
    // The RIFF size leaves out its own first eight bytes: 96000 bytes of samples give 96036.
    append32(36 + dataBytes);
    header.append("WAVEfmt ", 8);
    append32(16);
    append16(1); // PCM
    append16(quint16(channels));
    append32(quint32(sampleRate));
    // Bytes a second: 48000 Hz mono gives 96000.
    append32(quint32(sampleRate) * quint32(channels) * 2);
    append16(quint16(channels * 2));
    append16(16);
    header.append("data", 4);
    append32(dataBytes);
    return header;
}

} // namespace bell
