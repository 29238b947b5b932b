#include "versioninfo/FixedFileInfo.h"

namespace travune::versioninfo {

VersionResult FixedFileInfo::parse(ByteView block)
{
    // The block is little-endian in every container, whatever the container's own byte order.
    const ByteView le(block.bytes(), ByteView::Endian::Little);
    const auto signature = le.u32(0);
    const auto ms = le.u32(8);
    const auto ls = le.u32(12);
    if (!le.contains(0, Size) || !signature || !ms || !ls || *signature != Signature)
        return VersionResult::failure(VersionError::CorruptVersionInfo);
    return VersionResult::success(FileVersion::fromDwords(*ms, *ls));
}

} // namespace travune::versioninfo
