/*
 * Turns a sound file into interleaved 16-bit stereo frames at PcmFormat's rate, holding one block
 * of source frames at a time. open() resets the state and vets the file; read() then moves a
 * fractional position over the block, and fill() brings the next block when the position reaches
 * the last frame held. decode() runs the same path in a loop to collect a whole sound in memory,
 * and only there is a file that stops early turned into an error.
 */
#include "player/SoundDecoder.h"

#include <QFile>
#include <QFileInfo>
#include <QList>

#include <sndfile.h>

#include <algorithm>
#include <cmath>

namespace bell {

namespace {

// Source frames read at a time: about 85 ms at 48 kHz, small enough for a music stream.
constexpr sf_count_t BlockFrames = 4096;

} // namespace

// read() writes two qint16 for each frame by hand, so neither the sample format nor the channel
// count can change here alone.
QAudioFormat PcmFormat::audioFormat()
{
    QAudioFormat format;
    format.setSampleRate(SampleRate);
    format.setChannelCount(Channels);
    format.setSampleFormat(QAudioFormat::Int16);
    return format;
}

SoundDecoder::SoundDecoder() = default;

SoundDecoder::~SoundDecoder()
{
    close();
}

// Leaves a null handle, so that a second call does nothing; open() and the destructor rely on
// this.
void SoundDecoder::close()
{
    if (m_file)
        sf_close(m_file);
    m_file = nullptr;
}

bool SoundDecoder::open(const QString &fileName)
{
    close();
    m_error.clear();
    m_eof = false;
    m_formatUnknown = false;
    m_readFrames = 0;
    m_blockFrames = 0;
    m_position = 0.0;
    m_haveLast = false;
    if (fileName.isEmpty()) {
        m_error = tr("Ses dosyası seçilmemiş");
        return false;
    }
    const QFileInfo info(fileName);
    if (!info.isFile()) {
        m_error = tr("Dosya bulunamadı");
        return false;
    }
    // libsndfile expects a zeroed SF_INFO when it opens a file for reading.
    SF_INFO format{};
    m_file = sf_open(QFile::encodeName(info.absoluteFilePath()).constData(), SFM_READ, &format);
    if (!m_file) {
        // libsndfile's own text is English; the user reads what kind of fault it was.
        switch (sf_error(nullptr)) {
        case SF_ERR_UNRECOGNISED_FORMAT:
            m_formatUnknown = true;
            m_error = tr("Bir ses dosyası değil ya da biçimi tanınmıyor");
            break;
        case SF_ERR_SYSTEM:
            m_error = tr("Dosya okunamadı");
            break;
        case SF_ERR_UNSUPPORTED_ENCODING:
            m_error = tr("Dosyanın ses kodlaması desteklenmiyor");
            break;
        default:
            m_error = tr("Dosya bozuk ya da eksik");
            break;
        }
        return false;
    }
    // The rate becomes the step of read() and the channel count the stride of fill(), so a zero in
    // either would break them.
    if (format.channels < 1 || format.samplerate < 1000 || format.samplerate > 384000) {
        close();
        m_error = tr("Dosya bozuk ya da eksik");
        return false;
    }
    // Must come before a close(): the log is read through the open handle.
    if (declaresMoreThanItHolds()) {
        close();
        m_error = tr("Dosya bozuk ya da eksik");
        return false;
    }
    m_channels = format.channels;
    m_rate = format.samplerate;
    m_declaredFrames = format.frames;
    return true;
}

bool SoundDecoder::declaresMoreThanItHolds() const
{
    // A WAV or AIFF file cut short (a copy that stopped half way) opens with the length its
    // header declares; libsndfile notes the shorter length it found in its log, as
    // "data : 384000 (should be 56)".
    char log[4096] = {};
    sf_command(m_file, SFC_GET_LOG_INFO, log, int(sizeof log));
    const QList<QByteArray> lines = QByteArray(log).split('\n');
    return std::any_of(lines.cbegin(), lines.cend(), [](const QByteArray &line) {
        return (line.startsWith("data") || line.startsWith("SSND")) && line.contains("(should be");
    });
}

// Replaces the block with the next one; false at the end or on an error, and then on each later
// call until open().
bool SoundDecoder::fill()
{
    if (!m_file || m_eof)
        return false;
    // The last frame of the block read before stays first, so that interpolation runs across
    // the blocks' border.
    std::vector<qint16> source(std::size_t(BlockFrames) * std::size_t(m_channels));
    const sf_count_t got = sf_readf_short(m_file, source.data(), BlockFrames);
    if (got <= 0) {
        m_eof = true;
        if (sf_error(m_file) != SF_ERR_NO_ERROR)
            m_error = tr("Dosya bozuk ya da eksik");
        return false;
    }
    m_readFrames += got;
    std::vector<qint16> block;
    block.reserve(std::size_t(got + 1) * 2);
    // The position is rebased to the carried frame. With 4096 frames held and the position at
    // 4095.5, frame 4095 becomes frame 0 and the position 0.5. read() calls only once the position
    // has reached the last frame, so it cannot become negative.
    if (m_blockFrames > 0) {
        block.push_back(m_block[std::size_t(m_blockFrames - 1) * 2]);
        block.push_back(m_block[std::size_t(m_blockFrames - 1) * 2 + 1]);
        m_position -= double(m_blockFrames - 1);
    }
    // Mono is doubled to both sides; of more than two channels the first two are kept.
    for (sf_count_t i = 0; i < got; ++i) {
        const qint16 *frame = source.data() + i * m_channels;
        block.push_back(frame[0]);
        block.push_back(m_channels > 1 ? frame[1] : frame[0]);
    }
    m_block = std::move(block);
    m_blockFrames = qsizetype(m_block.size() / 2);
    return true;
}

// Each output frame is a blend of the two source frames around the position. At half of
// PcmFormat's rate the step is 0.5, so source values 100 and 200 give 100, 150, 200. Fewer than
// maxFrames come back only at the end or on an error, which callers take as the sign to stop.
qint64 SoundDecoder::read(qint16 *out, qint64 maxFrames)
{
    const double step = double(m_rate) / PcmFormat::SampleRate;
    qint64 produced = 0;
    while (produced < maxFrames) {
        const auto index = qsizetype(m_position);
        // The frame after this one is needed too, so the block is renewed one frame early; the
        // index is then worked out again, as fill() moved the position.
        if (index + 1 >= m_blockFrames && fill())
            continue;
        if (index >= m_blockFrames)
            break;
        // The very last frame of the file is taken as it is.
        const bool last = index + 1 >= m_blockFrames;
        const double fraction = m_position - double(index);
        for (int c = 0; c < 2; ++c) {
            const double a = m_block[std::size_t(index) * 2 + std::size_t(c)];
            const double b = last ? a : m_block[std::size_t(index + 1) * 2 + std::size_t(c)];
            out[produced * 2 + c] = qint16(std::lround(a + (b - a) * fraction));
        }
        ++produced;
        m_position += step;
    }
    return produced;
}

// Scaled from the file's own rate; 0 until a file has been opened.
qint64 SoundDecoder::declaredFrames() const
{
    return m_rate > 0 ? qint64(double(m_declaredFrames) * PcmFormat::SampleRate / m_rate) : 0;
}

// The tolerance is a tenth of a second: at 44100 Hz a file may fall 4410 frames short. It means
// something only once read() has met the end, as m_eof is set there.
bool SoundDecoder::endedEarly() const
{
    // Compressed formats only estimate their length; a short read of a few frames is no fault.
    return m_eof && m_declaredFrames > 0 && m_readFrames < m_declaredFrames - m_rate / 10;
}

QString SoundDecoder::errorString() const
{
    return m_error;
}

bool SoundDecoder::formatUnknown() const
{
    return m_formatUnknown;
}

bool SoundDecoder::decode(const QString &fileName, qint64 maxMs, PcmSound &sound, QString &why)
{
    SoundDecoder decoder;
    sound.samples.clear();
    if (!decoder.open(fileName)) {
        why = decoder.errorString();
        return false;
    }
    // -1 stands for no limit.
    const qint64 limit = maxMs > 0 ? PcmFormat::framesForMs(maxMs) : -1;
    qint64 frames = 0;
    constexpr qint64 Chunk = 16384;
    for (;;) {
        const qint64 want = limit < 0 ? Chunk : std::min(Chunk, limit - frames);
        if (want <= 0)
            break;
        // Grown before each read, and the pointer taken again after it, because resizing may move
        // the samples.
        sound.samples.resize((frames + want) * PcmFormat::BytesPerFrame);
        auto *out = reinterpret_cast<qint16 *>(sound.samples.data()) + frames * 2;
        const qint64 got = decoder.read(out, want);
        frames += got;
        if (got < want)
            break;
    }
    sound.samples.resize(frames * PcmFormat::BytesPerFrame);
    sound.samples.squeeze();
    // A sound that reached its limit was cut on purpose, so the missing rest is not held against
    // the file. On failure the samples are cleared, so no half sound is left to the caller.
    if (!decoder.errorString().isEmpty()
        || ((limit < 0 || frames < limit) && decoder.endedEarly())) {
        why =
            decoder.errorString().isEmpty() ? tr("Dosya bozuk ya da eksik") : decoder.errorString();
        sound.samples.clear();
        return false;
    }
    if (frames == 0) {
        why = tr("Dosyada ses yok");
        return false;
    }
    return true;
}

} // namespace bell
