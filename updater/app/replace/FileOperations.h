#pragma once

#include <QFileDevice>
#include <QString>

#include <optional>

namespace replace {

// The file operations the replacement needs, behind an interface so that tests can make them
// fail on purpose; RealFileOperations does them on disk.
class FileOperations
{
public:
    virtual ~FileOperations() = default;

    // True when anything at all is at path (file, folder or link): such a name is taken.
    virtual bool exists(const QString &path) const = 0;
    // Moves a file to a name that must not exist yet.
    virtual bool rename(const QString &from, const QString &to) = 0;
    // Puts a copy of from at to, replacing what is there, with the given permission bits.
    // Either the whole new file is in place or to is as it was.
    virtual bool copy(const QString &from, const QString &to,
                      QFileDevice::Permissions permissions) = 0;
    virtual std::optional<QFileDevice::Permissions> permissions(const QString &path) const = 0;
};

} // namespace replace
