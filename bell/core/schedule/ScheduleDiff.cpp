/*
 * Turns a schedule difference that was computed elsewhere into text for the user and tells whether
 * it holds any change. The methods only read the lists and counts. summary() takes its closing
 * line from changesAnything(), so the two cannot disagree.
 */
#include "core/schedule/ScheduleDiff.h"
#include "core/schedule/WeekdayNames.h"

#include <QDate>

namespace bell {

// Kept bells and holidays do not count. A new kind of change must be added here too, or summary()
// would end by saying that nothing changes.
bool ScheduleDiff::changesAnything() const
{
    return !added.isEmpty() || !removed.isEmpty() || !holidaysAdded.isEmpty()
           || !holidaysRemoved.isEmpty() || durationsBefore != durationsAfter || dayPlansChange;
}

QString ScheduleDiff::summary(Tense tense) const
{
    const bool preview = tense == Tense::Preview;
    QStringList lines;
    lines << (preview ? tr("Zil saatleri: %1 eklenecek, %2 silinecek, %3 aynı kalacak.")
                      : tr("Zil saatleri: %1 eklendi, %2 silindi, %3 aynı kaldı."))
                 .arg(added.size())
                 .arg(removed.size())
                 .arg(kept.size());
    lines << (preview ? tr("Tatiller: %1 eklenecek, %2 silinecek, %3 aynı kalacak.")
                      : tr("Tatiller: %1 eklendi, %2 silindi, %3 aynı kaldı."))
                 .arg(holidaysAdded.size())
                 .arg(holidaysRemoved.size())
                 .arg(holidaysKept);
    if (dayPlansChange)
        lines << (preview ? tr("Gün planları ve özel günler dosyadakilerle değiştirilecek.")
                          : tr("Gün planları ve özel günler dosyadakilerle değiştirildi."));
    // Types count from 1 and the arrays from 0, so type 2 sits at index 1: 5 before and 8 after
    // gives "2. zilin süresi: 5 sn yerine 8 sn." Equal durations get no line.
    for (int type = 1; type <= BellTypeCount; ++type) {
        if (durationsBefore[type - 1] != durationsAfter[type - 1])
            lines << tr("%1. zilin süresi: %2 sn yerine %3 sn.")
                         .arg(type)
                         .arg(durationsBefore[type - 1])
                         .arg(durationsAfter[type - 1]);
    }
    if (!changesAnything())
        lines << (preview ? tr("Çizelge değişmeyecek.") : tr("Çizelge değişmedi."));
    return lines.join(QLatin1Char('\n'));
}

QString ScheduleDiff::describe(const Bell &bell)
{
    // A weekday that has no name is shown as its number, so the row can still be recognised.
    const QString day = weekdayName(bell.weekday);
    return tr("%1 %2 – %3. zil")
        .arg(day.isEmpty() ? QString::number(bell.weekday) : day, bell.time)
        .arg(bell.bellType);
}

QString ScheduleDiff::describe(const Holiday &holiday)
{
    const auto shown = [](const QString &stored) {
        const QDate date = QDate::fromString(stored, QStringLiteral("yyyy-MM-dd"));
        return date.isValid() ? date.toString(QStringLiteral("dd.MM.yyyy")) : stored;
    };
    // The stored texts are compared, not parsed dates, so this works for unreadable values as
    // well.
    QString text = holiday.start == holiday.end
                       ? shown(holiday.start)
                       : tr("%1 – %2").arg(shown(holiday.start), shown(holiday.end));
    if (!holiday.note.isEmpty())
        text += tr(" (%1)").arg(holiday.note);
    return text;
}

} // namespace bell
