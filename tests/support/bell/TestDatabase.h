#pragma once

#include "core/store/BellDatabase.h"

#include <QString>
#include <QTemporaryDir>
#include <QUuid>
#include <QVariant>

namespace testsupport {

// A fresh belvane.db in its own temporary folder, opened with the given tables.
struct TestDatabase
{
    explicit TestDatabase(
        bell::BellDatabase::Tables tables = bell::BellDatabase::Tables::ScheduleAndSettings)
        : tables(tables)
    {
    }

    bell::BellDatabase::Tables tables;
    QTemporaryDir dir;
    bell::BellDatabase db{QUuid::createUuid().toString()};

    QString path() const { return dir.filePath(QStringLiteral("belvane.db")); }

    bool open();
    // Runs a statement of the test's own; false (with the error logged) when it fails.
    bool exec(const QString &statement);
    // The first value of a query; invalid (with the error logged) when it fails or has no row.
    QVariant scalar(const QString &statement);
};

// A fresh belvane.db with every table, the ring history, holidays and AYARLAR included.
struct FullTestDatabase : TestDatabase
{
    FullTestDatabase()
        : TestDatabase(bell::BellDatabase::Tables::All)
    {
    }
};

} // namespace testsupport
