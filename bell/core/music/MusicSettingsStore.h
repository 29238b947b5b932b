#pragma once

#include "core/music/MusicSettings.h"

#include <QCoreApplication>
#include <QSqlDatabase>
#include <QString>

namespace bell {

// The break music's settings in AYARLAR, one row per key. Other tools may write the table, so a
// missing or unreadable value reads as its default, a volume outside 0-100 as the nearer bound,
// and the music's volume never above the bells' (SES_DUZEYI).
class MusicSettingsStore
{
    Q_DECLARE_TR_FUNCTIONS(bell::MusicSettingsStore)

public:
    static const QString FolderKey;
    static const QString VolumeKey;
    static const QString BellTypeKey;
    static const QString StartKey;
    static const QString StopKey;

    explicit MusicSettingsStore(const QSqlDatabase &db);

    bool load(MusicSettings &settings);
    // Stores the five keys together, each value brought within its bounds, the volume within
    // the bells'.
    bool save(const MusicSettings &settings);
    QString errorString() const;

private:
    QSqlDatabase m_db;
    QString m_error;
};

} // namespace bell
