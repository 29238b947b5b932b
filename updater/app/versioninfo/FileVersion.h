#pragma once

#include <QString>

#include <array>
#include <cstdint>

namespace travune::versioninfo {

// The four file-version numbers of a fixed file-information block, as a.b.c.d:
// a and b are the high and low halves of dwFileVersionMS, c and d those of dwFileVersionLS.
struct FileVersion
{
    std::array<uint16_t, 4> parts{};

    static FileVersion fromDwords(uint32_t fileVersionMS, uint32_t fileVersionLS);

    // The installed version text: major.minor.build, where build is the low half of
    // dwFileVersionLS; the third number (its high half) is left out, so 1.2.3.4 reads as 1.2.4.
    QString installedVersionText() const;
    // All four numbers, a.b.c.d.
    QString fullText() const;

    friend bool operator==(const FileVersion &, const FileVersion &) = default;
};

} // namespace travune::versioninfo
