/*
 * Runs SQL on a database file through a short-lived connection with a random UUID as its name, so
 * it cannot collide with connections the tested code has open. tableNames() instead uses the
 * connection it is given.
 */
#include "support/SqliteFile.h"

#include <QDebug>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>

namespace testsupport {

bool runStatements(const QString &databaseFile, const QStringList &statements)
{
    const QString name = QUuid::createUuid().toString();
    bool ok = true;
    {
        // The inner block destroys the handle and its queries before removeDatabase(), which
        // otherwise warns that the connection is still in use.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(databaseFile);
        ok = db.open();
        for (const QString &statement : statements) {
            QSqlQuery query(db);
            // After a first failure, or a failed open, no further statement is executed.
            ok = ok && query.exec(statement);
            if (!ok)
                qWarning() << statement << query.lastError().text();
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
    return ok;
}

QVariant queryValue(const QString &databaseFile, const QString &statement)
{
    const QString name = QUuid::createUuid().toString();
    QVariant value;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(databaseFile);
        QSqlQuery query(db);
        if (db.open() && query.exec(statement) && query.next())
            value = query.value(0);
    }
    QSqlDatabase::removeDatabase(name);
    return value;
}

QStringList tableNames(const QSqlDatabase &db)
{
    QSqlQuery query(db);
    // The "<error>" entry keeps a failed query from looking like a database without tables.
    if (!query.exec(QStringLiteral("SELECT name FROM sqlite_master WHERE type='table' AND name "
                                   "NOT LIKE 'sqlite_%' ORDER BY name")))
        return {QStringLiteral("<error>")};
    QStringList names;
    while (query.next())
        names << query.value(0).toString();
    return names;
}

} // namespace testsupport
