#pragma once

#include <QDebug>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QString>
#include <QUuid>
#include <QVariant>

// Another program's connection to the same file (a backup, a report), holding a lock until it is
// released.
class OtherProgram
{
public:
    explicit OtherProgram(const QString &file)
        : m_name(QUuid::createUuid().toString())
    {
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", m_name);
        db.setDatabaseName(file);
        db.open();
    }
    ~OtherProgram()
    {
        release();
        QSqlDatabase::removeDatabase(m_name);
    }
    bool hold(const QString &begin)
    {
        QSqlQuery query(QSqlDatabase::database(m_name));
        if (!query.exec(begin)) {
            qWarning() << begin << query.lastError().text();
            return false;
        }
        return true;
    }
    // A value it reads inside its own transaction, which its lock does not keep out.
    QVariant value(const QString &statement)
    {
        QSqlQuery query(QSqlDatabase::database(m_name));
        if (!query.exec(statement) || !query.next()) {
            qWarning() << statement << query.lastError().text();
            return {};
        }
        return query.value(0);
    }
    void release()
    {
        if (!QSqlDatabase::contains(m_name))
            return;
        QSqlDatabase db = QSqlDatabase::database(m_name, false);
        if (!db.isOpen())
            return;
        QSqlQuery(db).exec("ROLLBACK");
        db.close();
    }

private:
    QString m_name;
};
