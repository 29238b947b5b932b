#pragma once

#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace testsupport {

// These open an SQLite file through a connection of their own, so that the connection of the
// code under test is left alone, and close it again before they return.

// Runs the statements in order; false (with the failing statement logged) when one fails.
bool runStatements(const QString &databaseFile, const QStringList &statements);
// The first value of a query; invalid when the query fails or returns no row.
QVariant queryValue(const QString &databaseFile, const QString &statement);

// The names of the tables of an open database, SQLite's own left out, in order.
QStringList tableNames(const QSqlDatabase &db);

} // namespace testsupport
