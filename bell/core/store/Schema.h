#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace bell {

// One table of belvane.db as schema.sql writes it.
struct TableSchema
{
    QString name;
    QString create;
    // The CREATE INDEX statements that follow the table in the file.
    QStringList indexes;
    // The columns in their order and their declared types, as PRAGMA table_info reports them.
    QStringList columns;
    QStringList types;

    QStringList statements() const { return QStringList{create} + indexes; }
};

// The tables of belvane.db, read once from schema.sql, which is built into the program. The
// database creates its tables from here, and tests that need a table of the right form take its
// statements from here too.
class Schema
{
public:
    // Every table in the order of the file.
    static const QList<TableSchema> &tables();
    // The table of that name; one without statements or columns when there is none.
    static const TableSchema &table(const QString &name);
};

} // namespace bell
