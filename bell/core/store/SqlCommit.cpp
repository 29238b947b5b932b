#include "core/store/SqlCommit.h"

#include "core/store/SqlErrorText.h"
#include "core/store/SqlLock.h"

#include <QSqlDatabase>
#include <QSqlError>

namespace bell {

std::optional<QString> commitOrRollBack(QSqlDatabase &db, bool *locked)
{
    if (locked)
        *locked = false;
    if (db.commit())
        return std::nullopt;
    if (locked)
        *locked = isLockError(db.lastError());
    // A failed COMMIT can leave the transaction open (SQLITE_BUSY), which would block every later
    // one.
    const QString why = sqlErrorText(db.lastError());
    db.rollback();
    return why;
}

} // namespace bell
