#pragma once

#include <QString>

namespace bell {

// "Pazartesi" for 1 ... "Pazar" for 7 in the user's language, as the day chooser lists them;
// empty for anything else.
QString weekdayName(int weekday);

} // namespace bell
