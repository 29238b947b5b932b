/*
 * Prepares the temporary database and runs a test's own SQL over its connection, which open() must
 * set up before exec() or scalar() is called.
 */
#include "support/bell/TestDatabase.h"

#include <QDebug>
#include <QSqlError>
#include <QSqlQuery>

namespace testsupport {

bool TestDatabase::open()
{
    // Stops at the first failure: folder, then file, then tables, each needing the one before.
    if (!dir.isValid() || !db.open(path()) || !db.createMissingTables(tables)) {
        qWarning() << "cannot prepare the test database:" << db.errorString();
        return false;
    }
    return true;
}

bool TestDatabase::exec(const QString &statement)
{
    QSqlQuery query(db.database());
    if (!query.exec(statement)) {
        qWarning() << statement << query.lastError().text();
        return false;
    }
    return true;
}

QVariant TestDatabase::scalar(const QString &statement)
{
    QSqlQuery query(db.database());
    // A query starts before its first row, so next() must run before value(0) can read.
    if (!query.exec(statement) || !query.next()) {
        qWarning() << statement << query.lastError().text();
        return {};
    }
    return query.value(0);
}

} // namespace testsupport
