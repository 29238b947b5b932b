#pragma once

#include "core/store/AudioSettings.h"

#include <QCoreApplication>
#include <QSqlDatabase>
#include <QString>

namespace bell {

// The audio settings in AYARLAR, one row per key. Other tools may write the table, so a missing
// or unreadable value reads as its default, and a volume outside 0-100 as the nearer bound.
class AudioSettingsStore
{
    Q_DECLARE_TR_FUNCTIONS(bell::AudioSettingsStore)

public:
    static const QString VolumeKey;
    static const QString OutputKey;

    explicit AudioSettingsStore(const QSqlDatabase &db);

    bool load(AudioSettings &settings);
    bool save(const AudioSettings &settings);
    QString errorString() const;

private:
    QSqlDatabase m_db;
    QString m_error;
};

} // namespace bell
