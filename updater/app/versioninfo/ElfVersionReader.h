#pragma once

#include "versioninfo/ByteView.h"
#include "versioninfo/VersionResult.h"

#include <span>

namespace travune::versioninfo {

// Finds the fixed file-information block in an ELF file (32/64-bit, either byte order): the
// section named SectionName starts with the 52-byte block, little-endian as in PE files.
class ElfVersionReader
{
public:
    static constexpr char SectionName[] = ".qvversion";

    static VersionResult read(std::span<const uint8_t> file);
};

} // namespace travune::versioninfo
