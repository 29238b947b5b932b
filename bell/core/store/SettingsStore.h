#pragma once

#include "core/store/BellSettings.h"

#include <QCoreApplication>
#include <QSqlDatabase>
#include <QString>

namespace bell {

// The one settings row of PARAM. Only the row with the lowest REF is read and written; the
// first save adds it.
class SettingsStore
{
    Q_DECLARE_TR_FUNCTIONS(bell::SettingsStore)

public:
    explicit SettingsStore(const QSqlDatabase &db);

    // An empty PARAM reads as empty files, zero durations and auto-start off.
    bool load(BellSettings &settings);
    bool save(const BellSettings &settings);
    QString errorString() const;
    // Whether the last save() failed because another program holds a lock on the file.
    bool wasLocked() const;

private:
    bool currentRef(QVariant &ref);

    QSqlDatabase m_db;
    QString m_error;
    bool m_locked = false;
};

} // namespace bell
