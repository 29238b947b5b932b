#pragma once

#include <QString>

#include <array>

namespace bell {

// Bell types are numbered 1 to BellTypeCount; each has its own file and duration.
inline constexpr int BellTypeCount = 3;

constexpr bool isBellType(int bellType)
{
    return bellType >= 1 && bellType <= BellTypeCount;
}

// The settings panel's values as PARAM stores them: a file and a duration in whole seconds per
// bell type (index 0 is type 1), and the auto-start choice.
struct BellSettings
{
    std::array<QString, BellTypeCount> files;
    std::array<int, BellTypeCount> durations{};
    bool autoStart = false;

    friend bool operator==(const BellSettings &, const BellSettings &) = default;
};

} // namespace bell
