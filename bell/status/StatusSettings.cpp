#include "status/StatusSettings.h"

#include "core/store/SqlErrorText.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

namespace bell {

const QString StatusSettingsStore::PortKey = QStringLiteral("DURUM_PORTU");
const QString StatusSettingsStore::NameKey = QStringLiteral("DURUM_ADI");
const QString StatusSettingsStore::SchoolPcsKey = QStringLiteral("OKUL_PCLERI");

StatusSettingsStore::StatusSettingsStore(const QSqlDatabase &db)
    : m_db(db)
{
}

bool StatusSettingsStore::load(StatusSettings &settings)
{
    m_error.clear();
    settings = StatusSettings();
    QSqlQuery query(m_db);
    if (!query.prepare(
            QStringLiteral("SELECT ANAHTAR, DEGER FROM AYARLAR WHERE ANAHTAR IN (?, ?, ?)"))
        || (query.addBindValue(PortKey), query.addBindValue(NameKey),
            query.addBindValue(SchoolPcsKey), !query.exec())) {
        m_error = tr("Durum ayarları okunamadı: %1").arg(sqlErrorText(query.lastError()));
        return false;
    }
    while (query.next()) {
        const QString key = query.value(0).toString();
        const QString value = query.value(1).toString().trimmed();
        if (key == PortKey && !value.isEmpty()) {
            bool ok = false;
            const uint port = value.toUInt(&ok);
            if (ok && port > 0 && port <= 65535)
                settings.port = quint16(port);
            else
                settings.portProblem =
                    tr("Durum bildirimi kapalı: DURUM_PORTU ayarındaki \"%1\" bir kapı numarası "
                       "değil (1-65535).")
                        .arg(value.left(20));
        } else if (key == NameKey) {
            settings.name = value;
        } else if (key == SchoolPcsKey) {
            for (const QString &line : value.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
                if (!line.trimmed().isEmpty())
                    settings.schoolPcs << line.trimmed();
            }
        }
    }
    return true;
}

bool StatusSettingsStore::saveSchoolPcs(const QStringList &addresses)
{
    m_error.clear();
    QSqlQuery query(m_db);
    if (!query.prepare(
            QStringLiteral("INSERT OR REPLACE INTO AYARLAR (ANAHTAR, DEGER) VALUES (?, ?)"))
        || (query.addBindValue(SchoolPcsKey), query.addBindValue(addresses.join(QLatin1Char('\n'))),
            !query.exec())) {
        m_error = tr("Okul PC'leri listesi kaydedilemedi: %1").arg(sqlErrorText(query.lastError()));
        return false;
    }
    return true;
}

QString StatusSettingsStore::errorString() const
{
    return m_error;
}

} // namespace bell
