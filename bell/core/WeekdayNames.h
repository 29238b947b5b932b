#pragma once

#include <QString>

namespace bell {

// "Pazartesi" for 1 ... "Pazar" for 7, as the day chooser lists them; empty for anything else.
QString weekdayName(int weekday);

} // namespace bell
