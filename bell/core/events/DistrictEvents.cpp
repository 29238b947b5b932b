/*
 * Turns the entries of a district calendar into events the runner can play. Each entry is read on
 * its own, steps first and then times, and the first broken rule drops that entry while the rest
 * go on.
 */
#include "core/events/DistrictEvents.h"

#include "core/events/EventSteps.h"
#include "core/events/EventTimes.h"
#include "core/school/SchoolSounds.h"

namespace bell {

QList<Event> DistrictEvents::read(const DistrictCalendar &calendar, const QString &dataFolder,
                                  QStringList &skipped)
{
    QList<Event> events;
    skipped.clear();
    for (const DistrictCalendar::Event &entry : calendar.events) {
        Event event;
        event.name = entry.name;
        event.kind = entry.kind;
        std::optional<QString> why = EventSteps::read(entry.entry.value(QStringLiteral("adimlar")),
                                                      EventSteps::Names::SchoolFile, event.steps);
        const QJsonValue times = entry.entry.value(QStringLiteral("zamanlar"));
        // Missing or null times are accepted and leave the event off.
        if (!why && !times.isUndefined() && !times.isNull())
            why = EventTimes::read(times, event.times);
        if (why) {
            skipped << tr("İlçe takvimindeki %1 etkinliği: %2").arg(event.name, *why);
            continue;
        }
        // The file gave a plain name; playing needs the path of the kept copy, found with the
        // step's SHA-256.
        for (EventStep &step : event.steps) {
            if (step.type == EventStep::Type::File)
                step.file = SchoolSounds::keptPath(dataFolder, {step.file, step.sha256});
        }
        events.append(event);
    }
    return events;
}

} // namespace bell
