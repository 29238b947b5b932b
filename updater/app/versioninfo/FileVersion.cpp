/*
 * Splits two version dwords into four 16-bit numbers and formats them as text.
 */
#include "versioninfo/FileVersion.h"

namespace travune::versioninfo {

FileVersion FileVersion::fromDwords(uint32_t fileVersionMS, uint32_t fileVersionLS)
{
    // 0x00010002 and 0x00030004 give 1, 2, 3 and 4: the shift keeps the high half, the mask the
    // low half.
    return FileVersion{{static_cast<uint16_t>(fileVersionMS >> 16),
                        static_cast<uint16_t>(fileVersionMS & 0xFFFF),
                        static_cast<uint16_t>(fileVersionLS >> 16),
                        static_cast<uint16_t>(fileVersionLS & 0xFFFF)}};
}

QString FileVersion::installedVersionText() const
{
    return QStringLiteral("%1.%2.%3").arg(parts[0]).arg(parts[1]).arg(parts[3]);
}

QString FileVersion::fullText() const
{
    return QStringLiteral("%1.%2.%3.%4").arg(parts[0]).arg(parts[1]).arg(parts[2]).arg(parts[3]);
}

} // namespace travune::versioninfo
