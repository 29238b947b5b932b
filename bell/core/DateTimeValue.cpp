/*
 * Converts dates and times between Qt's types, day numbers, and the texts that are stored, shown
 * and typed. A day number counts whole days from a fixed epoch and carries the time of day as its
 * fraction, so moments can be compared and subtracted as plain doubles. The parsers all trim their
 * text and hand a list of formats to firstValid(), which gives nullopt when none fits. The typed
 * forms are looser than the stored ones.
 */
#include "DateTimeValue.h"

#include <QStringList>

namespace bell {

namespace {

// A double, so that dividing whole milliseconds by it keeps the fraction.
constexpr double MsecsPerDay = 86400000.0;

const QDate &dateTimeEpoch()
{
    static const QDate epoch(1899, 12, 30);
    return epoch;
}

// Formats are tried in list order and the first valid result wins. T has to be named by the
// caller, as it cannot be deduced from the arguments.
template<typename T, typename Parse>
std::optional<T> firstValid(const QString &text, const QStringList &formats, Parse parse)
{
    for (const QString &format : formats) {
        const T value = parse(text, format);
        if (value.isValid())
            return value;
    }
    return std::nullopt;
}

} // namespace

double dateValue(const QDate &date)
{
    return double(date.toJulianDay() - dateTimeEpoch().toJulianDay());
}

// From 0 at midnight to just under 1: 06:00 is 0.25.
double timeOfDayValue(const QTime &time)
{
    return time.msecsSinceStartOfDay() / MsecsPerDay;
}

// Built from the wall-clock date and time with no time zone, so a daylight saving jump shows up as
// an hour's difference. 1900-01-01 06:00 gives 2 + 0.25 = 2.25.
double dateTimeValue(const QDateTime &dateTime)
{
    return dateValue(dateTime.date()) + timeOfDayValue(dateTime.time());
}

// Monday is 1 and Sunday 7; an invalid date gives 0.
int isoWeekday(const QDate &date)
{
    return date.dayOfWeek();
}

QString formatStoredTime(const QTime &time)
{
    return time.toString(QStringLiteral("HH:mm:ss"));
}

// Fixed-width fields with the year first make these texts sort in time order.
QString formatStoredDateTime(const QDateTime &dateTime)
{
    return dateTime.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"));
}

std::optional<QTime> parseStoredTime(const QString &text)
{
    static const QStringList formats{QStringLiteral("HH:mm:ss"), QStringLiteral("HH:mm:ss.zzz"),
                                     QStringLiteral("HH:mm")};
    return firstValid<QTime>(text.trimmed(), formats, [](const QString &t, const QString &f) {
        return QTime::fromString(t, f);
    });
}

std::optional<QDateTime> parseStoredDateTime(const QString &text)
{
    static const QStringList formats{QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"),
                                     QStringLiteral("yyyy-MM-dd HH:mm:ss"),
                                     QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz"),
                                     QStringLiteral("yyyy-MM-ddTHH:mm:ss")};
    return firstValid<QDateTime>(text.trimmed(), formats, [](const QString &t, const QString &f) {
        return QDateTime::fromString(t, f);
    });
}

QString displayTime(const QTime &time)
{
    return formatStoredTime(time);
}

QString displayDateTime(const QDateTime &dateTime)
{
    return dateTime.toString(QStringLiteral("dd.MM.yyyy HH:mm:ss"));
}

// Single digits and dots are accepted, so 8:5 and 8.05 both mean 08:05:00.
std::optional<QTime> parseTypedTime(const QString &text)
{
    static const QStringList formats{QStringLiteral("H:m:s"), QStringLiteral("H:m"),
                                     QStringLiteral("H.m.s"), QStringLiteral("H.m"),
                                     QStringLiteral("H:m:s.z")};
    return firstValid<QTime>(text.trimmed(), formats, [](const QString &t, const QString &f) {
        return QTime::fromString(t, f);
    });
}

std::optional<QDateTime> parseTypedDateTime(const QString &text)
{
    static const QStringList formats{QStringLiteral("d.M.yyyy H:m:s"), QStringLiteral("d.M.yyyy H:m"),
                                     QStringLiteral("d.M.yyyy H:m:s.z")};
    const auto typed = firstValid<QDateTime>(text.trimmed(), formats,
                                             [](const QString &t, const QString &f) {
                                                 return QDateTime::fromString(t, f);
                                             });
    // Text in the stored form, such as 2024-03-05 08:30:00, is accepted as a last resort.
    return typed ? typed : parseStoredDateTime(text);
}

} // namespace bell
