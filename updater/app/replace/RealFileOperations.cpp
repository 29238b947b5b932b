#include "replace/RealFileOperations.h"

#include "files/WholeFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <filesystem>
#include <system_error>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

namespace travune::replace {

namespace {

constexpr qint64 BlockSize = 1 << 20;

std::filesystem::path fsPath(const QString &path)
{
#ifdef Q_OS_WIN
    return std::filesystem::path(path.toStdWString());
#else
    return std::filesystem::path(QFile::encodeName(path).toStdString());
#endif
}

// Copies from source's current position to its end.
bool copyContent(QFileDevice &source, QFileDevice &target)
{
    QByteArray block;
    for (;;) {
        block = source.read(BlockSize);
        if (block.isEmpty())
            return source.error() == QFileDevice::NoError && source.atEnd();
        if (target.write(block) != block.size())
            return false;
    }
}

bool setOwner(QFileDevice &file, const FileAttributes &attributes)
{
#ifdef Q_OS_UNIX
    // Only root can give a file to another user; others keep their own files anyway.
    if (::geteuid() != 0 || !attributes.ownerId || !attributes.groupId)
        return true;
    return ::fchown(file.handle(), *attributes.ownerId, *attributes.groupId) == 0;
#else
    Q_UNUSED(file);
    Q_UNUSED(attributes);
    return true;
#endif
}

// A file only this process has opened (QTemporaryFile creates it exclusively, mode 0600)
// holding a copy of source; its path, or empty.
QString copyToNewFile(QFile &source, const QString &fileTemplate)
{
    QTemporaryFile copy(fileTemplate);
    if (!source.seek(0) || !copy.open() || !copyContent(source, copy) || !files::flushToDisk(copy))
        return QString();
    copy.setAutoRemove(false);
    return copy.fileName();
}

} // namespace

bool RealFileOperations::exists(const QString &path) const
{
    const QFileInfo info(path);
    return info.exists() || info.isSymLink();
}

QString RealFileOperations::resolve(const QString &path) const
{
    const QString resolved = QFileInfo(path).canonicalFilePath();
    return resolved.isEmpty() ? path : resolved;
}

bool RealFileOperations::rename(const QString &from, const QString &to)
{
    // QFile::rename refuses an existing target, so a backup is never overwritten.
    return QFile::rename(from, to);
}

QString RealFileOperations::stage(const QString &from, const QString &nearFile)
{
    QFile source(from);
    if (!source.open(QIODevice::ReadOnly))
        return QString();
    const QFileInfo near(nearFile);
    const QString beside =
        copyToNewFile(source, near.absolutePath() + QStringLiteral("/.") + near.fileName()
                                  + QStringLiteral(".yeni-XXXXXX"));
    if (!beside.isEmpty())
        return beside;
    return copyToNewFile(source,
                         QDir(QDir::tempPath()).filePath(QStringLiteral("travune-yeni-XXXXXX")));
}

bool RealFileOperations::remove(const QString &path)
{
    return QFile::remove(path);
}

bool RealFileOperations::copy(const QString &from, const QString &to,
                              const FileAttributes &attributes)
{
    QFile source(from);
    if (!source.open(QIODevice::ReadOnly))
        return false;
    if (copyBeside(source, to, attributes))
        return true;
    return exists(to) && source.seek(0) && overwriteInPlace(source, to);
}

bool RealFileOperations::copyBeside(QFile &source, const QString &to,
                                    const FileAttributes &attributes)
{
    const QFileInfo target(to);
    QTemporaryFile temporary(target.absolutePath() + QStringLiteral("/.") + target.fileName()
                             + QStringLiteral(".XXXXXX"));
    if (!temporary.open())
        return false;
    if (!copyContent(source, temporary) || !files::flushToDisk(temporary))
        return false;
    // The owner first: giving a file away clears its set-user-ID and set-group-ID bits.
    if (!setOwner(temporary, attributes) || !temporary.setPermissions(attributes.permissions))
        return false;
    const QString temporaryName = temporary.fileName();
    temporary.close();

    // Replaces the target in one step; on failure the temporary file is removed with its object.
    std::error_code error;
    std::filesystem::rename(fsPath(temporaryName), fsPath(to), error);
    if (error)
        return false;
    temporary.setAutoRemove(false);
    return true;
}

bool RealFileOperations::overwriteInPlace(QFile &source, const QString &to)
{
    // The file stays the same file, so its owner, group and bits stay as they are.
    QFile target(to);
    if (!target.open(QIODevice::ReadWrite | QIODevice::Unbuffered))
        return false;
    // Without a copy of the old content a failed overwrite could not be undone.
    QTemporaryFile saved(QDir(QDir::tempPath()).filePath(QStringLiteral("travune-eski-XXXXXX")));
    if (!saved.open() || !copyContent(target, saved) || !saved.flush())
        return false;
    if (!target.seek(0) || !target.resize(0))
        return false;
    if (copyContent(source, target) && files::flushToDisk(target))
        return true;
    // Put the old program back; it fitted before, so it fits again.
    saved.seek(0);
    target.seek(0);
    target.resize(0);
    copyContent(saved, target);
    files::flushToDisk(target);
    return false;
}

std::optional<FileAttributes> RealFileOperations::attributes(const QString &path) const
{
    const QFileInfo info(path);
    if (!info.exists())
        return std::nullopt;
    return FileAttributes{info.permissions(), info.ownerId(), info.groupId()};
}

} // namespace travune::replace
