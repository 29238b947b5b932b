/*
 * Turns a text into a WAV file named by a hash of voice and text, so the file's existence is the
 * whole cache. render() answers from an existing file without touching espeak-ng; otherwise it
 * sets the engine up if needed, collects the samples through a callback and stores them behind a
 * header. The engine and s_sampleRate are shared by the process and used under speechLock(), while
 * the error text belongs to each instance.
 */
#include "core/announce/SpeechRenderer.h"

#include "core/announce/WavHeader.h"
#include "files/WholeFile.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QMutex>
#include <QMutexLocker>
#include <QtEndian>

#include <espeak-ng/speak_lib.h>

#include <cstring>

namespace bell {

const QString SpeechRenderer::Voice = QStringLiteral("tr");
const QString SpeechRenderer::FolderName = QStringLiteral("anonslar");

namespace {

// espeak-ng's state is global: one render at a time in the whole process.
QMutex &speechLock()
{
    static QMutex lock;
    return lock;
}

// Under speechLock(): the sample rate once espeak-ng is set up with the voice, 0 before.
int s_sampleRate = 0;

int collectSamples(short *samples, int count, espeak_EVENT *events)
{
    // user_data is the pointer handed to espeak_Synth(), here the caller's byte array. The last
    // call comes with null samples and adds nothing. count is in samples, each two bytes.
    if (samples && count > 0 && events && events->user_data) {
        auto *pcm = static_cast<QByteArray *>(events->user_data);
        pcm->append(reinterpret_cast<const char *>(samples), qsizetype(count) * 2);
    }
    return 0; // go on
}

// 16-bit mono PCM; espeak-ng's samples are in the host's order.
QByteArray wavFile(const QByteArray &pcm, int sampleRate)
{
    QByteArray wav = wavHeader(quint32(pcm.size()), sampleRate, 1);
    wav.reserve(44 + pcm.size());
    if constexpr (QSysInfo::ByteOrder == QSysInfo::LittleEndian) {
        wav.append(pcm);
    } else {
        // WAV samples are little-endian, so on a big-endian host each pair is swapped: 12 34 is
        // written as 34 12.
        for (qsizetype i = 0; i + 1 < pcm.size(); i += 2) {
            wav.append(pcm[i + 1]);
            wav.append(pcm[i]);
        }
    }
    return wav;
}

} // namespace

SpeechRenderer::SpeechRenderer(const QString &dataFolder)
    : m_dataFolder(dataFolder)
{
}

QString SpeechRenderer::errorString() const
{
    return m_error;
}

QString SpeechRenderer::pathFor(const QString &text) const
{
    QCryptographicHash hash(QCryptographicHash::Sha256);
    hash.addData(Voice.toUtf8());
    // The line break keeps voice and text apart in the hash. The text is trimmed as in render(),
    // so " Ders " and "Ders" share one file.
    hash.addData(QByteArrayView("\n"));
    hash.addData(text.trimmed().toUtf8());
    return QDir(m_dataFolder)
        .filePath(FolderName + QLatin1Char('/') + QString::fromLatin1(hash.result().toHex())
                  + QStringLiteral(".wav"));
}

bool SpeechRenderer::render(const QString &text, QString &wavPath)
{
    m_error.clear();
    wavPath.clear();
    const QString spoken = text.trimmed();
    if (spoken.isEmpty()) {
        m_error = tr("Seslendirilecek metin boş.");
        return false;
    }
    const QString path = pathFor(spoken);
    if (QFileInfo(path).isFile()) {
        wavPath = path;
        return true;
    }
    if (!QDir().mkpath(QFileInfo(path).absolutePath())) {
        m_error = tr("Anons klasörü oluşturulamadı: %1")
                      .arg(QDir::toNativeSeparators(QFileInfo(path).absolutePath()));
        return false;
    }

    QByteArray pcm;
    int sampleRate = 0;
    {
        QMutexLocker locker(&speechLock());
        // The rate is set only after both voice and callback are in place, so a setup that failed
        // halfway is tried again by the next render.
        if (s_sampleRate <= 0) {
            // Without DONT_EXIT, espeak-ng ends the whole process when its data is missing.
            const int rate =
                espeak_Initialize(AUDIO_OUTPUT_SYNCHRONOUS, 0, nullptr, espeakINITIALIZE_DONT_EXIT);
            if (rate <= 0) {
                m_error = tr("Türkçe konuşma sesi başlatılamadı: espeak-ng verileri bulunamadı.");
                return false;
            }
            if (espeak_SetVoiceByName(Voice.toLatin1().constData()) != EE_OK) {
                m_error = tr("Türkçe konuşma sesi (%1) bulunamadı: espeak-ng-data paketi kurulu "
                             "olmalı.")
                              .arg(Voice);
                return false;
            }
            espeak_SetSynthCallback(collectSamples);
            s_sampleRate = rate;
        }
        const QByteArray utf8 = spoken.toUtf8();
        // In synchronous mode the call returns after the callback has received the samples, so
        // pointing it at the local pcm is sound. The size includes the terminating zero.
        const espeak_ERROR result = espeak_Synth(utf8.constData(), size_t(utf8.size()) + 1, 0,
                                                 POS_CHARACTER, 0, espeakCHARS_UTF8, nullptr, &pcm);
        if (result != EE_OK) {
            m_error = tr("Metin seslendirilemedi (espeak-ng hata kodu %1).").arg(int(result));
            return false;
        }
        // Copied under the lock, so that the file can be built and written after other renders are
        // let in.
        sampleRate = s_sampleRate;
    }
    // EE_OK does not prove that samples arrived. Without this check a silent file would be stored
    // and then reused for this text.
    if (pcm.isEmpty()) {
        m_error = tr("Metin seslendirilemedi: konuşma sesi üretilmedi.");
        return false;
    }
    QString why;
    if (!files::WholeFile::write(path, wavFile(pcm, sampleRate), &why)) {
        m_error = tr("Anons sesi kaydedilemedi: %1").arg(why);
        return false;
    }
    // Set only once the file is stored; on failure the path stays empty, as cleared at the start.
    wavPath = path;
    return true;
}

} // namespace bell
