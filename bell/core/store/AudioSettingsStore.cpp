/*
 * Keeps the volume and the output id as two text rows of AYARLAR. load starts from the defaults
 * and lets each row it finds replace one, so the settings are usable even after false. save writes
 * both rows in one transaction, so one is not changed without the other. Both clear the last error
 * first and leave the reason for errorString when they return false.
 */
#include "core/store/AudioSettingsStore.h"
#include "core/store/SqlCommit.h"
#include "core/store/SqlErrorText.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

#include <algorithm>
#include <cmath>

namespace bell {

const QString AudioSettingsStore::VolumeKey = QStringLiteral("SES_DUZEYI");
const QString AudioSettingsStore::OutputKey = QStringLiteral("SES_CIKISI");

namespace {

int readVolume(const QVariant &stored)
{
    bool ok = false;
    const double value = stored.toString().trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(value))
        return AudioSettings::DefaultVolume;
    return int(std::clamp(value, 0.0, 100.0));
}

} // namespace

AudioSettingsStore::AudioSettingsStore(const QSqlDatabase &db)
    : m_db(db)
{
}

QString AudioSettingsStore::errorString() const
{
    return m_error;
}

bool AudioSettingsStore::load(AudioSettings &settings)
{
    m_error.clear();
    settings = AudioSettings{};
    QSqlQuery query(m_db);
    if (!query.prepare(
            QStringLiteral("SELECT ANAHTAR, DEGER FROM AYARLAR WHERE ANAHTAR IN (?, ?)"))) {
        m_error = tr("Ses ayarları okunamadı: %1").arg(sqlErrorText(query.lastError()));
        return false;
    }
    query.addBindValue(VolumeKey);
    query.addBindValue(OutputKey);
    if (!query.exec()) {
        m_error = tr("Ses ayarları okunamadı: %1").arg(sqlErrorText(query.lastError()));
        return false;
    }
    while (query.next()) {
        const QString key = query.value(0).toString();
        if (key == VolumeKey)
            settings.volume = readVolume(query.value(1));
        else if (key == OutputKey)
            // Device ids are bytes; percent-encoding keeps the usual ASCII ids readable as they
            // are.
            settings.outputId = QByteArray::fromPercentEncoding(query.value(1).toString().toUtf8());
    }
    return true;
}

bool AudioSettingsStore::save(const AudioSettings &settings)
{
    m_error.clear();
    const auto fail = [this](const QString &why) {
        m_error = tr("Ses ayarları kaydedilemedi: %1").arg(why);
        return false;
    };
    if (!m_db.transaction())
        return fail(sqlErrorText(m_db.lastError()));
    QSqlQuery query(m_db);
    bool ok = query.prepare(
        QStringLiteral("INSERT OR REPLACE INTO AYARLAR (ANAHTAR, DEGER) VALUES (?, ?)"));
    // The volume is bounded on writing too, so 150 is stored as "100". Percent-encoded text is
    // plain ASCII, so fromLatin1 loses nothing.
    const QList<QPair<QString, QString>> rows{
        {VolumeKey, QString::number(std::clamp(settings.volume, 0, 100))},
        {OutputKey, QString::fromLatin1(settings.outputId.toPercentEncoding())}};
    for (const auto &[key, value] : rows) {
        // A failed prepare or first row skips the rest and meets the one error path below, with
        // the query still holding its error.
        if (!ok)
            break;
        query.addBindValue(key);
        query.addBindValue(value);
        ok = query.exec();
    }
    if (!ok) {
        const QString why = sqlErrorText(query.lastError());
        m_db.rollback();
        return fail(why);
    }
    if (const auto why = commitOrRollBack(m_db))
        return fail(*why);
    return true;
}

} // namespace bell
