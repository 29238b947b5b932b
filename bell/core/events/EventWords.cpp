/*
 * Puts events, their times and their steps into Turkish words for display. times() joins what
 * time() makes of each entry, and time() builds on date(), clock() and offset(). Nothing is
 * checked here: codes and dates that are not recognised are mostly shown as they are stored, so
 * the user still sees what is there.
 */
#include "core/events/EventWords.h"

#include "core/schedule/WeekdayNames.h"

#include <QDate>
#include <QFileInfo>
#include <QStringList>

#include <cstdlib>

namespace bell {

namespace {

// January comes first, since date() indexes this with the month less 1. The texts are only marked
// here and translated by tr() in date(), so the context named must stay that of the class.
const char *const MonthNames[] = {
    QT_TRANSLATE_NOOP("bell::EventWords", "Ocak"),
    QT_TRANSLATE_NOOP("bell::EventWords", "Şubat"),
    QT_TRANSLATE_NOOP("bell::EventWords", "Mart"),
    QT_TRANSLATE_NOOP("bell::EventWords", "Nisan"),
    QT_TRANSLATE_NOOP("bell::EventWords", "Mayıs"),
    QT_TRANSLATE_NOOP("bell::EventWords", "Haziran"),
    QT_TRANSLATE_NOOP("bell::EventWords", "Temmuz"),
    QT_TRANSLATE_NOOP("bell::EventWords", "Ağustos"),
    QT_TRANSLATE_NOOP("bell::EventWords", "Eylül"),
    QT_TRANSLATE_NOOP("bell::EventWords", "Ekim"),
    QT_TRANSLATE_NOOP("bell::EventWords", "Kasım"),
    QT_TRANSLATE_NOOP("bell::EventWords", "Aralık"),
};

} // namespace

QString EventWords::kind(const QString &kind)
{
    if (kind == Event::KindCeremony)
        return tr("Tören");
    if (kind == Event::KindDrill)
        return tr("Tatbikat");
    if (kind == Event::KindAnnouncement)
        return tr("Anons");
    return kind;
}

// Seconds show only when they are not zero: 09:05:00 gives "09:05", 09:05:30 stays whole.
QString EventWords::clock(const QTime &time)
{
    return time.toString(time.second() ? QStringLiteral("HH:mm:ss") : QStringLiteral("HH:mm"));
}

// Parts that are zero are dropped: 3725 gives "1 sa 2 dk 5 sn" and 3600 just "1 sa". Zero gives
// empty text, so time() words that case separately, and it passes the size without the sign.
QString EventWords::offset(int seconds)
{
    const int hours = seconds / 3600;
    const int minutes = seconds % 3600 / 60;
    const int rest = seconds % 60;
    QStringList parts;
    if (hours)
        parts << tr("%1 sa").arg(hours);
    if (minutes)
        parts << tr("%1 dk").arg(minutes);
    if (rest)
        parts << tr("%1 sn").arg(rest);
    return parts.join(QLatin1Char(' '));
}

// '2027-11-10' is "10 Kasım 2027", '--11-10' "her yıl 10 Kasım".
QString EventWords::date(const QString &dateText)
{
    const bool everyYear = dateText.startsWith(QLatin1String("--"));
    // The year 2000 is a leap year, so '--02-29' parses; it is never shown, as the yearly wording
    // leaves the year out.
    const QDate day =
        QDate::fromString(everyYear ? QLatin1String("2000") + dateText.mid(1) : dateText,
                          QStringLiteral("yyyy-MM-dd"));
    if (!day.isValid())
        return dateText;
    const QString dayAndMonth =
        QStringLiteral("%1 %2").arg(day.day()).arg(tr(MonthNames[day.month() - 1]));
    return everyYear ? tr("Her yıl %1").arg(dayAndMonth)
                     : QStringLiteral("%1 %2").arg(dayAndMonth).arg(day.year());
}

// The day comes first, then the hour or the bell. A weekday of 1 with an offset of -300 from the
// first bell gives the name of Monday and "ilk zilden 5 dk önce".
QString EventWords::time(const EventTime &time)
{
    QString when;
    if (time.weekday)
        when = weekdayName(*time.weekday);
    else if (!time.date.isEmpty())
        when = date(time.date);
    else
        when = tr("Her gün");
    if (time.time)
        return QStringLiteral("%1 %2").arg(when, clock(*time.time));

    const int seconds = std::abs(time.offsetSeconds);
    QString bell;
    if (time.relativeTo == EventTime::RelativeToFirst) {
        if (!seconds)
            bell = tr("ilk zilde");
        else if (time.offsetSeconds < 0)
            bell = tr("ilk zilden %1 önce").arg(offset(seconds));
        else
            bell = tr("ilk zilden %1 sonra").arg(offset(seconds));
    } else if (time.relativeTo == EventTime::RelativeToLast) {
        if (!seconds)
            bell = tr("son zilde");
        else if (time.offsetSeconds < 0)
            bell = tr("son zilden %1 önce").arg(offset(seconds));
        else
            bell = tr("son zilden %1 sonra").arg(offset(seconds));
    } else {
        // Whatever is neither the first nor the last bell is worded as HER_ZIL. There is no "önce"
        // form, because EventTimes::check() refuses a negative offset for it.
        const int type = time.bellType.value_or(0);
        bell = seconds ? tr("her Çeşit %1 zilden %2 sonra").arg(type).arg(offset(seconds))
                       : tr("her Çeşit %1 zilde").arg(type);
    }
    return QStringLiteral("%1 %2").arg(when, bell);
}

QString EventWords::times(const Event &event)
{
    if (!event.isOn())
        return tr("Kapalı");
    QStringList words;
    for (const EventTime &each : event.times)
        words << time(each);
    return words.join(QStringLiteral("; "));
}

QString EventWords::stepType(EventStep::Type type)
{
    switch (type) {
    case EventStep::Type::File:
        return tr("Dosya");
    case EventStep::Type::Tone:
        return tr("Sinyal");
    case EventStep::Type::Silence:
        return tr("Sessizlik");
    case EventStep::Type::Text:
        return tr("Metin");
    }
    return {};
}

// The codes are what the steps hold; only the shown name is translated, so a new signal needs a
// line here or its code is displayed.
QString EventWords::toneName(const QString &tone)
{
    if (tone == QLatin1String("siren"))
        return tr("Siren");
    if (tone == QLatin1String("uyari"))
        return tr("Uyarı");
    if (tone == QLatin1String("kesikli"))
        return tr("Kesikli");
    if (tone == QLatin1String("gong"))
        return tr("Gong");
    return tone;
}

// A file shows without its folder, and a path of nothing but spaces counts as not chosen. Silence
// has no detail, as stepLength() already says all there is to it.
QString EventWords::stepDetail(const EventStep &step)
{
    switch (step.type) {
    case EventStep::Type::File:
        return step.file.trimmed().isEmpty() ? tr("(dosya seçilmedi)")
                                             : QFileInfo(step.file).fileName();
    case EventStep::Type::Tone:
        return toneName(step.tone);
    case EventStep::Type::Silence:
        return {};
    case EventStep::Type::Text:
        return step.text;
    }
    return {};
}

// For a file, 0 seconds means played to its end, while 30 gives "30 sn". A text step states no
// length.
QString EventWords::stepLength(const EventStep &step)
{
    if (step.type == EventStep::Type::Text)
        return {};
    if (step.type == EventStep::Type::File && step.seconds == 0)
        return tr("sonuna kadar");
    return tr("%1 sn").arg(step.seconds);
}

} // namespace bell
