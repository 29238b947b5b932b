/*
 * Moves sounds between a schedule file's folder and the data folder, hashing what it reads.
 * Inward, takeBeside has keepFromFolder read the files beside the schedule and keep check and
 * store each, then localized points the file steps at the stored copies. Outward, chooseBellSounds
 * names this computer's bell files, and publishBeside copies them and the steps' files beside the
 * schedule and fills in names and hashes. No state lasts between calls: keptPath derives a sound's
 * place from its hash and extension, so keep, isKept and localized agree on it.
 */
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
    // The suffix is what follows the last dot, so "Zil.OGG" gives "ogg". Without a match the kept
    // file is named by its hash alone.
    static const QRegularExpression plain(QStringLiteral("^[a-z0-9]{1,8}$"));
    const QString suffix = QFileInfo(name).suffix().toLower();
    return plain.match(suffix).hasMatch() ? suffix : QString();
}

// Reads at most one byte past MaxFileSize: 20 MiB comes whole, anything larger comes cut at 20 MiB
// + 1. True means only that the read worked; callers must compare the size with the limit.
bool readCapped(const QString &path, QByteArray &bytes, QString &error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        error = file.errorString();
        return false;
    }
    bytes = file.read(SchoolSounds::MaxFileSize + 1);
    // read() returns an empty array for an empty file as well as for a failure; the error state
    // tells them apart.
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
    // Sounds with equal bytes and extension share one kept file, whatever their names.
    return QDir(folder(dataFolder))
        .filePath(extension.isEmpty() ? sound.sha256 : sound.sha256 + QLatin1Char('.') + extension);
}

QString SchoolSounds::sha256(const QByteArray &bytes)
{
    // toHex() gives lower-case digits and the comparisons here are case-sensitive, so a schedule's
    // hash must be lower case to match.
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
    // Hashes the whole file on each call, so a damaged copy counts as not kept, just as a missing
    // one does.
    QByteArray bytes;
    QString error;
    return readCapped(keptPath(dataFolder, sound), bytes, error) && bytes.size() <= MaxFileSize
           && sha256(bytes) == sound.sha256;
}

bool SchoolSounds::keep(const QString &dataFolder, const SchoolSchedule::SoundFile &sound,
                        const QByteArray &bytes, QString *error)
{
    // Size comes first: bytes cut by readCapped would fail the hash check too, and the message
    // would then blame the content.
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
                                  const QList<SchoolSchedule::SoundFile> &sounds, QString *error)
{
    qint64 total = 0;
    for (const SchoolSchedule::SoundFile &sound : sounds) {
        const QString path = QDir(sourceFolder).filePath(sound.name);
        QByteArray bytes;
        QString reason;
        if (!readCapped(path, bytes, reason)) {
            *error = tr("%1 sesi okunamadı: %2 (%3)")
                         .arg(sound.name, QDir::toNativeSeparators(path), reason);
            return false;
        }
        // Added up before keep, so the sound that passes the limit is not stored. Five sounds of
        // 20 MiB make exactly 100 MiB and pass; one more byte is refused.
        total += bytes.size();
        if (total > MaxTotalSize) {
            *error =
                tr("çizelgenin sesleri toplam %1 MiB'tan büyük.").arg(MaxTotalSize / (1024 * 1024));
            return false;
        }
        // Sounds stored before a later one fails stay in the folder; a new attempt reads and
        // writes them again.
        if (!keep(dataFolder, sound, bytes, error))
            return false;
    }
    return true;
}

bool SchoolSounds::takeBeside(const QString &scheduleFilePath, const QString &dataFolder,
                              SchoolSchedule &schedule, QString *error)
{
    QString why;
    if (!keepFromFolder(QFileInfo(scheduleFilePath).absolutePath(), dataFolder,
                        ScheduleFileEvents::soundFiles(schedule), &why)) {
        *error = tr("Çizelgenin sesleri alınamadı: %1").arg(why);
        return false;
    }
    // Reached only when every sound is kept, so on failure the caller's schedule is unchanged.
    schedule = localized(schedule, dataFolder);
    return true;
}

SchoolSchedule SchoolSounds::localized(const SchoolSchedule &schedule, const QString &dataFolder)
{
    SchoolSchedule local = schedule;
    for (Event &event : local.events) {
        for (EventStep &step : event.steps) {
            if (step.type == EventStep::Type::File) {
                // The path needs the hash, so the hash is cleared only afterwards. A second pass
                // over the result would have no hash left to build paths from.
                step.file = keptPath(dataFolder, {step.file, step.sha256});
                step.sha256.clear();
            }
        }
    }
    return local;
}

void SchoolSounds::chooseBellSounds(SchoolSchedule &schedule,
                                    const std::array<QString, BellTypeCount> &files)
{
    // A path of blanks alone counts as none. The hash stays empty until publishBeside has read the
    // file.
    for (std::size_t i = 0; i < files.size(); ++i)
        schedule.sounds[i] = files[i].trimmed().isEmpty()
                                 ? std::nullopt
                                 : std::optional(SchoolSchedule::SoundFile{files[i], {}});
}

bool SchoolSounds::publishBeside(SchoolSchedule &schedule, const QString &targetFolder,
                                 QString *error)
{
    // Shared by steps and bell sounds, so a file used by both is written once and a name clash
    // between them is found.
    QHash<QString, QString> hashByName;
    // The file at path copied beside under its plain name (once for a name), and named so.
    // unreadable: the message for a file that cannot be read, its path and reason to come.
    const auto place = [&](const QString &path, const QString &unreadable,
                           SchoolSchedule::SoundFile &placed) {
        QByteArray bytes;
        QString reason;
        if (!readCapped(path, bytes, reason)) {
            *error = QString(unreadable).arg(QDir::toNativeSeparators(path), reason);
            return false;
        }
        const QString name = QFileInfo(path).fileName();
        if (bytes.size() > MaxFileSize) {
            *error = tooLarge(name);
            return false;
        }
        const QString hash = sha256(bytes);
        // Two files called zil.ogg from different folders share one copy if their bytes are equal,
        // and are refused if not.
        if (hashByName.contains(name) && hashByName.value(name) != hash) {
            *error = tr("İki ayrı ses aynı adı taşıyor: %1. Birinin adını değiştiriniz.").arg(name);
            return false;
        }
        if (!hashByName.contains(name)) {
            const QString target = QDir(targetFolder).filePath(name);
            // canonicalFilePath() is empty for a target that does not exist yet, so that one is
            // written. A file already in the target folder is not written over itself.
            if (QFileInfo(target).canonicalFilePath() != QFileInfo(path).canonicalFilePath()
                && !files::WholeFile::write(target, bytes, &reason)) {
                *error = tr("%1 sesi çizelgenin yanına yazılamadı: %2 (%3)")
                             .arg(name, QDir::toNativeSeparators(target), reason);
                return false;
            }
            hashByName.insert(name, hash);
        }
        // Must stay the last use of the arguments: for a bell sound, path refers to the name
        // inside placed, which this overwrites.
        placed = {name, hash};
        return true;
    };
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
            SchoolSchedule::SoundFile placed;
            // Only %1 is filled here; place puts the path and the reason into %2 and %3.
            if (!place(step.file, tr("%1 etkinliğinin sesi okunamadı: %2 (%3)").arg(event.name),
                       placed))
                return false;
            step.file = placed.name;
            step.sha256 = placed.sha256;
        }
    }
    for (std::size_t i = 0; i < schedule.sounds.size(); ++i) {
        auto &sound = schedule.sounds[i];
        if (sound
            && !place(sound->name, tr("%1. zilin sesi okunamadı: %2 (%3)").arg(i + 1), *sound))
            return false;
    }
    return true;
}

} // namespace bell
