#pragma once

#include <QString>

namespace bell {

// Makes folder (created with its parents when missing) the working directory, where Belvane
// keeps belvane.db. On failure returns false and sets error to a message for the user.
bool enterDataFolder(const QString &folder, QString *error);

} // namespace bell
