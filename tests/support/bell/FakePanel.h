#pragma once

#include "core/store/SettingsSource.h"

namespace testsupport {

// The settings panel as the core sees it.
class FakePanel final : public bell::SettingsSource
{
public:
    bell::BellSettings currentSettings() const override { return values; }
    bool settingsChanged() const override { return changed; }
    void setSettingsChanged(bool value) override { changed = value; }

    bell::BellSettings values;
    bool changed = false;
};

} // namespace testsupport
