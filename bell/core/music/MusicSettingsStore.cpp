/*
 * Loads and saves the break music settings as five text rows of AYARLAR. Both directions first
 * read the bells' settings over the same connection, because the bell volume caps the music
 * volume, and fail if that read fails. Loading replaces a missing or unusable value with a default
 * instead of failing, while saving brings values into range before writing them in one
 * transaction. A false return leaves its reason in errorString(), which the next load or save
 * clears.
 */
#include "core/music/MusicSettingsStore.h"

#include "core/store/AudioSettingsStore.h"
#include "core/store/BellSettings.h"
#include "core/store/SqlCommit.h"
#include "core/store/SqlErrorText.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

#include <algorithm>
#include <cmath>

namespace bell {

const QString MusicSettingsStore::FolderKey = QStringLiteral("MUZIK_KLASORU");
const QString MusicSettingsStore::VolumeKey = QStringLiteral("MUZIK_SES_DUZEYI");
const QString MusicSettingsStore::BellTypeKey = QStringLiteral("MUZIK_ZIL_TIPI");
const QString MusicSettingsStore::StartKey = QStringLiteral("MUZIK_BASLA");
const QString MusicSettingsStore::StopKey = QStringLiteral("MUZIK_BITIR");

namespace {

// Decimals are cut and numbers out of range are clamped: 55.9 gives 55, 250 gives 100. Text that
// is no number gives the default. NaN has to be caught before the clamp, which would let it
// through to an undefined conversion to int.
int readVolume(const QString &stored)
{
    bool ok = false;
    const double value = stored.toDouble(&ok);
    if (!ok || !std::isfinite(value))
        return MusicSettings::DefaultVolume;
    return int(std::clamp(value, 0.0, 100.0));
}

// A value out of range is replaced, not clamped: 90000 is above 86400 and gives the fallback, as
// do -5 and 12.5.
int readSeconds(const QString &stored, int fallback)
{
    bool ok = false;
    const int value = stored.toInt(&ok);
    return ok && value >= 0 && value <= MusicSettings::MaxSeconds ? value : fallback;
}

int readBellType(const QString &stored)
{
    bool ok = false;
    const int value = stored.toInt(&ok);
    return ok && isBellType(value) ? value : MusicSettings::DefaultBellType;
}

} // namespace

MusicSettingsStore::MusicSettingsStore(const QSqlDatabase &db)
    : m_db(db)
{
}

QString MusicSettingsStore::errorString() const
{
    return m_error;
}

// The settings are reset before anything is read, so keys without a row keep their defaults. After
// a false return they may hold defaults or only some of the stored values.
bool MusicSettingsStore::load(MusicSettings &settings)
{
    m_error.clear();
    settings = MusicSettings{};
    const auto fail = [this](const QString &why) {
        m_error = tr("Müzik ayarları okunamadı: %1").arg(why);
        return false;
    };
    // The bells' volume is read where the bells read it, so the cap follows its rules.
    AudioSettingsStore audio(m_db);
    AudioSettings bells;
    if (!audio.load(bells))
        return fail(audio.errorString());

    QSqlQuery query(m_db);
    query.setForwardOnly(true);
    if (!query.prepare(
            QStringLiteral("SELECT ANAHTAR, DEGER FROM AYARLAR WHERE ANAHTAR IN (?, ?, ?, ?, ?)")))
        return fail(sqlErrorText(query.lastError()));
    // The rows come back in no set order, so the loop below tells them apart by key.
    for (const QString &key : {FolderKey, VolumeKey, BellTypeKey, StartKey, StopKey})
        query.addBindValue(key);
    if (!query.exec())
        return fail(sqlErrorText(query.lastError()));
    while (query.next()) {
        const QString key = query.value(0).toString();
        const QString value = query.value(1).toString().trimmed();
        if (key == FolderKey)
            settings.folder = value;
        else if (key == VolumeKey)
            settings.volume = readVolume(value);
        else if (key == BellTypeKey)
            settings.bellType = readBellType(value);
        else if (key == StartKey)
            settings.startSeconds = readSeconds(value, MusicSettings::DefaultStartSeconds);
        else if (key == StopKey)
            settings.stopSeconds = readSeconds(value, MusicSettings::DefaultStopSeconds);
    }
    // next() returns false at the end of the rows and on an error alike. Without this check a read
    // broken off halfway would pass for missing keys.
    if (query.lastError().isValid())
        return fail(sqlErrorText(query.lastError()));
    query.finish();
    // Capping after the loop covers the default too: with the bells at 30 and no stored volume,
    // the result is 30 and not 40.
    settings.volume = std::min(settings.volume, bells.volume);
    return true;
}

bool MusicSettingsStore::save(const MusicSettings &settings)
{
    m_error.clear();
    const auto fail = [this](const QString &why) {
        m_error = tr("Müzik ayarları kaydedilemedi: %1").arg(why);
        return false;
    };
    AudioSettingsStore audio(m_db);
    AudioSettings bells;
    if (!audio.load(bells))
        return fail(audio.errorString());
    // Unlike loading, saving clamps: -5 is stored as 0 and 90000 as 86400.
    const auto seconds = [](int value) {
        return QString::number(std::clamp(value, 0, MusicSettings::MaxSeconds));
    };
    // The capped volume is what gets stored: 80 with the bells at 60 is written as 60, so raising
    // the bells later does not bring 80 back.
    const QList<QPair<QString, QString>> rows{
        {FolderKey, settings.folder.trimmed()},
        {VolumeKey, QString::number(std::clamp(settings.volume, 0, bells.volume))},
        {BellTypeKey,
         QString::number(isBellType(settings.bellType) ? settings.bellType
                                                       : MusicSettings::DefaultBellType)},
        {StartKey, seconds(settings.startSeconds)},
        {StopKey, seconds(settings.stopSeconds)}};
    // Opened only after the bells' settings were read, so that a failure there leaves no
    // transaction to undo.
    if (!m_db.transaction())
        return fail(sqlErrorText(m_db.lastError()));
    QSqlQuery query(m_db);
    bool ok = query.prepare(
        QStringLiteral("INSERT OR REPLACE INTO AYARLAR (ANAHTAR, DEGER) VALUES (?, ?)"));
    // One prepared statement runs once per row. The first failure, a failed prepare included, ends
    // the loop with the query still holding its error.
    for (const auto &[key, value] : rows) {
        if (!ok)
            break;
        query.addBindValue(key);
        query.addBindValue(value);
        ok = query.exec();
    }
    if (!ok) {
        // The reason is copied before the query is finished and the transaction rolled back, so it
        // is still that of the failing statement.
        const QString why = sqlErrorText(query.lastError());
        query.finish();
        m_db.rollback();
        return fail(why);
    }
    // The statement is finished first so that it is no longer active on the connection when the
    // transaction is committed.
    query.finish();
    if (const auto why = commitOrRollBack(m_db))
        return fail(*why);
    return true;
}

} // namespace bell
