#pragma once

#include "versioninfo/VersionResult.h"

#include <QString>

#include <span>

namespace travune::versioninfo {

// Reads the file version of a program file, PE or ELF, telling the two apart by their magic.
class VersionReader
{
public:
    static VersionResult read(std::span<const uint8_t> file);
    // Maps the file into memory rather than reading it whole: only a few pages are touched.
    static VersionResult readFile(const QString &path);
};

} // namespace travune::versioninfo
