/*
 * Reads, writes and hashes whole files in single calls; an empty file and an unreadable one both
 * read as an empty array, but fileHash() tells them apart, as empty content still has a hash.
 */
#include "support/FileContents.h"

#include <QCryptographicHash>
#include <QFile>

namespace testsupport {

QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool writeAll(const QString &path, const QByteArray &data)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(data) == data.size();
}

QByteArray fileHash(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly)
               ? QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256)
               : QByteArray();
}

} // namespace testsupport
