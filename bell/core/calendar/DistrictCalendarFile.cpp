/*
 * Turns the bytes of a district calendar file into a DistrictCalendar and back. read goes from the
 * outside in: size, JSON, format name and version, then revision, publisher and the entries, which
 * CalendarEntries parses. The first fault ends it with a sentence in error and no calendar, so a
 * caller never gets a half-read one. write puts out the same keys.
 */
#include "core/calendar/DistrictCalendarFile.h"

#include "core/calendar/CalendarEntries.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>

#include <cmath>

namespace bell {

const char *const DistrictCalendarFile::FormatName = "belvane-takvim";

namespace {

// JSON numbers are doubles: integers are exact up to 2^53.
constexpr double LargestExactInteger = 9007199254740992.0;

// Gives nothing for text, fractions, zero and negatives: 3 and 3.0 pass, while 1.5 and "3" do not.
std::optional<qint64> positiveInteger(const QJsonValue &value)
{
    if (!value.isDouble())
        return std::nullopt;
    const double number = value.toDouble();
    // The upper bound must be tested before the cast below, because converting a double outside
    // qint64's range is undefined.
    if (number != std::floor(number) || number < 1 || number > LargestExactInteger)
        return std::nullopt;
    return qint64(number);
}

} // namespace

std::optional<DistrictCalendar> DistrictCalendarFile::read(QByteArrayView bytes, QString &error)
{
    // Returns nullopt so that each check can set the error and leave read in one statement.
    const auto refuse = [&error](const QString &why) {
        error = tr("İlçe takvimi kullanılamaz: %1").arg(why);
        return std::nullopt;
    };
    error.clear();
    // Tested before parsing, so an oversized file never reaches the parser; exactly 1048576 bytes
    // still pass.
    if (bytes.size() > MaxSize)
        return refuse(tr("dosya %1 bayttan büyük.").arg(MaxSize));
    // The view itself is moved past the byte order mark, so the parser's offset below counts in
    // the same bytes.
    if (bytes.startsWith("\xEF\xBB\xBF"))
        bytes = bytes.sliced(3);
    QJsonParseError parseError;
    const QJsonDocument document =
        QJsonDocument::fromJson(QByteArray::fromRawData(bytes.data(), bytes.size()), &parseError);
    if (parseError.error != QJsonParseError::NoError) {
        const qsizetype offset = qBound<qsizetype>(0, qsizetype(parseError.offset), bytes.size());
        return refuse(tr("%1. satırda JSON hatası (%2).")
                          .arg(bytes.first(offset).count('\n') + 1)
                          .arg(CalendarEntries::jsonErrorText(parseError.error)));
    }
    if (!document.isObject())
        return refuse(tr("dosya bir JSON nesnesi değil."));
    const QJsonObject root = document.object();
    // A missing "bicim" is an undefined value, which differs from the name and is refused here
    // too.
    if (root.value(QStringLiteral("bicim")) != QJsonValue(QLatin1String(FormatName)))
        return refuse(tr("bu bir Belvane takvim dosyası değil (\"bicim\" alanı \"%1\" olmalı).")
                          .arg(QLatin1String(FormatName)));
    const auto version = positiveInteger(root.value(QStringLiteral("bicim_surumu")));
    if (!version)
        return refuse(tr("\"bicim_surumu\" bir pozitif tam sayı olmalı."));
    // Judged before the other fields, so a newer file asks for an update instead of being blamed
    // for an entry this version cannot read.
    if (*version > FormatVersion)
        return refuse(tr("dosya daha yeni bir biçimde (sürüm %1); bu Belvane en çok %2. sürümü "
                         "okuyabilir. Belvane'yi güncelleyiniz.")
                          .arg(*version)
                          .arg(FormatVersion));
    DistrictCalendar calendar;
    const auto revision = positiveInteger(root.value(QStringLiteral("revizyon")));
    if (!revision)
        return refuse(tr("\"revizyon\" bir pozitif tam sayı olmalı."));
    calendar.revision = *revision;
    const QJsonValue publisher = root.value(QStringLiteral("yayinci"));
    // Absent and null both mean no publisher and become an empty string; a number or an object is
    // refused.
    if (!publisher.isUndefined() && !publisher.isNull() && !publisher.isString())
        return refuse(tr("\"yayinci\" bir metin olmalı."));
    calendar.publisher = publisher.toString().trimmed();
    if (const auto why = CalendarEntries::readHolidays(root, calendar.holidays))
        return refuse(*why);
    if (const auto why = CalendarEntries::readHalfDays(root, calendar.halfDays))
        return refuse(*why);
    if (const auto why = CalendarEntries::readEvents(root, calendar.events))
        return refuse(*why);
    return calendar;
}

QByteArray DistrictCalendarFile::write(const DistrictCalendar &calendar)
{
    QJsonObject root;
    root.insert(QStringLiteral("bicim"), QLatin1String(FormatName));
    root.insert(QStringLiteral("bicim_surumu"), FormatVersion);
    // Exact for any revision read accepts, as those end at 2^53. The default revision 0 would be
    // refused on reading back.
    root.insert(QStringLiteral("revizyon"), double(calendar.revision));
    if (!calendar.publisher.isEmpty())
        root.insert(QStringLiteral("yayinci"), calendar.publisher);
    root.insert(QStringLiteral("tatiller"), CalendarEntries::writeHolidays(calendar.holidays));
    root.insert(QStringLiteral("yarim_gunler"), CalendarEntries::writeHalfDays(calendar.halfDays));
    QJsonArray events;
    // The kept entry is written, not name and kind: a change made only to those two fields does
    // not reach the file.
    for (const DistrictCalendar::Event &event : calendar.events)
        events.append(event.entry);
    root.insert(QStringLiteral("olaylar"), events);
    return QJsonDocument(root).toJson(QJsonDocument::Indented);
}

} // namespace bell
