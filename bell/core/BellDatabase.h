#pragma once

#include <QSqlDatabase>
#include <QString>

namespace bell {

// The bell program's database file, belvane.db, on its own named connection. Other tools read and
// write the same file, so its tables are created exactly in the agreed form, and tables that
// exist in another form are reported, never altered.
class BellDatabase
{
public:
    explicit BellDatabase(const QString &connectionName);
    ~BellDatabase();
    BellDatabase(const BellDatabase &) = delete;
    BellDatabase &operator=(const BellDatabase &) = delete;

    bool open(const QString &filePath);
    // Checks the tables that exist and creates those that are missing, in one transaction. When
    // an existing table has other columns, nothing is created and false is returned.
    bool createMissingTables();
    void close();

    bool isOpen() const;
    QSqlDatabase database() const;
    QString errorString() const;

    static const char *const FileName;

private:
    enum class TableState { Missing, Matches, Differs };
    bool tableState(const QString &table, const QStringList &columns, const QStringList &types,
                    TableState &state);
    bool hasScheduleIndex(bool &present);
    bool exec(const QString &statement);

    QString m_connectionName;
    QString m_filePath;
    QString m_error;
};

} // namespace bell
