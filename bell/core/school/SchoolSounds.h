#pragma once

#include "core/school/SchoolSchedule.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QList>
#include <QString>

namespace bell {

// The sounds a school schedule file or a district calendar names, kept in the data folder as
// "okul-sesleri/<sha256>.<ext>": a name is only where a sound is fetched from, its SHA-256 what
// it is. Each is at most MaxFileSize, all of one revision at most MaxTotalSize. Both sources keep
// theirs in the one folder, and nothing here removes a kept sound, so neither loses the other's.
class SchoolSounds
{
    Q_DECLARE_TR_FUNCTIONS(bell::SchoolSounds)

public:
    static constexpr qint64 MaxFileSize = 20 * 1024 * 1024;
    static constexpr qint64 MaxTotalSize = 100 * 1024 * 1024;

    static QString folder(const QString &dataFolder);
    static QString keptPath(const QString &dataFolder, const SchoolSchedule::SoundFile &sound);
    // Kept already, and still what its hash says.
    static bool isKept(const QString &dataFolder, const SchoolSchedule::SoundFile &sound);
    // Checks the bytes against the sound's hash and keeps them; the reason in Turkish.
    static bool keep(const QString &dataFolder, const SchoolSchedule::SoundFile &sound,
                     const QByteArray &bytes, QString *error);
    // A followed file's sounds taken from a folder on this computer (the file's own).
    static bool keepFromFolder(const QString &sourceFolder, const QString &dataFolder,
                               const QList<SchoolSchedule::SoundFile> &sounds, QString *error);
    // A file taken by hand: its sounds kept from beside it, and the schedule made to name them.
    static bool takeBeside(const QString &scheduleFilePath, const QString &dataFolder,
                           SchoolSchedule &schedule, QString *error);
    // The schedule with its file steps and sounds naming the kept files.
    static SchoolSchedule localized(const SchoolSchedule &schedule, const QString &dataFolder);
    // The school's own bell sounds put into a file others follow, in place of each PC's FILE1..3:
    // files holds each type's file on this computer (empty: that type is left to each PC).
    static void chooseBellSounds(SchoolSchedule &schedule,
                                 const std::array<QString, BellTypeCount> &files);
    // For a file others follow: each file step's file, and each bell sound chosen, copied into
    // the folder of the schedule file and named there by its plain name and hash. Refused for a
    // step without a file, a file that cannot be read or is too big, and two files of one name.
    static bool publishBeside(SchoolSchedule &schedule, const QString &targetFolder,
                              QString *error);

    static QString sha256(const QByteArray &bytes);
    // "Okul çizelgesindeki x.ogg sesi ...": the refusal's words.
    static QString tooLarge(const QString &name);
    static QString hashDiffers(const QString &name);
};

} // namespace bell
