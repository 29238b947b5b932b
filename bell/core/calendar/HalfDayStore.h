#pragma once

#include "core/calendar/HalfDay.h"

#include <QCoreApplication>
#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QTime>

#include <optional>

namespace bell {

// Half days in YARIM_GUNLER, one row per date.
class HalfDayStore
{
    Q_DECLARE_TR_FUNCTIONS(bell::HalfDayStore)

public:
    explicit HalfDayStore(const QSqlDatabase &db);

    // A date that already has a half day keeps it: added is false then, and nothing changes.
    bool add(const HalfDay &day, bool *added = nullptr);
    bool remove(qint64 ref);
    // By date.
    bool list(QList<HalfDay> &days);
    // The date's half day, read once per date like the holidays; empty when it is none. A change
    // made past this store is seen after dropCache().
    bool halfDayOn(const QDate &date, std::optional<HalfDay> &day);
    void dropCache();

    QString errorString() const;

private:
    bool read(const QDate &date, std::optional<HalfDay> &day);

    QSqlDatabase m_db;
    QString m_error;
    QDate m_cachedDate;
    std::optional<HalfDay> m_cached;
};

} // namespace bell
