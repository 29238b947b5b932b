/*
 * Finds the folder with the three bundled bell sounds and builds a new database's settings from
 * it. File names, durations and the settings' slots share one index, so their order must stay the
 * same in each.
 */
#include "core/ring/BundledSounds.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace bell {

const std::array<const char *, 3> BundledSounds::FileNames{"okul-zili.ogg", "ding-dong.ogg",
                                                           "cikis-melodisi.ogg"};
const std::array<int, 3> BundledSounds::Durations{5, 5, 10};

namespace {

bool holdsAll(const QDir &dir)
{
    for (const char *name : BundledSounds::FileNames) {
        if (!QFileInfo(dir.filePath(QLatin1String(name))).isFile())
            return false;
    }
    return true;
}

} // namespace

QString BundledSounds::directoryFor(const QString &executableDir)
{
    const QDir base(executableDir);
    const QStringList candidates{QStringLiteral("sounds"),
                                 QStringLiteral("../share/belvane/sounds")};
    for (const QString &candidate : candidates) {
        const QDir dir(base.filePath(candidate));
        // The first complete folder wins. For a program in /opt/x/bin the second candidate is
        // cleaned to /opt/x/share/belvane/sounds.
        if (holdsAll(dir))
            return QDir::cleanPath(dir.absolutePath());
    }
    return {};
}

QString BundledSounds::directory()
{
    return directoryFor(QCoreApplication::applicationDirPath());
}

BellSettings BundledSounds::newDatabaseSettings(const QString &directory)
{
    BellSettings settings;
    for (std::size_t i = 0; i < FileNames.size(); ++i) {
        // QDir takes an empty path as the working folder, so without a directory the files are
        // left alone and only the durations are set.
        if (!directory.isEmpty())
            settings.files[i] = QDir(directory).filePath(QLatin1String(FileNames[i]));
        settings.durations[i] = Durations[i];
    }
    return settings;
}

} // namespace bell
