/*
 * Loads and saves the settings of one followed file as key and value rows in the AYARLAR table.
 * The Keys given to the constructor choose which four rows are used and whether messages speak of
 * the school or the district, so the same code serves both. load() fills a settings struct from
 * those rows, while saveSource() and saveApplied() each pass two of them to write(), which stores
 * them in one transaction. Errors end up in m_error, which these three public calls clear when
 * they start.
 */
#include "core/school/SchoolScheduleSettings.h"
#include "core/store/SqlCommit.h"
#include "core/store/SqlErrorText.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

namespace bell {

const QString SchoolScheduleSettingsStore::AddressKey = QStringLiteral("OKUL_CIZELGESI_ADRESI");
const QString SchoolScheduleSettingsStore::PublicKeyKey = QStringLiteral("OKUL_CIZELGESI_ANAHTARI");
const QString SchoolScheduleSettingsStore::RevisionKey = QStringLiteral("OKUL_CIZELGESI_REVIZYON");
const QString SchoolScheduleSettingsStore::AppliedAtKey = QStringLiteral("OKUL_CIZELGESI_ZAMAN");

namespace {

const QString AppliedAtFormat = QStringLiteral("yyyy-MM-dd HH:mm:ss");

} // namespace

// The set is built on the first call by copying the constants above. That call must therefore not
// come from a static initializer in another source file, which may run before they are set.
const SchoolScheduleSettingsStore::Keys &SchoolScheduleSettingsStore::schoolKeys()
{
    static const Keys keys{AddressKey, PublicKeyKey, RevisionKey, AppliedAtKey, false};
    return keys;
}

const SchoolScheduleSettingsStore::Keys &SchoolScheduleSettingsStore::districtKeys()
{
    static const Keys keys{
        QStringLiteral("ILCE_TAKVIMI_ADRESI"), QStringLiteral("ILCE_TAKVIMI_ANAHTARI"),
        QStringLiteral("ILCE_TAKVIMI_REVIZYON"), QStringLiteral("ILCE_TAKVIMI_ZAMAN"), true};
    return keys;
}

SchoolScheduleSettingsStore::SchoolScheduleSettingsStore(const QSqlDatabase &db, const Keys &keys)
    : m_db(db)
    , m_keys(keys)
{
}

QString SchoolScheduleSettingsStore::readError(const QString &why) const
{
    return m_keys.district ? tr("İlçe takvimi ayarları okunamadı: %1").arg(why)
                           : tr("Okul çizelgesi ayarları okunamadı: %1").arg(why);
}

QString SchoolScheduleSettingsStore::errorString() const
{
    return m_error;
}

bool SchoolScheduleSettingsStore::load(SchoolScheduleSettings &settings)
{
    m_error.clear();
    // Resetting first means a row that is absent leaves its field at the default, and a failed
    // query leaves no values from an earlier load.
    settings = SchoolScheduleSettings{};
    QSqlQuery query(m_db);
    if (!query.prepare(
            QStringLiteral("SELECT ANAHTAR, DEGER FROM AYARLAR WHERE ANAHTAR IN (?, ?, ?, ?)"))) {
        m_error = readError(sqlErrorText(query.lastError()));
        return false;
    }
    for (const QString &key : {m_keys.address, m_keys.publicKey, m_keys.revision, m_keys.appliedAt})
        query.addBindValue(key);
    if (!query.exec()) {
        m_error = readError(sqlErrorText(query.lastError()));
        return false;
    }
    // SQL promises no row order here, so each row is matched by its key and not by its position.
    while (query.next()) {
        const QString key = query.value(0).toString();
        const QString value = query.value(1).toString().trimmed();
        if (key == m_keys.address) {
            settings.address = value;
        } else if (key == m_keys.publicKey) {
            settings.publicKey = value;
        } else if (key == m_keys.revision) {
            bool ok = false;
            const qint64 revision = value.toLongLong(&ok);
            // Text that isn't a number, and zero or negative numbers, read as 0: "12" gives 12,
            // while "abc" and "-3" give 0.
            settings.revision = ok && revision > 0 ? revision : 0;
        } else if (key == m_keys.appliedAt) {
            // Text in another format gives an invalid QDateTime, which stands for never applied.
            settings.appliedAt = QDateTime::fromString(value, AppliedAtFormat);
        }
    }
    return true;
}

// Stores the rows together or not at all, so an address can't be saved without the key that
// belongs to it. Replacing an old value relies on ANAHTAR being unique in the table. m_error isn't
// cleared here; the callers do that.
bool SchoolScheduleSettingsStore::write(const QList<QPair<QString, QString>> &rows)
{
    const auto fail = [this](const QString &why) {
        m_error = m_keys.district ? tr("İlçe takvimi ayarları kaydedilemedi: %1").arg(why)
                                  : tr("Okul çizelgesi ayarları kaydedilemedi: %1").arg(why);
        return false;
    };
    if (!m_db.transaction())
        return fail(sqlErrorText(m_db.lastError()));
    QSqlQuery query(m_db);
    if (!query.prepare(
            QStringLiteral("INSERT OR REPLACE INTO AYARLAR (ANAHTAR, DEGER) VALUES (?, ?)"))) {
        // The error text is taken before the rollback, which could change what the connection or
        // query reports.
        const QString why = sqlErrorText(query.lastError());
        m_db.rollback();
        return fail(why);
    }
    for (const auto &[key, value] : rows) {
        query.addBindValue(key);
        query.addBindValue(value);
        if (!query.exec()) {
            const QString why = sqlErrorText(query.lastError());
            // Releases the statement first, so that it isn't still active when the transaction
            // ends; the commit below is preceded by the same call.
            query.finish();
            m_db.rollback();
            return fail(why);
        }
    }
    query.finish();
    if (const auto why = commitOrRollBack(m_db))
        return fail(*why);
    return true;
}

// An empty or blank address is stored as an empty string, which isFollowing() reads as not
// following. The revision and time rows are left alone.
bool SchoolScheduleSettingsStore::saveSource(const QString &address, const QString &publicKey)
{
    m_error.clear();
    return write({{m_keys.address, address.trimmed()}, {m_keys.publicKey, publicKey.trimmed()}});
}

// The stored text has whole seconds and no time zone, and load() reads it back as local time, so
// pass a local time.
bool SchoolScheduleSettingsStore::saveApplied(qint64 revision, const QDateTime &when)
{
    m_error.clear();
    return write({{m_keys.revision, QString::number(revision)},
                  {m_keys.appliedAt, when.toString(AppliedAtFormat)}});
}

} // namespace bell
