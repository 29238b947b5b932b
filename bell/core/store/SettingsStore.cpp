/*
 * Reads and writes the bell settings as a single database row, reporting failure by a false result
 * with a translated message. Saving first looks for the row's key, then updates that row or
 * inserts a new one. Values are matched by position, so the column lists, the bind order and the
 * read indexes must change together.
 */
#include "core/store/SettingsStore.h"

#include "core/store/SqlErrorText.h"
#include "core/store/SqlLock.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

namespace bell {

SettingsStore::SettingsStore(const QSqlDatabase &db)
    : m_db(db)
{
}

QString SettingsStore::errorString() const
{
    return m_error;
}

bool SettingsStore::wasLocked() const
{
    return m_locked;
}

bool SettingsStore::load(BellSettings &settings)
{
    // Only the message is reset here; the lock flag belongs to save().
    m_error.clear();
    QSqlQuery query(m_db);
    if (!query.exec(QStringLiteral(
            "SELECT FILE1, FILE2, FILE3, ACILISTABASLA, CALMASURESI1, CALMASURESI2, CALMASURESI3 "
            "FROM PARAM ORDER BY REF LIMIT 1"))) {
        m_error = tr("Ayarlar okunamadı: %1").arg(sqlErrorText(query.lastError()));
        return false;
    }
    // Reached only after the query succeeded, so a failed load leaves the caller's settings as
    // they were.
    settings = BellSettings{};
    if (!query.next())
        return true;
    // Columns: the files, the auto-start flag, then the durations.
    for (int i = 0; i < BellTypeCount; ++i) {
        settings.files[i] = query.value(i).toString();
        // The durations start after the three files and the flag: type 1 (i = 0) is column 4, type
        // 3 is column 6.
        settings.durations[i] = query.value(BellTypeCount + 1 + i).toInt();
    }
    settings.autoStart = query.value(3).toInt() != 0;
    return true;
}

bool SettingsStore::currentRef(QVariant &ref)
{
    QSqlQuery query(m_db);
    if (!query.exec(QStringLiteral("SELECT REF FROM PARAM ORDER BY REF LIMIT 1"))) {
        m_error = tr("Ayarlar kaydedilemedi: %1").arg(sqlErrorText(query.lastError()));
        m_locked = isLockError(query.lastError());
        return false;
    }
    // No row is not an error: an invalid ref tells save() to insert.
    ref = query.next() ? query.value(0) : QVariant();
    return true;
}

bool SettingsStore::save(const BellSettings &settings)
{
    m_error.clear();
    // Cleared before the first query, so wasLocked() speaks of this save alone.
    m_locked = false;
    QVariant ref;
    if (!currentRef(ref))
        return false;
    QSqlQuery query(m_db);
    // Both statements take the same seven values in the same order; only the UPDATE has an eighth,
    // the REF.
    const bool prepared =
        ref.isValid() ? query.prepare(
            QStringLiteral("UPDATE PARAM SET FILE1 = ?, FILE2 = ?, FILE3 = ?, ACILISTABASLA = ?, "
                           "CALMASURESI1 = ?, CALMASURESI2 = ?, CALMASURESI3 = ? WHERE REF = ?"))
                      : query.prepare(QStringLiteral(
                          "INSERT INTO PARAM (FILE1, FILE2, FILE3, ACILISTABASLA, CALMASURESI1, "
                          "CALMASURESI2, CALMASURESI3) VALUES (?, ?, ?, ?, ?, ?, ?)"));
    if (!prepared) {
        m_error = tr("Ayarlar kaydedilemedi: %1").arg(sqlErrorText(query.lastError()));
        m_locked = isLockError(query.lastError());
        return false;
    }
    // Bind order: files 1 to 3, auto-start 4, durations 5 to 7.
    for (const QString &file : settings.files)
        query.addBindValue(file);
    query.addBindValue(settings.autoStart ? 1 : 0);
    for (int duration : settings.durations)
        query.addBindValue(duration);
    // The INSERT has no placeholder for REF, so it is bound only for the UPDATE.
    if (ref.isValid())
        query.addBindValue(ref);
    if (!query.exec()) {
        m_error = tr("Ayarlar kaydedilemedi: %1").arg(sqlErrorText(query.lastError()));
        m_locked = isLockError(query.lastError());
        return false;
    }
    return true;
}

} // namespace bell
