/*
 * Checks an event and translates its steps, in order, into a request for the sound desk. The kind
 * is settled first, then the rules of EventSteps, then the missing files, so the first thing wrong
 * gives the error. A result carries either a request or an error, not both.
 */
#include "core/events/EventSound.h"

#include "core/events/EventSteps.h"

namespace bell {

// A name of blanks counts as no file. For the steps tone, file without a name, the answer is 2.
int EventSound::stepNeedingFile(const Event &event)
{
    for (qsizetype i = 0; i < event.steps.size(); ++i) {
        const EventStep &step = event.steps.at(i);
        if (step.type == EventStep::Type::File && step.file.trimmed().isEmpty())
            return int(i) + 1;
    }
    return 0;
}

EventSound::Result EventSound::request(const Event &event, const SpokenFile &spokenFile)
{
    SoundRequest request;
    if (event.kind == Event::KindCeremony)
        request.kind = SoundKind::Ceremony;
    else if (event.kind == Event::KindDrill)
        request.kind = SoundKind::Drill;
    else if (event.kind == Event::KindAnnouncement)
        request.kind = SoundKind::Announcement;
    else
        return {std::nullopt, tr("%1 etkinliği çalınamaz: \"%2\" bilinen bir tür değil.")
                                  .arg(event.name, event.kind)};
    if (const auto why = EventSteps::check(event.steps))
        return {std::nullopt, tr("%1 etkinliği çalınamaz: %2").arg(event.name, *why)};
    // EventSteps::check() lets an empty file name pass, so an unfinished event can be kept;
    // playing it is refused here.
    if (const int step = stepNeedingFile(event))
        return {std::nullopt, tr("%1 etkinliği çalınamaz: %2. adım için bir ses dosyası "
                                 "seçilmemiş.")
                                  .arg(event.name)
                                  .arg(step)};
    request.label = event.kind + QLatin1String(": ") + event.name;
    for (qsizetype i = 0; i < event.steps.size(); ++i) {
        const EventStep &step = event.steps.at(i);
        switch (step.type) {
        case EventStep::Type::File:
            request.steps << SoundStep::ofFile(step.file, step.seconds);
            break;
        case EventStep::Type::Tone:
            request.steps << SoundStep::ofTone(step.tone, step.seconds);
            break;
        case EventStep::Type::Silence:
            request.steps << SoundStep::ofSilence(step.seconds);
            break;
        case EventStep::Type::Text: {
            // Without a callback the step is left out and the others close up, so the request may
            // hold fewer steps than the event.
            if (!spokenFile)
                break;
            const QString file = spokenFile(step.text);
            // One text without its file refuses the whole event, so it is not played with a gap.
            if (file.isEmpty())
                return {std::nullopt, tr("%1 etkinliği çalınamaz: %2. adımın metni sese "
                                         "çevrilmemiş.")
                                          .arg(event.name)
                                          .arg(i + 1)};
            request.steps << SoundStep::ofFile(file);
            break;
        }
        }
    }
    return {request, {}};
}

} // namespace bell
