/*
 * Splits the built-in SQL script into tables with their columns, types and index statements. The
 * text is parsed at the first call of tables(), and lookups by name search that same list. This is
 * simple text splitting, not an SQL parser, so the script must keep to the plain form it expects.
 */
#include "core/store/Schema.h"

#include <QFile>

namespace bell {

namespace {

// "CREATE TABLE NAME (COLUMN TYPE ..., COLUMN TYPE ...)": the file holds column definitions
// only, so the words before each comma name the column and its type.
TableSchema parseTable(const QString &create)
{
    TableSchema table;
    table.create = create;
    const qsizetype openParen = create.indexOf(QLatin1Char('('));
    const qsizetype closeParen = create.lastIndexOf(QLatin1Char(')'));
    // Without a pair of parentheses only the create text is filled in.
    if (openParen < 0 || closeParen < openParen)
        return table;
    // The third word is the name, after CREATE and TABLE.
    table.name = create.left(openParen).simplified().section(QLatin1Char(' '), 2, 2);
    const QString definitions = create.mid(openParen + 1, closeParen - openParen - 1);
    for (const QString &definition : definitions.split(QLatin1Char(','))) {
        const QStringList words = definition.simplified().split(QLatin1Char(' '));
        // value() gives an empty string for a missing word, so both lists stay equally long.
        table.columns << words.value(0);
        table.types << words.value(1);
    }
    return table;
}

QList<TableSchema> readSchema()
{
    QFile file(QStringLiteral(":/bell/schema.sql"));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    QStringList code;
    for (const QString &line : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'))) {
        // Comment lines go before the split, or a semicolon in one would cut a statement in two.
        if (!line.trimmed().startsWith(QLatin1String("--")))
            code << line;
    }
    QList<TableSchema> tables;
    for (const QString &text : code.join(QLatin1Char('\n')).split(QLatin1Char(';'))) {
        const QString statement = text.trimmed();
        if (statement.startsWith(QLatin1String("CREATE TABLE "), Qt::CaseInsensitive))
            tables << parseTable(statement);
        else if (!statement.isEmpty() && !tables.isEmpty())
            tables.last().indexes << statement;
    }
    return tables;
}

} // namespace

const QList<TableSchema> &Schema::tables()
{
    // A failed read is kept as well: the list then stays empty until the program ends.
    static const QList<TableSchema> all = readSchema();
    return all;
}

const TableSchema &Schema::table(const QString &name)
{
    for (const TableSchema &table : tables()) {
        if (table.name.compare(name, Qt::CaseInsensitive) == 0)
            return table;
    }
    static const TableSchema none;
    return none;
}

} // namespace bell
