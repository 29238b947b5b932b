#pragma once

#include "core/ring/Clock.h"

#include <QDateTime>

namespace testsupport {

// The clock a test or benchmark sets by hand in place of the system clock.
class DrivenClock final : public bell::Clock
{
public:
    QDateTime now() const override { return m_now; }
    void set(const QDateTime &now) { m_now = now; }

private:
    QDateTime m_now;
};

} // namespace testsupport
