#pragma once

#include "versioninfo/VersionResult.h"

#include <QString>

class QFileDevice;

#include <span>

namespace travune::versioninfo {

// Reads the file version of a program file, PE or ELF, telling the two apart by their magic.
class VersionReader
{
public:
    // Program files larger than this are not read.
    static constexpr qint64 MaxFileSize = qint64(512) * 1024 * 1024;

    static VersionResult read(std::span<const uint8_t> file);
    // Reads the file into memory, never maps it: another process may cut the file short at any
    // moment, which under a mapping would kill this process instead of failing the read.
    static VersionResult readFile(const QString &path);
    // The same for a file already open for reading, from its start; a file that shrinks while
    // it is read is Unreadable.
    static VersionResult readFile(QFileDevice &file);
};

} // namespace travune::versioninfo
