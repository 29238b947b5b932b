#include "RealFileOperations.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <filesystem>
#include <system_error>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

namespace replace {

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

bool copyContent(QFile &source, QFileDevice &target)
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

} // namespace

bool RealFileOperations::exists(const QString &path) const
{
    const QFileInfo info(path);
    return info.exists() || info.isSymLink();
}

bool RealFileOperations::rename(const QString &from, const QString &to)
{
    // QFile::rename refuses an existing target, so a backup is never overwritten.
    return QFile::rename(from, to);
}

bool RealFileOperations::copy(const QString &from, const QString &to,
                              QFileDevice::Permissions permissions)
{
    QFile source(from);
    if (!source.open(QIODevice::ReadOnly))
        return false;

    const QFileInfo target(to);
    QTemporaryFile temporary(target.absolutePath() + QStringLiteral("/.")
                             + target.fileName() + QStringLiteral(".XXXXXX"));
    if (!temporary.open())
        return false;
    if (!copyContent(source, temporary) || !temporary.flush())
        return false;
#ifdef Q_OS_UNIX
    // The data must be on disk before the rename makes it the program file.
    if (::fsync(temporary.handle()) != 0)
        return false;
#endif
    if (!temporary.setPermissions(permissions))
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

std::optional<QFileDevice::Permissions> RealFileOperations::permissions(const QString &path) const
{
    const QFileInfo info(path);
    if (!info.exists())
        return std::nullopt;
    return info.permissions();
}

} // namespace replace
