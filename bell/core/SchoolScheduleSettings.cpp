/*
 * Keeps the followed schedule's address, public key, last applied revision and time as four key
 * and value rows of AYARLAR. load() reads them into a SchoolScheduleSettings, while saveSource()
 * and saveApplied() each store their own pair through write(), so changing the source leaves the
 * applied revision as it was. write() puts its rows in one transaction, so a pair is stored
 * together or not at all.
 */
#include "core/SchoolScheduleSettings.h"
#include "core/SqlCommit.h"
#include "core/SqlErrorText.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

namespace bell {

const QString SchoolScheduleSettingsStore::AddressKey = QStringLiteral("OKUL_CIZELGESI_ADRESI");
const QString SchoolScheduleSettingsStore::PublicKeyKey = QStringLiteral("OKUL_CIZELGESI_ANAHTARI");
const QString SchoolScheduleSettingsStore::RevisionKey = QStringLiteral("OKUL_CIZELGESI_REVIZYON");
const QString SchoolScheduleSettingsStore::AppliedAtKey = QStringLiteral("OKUL_CIZELGESI_ZAMAN");

namespace {

// Shared by load() and saveApplied(); times already stored are read back with it, so a changed
// format would make them unreadable.
const QString AppliedAtFormat = QStringLiteral("yyyy-MM-dd HH:mm:ss");

} // namespace

SchoolScheduleSettingsStore::SchoolScheduleSettingsStore(const QSqlDatabase &db)
    : m_db(db)
{
}

QString SchoolScheduleSettingsStore::errorString() const
{
    return m_error;
}

bool SchoolScheduleSettingsStore::load(SchoolScheduleSettings &settings)
{
    m_error.clear();
    // Starting from defaults means a row missing from the table leaves its field at the default
    // instead of an earlier value.
    settings = SchoolScheduleSettings{};
    QSqlQuery query(m_db);
    if (!query.prepare(
            QStringLiteral("SELECT ANAHTAR, DEGER FROM AYARLAR WHERE ANAHTAR IN (?, ?, ?, ?)"))) {
        m_error = tr("Okul çizelgesi ayarları okunamadı: %1").arg(sqlErrorText(query.lastError()));
        return false;
    }
    for (const QString &key : {AddressKey, PublicKeyKey, RevisionKey, AppliedAtKey})
        query.addBindValue(key);
    if (!query.exec()) {
        m_error = tr("Okul çizelgesi ayarları okunamadı: %1").arg(sqlErrorText(query.lastError()));
        return false;
    }
    // The query promises no row order, so each value is placed by its key.
    while (query.next()) {
        const QString key = query.value(0).toString();
        const QString value = query.value(1).toString().trimmed();
        if (key == AddressKey) {
            settings.address = value;
        } else if (key == PublicKeyKey) {
            settings.publicKey = value;
        } else if (key == RevisionKey) {
            bool ok = false;
            const qint64 revision = value.toLongLong(&ok);
            // Text that is no number, or a number below 1, counts as nothing applied: "42" gives
            // 42, while "abc" and "-5" give 0.
            settings.revision = ok && revision > 0 ? revision : 0;
        } else if (key == AppliedAtKey) {
            settings.appliedAt = QDateTime::fromString(value, AppliedAtFormat);
        }
    }
    return true;
}

// Stores the rows in one transaction; every failure after it has begun ends it before returning,
// so the connection is free for the next one.
bool SchoolScheduleSettingsStore::write(const QList<QPair<QString, QString>> &rows)
{
    const auto fail = [this](const QString &why) {
        m_error = tr("Okul çizelgesi ayarları kaydedilemedi: %1").arg(why);
        return false;
    };
    if (!m_db.transaction())
        return fail(sqlErrorText(m_db.lastError()));
    QSqlQuery query(m_db);
    if (!query.prepare(
            QStringLiteral("INSERT OR REPLACE INTO AYARLAR (ANAHTAR, DEGER) VALUES (?, ?)"))) {
        const QString why = sqlErrorText(query.lastError());
        m_db.rollback();
        return fail(why);
    }
    for (const auto &[key, value] : rows) {
        query.addBindValue(key);
        query.addBindValue(value);
        if (!query.exec()) {
            // The reason is copied before finish() and rollback(), which can clear or replace the
            // error.
            const QString why = sqlErrorText(query.lastError());
            query.finish();
            m_db.rollback();
            return fail(why);
        }
    }
    // Releases the statement before the commit, so that it does not hold the transaction open.
    query.finish();
    if (const auto why = commitOrRollBack(m_db))
        return fail(*why);
    return true;
}

bool SchoolScheduleSettingsStore::saveSource(const QString &address, const QString &publicKey)
{
    m_error.clear();
    return write({{AddressKey, address.trimmed()}, {PublicKeyKey, publicKey.trimmed()}});
}

bool SchoolScheduleSettingsStore::saveApplied(qint64 revision, const QDateTime &when)
{
    m_error.clear();
    return write(
        {{RevisionKey, QString::number(revision)}, {AppliedAtKey, when.toString(AppliedAtFormat)}});
}

} // namespace bell
