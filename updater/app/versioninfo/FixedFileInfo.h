#pragma once

#include "versioninfo/ByteView.h"
#include "versioninfo/VersionResult.h"

namespace travune::versioninfo {

// The 52-byte fixed file-information block (VS_FIXEDFILEINFO): thirteen little-endian dwords,
// the first being the signature 0xFEEF04BD. PE version resources and our ELF section carry it.
class FixedFileInfo
{
public:
    static constexpr uint64_t Size = 52;
    static constexpr uint32_t Signature = 0xFEEF04BD;

    // Reads the file version from the first 52 bytes of block (which may be longer).
    static VersionResult parse(ByteView block);
};

} // namespace travune::versioninfo
