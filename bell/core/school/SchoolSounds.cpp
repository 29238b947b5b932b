#include "core/school/SchoolSounds.h"

#include "core/events/EventSteps.h"
#include "core/school/ScheduleFileEvents.h"
#include "files/WholeFile.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>

namespace bell {

namespace {

// The kept file's extension says what the media system should expect; a name's own is taken
// only in a plain form.
QString extensionOf(const QString &name)
{
    static const QRegularExpression plain(QStringLiteral("^[a-z0-9]{1,8}$"));
    const QString suffix = QFileInfo(name).suffix().toLower();
    return plain.match(suffix).hasMatch() ? suffix : QString();
}

bool readCapped(const QString &path, QByteArray &bytes, QString &error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        error = file.errorString();
        return false;
    }
    bytes = file.read(SchoolSounds::MaxFileSize + 1);
    if (file.error() != QFileDevice::NoError) {
        error = file.errorString();
        return false;
    }
    return true;
}

} // namespace

QString SchoolSounds::folder(const QString &dataFolder)
{
    return QDir(dataFolder).filePath(QStringLiteral("okul-sesleri"));
}

QString SchoolSounds::keptPath(const QString &dataFolder, const SchoolSchedule::SoundFile &sound)
{
    const QString extension = extensionOf(sound.name);
    return QDir(folder(dataFolder))
        .filePath(extension.isEmpty() ? sound.sha256 : sound.sha256 + QLatin1Char('.') + extension);
}

QString SchoolSounds::sha256(const QByteArray &bytes)
{
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex());
}

QString SchoolSounds::tooLarge(const QString &name)
{
    return tr("%1 sesi %2 MiB'tan büyük.").arg(name).arg(MaxFileSize / (1024 * 1024));
}

QString SchoolSounds::hashDiffers(const QString &name)
{
    return tr("%1 sesinin SHA-256 özeti çizelgedekiyle uyuşmuyor.").arg(name);
}

bool SchoolSounds::isKept(const QString &dataFolder, const SchoolSchedule::SoundFile &sound)
{
    QByteArray bytes;
    QString error;
    return readCapped(keptPath(dataFolder, sound), bytes, error) && bytes.size() <= MaxFileSize
           && sha256(bytes) == sound.sha256;
}

bool SchoolSounds::keep(const QString &dataFolder, const SchoolSchedule::SoundFile &sound,
                        const QByteArray &bytes, QString *error)
{
    if (bytes.size() > MaxFileSize) {
        *error = tooLarge(sound.name);
        return false;
    }
    if (sha256(bytes) != sound.sha256) {
        *error = hashDiffers(sound.name);
        return false;
    }
    QString reason;
    if (!QDir().mkpath(folder(dataFolder))
        || !files::WholeFile::write(keptPath(dataFolder, sound), bytes, &reason)) {
        *error = tr("%1 sesi saklanamadı: %2 (%3)")
                     .arg(sound.name, QDir::toNativeSeparators(folder(dataFolder)), reason);
        return false;
    }
    return true;
}

bool SchoolSounds::keepFromFolder(const QString &sourceFolder, const QString &dataFolder,
                                  const SchoolSchedule &schedule, QString *error)
{
    qint64 total = 0;
    for (const SchoolSchedule::SoundFile &sound : ScheduleFileEvents::soundFiles(schedule)) {
        const QString path = QDir(sourceFolder).filePath(sound.name);
        QByteArray bytes;
        QString reason;
        if (!readCapped(path, bytes, reason)) {
            *error = tr("%1 sesi okunamadı: %2 (%3)")
                         .arg(sound.name, QDir::toNativeSeparators(path), reason);
            return false;
        }
        total += bytes.size();
        if (total > MaxTotalSize) {
            *error =
                tr("çizelgenin sesleri toplam %1 MiB'tan büyük.").arg(MaxTotalSize / (1024 * 1024));
            return false;
        }
        if (!keep(dataFolder, sound, bytes, error))
            return false;
    }
    return true;
}

bool SchoolSounds::takeBeside(const QString &scheduleFilePath, const QString &dataFolder,
                              SchoolSchedule &schedule, QString *error)
{
    QString why;
    if (!keepFromFolder(QFileInfo(scheduleFilePath).absolutePath(), dataFolder, schedule, &why)) {
        *error = tr("Çizelgenin sesleri alınamadı: %1").arg(why);
        return false;
    }
    schedule = localized(schedule, dataFolder);
    return true;
}

SchoolSchedule SchoolSounds::localized(const SchoolSchedule &schedule, const QString &dataFolder)
{
    SchoolSchedule local = schedule;
    for (Event &event : local.events) {
        for (EventStep &step : event.steps) {
            if (step.type == EventStep::Type::File) {
                step.file = keptPath(dataFolder, {step.file, step.sha256});
                step.sha256.clear();
            }
        }
    }
    return local;
}

bool SchoolSounds::publishBeside(SchoolSchedule &schedule, const QString &targetFolder,
                                 QString *error)
{
    QHash<QString, QString> hashByName;
    for (Event &event : schedule.events) {
        for (qsizetype i = 0; i < event.steps.size(); ++i) {
            EventStep &step = event.steps[i];
            if (step.type != EventStep::Type::File)
                continue;
            if (step.file.trimmed().isEmpty()) {
                *error = tr("%1 etkinliğinin %2. adımı için bir ses dosyası seçilmemiş.")
                             .arg(event.name)
                             .arg(i + 1);
                return false;
            }
            QByteArray bytes;
            QString reason;
            if (!readCapped(step.file, bytes, reason)) {
                *error = tr("%1 etkinliğinin sesi okunamadı: %2 (%3)")
                             .arg(event.name, QDir::toNativeSeparators(step.file), reason);
                return false;
            }
            const QString name = QFileInfo(step.file).fileName();
            if (bytes.size() > MaxFileSize) {
                *error = tooLarge(name);
                return false;
            }
            const QString hash = sha256(bytes);
            if (hashByName.contains(name) && hashByName.value(name) != hash) {
                *error =
                    tr("İki ayrı ses aynı adı taşıyor: %1. Birinin adını değiştiriniz.").arg(name);
                return false;
            }
            if (!hashByName.contains(name)) {
                const QString target = QDir(targetFolder).filePath(name);
                if (QFileInfo(target).canonicalFilePath()
                        != QFileInfo(step.file).canonicalFilePath()
                    && !files::WholeFile::write(target, bytes, &reason)) {
                    *error = tr("%1 sesi çizelgenin yanına yazılamadı: %2 (%3)")
                                 .arg(name, QDir::toNativeSeparators(target), reason);
                    return false;
                }
                hashByName.insert(name, hash);
            }
            step.file = name;
            step.sha256 = hash;
        }
    }
    return true;
}

} // namespace bell
