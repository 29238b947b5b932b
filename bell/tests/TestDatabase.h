#pragma once

#include "BellDatabase.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QString>
#include <QTemporaryDir>
#include <QTest>
#include <QUuid>

// A fresh belvane.db in its own temporary folder, opened with both tables.
struct TestDatabase
{
    QTemporaryDir dir;
    bell::BellDatabase db{QUuid::createUuid().toString()};

    QString path() const { return dir.filePath(QStringLiteral("belvane.db")); }

    bool open()
    {
        if (!dir.isValid() || !db.open(path()) || !db.createMissingTables()) {
            qWarning() << "cannot prepare the test database:" << db.errorString();
            return false;
        }
        return true;
    }

    // Runs a statement of the test's own; fails the test when the statement fails.
    bool exec(const QString &statement)
    {
        QSqlQuery query(db.database());
        if (!query.exec(statement)) {
            qWarning() << statement << query.lastError().text();
            return false;
        }
        return true;
    }

    QVariant scalar(const QString &statement)
    {
        QSqlQuery query(db.database());
        if (!query.exec(statement) || !query.next()) {
            qWarning() << statement << query.lastError().text();
            return {};
        }
        return query.value(0);
    }
};
