#pragma once

#include <QDateTime>

namespace bell {

// The source of the current local date and time. The scheduler reads it through this seam so
// that tests can drive it.
class Clock
{
public:
    virtual ~Clock() = default;
    virtual QDateTime now() const = 0;
};

class SystemClock final : public Clock
{
public:
    QDateTime now() const override;
};

} // namespace bell
