#pragma once

#include <QCoreApplication>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

namespace bell {

// The status endpoint and the administrator's list, as AYARLAR keeps them. Other tools may write
// these rows; a missing or empty value reads as unset.
struct StatusSettings
{
    quint16 port = 0;      // DURUM_PORTU; 0: the endpoint is off
    QString portProblem;   // DURUM_PORTU is set but is no port: the endpoint stays off
    QString name;          // DURUM_ADI; empty: the host name
    QStringList schoolPcs; // OKUL_PCLERI, one host:port a line
};

class StatusSettingsStore
{
    Q_DECLARE_TR_FUNCTIONS(bell::StatusSettingsStore)

public:
    static const QString PortKey;
    static const QString NameKey;
    static const QString SchoolPcsKey;

    explicit StatusSettingsStore(const QSqlDatabase &db);

    bool load(StatusSettings &settings);
    bool saveSchoolPcs(const QStringList &addresses);
    QString errorString() const;

private:
    QSqlDatabase m_db;
    QString m_error;
};

} // namespace bell
