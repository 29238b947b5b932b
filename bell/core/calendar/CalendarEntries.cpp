/*
 * Reads holidays, half days and events from a JSON object, and writes holidays and half days back
 * in the same form. Each reader walks the array under its key and stops at the first bad entry
 * with a Turkish reason; an empty optional means success, a convention the helpers share so that
 * their refusals can be passed straight on. Entries before the bad one have already been appended
 * by then, so the caller's list is complete only when nothing is returned.
 */
#include "core/calendar/CalendarEntries.h"

#include <QJsonValue>
#include <QSet>

namespace bell {

namespace {

const QString DateFormat = QStringLiteral("yyyy-MM-dd");
const QString TimeFormat = QStringLiteral("HH:mm:ss");

QString entry(const QString &key, qsizetype index)
{
    // Entries are numbered from one for the reader: index 0 is shown as 1.
    return CalendarEntries::tr("\"%1\" içindeki %2. kayıt").arg(key).arg(index + 1);
}

// The array under key, or a refusal; missing or null is empty.
std::optional<QString> array(const QJsonObject &root, const QString &key, QJsonArray &out)
{
    const QJsonValue value = root.value(key);
    // out is not touched here, so the caller's empty array stays and its loop does not run: a
    // missing list is no error.
    if (value.isUndefined() || value.isNull())
        return std::nullopt;
    if (!value.isArray())
        return CalendarEntries::tr("\"%1\" alanı: bir dizi olmalı.").arg(key);
    out = value.toArray();
    return std::nullopt;
}

std::optional<QString> date(const QJsonObject &object, const QString &key, const QString &where,
                            QDate &out)
{
    const QJsonValue value = object.value(key);
    const QString text = value.toString();
    // A value that is not a string gives an empty text and so an invalid date. The one test below
    // thus covers a wrong type, a wrong length and an impossible day such as 2027-02-30.
    out = QDate::fromString(text, DateFormat);
    if (!value.isString() || text.size() != 10 || !out.isValid())
        return CalendarEntries::tr("%1: \"%2\" YYYY-AA-GG biçiminde bir tarih olmalı (örneğin "
                                   "\"2027-01-01\").")
            .arg(where, key);
    return std::nullopt;
}

std::optional<QString> note(const QJsonObject &object, const QString &key, const QString &where,
                            QString &out)
{
    const QJsonValue value = object.value(key);
    // A note is optional: when missing or null, out keeps the empty text it came with. Another
    // type is refused rather than converted.
    if (value.isUndefined() || value.isNull())
        return std::nullopt;
    if (!value.isString())
        return CalendarEntries::tr("%1: \"%2\" bir metin olmalı.").arg(where, key);
    out = value.toString().trimmed();
    return std::nullopt;
}

} // namespace

std::optional<QString> CalendarEntries::readHolidays(const QJsonObject &root,
                                                     QList<SchoolSchedule::Holiday> &holidays)
{
    const QString key = QStringLiteral("tatiller");
    QJsonArray entries;
    if (auto refusal = array(root, key, entries))
        return refusal;
    for (qsizetype i = 0; i < entries.size(); ++i) {
        const QString where = entry(key, i);
        if (!entries.at(i).isObject())
            return tr("%1: bir nesne olmalı.").arg(where);
        const QJsonObject object = entries.at(i).toObject();
        SchoolSchedule::Holiday holiday;
        if (auto refusal = date(object, QStringLiteral("baslangic"), where, holiday.start))
            return refusal;
        if (auto refusal = date(object, QStringLiteral("bitis"), where, holiday.end))
            return refusal;
        // Equal dates pass, so a holiday of one day has the same start and end.
        if (holiday.end < holiday.start)
            return tr("%1: \"bitis\" \"baslangic\" tarihinden önce olamaz.").arg(where);
        if (auto refusal = note(object, QStringLiteral("aciklama"), where, holiday.note))
            return refusal;
        holidays.append(holiday);
    }
    return std::nullopt;
}

std::optional<QString> CalendarEntries::readHalfDays(const QJsonObject &root,
                                                     QList<HalfDay> &halfDays)
{
    const QString key = QStringLiteral("yarim_gunler");
    QJsonArray entries;
    if (auto refusal = array(root, key, entries))
        return refusal;
    // Holds the dates of this array only; rows already in halfDays when the call begins are not
    // compared.
    QSet<QDate> taken;
    for (qsizetype i = 0; i < entries.size(); ++i) {
        const QString where = entry(key, i);
        if (!entries.at(i).isObject())
            return tr("%1: bir nesne olmalı.").arg(where);
        const QJsonObject object = entries.at(i).toObject();
        HalfDay day;
        if (auto refusal = date(object, QStringLiteral("tarih"), where, day.date))
            return refusal;
        const QJsonValue time = object.value(QStringLiteral("saat"));
        const QString text = time.toString();
        // Seconds are required: "13:00" fails, "13:00:00" passes. As with dates, a value of
        // another type becomes an empty text and fails the same test.
        day.from = QTime::fromString(text, TimeFormat);
        if (!time.isString() || text.size() != 8 || !day.from.isValid())
            return tr("%1: \"saat\" SS:DD:SS biçiminde bir saat olmalı (örneğin \"13:00:00\").")
                .arg(where);
        if (auto refusal = note(object, QStringLiteral("aciklama"), where, day.note))
            return refusal;
        // YARIM_GUNLER holds one row a date.
        if (taken.contains(day.date))
            return tr("%1: %2 için ikinci bir yarım gün var.")
                .arg(where, day.date.toString(QStringLiteral("dd.MM.yyyy")));
        taken.insert(day.date);
        halfDays.append(day);
    }
    return std::nullopt;
}

std::optional<QString> CalendarEntries::readEvents(const QJsonObject &root,
                                                   QList<DistrictCalendar::Event> &events)
{
    const QString key = QStringLiteral("olaylar");
    QJsonArray entries;
    if (auto refusal = array(root, key, entries))
        return refusal;
    // Names are compared after trimming and with case, so "Deprem" and " Deprem " clash but
    // "deprem" is another event.
    QSet<QString> names;
    for (qsizetype i = 0; i < entries.size(); ++i) {
        const QString where = entry(key, i);
        if (!entries.at(i).isObject())
            return tr("%1: bir nesne olmalı.").arg(where);
        DistrictCalendar::Event event;
        // The whole object is kept beside the name and kind, because steps and times are not
        // checked here; SpokenTexts::districtEvents() reads them from it later.
        event.entry = entries.at(i).toObject();
        const QJsonValue name = event.entry.value(QStringLiteral("ad"));
        event.name = name.toString().trimmed();
        if (!name.isString() || event.name.isEmpty())
            return tr("%1: \"ad\" boş olmayan bir metin olmalı.").arg(where);
        if (names.contains(event.name))
            return tr("%1: \"%2\" adında ikinci bir olay var.").arg(where, event.name);
        names.insert(event.name);
        // Neither trimmed nor changed in case, so only the exact words pass. A missing or
        // non-string value becomes empty and is refused by the same test.
        event.kind = event.entry.value(QStringLiteral("tur")).toString();
        if (event.kind != QLatin1String("TOREN") && event.kind != QLatin1String("TATBIKAT")
            && event.kind != QLatin1String("ANONS"))
            return tr("%1: \"tur\" TOREN, TATBIKAT ya da ANONS olmalı.").arg(where);
        events.append(event);
    }
    return std::nullopt;
}

// Dates go out in the format date() demands, so what is written here can be read by
// readHolidays().
QJsonArray CalendarEntries::writeHolidays(const QList<SchoolSchedule::Holiday> &holidays)
{
    QJsonArray entries;
    for (const SchoolSchedule::Holiday &holiday : holidays) {
        QJsonObject object{{QStringLiteral("baslangic"), holiday.start.toString(DateFormat)},
                           {QStringLiteral("bitis"), holiday.end.toString(DateFormat)}};
        // An empty note is left out; the reader takes the missing key as an empty note, so nothing
        // is lost.
        if (!holiday.note.isEmpty())
            object.insert(QStringLiteral("aciklama"), holiday.note);
        entries.append(object);
    }
    return entries;
}

// The time is written with its seconds, 13:00 as "13:00:00", since readHalfDays() insists on eight
// characters.
QJsonArray CalendarEntries::writeHalfDays(const QList<HalfDay> &halfDays)
{
    QJsonArray entries;
    for (const HalfDay &day : halfDays) {
        QJsonObject object{{QStringLiteral("tarih"), day.date.toString(DateFormat)},
                           {QStringLiteral("saat"), day.from.toString(TimeFormat)}};
        if (!day.note.isEmpty())
            object.insert(QStringLiteral("aciklama"), day.note);
        entries.append(object);
    }
    return entries;
}

// Gives a lower-case phrase without a full stop, not a whole sentence, and no position; a caller
// has to supply both.
QString CalendarEntries::jsonErrorText(QJsonParseError::ParseError error)
{
    // There is no default label, so a compiler can warn when Qt's enumeration has a value not
    // handled here. Such a value, like NoError, ends at the general phrase after the switch.
    switch (error) {
    case QJsonParseError::UnterminatedObject:
        return tr("bir { ile açılan nesne } ile kapatılmamış");
    case QJsonParseError::MissingNameSeparator:
        return tr("bir adın ardından : eksik");
    case QJsonParseError::UnterminatedArray:
        return tr("bir [ ile açılan liste ] ile kapatılmamış");
    case QJsonParseError::MissingValueSeparator:
        return tr("iki değerin arasında , eksik");
    // A word without quotes reads as a number that went wrong.
    case QJsonParseError::IllegalValue:
    case QJsonParseError::TerminationByNumber:
    case QJsonParseError::IllegalNumber:
        return tr("burada geçerli bir değer bekleniyordu; metin tırnak içinde yazılır");
    case QJsonParseError::IllegalEscapeSequence:
        return tr("metinde geçersiz bir \\ dizisi");
    case QJsonParseError::IllegalUTF8String:
        return tr("metin UTF-8 değil");
    case QJsonParseError::UnterminatedString:
        return tr("bir metnin kapanış tırnağı eksik");
    case QJsonParseError::MissingObject:
        return tr("bir JSON nesnesi bekleniyordu");
    case QJsonParseError::DeepNesting:
        return tr("iç içe çok fazla nesne ya da liste");
    case QJsonParseError::DocumentTooLarge:
        return tr("dosya çok büyük");
    case QJsonParseError::GarbageAtEnd:
        return tr("nesnenin kapanışından sonra fazladan yazı var");
    case QJsonParseError::NoError:
        break;
    }
    return tr("okunamayan bir yer");
}

} // namespace bell
