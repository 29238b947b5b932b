/*
 * Picks the PE or ELF parser from a file's first bytes and hands it the whole image in memory. The
 * path overload checks and opens the file, the device overload loads it block by block, and a
 * completed load ends in read(), so files on disk and bytes in memory are judged by the same code.
 */
#include "versioninfo/VersionReader.h"

#include "versioninfo/ElfVersionReader.h"
#include "versioninfo/PeVersionReader.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace travune::versioninfo {

VersionResult VersionReader::read(std::span<const uint8_t> file)
{
    if (file.size() >= 2 && file[0] == 'M' && file[1] == 'Z')
        return PeVersionReader::read(file);
    if (file.size() >= 4 && file[0] == 0x7F && file[1] == 'E' && file[2] == 'L' && file[3] == 'F')
        return ElfVersionReader::read(file);
    return VersionResult::failure(VersionError::UnknownFormat);
}

VersionResult VersionReader::readFile(const QString &path)
{
    if (!QFileInfo(path).isFile())
        return VersionResult::failure(VersionError::Unreadable, path);
    QFile file(path);
    // Unbuffered: the reads below go to the file as they are, in blocks of their own size.
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        return VersionResult::failure(VersionError::Unreadable, path);
    return readFile(file);
}

VersionResult VersionReader::readFile(QFileDevice &file)
{
    const QString path = file.fileName();
    const qint64 size = file.size();
    if (size <= 0)
        return VersionResult::failure(VersionError::UnknownFormat);
    // Tested before the buffer is allocated, so an oversized file costs no memory; seek(0) makes a
    // device that was already read from start over.
    if (size > MaxFileSize || !file.seek(0))
        return VersionResult::failure(VersionError::Unreadable, path);

    constexpr qint64 BlockSize = 1 << 20;
    QByteArray bytes(size, Qt::Uninitialized);
    qint64 filled = 0;
    while (filled < size) {
        const qint64 count = file.read(bytes.data() + filled, std::min(BlockSize, size - filled));
        // Nothing more before the size measured at the start: the file was cut short meanwhile.
        if (count <= 0)
            return VersionResult::failure(VersionError::Unreadable, path);
        // A read may return fewer bytes than asked for, so the loop advances by what came: 2.5 MiB
        // takes at least three passes.
        filled += count;
    }
    return read(std::span<const uint8_t>(reinterpret_cast<const uint8_t *>(bytes.constData()),
                                         static_cast<size_t>(bytes.size())));
}

} // namespace travune::versioninfo
