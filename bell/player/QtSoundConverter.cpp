/*
 * Converts sound files to 16-bit WAV in a temporary folder, one at a time, driven by
 * QAudioDecoder's signals. lookup() records a job and queues it; startNext() opens the output and
 * the decoder, takeBuffers() appends samples, and finishJob() or fail() leads to endJob(), which
 * stores the outcome, announces it and starts the next file. m_current holds the key of the
 * running job and is empty when idle, so late calls are recognised by it. The rate, channel count
 * and frame count belong to that job alone.
 */
#include "player/QtSoundConverter.h"

#include "player/PcmSound.h"

#include <QAudioBuffer>
#include <QCryptographicHash>
#include <QFileInfo>
#include <QUrl>
#include <QtEndian>

#include <algorithm>
#include <cmath>
#include <vector>

namespace bell {

namespace {

// Must equal the length of the header writeHeader() builds, since the samples are written right
// behind this space.
constexpr qint64 WavHeaderSize = 44;

bool startsWith(const QByteArray &head, qsizetype at, const QByteArray &magic)
{
    return head.size() >= at + magic.size() && head.mid(at, magic.size()) == magic;
}

// One sample of any format QAudioDecoder hands out, as 16 bits.
qint16 toInt16(const char *data, QAudioFormat::SampleFormat format, qint64 index)
{
    switch (format) {
    case QAudioFormat::UInt8:
        // Unsigned 8-bit silence is 128, so it is shifted to zero first: 128 gives 0, 255 gives
        // 127 * 256 = 32512 and 0 gives -32768.
        return qint16((int(reinterpret_cast<const quint8 *>(data)[index]) - 128) << 8);
    case QAudioFormat::Int16:
        return reinterpret_cast<const qint16 *>(data)[index];
    case QAudioFormat::Int32:
        return qint16(reinterpret_cast<const qint32 *>(data)[index] >> 16);
    case QAudioFormat::Float: {
        // Without the clamp, a decoded peak above 1.0 would not fit 16 bits; 1.0 itself becomes
        // 32767.
        const float value = std::clamp(reinterpret_cast<const float *>(data)[index], -1.0f, 1.0f);
        return qint16(std::lround(value * 32767.0f));
    }
    // An unknown sample format turns into silence.
    default:
        return 0;
    }
}

} // namespace

QtSoundConverter::QtSoundConverter(QObject *parent)
    : QObject(parent)
{
    m_timeout.setSingleShot(true);
    connect(&m_timeout, &QTimer::timeout, this, [this] { fail(tr("Dosya zamanında çözülemedi")); });
}

QtSoundConverter::~QtSoundConverter()
{
    if (m_decoder)
        m_decoder->stop();
}

QString QtSoundConverter::convertingText()
{
    return tr("Dosya henüz çözülüyor");
}

bool QtSoundConverter::worthTrying(const QString &fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    // A file shorter than 16 bytes gives a shorter head; startsWith() and the size test below keep
    // the reads inside it.
    const QByteArray head = file.read(16);
    const auto byteAt = [&](qsizetype i) { return quint8(head.at(i)); };
    return startsWith(head, 4, "ftyp")                        // MP4, M4A, 3GP
           || startsWith(head, 0, "\x1a\x45\xdf\xa3")         // Matroska, WebM
           || startsWith(head, 0, "\x30\x26\xb2\x75\x8e\x66") // ASF, WMA
           || startsWith(head, 0, "#!AMR") || startsWith(head, 0, "OggS")
           || startsWith(head, 0, "wvpk") || startsWith(head, 0, "MAC ")
           || (head.size() >= 2 && byteAt(0) == 0xff && (byteAt(1) & 0xf6) == 0xf0); // ADTS AAC
}

QString QtSoundConverter::keyOf(const QString &fileName)
{
    return QFileInfo(fileName).absoluteFilePath();
}

QtSoundConverter::State QtSoundConverter::lookup(const QString &fileName, QString &wavPath,
                                                 QString &why)
{
    const QFileInfo info(fileName);
    const QString key = keyOf(fileName);
    const auto found = m_jobs.constFind(key);
    // A running or queued job is returned even if the file has changed meanwhile. Its recorded
    // size and time date from when it was queued, so the change shows at the first lookup after it
    // ends.
    if (found != m_jobs.constEnd()
        && (found->state == State::Converting
            || (found->size == info.size() && found->modified == info.lastModified()))) {
        wavPath = found->wavPath;
        why = found->state == State::Converting ? convertingText() : found->why;
        return found->state;
    }
    Job job;
    job.key = key;
    job.source = info.absoluteFilePath();
    job.size = info.size();
    job.modified = info.lastModified();
    // Replaces the outdated record of a changed file. A new job's state is Converting, so waiting
    // in the queue counts as converting too.
    m_jobs.insert(key, job);
    m_queue.append(key);
    startNext();
    // Read again because startNext() may already have ended the job as Failed, for example when
    // the folder could not be made.
    const Job &started = m_jobs[key];
    why = started.state == State::Converting ? convertingText() : started.why;
    return started.state;
}

bool QtSoundConverter::isConverting(const QString &fileName) const
{
    const auto found = m_jobs.constFind(keyOf(fileName));
    return found != m_jobs.constEnd() && found->state == State::Converting;
}

void QtSoundConverter::startNext()
{
    if (!m_current.isEmpty() || m_queue.isEmpty())
        return;
    m_current = m_queue.takeFirst();
    Job &job = m_jobs[m_current];
    // Made for the first job and shared by later ones; QTemporaryDir removes it with its contents
    // when the converter goes.
    if (!m_folder)
        m_folder = std::make_unique<QTemporaryDir>();
    if (!m_folder->isValid()) {
        endJob(State::Failed, tr("Geçici klasör açılamadı"));
        return;
    }
    // Hashing the path gives a name of fixed length without separators. The same source maps to
    // the same WAV, so converting it again overwrites the old one.
    const QByteArray name =
        QCryptographicHash::hash(job.key.toUtf8(), QCryptographicHash::Sha256).toHex();
    job.wavPath = m_folder->filePath(QString::fromLatin1(name) + QStringLiteral(".wav"));
    m_wav.setFileName(job.wavPath);
    // The sizes in the header are known only at the end, so zeros hold its place until
    // writeHeader() fills it in.
    if (!m_wav.open(QIODevice::WriteOnly | QIODevice::Truncate)
        || m_wav.write(QByteArray(WavHeaderSize, '\0')) != WavHeaderSize) {
        endJob(State::Failed, tr("Geçici dosya yazılamadı"));
        return;
    }
    // A rate of 0 tells takeBuffers() that no buffer has fixed the format yet.
    m_rate = 0;
    m_channels = 0;
    m_frames = 0;
    // A decoder of its own for each file: one that has failed is not trusted with the next.
    m_decoder = std::make_unique<QAudioDecoder>();
    // Asked for the desk's own format; what the backend gives otherwise is converted below.
    m_decoder->setAudioFormat(PcmFormat::audioFormat());
    connect(m_decoder.get(), &QAudioDecoder::bufferReady, this, &QtSoundConverter::takeBuffers);
    connect(m_decoder.get(), &QAudioDecoder::finished, this, &QtSoundConverter::finishJob);
    connect(m_decoder.get(), qOverload<QAudioDecoder::Error>(&QAudioDecoder::error), this,
            [this](QAudioDecoder::Error error) {
                // The backend's text is English; the kind says enough.
                switch (error) {
                case QAudioDecoder::ResourceError:
                case QAudioDecoder::AccessDeniedError:
                    fail(tr("Dosya okunamadı"));
                    break;
                case QAudioDecoder::NotSupportedError:
                    fail(tr("Bu bilgisayarda ses çözücüsü yok"));
                    break;
                default:
                    fail(tr("Dosyanın ses kodlaması desteklenmiyor"));
                    break;
                }
            });
    m_decoder->setSource(QUrl::fromLocalFile(job.source));
    // Covers the whole conversion, not a single buffer; endJob() stops it.
    m_timeout.start(TimeoutMs);
    m_decoder->start();
}

void QtSoundConverter::takeBuffers()
{
    while (m_decoder && !m_current.isEmpty() && m_decoder->bufferAvailable()) {
        const QAudioBuffer buffer = m_decoder->read();
        const QAudioFormat format = buffer.format();
        if (!buffer.isValid() || format.channelCount() < 1 || format.sampleRate() < 1000)
            continue;
        // A WAV header holds one rate and channel count, so the first valid buffer sets them and a
        // later one that differs fails the job.
        if (m_rate == 0) {
            m_rate = format.sampleRate();
            m_channels = format.channelCount();
        } else if (m_rate != format.sampleRate() || m_channels != format.channelCount()) {
            fail(tr("Dosya bozuk ya da eksik"));
            return;
        }
        // Cuts the last buffer at MaxMs: at 48000 Hz the limit is 48000 * 1200000 / 1000 =
        // 57600000 frames. The product exceeds 32 bits, hence qint64.
        const qint64 frames =
            std::min<qint64>(buffer.frameCount(), qint64(m_rate) * MaxMs / 1000 - m_frames);
        std::vector<qint16> samples(std::size_t(frames * m_channels));
        // The index counts interleaved samples, not frames, and WAV stores them little-endian.
        for (qint64 i = 0; i < frames * m_channels; ++i)
            samples[std::size_t(i)] =
                qToLittleEndian(toInt16(buffer.constData<char>(), format.sampleFormat(), i));
        const qint64 bytes = qint64(samples.size() * sizeof(qint16));
        if (m_wav.write(reinterpret_cast<const char *>(samples.data()), bytes) != bytes) {
            fail(tr("Geçici dosya yazılamadı"));
            return;
        }
        m_frames += frames;
        // At the limit the rest of the file is dropped and the job ends as a success. finishJob()
        // releases the decoder, so the loop must not go on.
        if (m_frames >= qint64(m_rate) * MaxMs / 1000) {
            m_decoder->stop();
            finishJob();
            return;
        }
    }
}

bool QtSoundConverter::writeHeader()
{
    const auto u32 = [](quint32 v) {
        v = qToLittleEndian(v);
        return QByteArray(reinterpret_cast<const char *>(&v), 4);
    };
    const auto u16 = [](quint16 v) {
        v = qToLittleEndian(v);
        return QByteArray(reinterpret_cast<const char *>(&v), 2);
    };
    // Two bytes a sample; 20 minutes of 48 kHz stereo make 230400000 bytes, well within 32 bits.
    const quint32 dataSize = quint32(m_frames * m_channels * 2);
    // The RIFF size leaves out its own first 8 bytes, so it is the other 36 header bytes plus the
    // data.
    const QByteArray header = "RIFF" + u32(36 + dataSize) + "WAVEfmt " + u32(16) + u16(1)
                              + u16(quint16(m_channels)) + u32(quint32(m_rate))
                              + u32(quint32(m_rate * m_channels * 2)) + u16(quint16(m_channels * 2))
                              + u16(16) + "data" + u32(dataSize);
    // Overwrites only the zeros at the start. Flushing here lets a failed write be reported before
    // the job is called ready.
    return m_wav.seek(0) && m_wav.write(header) == header.size() && m_wav.flush();
}

void QtSoundConverter::finishJob()
{
    if (m_current.isEmpty())
        return;
    // Buffers may still be waiting when the decoder reports its end. Taking them can itself end
    // the job, so m_current is checked again afterwards.
    takeBuffers();
    if (m_current.isEmpty())
        return;
    if (m_frames == 0)
        return fail(tr("Dosyada ses yok"));
    if (!writeHeader())
        return fail(tr("Geçici dosya yazılamadı"));
    endJob(State::Ready, {});
}

void QtSoundConverter::fail(const QString &why)
{
    // An error or timeout arriving after the job has ended must not touch the next one.
    if (m_current.isEmpty())
        return;
    if (m_decoder)
        m_decoder->stop();
    endJob(State::Failed, why);
}

void QtSoundConverter::endJob(State state, const QString &why)
{
    m_timeout.stop();
    // Closed before the removal below, as an open file cannot be deleted on every platform.
    m_wav.close();
    Job &job = m_jobs[m_current];
    job.state = state;
    job.why = why;
    // The path is still empty when the job failed before its output was named.
    if (state == State::Failed && !job.wavPath.isEmpty())
        QFile::remove(job.wavPath);
    const QString source = job.source;
    // Cleared before startNext(), which returns at once while a job is current.
    m_current.clear();
    // The decoder is not deleted from inside its own signal.
    if (m_decoder) {
        // Disconnected first, so that signals from the old decoder cannot be taken for the next
        // job's while it waits for deletion.
        m_decoder->disconnect(this);
        m_decoder.release()->deleteLater();
    }
    // Told from the event loop: a receiver may look the file up again.
    QMetaObject::invokeMethod(
        this, [this, source] { emit converted(source); }, Qt::QueuedConnection);
    // Runs after a failure as well, so one bad file does not hold up the queue.
    startNext();
}

} // namespace bell
