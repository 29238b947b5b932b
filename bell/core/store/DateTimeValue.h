#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>

#include <optional>

namespace bell {

// Date-time values count days since 30 December 1899; the fraction is the time of day. They are
// taken from the local wall-clock fields, so spans compare as the user's clock shows them.
double dateValue(const QDate &date);
// A day in milliseconds; a time-of-day value is a fraction of it.
constexpr int MsecsPerDay = 24 * 3600 * 1000;
// The time of day a value's fraction stands for, to the nearest millisecond.
int msecsOfDay(double timeOfDay);
QTime timeOfDay(double timeOfDay);
double timeOfDayValue(const QTime &time);
double dateTimeValue(const QDateTime &dateTime);

// 1 = Monday ... 7 = Sunday.
int isoWeekday(const QDate &date);

// Stored forms in belvane.db: SAAT 'HH:MM:SS', SONCALMA 'YYYY-MM-DD HH:MM:SS.zzz'.
QString formatStoredTime(const QTime &time);
QString formatStoredDateTime(const QDateTime &dateTime);
std::optional<QTime> parseStoredTime(const QString &text);
std::optional<QDateTime> parseStoredDateTime(const QString &text);
// Reads a stored date-time straight into a date-time value, without a time-zone lookup.
std::optional<double> parseStoredDateTimeValue(const QString &text);

// What the grid shows and accepts from the keyboard.
QString displayTime(const QTime &time);
QString displayDateTime(const QDateTime &dateTime);
std::optional<QTime> parseTypedTime(const QString &text);
std::optional<QDateTime> parseTypedDateTime(const QString &text);

} // namespace bell
