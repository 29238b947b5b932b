#pragma once

#include <QLocale>
#include <QString>

class QDateEdit;

namespace bell {

// Dates are typed as the user's locale writes them, whatever language the program speaks: a
// Turkish program on a German desktop still takes 24.12.2026, and on an American one 12/24/2026.

// The locale's short date, its year always in four digits: a two-digit year cannot be told
// from another century's.
QString datePickerFormat(const QLocale &locale);
// The format above, and the calendar's month and day names and first weekday, from the locale.
void followLocale(QDateEdit *picker, const QLocale &locale = QLocale::system());

} // namespace bell
