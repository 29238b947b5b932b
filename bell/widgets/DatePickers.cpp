/*
 * Sets a date field and its popup calendar to one locale, deriving the typed format from that
 * locale's short date.
 */
#include "widgets/DatePickers.h"

#include <QCalendarWidget>
#include <QDateEdit>
#include <QRegularExpression>

namespace bell {

QString datePickerFormat(const QLocale &locale)
{
    QString format = locale.dateFormat(QLocale::ShortFormat);
    // For example, dd.MM.yy becomes dd.MM.yyyy; a format already holding yyyy stays.
    if (!format.contains(QLatin1String("yyyy")))
        format.replace(QRegularExpression(QStringLiteral("y+")), QStringLiteral("yyyy"));
    return format;
}

void followLocale(QDateEdit *picker, const QLocale &locale)
{
    picker->setLocale(locale);
    picker->setDisplayFormat(datePickerFormat(locale));
    if (QCalendarWidget *calendar = picker->calendarWidget())
        calendar->setLocale(locale);
}

} // namespace bell
