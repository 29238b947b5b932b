/*
 * Pulls PCM from the default microphone into a ".part" file behind a header of length zero, then
 * writes the real length and renames the file. start() opens the file and the source, readyRead
 * drives take(), and a recording once started ends in finish(), whether by stop(), the length
 * limit, a write error or destruction. A non-null m_source marks a recording as running. m_bytes
 * counts the samples stored and serves the limit, the elapsed time and the final header.
 */
#include "core/announce/ClipRecorder.h"

#include "core/announce/SpeechRenderer.h"
#include "core/announce/WavHeader.h"

#include <QAudioDevice>
#include <QAudioSource>
#include <QDir>
#include <QFileInfo>
#include <QMediaDevices>

namespace bell {

const QString ClipRecorder::FolderName = QStringLiteral("kayitlar");

ClipRecorder::ClipRecorder(QObject *parent)
    : QObject(parent)
{
}

ClipRecorder::~ClipRecorder()
{
    // A recording the program's end cuts off is kept as far as it got.
    if (isRecording())
        finish();
}

QString ClipRecorder::folder(const QString &dataFolder)
{
    return QDir(dataFolder).filePath(SpeechRenderer::FolderName + QLatin1Char('/') + FolderName);
}

QStringList ClipRecorder::recordings(const QString &dataFolder)
{
    QStringList paths;
    const QDir dir(folder(dataFolder));
    // A recording still being written ends in ".wav.part", so this filter leaves it out.
    for (const QFileInfo &file :
         dir.entryInfoList({QStringLiteral("*.wav")}, QDir::Files, QDir::Time))
        paths << file.filePath();
    return paths;
}

bool ClipRecorder::start(const QString &dataFolder, const QDateTime &now, QString &why)
{
    if (isRecording()) {
        why = tr("Bir kayıt zaten sürüyor.");
        return false;
    }
    const QAudioDevice device = QMediaDevices::defaultAudioInput();
    if (device.isNull()) {
        why = tr("Mikrofon bulunamadı: bilgisayarda bir ses girişi yok.");
        return false;
    }
    m_format = QAudioFormat();
    m_format.setSampleRate(48000);
    m_format.setChannelCount(1);
    m_format.setSampleFormat(QAudioFormat::Int16);
    // The device's own rate and channel count are taken when 48 kHz mono is not supported, but the
    // samples stay Int16: the header and the byte sums here count two bytes a sample.
    if (!device.isFormatSupported(m_format)) {
        m_format = device.preferredFormat();
        m_format.setSampleFormat(QAudioFormat::Int16);
    }
    if (!QDir().mkpath(folder(dataFolder))) {
        why = tr("Kayıt klasörü oluşturulamadı: %1")
                  .arg(QDir::toNativeSeparators(folder(dataFolder)));
        return false;
    }
    QString name = QStringLiteral("kayit-%1").arg(now.toString(QStringLiteral("yyyyMMdd-HHmmss")));
    // A second recording within the same second gets "-2" after its name, a third "-3".
    for (int n = 2;
         QFileInfo::exists(QDir(folder(dataFolder)).filePath(name + QStringLiteral(".wav"))); ++n)
        name = QStringLiteral("kayit-%1-%2")
                   .arg(now.toString(QStringLiteral("yyyyMMdd-HHmmss")))
                   .arg(n);
    m_path = QDir(folder(dataFolder)).filePath(name + QStringLiteral(".wav"));
    m_file.setFileName(m_path + QStringLiteral(".part"));
    // The header holds its 44 bytes from the start, so samples can simply be appended and finish()
    // can overwrite it in place.
    if (!m_file.open(QIODevice::WriteOnly | QIODevice::Truncate)
        || m_file.write(wavHeader(0, m_format.sampleRate(), m_format.channelCount())) != 44) {
        why = tr("Kayıt dosyası yazılamadı: %1").arg(QDir::toNativeSeparators(m_file.fileName()));
        m_file.close();
        m_file.remove();
        return false;
    }
    m_bytes = 0;
    m_source = std::make_unique<QAudioSource>(device, m_format);
    // The device returned belongs to the source, so m_input must be cleared whenever m_source is
    // reset.
    m_input = m_source->start();
    if (!m_input || m_source->error() != QAudio::NoError) {
        why = tr("Mikrofon açılamadı.");
        m_source.reset();
        m_input = nullptr;
        m_file.close();
        m_file.remove();
        return false;
    }
    connect(m_input, &QIODevice::readyRead, this, &ClipRecorder::take);
    return true;
}

void ClipRecorder::stop()
{
    if (isRecording())
        finish();
}

bool ClipRecorder::isRecording() const
{
    return m_source != nullptr;
}

qint64 ClipRecorder::recordedMs() const
{
    // At 48000 Hz mono a second is 96000 bytes, so 144000 bytes give 1500 ms. Before the first
    // start() the format is empty and the test below avoids dividing by zero.
    const int bytesPerSecond = m_format.sampleRate() * m_format.channelCount() * 2;
    return bytesPerSecond > 0 ? m_bytes * 1000 / bytesPerSecond : 0;
}

void ClipRecorder::take()
{
    if (!m_input)
        return;
    // 300 seconds at 48000 Hz mono make 28800000 bytes; a read takes no more than what is left of
    // them.
    const qint64 limit = qint64(MaxSeconds) * m_format.sampleRate() * m_format.channelCount() * 2;
    const QByteArray bytes = m_input->read(std::max<qint64>(0, limit - m_bytes));
    if (!bytes.isEmpty()) {
        if (m_file.write(bytes) != bytes.size()) {
            finish(tr("Kayıt dosyası yazılamadı: disk dolu olabilir."));
            return;
        }
        m_bytes += bytes.size();
    }
    if (m_bytes >= limit)
        finish();
}

void ClipRecorder::finish(const QString &error)
{
    if (m_input) {
        // Disconnected first, so that draining the device cannot lead back into take(). What is
        // still buffered is stored, except after an error, when the file is thrown away anyway.
        disconnect(m_input, nullptr, this, nullptr);
        const QByteArray rest = m_input->readAll();
        if (error.isEmpty() && !rest.isEmpty() && m_file.write(rest) == rest.size())
            m_bytes += rest.size();
    }
    m_source->stop();
    m_source.reset();
    m_input = nullptr;
    QString why = error;
    if (why.isEmpty() && m_bytes == 0)
        why = tr("Mikrofondan ses gelmedi; kayıt boş.");
    if (why.isEmpty()) {
        m_file.seek(0);
        if (m_file.write(
                wavHeader(quint32(m_bytes), m_format.sampleRate(), m_format.channelCount()))
                != 44
            || !m_file.flush())
            why = tr("Kayıt dosyası yazılamadı: disk dolu olabilir.");
    }
    m_file.close();
    // The rename comes after the close, when header and samples are complete. QFile::rename() does
    // not overwrite an existing file, so a name taken meanwhile ends as an error.
    if (why.isEmpty() && !QFile::rename(m_file.fileName(), m_path))
        why = tr("Kayıt dosyası yazılamadı: %1").arg(QDir::toNativeSeparators(m_path));
    if (!why.isEmpty()) {
        m_file.remove();
        emit stopped({}, why);
        return;
    }
    emit stopped(m_path, {});
}

} // namespace bell
