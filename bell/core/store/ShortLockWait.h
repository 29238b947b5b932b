#pragma once

#include <QSqlDatabase>

namespace bell {

// While it lives, a statement on the connection waits for another program's lock on belvane.db
// only a few milliseconds, in place of BellDatabase::BusyTimeoutMs. The ring service's work and
// what the window does around a bell run under it: the GUI thread that starts a bell on its
// second also ends it after its set length, so a wait there makes a bell late or long. What
// meets the lock is stored later, from memory.
class ShortLockWait
{
public:
    static constexpr int WaitMs = 5;

    explicit ShortLockWait(const QSqlDatabase &db);
    ~ShortLockWait();
    ShortLockWait(const ShortLockWait &) = delete;
    ShortLockWait &operator=(const ShortLockWait &) = delete;

private:
    QSqlDatabase m_db;
    // The wait before, given back at the end; -1 when it was not changed (already short, or no
    // open database).
    int m_before = -1;
};

} // namespace bell
