#pragma once

#include <QFileDevice>
#include <QString>

#include <optional>

namespace travune::replace {

// What a program file keeps when it is replaced: its permission bits and, where the process may
// set them (as root), its owner and group.
struct FileAttributes
{
    QFileDevice::Permissions permissions;
    std::optional<uint> ownerId;
    std::optional<uint> groupId;
};

// The file operations the replacement needs, behind an interface so that tests can make them
// fail on purpose; RealFileOperations does them on disk.
class FileOperations
{
public:
    virtual ~FileOperations() = default;

    // True when anything at all is at path (file, folder or link): such a name is taken.
    virtual bool exists(const QString &path) const = 0;
    // The file that path names in the end, with every link followed; path itself when it names
    // no existing file.
    virtual QString resolve(const QString &path) const = 0;
    // Moves a file to a name that must not exist yet.
    virtual bool rename(const QString &from, const QString &to) = 0;
    // A new file, created exclusively and readable by this process only, holding a copy of
    // from: beside nearFile when that folder takes new files, otherwise in the temporary
    // folder. Its path, or an empty text when no copy could be made.
    virtual QString stage(const QString &from, const QString &nearFile) = 0;
    virtual bool remove(const QString &path) = 0;
    // Puts a copy of from at to, replacing what is there, with the given attributes. Either the
    // whole new file is in place or to is as it was.
    virtual bool copy(const QString &from, const QString &to, const FileAttributes &attributes) = 0;
    virtual std::optional<FileAttributes> attributes(const QString &path) const = 0;
};

} // namespace travune::replace
