/*
 * Gives the translated name of a weekday number, looking it up at each call so that a change of
 * language shows at once.
 */
#include "core/schedule/WeekdayNames.h"

#include <QCoreApplication>

#include <iterator>

namespace bell {

QString weekdayName(int weekday)
{
    static const char *const names[] = {QT_TRANSLATE_NOOP("bell::WeekdayNames", "Pazartesi"),
                                        QT_TRANSLATE_NOOP("bell::WeekdayNames", "Salı"),
                                        QT_TRANSLATE_NOOP("bell::WeekdayNames", "Çarşamba"),
                                        QT_TRANSLATE_NOOP("bell::WeekdayNames", "Perşembe"),
                                        QT_TRANSLATE_NOOP("bell::WeekdayNames", "Cuma"),
                                        QT_TRANSLATE_NOOP("bell::WeekdayNames", "Cumartesi"),
                                        QT_TRANSLATE_NOOP("bell::WeekdayNames", "Pazar")};
    // Checked before the array is indexed: 1 reads names[0] and 7 reads names[6], while 0 and 8
    // give an empty string.
    if (weekday < 1 || weekday > int(std::size(names)))
        return {};
    return QCoreApplication::translate("bell::WeekdayNames", names[weekday - 1]);
}

} // namespace bell
