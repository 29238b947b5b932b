#pragma once

#include "versioninfo/ByteView.h"
#include "versioninfo/VersionResult.h"

#include <span>

namespace travune::versioninfo {

// Finds the fixed file-information block of a PE file (32- or 64-bit): DOS header, PE header,
// section table, resource directory (type RT_VERSION, any name, any language), the
// VS_VERSIONINFO block, then its fixed part. Every offset and size is checked before use.
class PeVersionReader
{
public:
    static VersionResult read(std::span<const uint8_t> file);
};

} // namespace travune::versioninfo
