/*
 * Asks the system for the local time anew at each call.
 */
#include "core/ring/Clock.h"

namespace bell {

QDateTime SystemClock::now() const
{
    return QDateTime::currentDateTime();
}

} // namespace bell
