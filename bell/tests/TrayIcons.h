#pragma once

namespace belltest {

// The icons docked in the X display's system tray; -1 when no tray host runs.
int trayIconCount();

} // namespace belltest
