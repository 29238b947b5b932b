#pragma once

#include "player/PcmSound.h"

#include <QCoreApplication>
#include <QString>

#include <memory>
#include <vector>

struct sf_private_tag;

namespace bell {

// Reads a sound file block by block into PcmFormat with libsndfile (WAV, FLAC, Ogg Vorbis and
// Opus, MP3), converting its rate and channels. Music is streamed through it; decode() reads a
// whole sound ahead. The reasons it gives are Turkish sentences, never libsndfile's text.
class SoundDecoder
{
    Q_DECLARE_TR_FUNCTIONS(bell::SoundDecoder)

public:
    SoundDecoder();
    ~SoundDecoder();
    SoundDecoder(const SoundDecoder &) = delete;
    SoundDecoder &operator=(const SoundDecoder &) = delete;

    bool open(const QString &fileName);
    // Up to maxFrames frames into out (PcmFormat); 0 at the end or on an error (see atEnd(),
    // errorString()).
    qint64 read(qint16 *out, qint64 maxFrames);
    // The length the file declares, in PcmFormat frames (0: unknown).
    qint64 declaredFrames() const;
    // The file said how long it is and ended before that: a truncated file.
    bool endedEarly() const;
    QString errorString() const;
    // open() failed because libsndfile knows no such format.
    bool formatUnknown() const;

    // The whole file, or its first maxMs (0: all), decoded; false with the reason.
    static bool decode(const QString &fileName, qint64 maxMs, PcmSound &sound, QString &why);

private:
    bool fill();
    bool declaresMoreThanItHolds() const;
    void close();

    sf_private_tag *m_file = nullptr;
    int m_channels = 0;
    int m_rate = 0;
    qint64 m_declaredFrames = 0;
    qint64 m_readFrames = 0;
    bool m_eof = false;
    bool m_formatUnknown = false;
    // Source frames read and not yet converted, as stereo.
    std::vector<qint16> m_block;
    qsizetype m_blockFrames = 0;
    // Position between the source frames, for the rate conversion (linear interpolation).
    double m_position = 0.0;
    qint16 m_last[2] = {0, 0};
    bool m_haveLast = false;
    QString m_error;
};

} // namespace bell
