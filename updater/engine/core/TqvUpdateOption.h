#pragma once

#include <QFlags>

// What the component does after a successful download.
enum TqvUpdateOption {
    uoRunUpdate = 0x1, // launch the downloaded file (after its authenticity check)
    uoTerminate = 0x2, // then ask the application to quit; needs uoRunUpdate
    uoOverwrite = 0x4, // the default answer when the download file already exists
};
Q_DECLARE_FLAGS(TqvUpdateOptions, TqvUpdateOption)
Q_DECLARE_OPERATORS_FOR_FLAGS(TqvUpdateOptions)
