/*
 * Converts dates and times between Qt's types, day-count doubles and two families of text. Stored
 * text is read by hand, and both readers of a stored date-time share one splitting step. Typed
 * text is tried against a list of formats, and a typed date-time falls back to the stored form.
 * Parsers answer with an empty optional when the text does not fit, so callers must test the
 * result before using it.
 */
#include "core/store/DateTimeValue.h"

#include <QStringList>

#include <cmath>
#include <utility>

namespace bell {

namespace {

const QDate &dateTimeEpoch()
{
    // Day 0 of the count: 31 December 1899 is 1, and earlier dates come out negative.
    static const QDate epoch(1899, 12, 30);
    return epoch;
}

// The order of the formats decides: the first one that gives a valid value wins.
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
    // Julian day numbers make this a plain count of days: 1 January 1900 gives 2.
    return double(date.toJulianDay() - dateTimeEpoch().toJulianDay());
}

double timeOfDayValue(const QTime &time)
{
    // The cast comes before the division, which would otherwise be done in integers and give 0.
    // Noon is 43,200,000 / 86,400,000 = 0.5.
    return double(time.msecsSinceStartOfDay()) / MsecsPerDay;
}

int msecsOfDay(double timeOfDay)
{
    // Expects only the fraction of a day. Whole days are not taken off, so 1.5 gives 129,600,000,
    // which is past the end of the day.
    return int(std::lround(timeOfDay * MsecsPerDay));
}

QTime timeOfDay(double timeOfDay)
{
    return QTime::fromMSecsSinceStartOfDay(msecsOfDay(timeOfDay));
}

double dateTimeValue(const QDateTime &dateTime)
{
    return dateValue(dateTime.date()) + timeOfDayValue(dateTime.time());
}

int isoWeekday(const QDate &date)
{
    return date.dayOfWeek();
}

QString formatStoredTime(const QTime &time)
{
    // Milliseconds are dropped, not rounded: 08:00:00.750 is written as 08:00:00.
    return time.toString(QStringLiteral("HH:mm:ss"));
}

QString formatStoredDateTime(const QDateTime &dateTime)
{
    // Fixed-width fields from the year down let four-digit years sort as text in time order.
    return dateTime.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"));
}

std::optional<QTime> parseStoredTime(const QString &text)
{
    // The scheduler reads every row of the day at each tick, so the stored form is read by hand:
    // H[H]:MM[:SS[.zzz]].
    const QString t = text.trimmed();
    // The read position, shared by both lambdas below; each moves it past what it accepts.
    qsizetype pos = 0;
    // Stops after maxDigits and leaves any further digit to the next step, which refuses it: in
    // "123:00" the hour takes 12 and the separator then meets 3.
    auto number = [&](int minDigits, int maxDigits, int &value) {
        int digits = 0;
        value = 0;
        while (pos < t.size() && digits < maxDigits && t.at(pos).isDigit()) {
            value = value * 10 + t.at(pos).digitValue();
            ++pos;
            ++digits;
        }
        return digits >= minDigits;
    };
    // Moves on only when the character matches, so it can also test for an optional part.
    auto separator = [&](QChar c) {
        if (pos < t.size() && t.at(pos) == c) {
            ++pos;
            return true;
        }
        return false;
    };
    int hour = 0, minute = 0, second = 0, msec = 0;
    if (!number(1, 2, hour) || !separator(QLatin1Char(':')) || !number(2, 2, minute))
        return std::nullopt;
    // Seconds may be missing and then stay 0: "8:05" is 08:05:00.
    if (separator(QLatin1Char(':'))) {
        if (!number(2, 2, second))
            return std::nullopt;
        if (separator(QLatin1Char('.'))) {
            const qsizetype from = pos;
            if (!number(1, 3, msec))
                return std::nullopt;
            // Scales a short fraction to milliseconds: ".5" reads as 5 with one digit, and two
            // rounds make it 500.
            for (qsizetype d = pos - from; d < 3; ++d)
                msec *= 10;
        }
    }
    // Text left over is refused, as are fields out of range such as 24:00 or 08:60.
    if (pos != t.size() || !QTime::isValid(hour, minute, second, msec))
        return std::nullopt;
    return QTime(hour, minute, second, msec);
}

namespace {

std::optional<std::pair<QDate, QTime>> splitStoredDateTime(const QString &text)
{
    const QString trimmed = text.trimmed();
    // A space is looked for first, and the ISO form's T only when there is none.
    qsizetype separator = trimmed.indexOf(QLatin1Char(' '));
    if (separator < 0)
        separator = trimmed.indexOf(QLatin1Char('T'));
    if (separator < 0)
        return std::nullopt;
    const QStringView datePart = QStringView(trimmed).left(separator);
    // The length is checked first, so the fixed positions below are sure to exist.
    if (datePart.size() != 10 || datePart.at(4) != QLatin1Char('-')
        || datePart.at(7) != QLatin1Char('-'))
        return std::nullopt;
    bool okYear = false, okMonth = false, okDay = false;
    // A part that is not a number becomes 0 here; the flags are checked next.
    const QDate date(datePart.left(4).toInt(&okYear), datePart.mid(5, 2).toInt(&okMonth),
                     datePart.mid(8, 2).toInt(&okDay));
    if (!okYear || !okMonth || !okDay)
        return std::nullopt;
    // parseStoredTime trims its text, so extra spaces before the time do no harm.
    const auto time = parseStoredTime(trimmed.mid(separator + 1));
    if (!date.isValid() || !time)
        return std::nullopt;
    return std::make_pair(date, *time);
}

} // namespace

std::optional<QDateTime> parseStoredDateTime(const QString &text)
{
    const auto parts = splitStoredDateTime(text);
    if (!parts)
        return std::nullopt;
    return QDateTime(parts->first, parts->second);
}

std::optional<double> parseStoredDateTimeValue(const QString &text)
{
    const auto parts = splitStoredDateTime(text);
    if (!parts)
        return std::nullopt;
    // For example, "1899-12-31 06:00" gives 1 + 0.25 = 1.25.
    return dateValue(parts->first) + timeOfDayValue(parts->second);
}

QString displayTime(const QTime &time)
{
    return formatStoredTime(time);
}

QString displayDateTime(const QDateTime &dateTime)
{
    return dateTime.toString(QStringLiteral("dd.MM.yyyy HH:mm:ss"));
}

std::optional<QTime> parseTypedTime(const QString &text)
{
    // A dot separates hours and minutes, not decimals: "7.5" fits H.m and means 07:05.
    static const QStringList formats{QStringLiteral("H:m:s"), QStringLiteral("H:m"),
                                     QStringLiteral("H.m.s"), QStringLiteral("H.m"),
                                     QStringLiteral("H:m:s.z")};
    return firstValid<QTime>(text.trimmed(), formats, [](const QString &t, const QString &f) {
        return QTime::fromString(t, f);
    });
}

std::optional<QDateTime> parseTypedDateTime(const QString &text)
{
    static const QStringList formats{QStringLiteral("d.M.yyyy H:m:s"),
                                     QStringLiteral("d.M.yyyy H:m"),
                                     QStringLiteral("d.M.yyyy H:m:s.z")};
    const auto typed =
        firstValid<QDateTime>(text.trimmed(), formats, [](const QString &t, const QString &f) {
            return QDateTime::fromString(t, f);
        });
    // Text in the stored form, such as "2024-03-05 08:00", is accepted too.
    return typed ? typed : parseStoredDateTime(text);
}

} // namespace bell
