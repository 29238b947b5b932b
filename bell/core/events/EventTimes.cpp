/*
 * Checks an event's times and turns them into JSON and back. read() first tests each field's type
 * and range, so that the message can name the entry and the field, then passes the finished time
 * to check(), which judges how the fields go together. EventStore uses the same check() for rows
 * and for new times, so a rule changed there applies to the file and the database alike. Reasons
 * come back as text; no value means accepted.
 */
#include "core/events/EventTimes.h"

#include "core/store/BellSettings.h"

#include <QJsonObject>

#include <cmath>

namespace bell {

namespace {

const QString TimeFormat = QStringLiteral("HH:mm:ss");

// JSON numbers arrive as doubles, so 3.0 is accepted as 3 while 3.5 and the string "3" are
// refused. The range is tested before the cast, which keeps the conversion to int within bounds.
std::optional<int> integer(const QJsonValue &value, int low, int high)
{
    if (!value.isDouble())
        return std::nullopt;
    const double number = value.toDouble();
    if (number != std::floor(number) || number < low || number > high)
        return std::nullopt;
    return int(number);
}

// A key set to null counts as missing, so read() leaves that field at its default.
bool present(const QJsonObject &object, const QString &key)
{
    const QJsonValue value = object.value(key);
    return !value.isUndefined() && !value.isNull();
}

} // namespace

// For '--02-29', mid(1) gives '-02-29' and the text parsed is '2000-02-29', which is valid;
// '--02-30' is not.
bool EventTimes::isDate(const QString &text)
{
    if (text.size() == 10)
        return QDate::fromString(text, QStringLiteral("yyyy-MM-dd")).isValid();
    // A leap year, so that 29 February is a day of the year.
    return text.size() == 7 && text.startsWith(QLatin1String("--"))
           && QDate::fromString(QLatin1String("2000") + text.mid(1), QStringLiteral("yyyy-MM-dd"))
                  .isValid();
}

// Compares text, with the date written in the same form as dateText: 10 November 2027 becomes
// '--11-10' for a yearly date. '--02-29' therefore matches in leap years only, and an empty
// dateText matches no valid date.
bool EventTimes::fallsOn(const QString &dateText, const QDate &date)
{
    if (dateText.size() == 10)
        return dateText == date.toString(QStringLiteral("yyyy-MM-dd"));
    return dateText == date.toString(QStringLiteral("--MM-dd"));
}

std::optional<QString> EventTimes::check(const EventTime &time)
{
    if (time.weekday && (*time.weekday < 1 || *time.weekday > 7))
        return tr("Gün 1 (Pazartesi) ile 7 (Pazar) arasında olmalı.");
    if (time.weekday && !time.date.isEmpty())
        return tr("Bir zaman ya bir haftanın gününe ya bir tarihe bağlıdır, ikisine birden "
                  "değil.");
    if (!time.date.isEmpty() && !isDate(time.date))
        return tr("Tarih YYYY-AA-GG (bir kez) ya da --AA-GG (her yıl) biçiminde olmalı: %1")
            .arg(time.date);
    // Equal sides mean that both a time of day and a bell are given, or neither; exactly one is
    // required.
    if (time.time.has_value() == !time.relativeTo.isEmpty())
        return tr("Bir zamanın ya saati ya da göre olduğu zili (ILK_ZIL, SON_ZIL, HER_ZIL) "
                  "olmalı.");
    // A time can be present yet invalid: EventStore::load() passes on a SAAT it could not parse in
    // this way.
    if (time.time && !time.time->isValid())
        return tr("Saat SS:DD:SS biçiminde olmalı.");
    if (time.time && (time.offsetSeconds != 0 || time.bellType))
        return tr("Saati verilen bir zamanın kayması ve zil tipi olmaz.");
    // What follows concerns only times that go by a bell.
    if (time.time)
        return std::nullopt;
    if (time.relativeTo != EventTime::RelativeToFirst
        && time.relativeTo != EventTime::RelativeToLast
        && time.relativeTo != EventTime::RelativeToEach)
        return tr("\"%1\" bilinen bir zil değil; ILK_ZIL, SON_ZIL ya da HER_ZIL olmalı.")
            .arg(time.relativeTo);
    if (std::abs(time.offsetSeconds) > MaxOffsetSeconds)
        return tr("Kayma en çok %1 saniye olabilir.").arg(MaxOffsetSeconds);
    // HER_ZIL needs a bell type and an offset from 0 to 43200 seconds; for the first and last bell
    // the offset may also be negative, down to -43200, and a type is refused.
    if (time.relativeTo == EventTime::RelativeToEach) {
        if (!time.bellType || !isBellType(*time.bellType))
            return tr("HER_ZIL için zil tipi 1 ile %1 arasında olmalı.").arg(BellTypeCount);
        if (time.offsetSeconds < 0)
            return tr("HER_ZIL için kayma eksi olamaz: etkinlik zilden sonra çalar.");
    } else if (time.bellType) {
        return tr("Zil tipi yalnız HER_ZIL ile verilir.");
    }
    return std::nullopt;
}

// Stops at the first bad entry. The entries before it are then already in times, so the list is of
// use only when no reason is returned.
std::optional<QString> EventTimes::read(const QJsonValue &value, QList<EventTime> &times)
{
    times.clear();
    if (!value.isArray())
        return tr("\"zamanlar\" bir dizi olmalı.");
    const QJsonArray array = value.toArray();
    for (qsizetype i = 0; i < array.size(); ++i) {
        const QString where = tr("\"zamanlar\" içindeki %1. kayıt").arg(i + 1);
        if (!array.at(i).isObject())
            return tr("%1: bir nesne olmalı.").arg(where);
        const QJsonObject object = array.at(i).toObject();
        EventTime time;
        if (present(object, QStringLiteral("gun"))) {
            time.weekday = integer(object.value(QStringLiteral("gun")), 1, 7);
            // Without this, a bad "gun" would look like a missing one and the event would play
            // every day.
            if (!time.weekday)
                return tr("%1: \"gun\" 1 (Pazartesi) ile 7 (Pazar) arasında bir tam sayı olmalı.")
                    .arg(where);
        }
        if (present(object, QStringLiteral("tarih"))) {
            // A value that is no string gives empty text here, which isDate() refuses.
            time.date = object.value(QStringLiteral("tarih")).toString();
            if (!isDate(time.date))
                return tr("%1: \"tarih\" YYYY-AA-GG ya da --AA-GG biçiminde olmalı.").arg(where);
        }
        if (present(object, QStringLiteral("saat"))) {
            const QString text = object.value(QStringLiteral("saat")).toString();
            const QTime parsed = QTime::fromString(text, TimeFormat);
            if (text.size() != 8 || !parsed.isValid())
                return tr("%1: \"saat\" SS:DD:SS biçiminde bir saat olmalı (örneğin "
                          "\"09:05:00\").")
                    .arg(where);
            time.time = parsed;
        }
        if (present(object, QStringLiteral("gore"))) {
            const QJsonValue gore = object.value(QStringLiteral("gore"));
            // The "?" stands in for a value that is no string, so that check() refuses it. Empty
            // text would look like a missing "gore", and an entry with a valid "saat" would get
            // through.
            time.relativeTo = gore.isString() ? gore.toString() : QStringLiteral("?");
        }
        if (present(object, QStringLiteral("kayma"))) {
            const auto offset =
                integer(object.value(QStringLiteral("kayma")), -MaxOffsetSeconds, MaxOffsetSeconds);
            if (!offset)
                return tr("%1: \"kayma\" -%2 ile %2 arasında bir tam sayı (saniye) olmalı.")
                    .arg(where)
                    .arg(MaxOffsetSeconds);
            time.offsetSeconds = *offset;
        }
        if (present(object, QStringLiteral("tip"))) {
            time.bellType = integer(object.value(QStringLiteral("tip")), 1, BellTypeCount);
            if (!time.bellType)
                return tr("%1: \"tip\" 1 ile %2 arasında bir tam sayı olmalı.")
                    .arg(where)
                    .arg(BellTypeCount);
        }
        if (const auto why = check(time))
            return tr("%1: %2").arg(where, *why);
        times.append(time);
    }
    return std::nullopt;
}

// Fields that are absent are left out, not written as null. "kayma" goes along with "gore" even
// when it is 0, and never with a time of day alone, as read() expects 0 there.
QJsonArray EventTimes::toJson(const QList<EventTime> &times)
{
    QJsonArray array;
    for (const EventTime &time : times) {
        QJsonObject object;
        if (time.weekday)
            object.insert(QStringLiteral("gun"), *time.weekday);
        if (!time.date.isEmpty())
            object.insert(QStringLiteral("tarih"), time.date);
        if (time.time)
            object.insert(QStringLiteral("saat"), time.time->toString(TimeFormat));
        if (!time.relativeTo.isEmpty()) {
            object.insert(QStringLiteral("gore"), time.relativeTo);
            object.insert(QStringLiteral("kayma"), time.offsetSeconds);
        }
        if (time.bellType)
            object.insert(QStringLiteral("tip"), *time.bellType);
        array.append(object);
    }
    return array;
}

} // namespace bell
