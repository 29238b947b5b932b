#pragma once

#include <QByteArray>
#include <QString>

namespace testsupport {

// The whole content of a file; empty when it cannot be read.
QByteArray readAll(const QString &path);
// Writes data as the whole content of the file; false unless every byte was written.
bool writeAll(const QString &path, const QByteArray &data);
// The SHA-256 of a file's content, to show that a file did not change; empty when unreadable.
QByteArray fileHash(const QString &path);

} // namespace testsupport
