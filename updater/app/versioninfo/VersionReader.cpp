#include "versioninfo/VersionReader.h"

#include "versioninfo/ElfVersionReader.h"
#include "versioninfo/PeVersionReader.h"

#include <QFile>
#include <QFileInfo>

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
    if (!file.open(QIODevice::ReadOnly))
        return VersionResult::failure(VersionError::Unreadable, path);
    const qint64 size = file.size();
    if (size <= 0)
        return VersionResult::failure(VersionError::UnknownFormat);

    if (uchar *mapped = file.map(0, size)) {
        const VersionResult result =
            read(std::span<const uint8_t>(mapped, static_cast<size_t>(size)));
        file.unmap(mapped);
        return result;
    }

    // Some file systems cannot map; the headers we need sit in a bounded prefix only for
    // well-formed files, so read the file whole, within reason.
    constexpr qint64 MaxUnmappedSize = qint64(512) * 1024 * 1024;
    if (size > MaxUnmappedSize)
        return VersionResult::failure(VersionError::Unreadable, path);
    const QByteArray bytes = file.readAll();
    if (bytes.size() != size)
        return VersionResult::failure(VersionError::Unreadable, path);
    return read(std::span<const uint8_t>(reinterpret_cast<const uint8_t *>(bytes.constData()),
                                         static_cast<size_t>(bytes.size())));
}

} // namespace travune::versioninfo
