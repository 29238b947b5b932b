#pragma once

#include <QString>

#include <array>

namespace bell {

// The settings panel's values as PARAM stores them: a file and a duration in whole seconds per
// bell type (index 0 is type 1), and the auto-start choice.
struct BellSettings
{
    std::array<QString, 3> files;
    std::array<int, 3> durations{0, 0, 0};
    bool autoStart = false;

    friend bool operator==(const BellSettings &, const BellSettings &) = default;
};

} // namespace bell
