#pragma once

#include "core/ring/Clock.h"

#include <QDateTime>
#include <QElapsedTimer>

namespace belltest {

// The clock of a computer whose time reads start when the test begins, and runs on from there.
class RunningClock final : public bell::Clock
{
public:
    explicit RunningClock(const QDateTime &start)
        : m_start(start)
    {
        m_elapsed.start();
    }
    QDateTime now() const override { return m_start.addMSecs(m_elapsed.elapsed()); }

private:
    QDateTime m_start;
    QElapsedTimer m_elapsed;
};

} // namespace belltest
