#pragma once

#include "core/store/BellSettings.h"

#include <QString>

#include <array>

namespace bell {

// The three bell sounds that come with Belvane, one per bell type. They sit in sounds/ beside
// the program in the build tree, and in share/belvane/sounds under the installation prefix.
class BundledSounds
{
public:
    static const std::array<const char *, 3> FileNames;
    // Play durations in seconds that go with them in a new database.
    static const std::array<int, 3> Durations;

    // The folder that holds all three for the program in executableDir; empty when none does.
    static QString directoryFor(const QString &executableDir);
    // The same for the running program.
    static QString directory();
    // The bundled files (empty where not found) and their durations, auto-start off.
    static BellSettings newDatabaseSettings(const QString &directory);
};

} // namespace bell
