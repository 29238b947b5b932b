#include "core/store/ShortLockWait.h"

#include <QSqlQuery>
#include <QVariant>

namespace bell {

namespace {

// The pragma needs no lock on the file: it changes only this connection's busy handler.
bool setWait(const QSqlDatabase &db, int ms)
{
    QSqlQuery query(db);
    return query.exec(QStringLiteral("PRAGMA busy_timeout = %1").arg(ms));
}

} // namespace

ShortLockWait::ShortLockWait(const QSqlDatabase &db)
    : m_db(db)
{
    if (!m_db.isValid() || !m_db.isOpen())
        return;
    QSqlQuery query(m_db);
    if (!query.exec(QStringLiteral("PRAGMA busy_timeout")) || !query.next())
        return;
    const int before = query.value(0).toInt();
    query.finish();
    // Nested inside another one: that one gives the long wait back.
    if (before <= WaitMs || !setWait(m_db, WaitMs))
        return;
    m_before = before;
}

ShortLockWait::~ShortLockWait()
{
    if (m_before >= 0 && m_db.isOpen())
        setWait(m_db, m_before);
}

} // namespace bell
