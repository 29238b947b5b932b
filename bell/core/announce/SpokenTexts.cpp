/*
 * Works out which texts the voice needs for a day. wanted() first walks the day's plays, whose
 * texts of() fills from their bells, then the steps of the events given that need no bell;
 * duplicates are dropped and the order kept. districtEvents() turns the raw JSON entries of a
 * district calendar into Event values.
 */
#include "core/announce/SpokenTexts.h"

#include "core/announce/AnnouncementText.h"
#include "core/events/EventSteps.h"
#include "core/events/EventTimes.h"
#include "core/store/DateTimeValue.h"

#include <QSet>

#include <cmath>

namespace bell {

namespace {

QString labelOf(const Event &event)
{
    return event.kind + QLatin1String(": ") + event.name;
}

bool needsBell(const QString &text)
{
    return text.contains(AnnouncementText::LessonPlaceholder)
           || text.contains(AnnouncementText::TimePlaceholder);
}

// The bell a play after each bell of a type follows: the one its offset leads back to.
const ScheduleRow *bellOf(const DueEvent &due, const QList<ScheduleRow> &dayBells)
{
    // A play at 09:05:00 with an offset of 300 seconds leads back to 32400000 ms, the 09:00 bell.
    // The sum is signed, so an offset reaching before midnight gives a negative value that matches
    // no bell.
    const qint64 bellMs =
        qint64(due.at.msecsSinceStartOfDay()) - qint64(due.time.offsetSeconds) * 1000;
    for (const ScheduleRow &row : dayBells) {
        if (row.timeReadable && due.time.bellType && row.bellType == *due.time.bellType
            && qint64(std::lround(row.time * MsecsPerDay)) == bellMs)
            return &row;
    }
    return nullptr;
}

} // namespace

QStringList SpokenTexts::of(const DueEvent &due, const QList<ScheduleRow> &dayBells)
{
    // Without a matching bell the pointer stays null and the text is taken as written,
    // placeholders included.
    const ScheduleRow *bell =
        due.time.relativeTo == EventTime::RelativeToEach ? bellOf(due, dayBells) : nullptr;
    QStringList texts;
    for (const EventStep &step : due.event.steps) {
        if (step.type != EventStep::Type::Text)
            continue;
        texts << (bell ? AnnouncementText::fill(step.text, dayBells, *bell) : step.text).trimmed();
    }
    return texts;
}

QList<SpokenText> SpokenTexts::wanted(const QDate &date, const QList<Event> &events,
                                      const EventCalendar::Day &day)
{
    QList<SpokenText> wanted;
    QSet<QString> taken;
    const auto add = [&](const QString &label, const QString &text) {
        if (text.isEmpty() || taken.contains(text))
            return;
        // The first event to say a text gives it its label; later ones add nothing.
        taken.insert(text);
        wanted.append({label, text});
    };
    for (const DueEvent &due : EventCalendar::due(date, events, day)) {
        for (const QString &text : of(due, day.bells))
            add(labelOf(due.event), text);
    }
    for (const Event &event : events) {
        for (const EventStep &step : event.steps) {
            // A text with a placeholder has no final wording without a bell, so it enters only
            // through the plays above.
            if (step.type == EventStep::Type::Text && !needsBell(step.text))
                add(labelOf(event), step.text.trimmed());
        }
    }
    return wanted;
}

QList<Event> SpokenTexts::districtEvents(const DistrictCalendar &calendar)
{
    QList<Event> events;
    for (const DistrictCalendar::Event &entry : calendar.events) {
        Event event;
        event.name = entry.name;
        event.kind = entry.kind;
        if (EventSteps::read(entry.entry.value(QStringLiteral("adimlar")),
                             EventSteps::Names::SchoolFile, event.steps))
            continue;
        const QJsonValue times = entry.entry.value(QStringLiteral("zamanlar"));
        // Times are optional: a missing or null value keeps the event with none, while unreadable
        // ones drop it.
        if (!times.isUndefined() && !times.isNull() && EventTimes::read(times, event.times))
            continue;
        events.append(event);
    }
    return events;
}

} // namespace bell
