#pragma once

#include "core/store/BellSettings.h"

#include <QCoreApplication>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include <optional>

namespace bell {

struct TableSchema;

// The bell program's database file, belvane.db, on its own named connection. Other tools read and
// write the same file, so its tables are created exactly in the agreed form, and tables that
// exist in another form are reported, never altered.
class BellDatabase
{
    Q_DECLARE_TR_FUNCTIONS(bell::BellDatabase)

public:
    explicit BellDatabase(const QString &connectionName);
    ~BellDatabase();
    BellDatabase(const BellDatabase &) = delete;
    BellDatabase &operator=(const BellDatabase &) = delete;

    // SAATLER and PARAM alone, or with them the ring history, holidays and AYARLAR.
    enum class Tables { ScheduleAndSettings, All };

    bool open(const QString &filePath);
    // Checks the tables that exist and creates those that are missing, in one transaction. When
    // an existing table has other columns, nothing is created and false is returned.
    bool createMissingTables(Tables tables = Tables::ScheduleAndSettings);
    void close();

    // The settings a database that this start creates begins with (its first PARAM row). Without
    // them a new database starts with an empty PARAM, and an existing one is never changed.
    void setNewDatabaseSettings(const BellSettings &settings);
    // Whether the last createMissingTables() created SAATLER (the schedule is new and empty), and
    // whether it created the database as a whole (SAATLER and PARAM were both missing).
    bool createdSchedule() const;
    bool createdDatabase() const;
    // The tables beyond SAATLER and PARAM that the last createMissingTables() could not create
    // in an older database (a file or folder that cannot be written), and why. The bells ring
    // without them.
    QStringList missingTables() const;
    QString missingReason() const;

    bool isOpen() const;
    QSqlDatabase database() const;
    // The file given to open(); its folder is the program's data folder.
    QString filePath() const;
    QString errorString() const;

    static const char *const FileName;
    // How long a statement waits for another program's lock on the file: longer than another
    // program's commit takes on a slow, busy disk, short beside a bell's window.
    static constexpr int BusyTimeoutMs = 3000;

private:
    enum class TableState { Missing, Matches, Differs };
    bool tableState(const TableSchema &schema, TableState &state);
    bool hasScheduleIndex(bool &present);
    bool exec(const QStringList &statements);
    bool writeNewDatabaseSettings();
    bool createExtraTables(const QList<const TableSchema *> &tables);

    QString m_connectionName;
    QString m_filePath;
    QString m_error;
    std::optional<BellSettings> m_newDatabaseSettings;
    bool m_createdSchedule = false;
    bool m_createdDatabase = false;
    QStringList m_missingTables;
    QString m_missingReason;
};

} // namespace bell
