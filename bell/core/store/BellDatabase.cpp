#include "core/store/BellDatabase.h"
#include "core/store/SqlCommit.h"

#include "core/events/ReadyEvents.h"
#include "core/store/Schema.h"
#include "core/store/SettingsStore.h"
#include "core/store/SqlErrorText.h"
#include "core/store/SqlLock.h"

#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <QVariant>

namespace bell {

const char *const BellDatabase::FileName = "belvane.db";

namespace {

QString describeColumns(const QStringList &names, const QStringList &types)
{
    QStringList parts;
    for (qsizetype i = 0; i < names.size(); ++i)
        parts << names.at(i) + QLatin1Char(' ') + types.value(i);
    return parts.join(QStringLiteral(", "));
}

} // namespace

BellDatabase::BellDatabase(const QString &connectionName)
    : m_connectionName(connectionName)
{
}

BellDatabase::~BellDatabase()
{
    close();
}

bool BellDatabase::open(const QString &filePath)
{
    close();
    m_filePath = filePath;
    m_error.clear();
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connectionName);
        db.setDatabaseName(filePath);
        // Another program's short transaction is waited out; a longer hold (a backup, a report)
        // is not, since every statement runs on the GUI thread and a bell must ring on time:
        // the tick then rings from memory and stores its rows later.
        db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(BusyTimeoutMs));
        if (!db.open()) {
            m_error =
                tr("Veritabanı açılamadı: %1\n%2")
                    .arg(QFileInfo(filePath).absoluteFilePath(), sqlErrorText(db.lastError()));
            db = QSqlDatabase();
            QSqlDatabase::removeDatabase(m_connectionName);
            return false;
        }
    }
    // SQLite opens lazily: a file that is not a database fails only at its first read.
    QSqlQuery probe(database());
    if (!probe.exec(QStringLiteral("SELECT count(*) FROM sqlite_master"))) {
        m_error = tr("Veritabanı açılamadı: %1\n%2")
                      .arg(QFileInfo(filePath).absoluteFilePath(), sqlErrorText(probe.lastError()));
        probe = QSqlQuery();
        close();
        return false;
    }
    // The program may be killed, or the power fail, at any moment while it stamps a ring or saves
    // the settings. A rollback journal deleted at commit, with a sync at every commit, keeps the
    // file whole and a single file that any SQLite tool reads (no -wal or -shm beside it).
    // Setting the mode a file already has writes nothing. A file another tool keeps in WAL mode
    // stays so while that tool holds it open (busy), and a file that cannot be written keeps its
    // mode (read-only): both are crash-safe too, and the bells still ring from them.
    probe.finish();
    QSqlQuery pragma(database());
    const auto keepsItsMode = [](const QSqlError &error) {
        constexpr int ReadOnly = 8; // SQLITE_READONLY, extended codes included
        bool ok = false;
        return isLockError(error) || (error.nativeErrorCode().toInt(&ok) & 0xff) == ReadOnly;
    };
    const auto failOpen = [&] {
        m_error =
            tr("Veritabanı açılamadı: %1\n%2")
                .arg(QFileInfo(filePath).absoluteFilePath(), sqlErrorText(pragma.lastError()));
        pragma = QSqlQuery();
        close();
        return false;
    };
    if (!pragma.exec(QStringLiteral("PRAGMA journal_mode = DELETE"))
        && !keepsItsMode(pragma.lastError()))
        return failOpen();
    if (!pragma.exec(QStringLiteral("PRAGMA synchronous = FULL")))
        return failOpen();
    return true;
}

void BellDatabase::close()
{
    if (!QSqlDatabase::contains(m_connectionName))
        return;
    {
        QSqlDatabase db = QSqlDatabase::database(m_connectionName, false);
        db.close();
    }
    QSqlDatabase::removeDatabase(m_connectionName);
}

bool BellDatabase::isOpen() const
{
    return QSqlDatabase::contains(m_connectionName) && database().isOpen();
}

QSqlDatabase BellDatabase::database() const
{
    return QSqlDatabase::database(m_connectionName, false);
}

QString BellDatabase::filePath() const
{
    return m_filePath;
}

QString BellDatabase::errorString() const
{
    return m_error;
}

namespace {

// A new OLAYLAR starts with the ready events, off.
QStringList creationOf(const TableSchema &table)
{
    if (table.name == QLatin1String("OLAYLAR"))
        return table.statements() + ReadyEvents::seedStatements();
    return table.statements();
}

} // namespace

bool BellDatabase::createMissingTables(Tables tables)
{
    m_error.clear();
    m_createdSchedule = false;
    m_createdDatabase = false;
    m_missingTables.clear();
    m_missingReason.clear();
    if (!isOpen()) {
        m_error = tr("Veritabanı açık değil.");
        return false;
    }
    const TableSchema &scheduleTable = Schema::table(QStringLiteral("SAATLER"));
    const TableSchema &paramTable = Schema::table(QStringLiteral("PARAM"));
    TableState schedule = TableState::Missing;
    TableState param = TableState::Missing;
    if (!tableState(scheduleTable, schedule) || !tableState(paramTable, param))
        return false;
    // All: every other table of the schema too (ring history, holidays, AYARLAR).
    QList<const TableSchema *> missingExtras;
    if (tables == Tables::All) {
        for (const TableSchema &table : Schema::tables()) {
            if (&table == &scheduleTable || &table == &paramTable)
                continue;
            TableState state = TableState::Missing;
            if (!tableState(table, state))
                return false;
            if (state == TableState::Missing)
                missingExtras << &table;
        }
    }
    bool indexPresent = false;
    if (schedule == TableState::Matches && !hasScheduleIndex(indexPresent))
        return false;
    if (schedule == TableState::Matches && !indexPresent) {
        m_error = tr("%1 içindeki SAATLER tablosunda SAATIND dizini (GUN, SAAT) yok; "
                     "veritabanında hiçbir şey değiştirilmedi.")
                      .arg(QFileInfo(m_filePath).fileName());
        return false;
    }
    if (schedule == TableState::Matches && param == TableState::Matches && missingExtras.isEmpty())
        return true;
    if (schedule == TableState::Matches && param == TableState::Matches)
        return createExtraTables(missingExtras);

    QSqlDatabase db = database();
    if (!db.transaction()) {
        m_error = tr("Tablolar oluşturulamadı: %1").arg(sqlErrorText(db.lastError()));
        return false;
    }
    const bool newDatabase = schedule == TableState::Missing && param == TableState::Missing;
    bool ok = (schedule == TableState::Matches || exec(scheduleTable.statements()))
              && (param == TableState::Matches || exec(paramTable.statements()));
    for (const TableSchema *table : std::as_const(missingExtras))
        ok = ok && exec(creationOf(*table));
    ok = ok && (!newDatabase || writeNewDatabaseSettings());
    if (!ok) {
        db.rollback();
        return false;
    }
    if (const auto why = commitOrRollBack(db)) {
        m_error = tr("Tablolar oluşturulamadı: %1").arg(*why);
        return false;
    }
    m_createdSchedule = schedule == TableState::Missing;
    m_createdDatabase = newDatabase;
    return true;
}

// A database of an older Belvane holds SAATLER and PARAM alone. The bells ring from those; when
// the file or its folder cannot be written, the other tables stay missing and their features off.
bool BellDatabase::createExtraTables(const QList<const TableSchema *> &tables)
{
    QSqlDatabase db = database();
    bool ok = db.transaction();
    if (!ok)
        m_error = tr("Tablolar oluşturulamadı: %1").arg(sqlErrorText(db.lastError()));
    for (const TableSchema *table : tables)
        ok = ok && exec(creationOf(*table));
    if (ok) {
        if (const auto why = commitOrRollBack(db)) {
            m_error = tr("Tablolar oluşturulamadı: %1").arg(*why);
            ok = false;
        }
    } else {
        db.rollback();
    }
    if (!ok) {
        m_missingReason = m_error;
        m_error.clear();
        for (const TableSchema *table : tables)
            m_missingTables << table->name;
    }
    return true;
}

QStringList BellDatabase::missingTables() const
{
    return m_missingTables;
}

QString BellDatabase::missingReason() const
{
    return m_missingReason;
}

void BellDatabase::setNewDatabaseSettings(const BellSettings &settings)
{
    m_newDatabaseSettings = settings;
}

bool BellDatabase::createdSchedule() const
{
    return m_createdSchedule;
}

bool BellDatabase::createdDatabase() const
{
    return m_createdDatabase;
}

bool BellDatabase::writeNewDatabaseSettings()
{
    if (!m_newDatabaseSettings)
        return true;
    SettingsStore store(database());
    if (!store.save(*m_newDatabaseSettings)) {
        m_error = tr("Tablolar oluşturulamadı: %1").arg(store.errorString());
        return false;
    }
    return true;
}

bool BellDatabase::tableState(const TableSchema &schema, TableState &state)
{
    const QString &table = schema.name;
    const QStringList &columns = schema.columns;
    const QStringList &types = schema.types;
    QSqlQuery query(database());
    // The table name is one of ours, never outside input.
    if (!query.exec(QStringLiteral("PRAGMA table_info(%1)").arg(table))) {
        m_error = tr("%1 tablosu okunamadı: %2").arg(table, sqlErrorText(query.lastError()));
        return false;
    }
    QStringList foundNames;
    QStringList foundTypes;
    while (query.next()) {
        foundNames << query.value(1).toString();
        foundTypes << query.value(2).toString();
    }
    if (foundNames.isEmpty()) {
        // A view or other object of that name would make CREATE TABLE fail; report it as such.
        QSqlQuery other(database());
        if (!other.prepare(
                QStringLiteral("SELECT type FROM sqlite_master WHERE name = ? COLLATE NOCASE"))) {
            m_error = tr("%1 tablosu okunamadı: %2").arg(table, sqlErrorText(other.lastError()));
            return false;
        }
        other.addBindValue(table);
        if (!other.exec()) {
            m_error = tr("%1 tablosu okunamadı: %2").arg(table, sqlErrorText(other.lastError()));
            return false;
        }
        if (other.next()) {
            m_error = tr("%1 içinde %2 adında tablo olmayan bir nesne var; veritabanında "
                         "hiçbir şey değiştirilmedi.")
                          .arg(QFileInfo(m_filePath).fileName(), table);
            return false;
        }
        state = TableState::Missing;
        return true;
    }
    bool same = foundNames.size() == columns.size();
    for (qsizetype i = 0; same && i < columns.size(); ++i) {
        same = foundNames.at(i).compare(columns.at(i), Qt::CaseInsensitive) == 0
               && foundTypes.at(i).trimmed().compare(types.at(i), Qt::CaseInsensitive) == 0;
    }
    if (!same) {
        m_error = tr("%1 içindeki %2 tablosunun sütunları bu programın beklediğinden "
                     "farklı; veritabanında hiçbir şey değiştirilmedi.\n"
                     "Beklenen: %3\nBulunan: %4")
                      .arg(QFileInfo(m_filePath).fileName(), table, describeColumns(columns, types),
                           describeColumns(foundNames, foundTypes));
        state = TableState::Differs;
        return false;
    }
    state = TableState::Matches;
    return true;
}

bool BellDatabase::hasScheduleIndex(bool &present)
{
    present = false;
    QSqlQuery list(database());
    if (!list.exec(QStringLiteral("PRAGMA index_list(SAATLER)"))) {
        m_error = tr("SAATLER tablosu okunamadı: %1").arg(sqlErrorText(list.lastError()));
        return false;
    }
    while (list.next()) {
        if (list.value(1).toString().compare(QLatin1String("SAATIND"), Qt::CaseInsensitive) != 0
            || list.value(2).toInt() != 1)
            continue;
        QSqlQuery info(database());
        if (!info.exec(QStringLiteral("PRAGMA index_info(SAATIND)"))) {
            m_error = tr("SAATLER tablosu okunamadı: %1").arg(sqlErrorText(info.lastError()));
            return false;
        }
        QStringList names;
        while (info.next())
            names << info.value(2).toString().toUpper();
        present = names == QStringList{QStringLiteral("GUN"), QStringLiteral("SAAT")};
        return true;
    }
    return true;
}

bool BellDatabase::exec(const QStringList &statements)
{
    for (const QString &statement : statements) {
        QSqlQuery query(database());
        if (!query.exec(statement)) {
            m_error = tr("Tablolar oluşturulamadı: %1").arg(sqlErrorText(query.lastError()));
            return false;
        }
    }
    return true;
}

} // namespace bell
