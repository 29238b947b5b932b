#include "files/WholeFile.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QStorageInfo>
#include <QTemporaryFile>

#include <memory>
#include <vector>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

namespace files {

// Qt's buffer first, then the system's: a full disk shows when the buffer is written out (Qt's
// commit does not look), and a network drive may report a lost write only at the sync.
bool flushToDisk(QFileDevice &file)
{
    if (!file.flush())
        return false;
#ifdef Q_OS_UNIX
    return ::fsync(file.handle()) == 0;
#else
    return true;
#endif
}

namespace {

enum class Failure { None, Open, Write, Rename, ExistsNow };

Failure writeBeside(QFileDevice &file, const QByteArray &bytes,
                    QFileDevice::Permissions permissions)
{
    if (permissions && !file.setPermissions(permissions))
        return Failure::Open;
    return file.write(bytes) == bytes.size() && flushToDisk(file) ? Failure::None : Failure::Write;
}

// A temporary file renamed into place refuses a name that exists, where QSaveFile replaces it.
Failure writeNew(const QString &path, const QByteArray &bytes, QFileDevice::Permissions permissions)
{
    const QFileInfo target(path);
    QTemporaryFile file(target.dir().filePath(target.fileName() + QStringLiteral("-XXXXXX")));
    if (!file.open())
        return Failure::Open;
    if (const Failure failure = writeBeside(file, bytes, permissions); failure != Failure::None)
        return failure;
    file.close();
    if (!file.rename(path))
        return QFileInfo::exists(path) ? Failure::ExistsNow : Failure::Rename;
    file.setAutoRemove(false);
    return Failure::None;
}

// Asked once the files beside are gone, so their part-written bytes do not count as used.
bool diskTooFull(const QString &path, qint64 size)
{
    const QStorageInfo storage(QFileInfo(path).absolutePath());
    return storage.isValid() && storage.bytesAvailable() < size;
}

// Qt's own texts for these are English, and often only "Unknown error" after a short write.
QString reason(Failure failure, const QString &path, qint64 size)
{
    if (failure == Failure::ExistsNow)
        return WholeFile::tr("dosya bu arada yapılmış");
    if (!QFileInfo(QFileInfo(path).absolutePath()).isDir())
        return WholeFile::tr("klasör yok");
    if (diskTooFull(path, size))
        return WholeFile::tr("diskte yeterli yer yok");
    if (failure == Failure::Open)
        return WholeFile::tr("dosya yapılamadı; klasöre yazma izni olmayabilir");
    if (failure == Failure::Rename)
        return WholeFile::tr("yeni dosya eskisinin yerine konamadı");
    return WholeFile::tr("diske yazılamadı");
}

// Every file written beside and flushed before the first rename; *failed: the index of the one
// that failed.
Failure replaceAll(const QList<WholeFile::Part> &parts, QFileDevice::Permissions permissions,
                   qsizetype &failed)
{
    // Unfinished files beside are removed when these go.
    std::vector<std::unique_ptr<QSaveFile>> files;
    for (failed = 0; failed < parts.size(); ++failed) {
        auto file = std::make_unique<QSaveFile>(parts[failed].path);
        if (!file->open(QIODevice::WriteOnly))
            return Failure::Open;
        if (const Failure failure = writeBeside(*file, parts[failed].bytes, permissions);
            failure != Failure::None)
            return failure;
        files.push_back(std::move(file));
    }
    for (failed = 0; failed < parts.size(); ++failed) {
        if (!files[size_t(failed)]->commit())
            return Failure::Rename;
    }
    return Failure::None;
}

} // namespace

bool WholeFile::write(const QString &path, const QByteArray &bytes, QString *error)
{
    return write(path, bytes, error, Options());
}

bool WholeFile::write(const QString &path, const QByteArray &bytes, QString *error,
                      const Options &options)
{
    qsizetype failed = 0;
    const Failure failure = options.keepExisting
                                ? writeNew(path, bytes, options.permissions)
                                : replaceAll({{path, bytes}}, options.permissions, failed);
    if (failure != Failure::None && error)
        *error = reason(failure, path, bytes.size());
    return failure == Failure::None;
}

bool WholeFile::writeTogether(const QList<Part> &parts, QString *error, QString *failedPath)
{
    qsizetype failed = 0;
    const Failure failure = replaceAll(parts, {}, failed);
    if (failure == Failure::None)
        return true;
    if (error)
        *error = reason(failure, parts[failed].path, parts[failed].bytes.size());
    if (failedPath)
        *failedPath = parts[failed].path;
    return false;
}

} // namespace files
