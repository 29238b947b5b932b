#pragma once

#include "core/store/BellSettings.h"

namespace bell {

// Where the live settings are: the settings panel in the program. A bell reads its file and
// duration here at the moment it rings, so a change takes effect at the next ring.
class SettingsSource
{
public:
    virtual ~SettingsSource() = default;
    virtual BellSettings currentSettings() const = 0;
    // True while the values may differ from what PARAM holds.
    virtual bool settingsChanged() const = 0;
    virtual void setSettingsChanged(bool changed) = 0;
};

} // namespace bell
