#pragma once

#include <QCoreApplication>
#include <QDateTime>
#include <QSqlDatabase>
#include <QString>

namespace bell {

// Following a school's schedule, as AYARLAR keeps it: where the file is, the publisher's key,
// and the revision applied last. Other tools may write these rows, so a missing or unreadable
// value reads as unset.
struct SchoolScheduleSettings
{
    QString address;   // https://, http:// or a local path; empty: not following
    QString publicKey; // the base64 line of a minisign public key (RW...)
    qint64 revision = 0;
    QDateTime appliedAt; // invalid: never

    bool isFollowing() const { return !address.trimmed().isEmpty(); }
};

class SchoolScheduleSettingsStore
{
    Q_DECLARE_TR_FUNCTIONS(bell::SchoolScheduleSettingsStore)

public:
    static const QString AddressKey;
    static const QString PublicKeyKey;
    static const QString RevisionKey;
    static const QString AppliedAtKey;

    // The four AYARLAR keys of one followed file: the school's schedule (OKUL_CIZELGESI_) or
    // the district's calendar (ILCE_TAKVIMI_).
    struct Keys
    {
        QString address;
        QString publicKey;
        QString revision;
        QString appliedAt;
        bool district = false;
    };
    static const Keys &schoolKeys();
    static const Keys &districtKeys();

    explicit SchoolScheduleSettingsStore(const QSqlDatabase &db, const Keys &keys = schoolKeys());

    bool load(SchoolScheduleSettings &settings);
    // The address and the key, as the user sets them; the revision stays.
    bool saveSource(const QString &address, const QString &publicKey);
    // The revision just applied and when.
    bool saveApplied(qint64 revision, const QDateTime &when);
    QString errorString() const;

private:
    bool write(const QList<QPair<QString, QString>> &rows);
    QString readError(const QString &why) const;

    QSqlDatabase m_db;
    Keys m_keys;
    QString m_error;
};

} // namespace bell
