/*
 * Looks a weekday number up in a fixed Turkish list, built once at the first call.
 */
#include "WeekdayNames.h"

#include <QStringList>

namespace bell {

QString weekdayName(int weekday)
{
    static const QStringList names{QStringLiteral("Pazartesi"), QStringLiteral("Salı"),
                                   QStringLiteral("Çarşamba"),  QStringLiteral("Perşembe"),
                                   QStringLiteral("Cuma"),      QStringLiteral("Cumartesi"),
                                   QStringLiteral("Pazar")};
    // The range is checked before indexing: 7 reads index 6, while 0 and 8 give an empty string.
    return weekday >= 1 && weekday <= names.size() ? names.at(weekday - 1) : QString();
}

} // namespace bell
