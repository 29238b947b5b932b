#pragma once

#include <QSqlError>

namespace bell {

// Whether a statement failed because another connection holds a lock on the file (SQLITE_BUSY
// or SQLITE_LOCKED, extended codes included): the file is fine, and a later try will do.
inline bool isLockError(const QSqlError &error)
{
    bool ok = false;
    const int code = error.nativeErrorCode().toInt(&ok) & 0xff;
    if (ok)
        return code == 5 || code == 6;
    // A failed COMMIT comes without the code, with SQLite's own text.
    const QString text = error.databaseText();
    return text == QLatin1String("database is locked")
           || text == QLatin1String("database table is locked");
}

} // namespace bell
