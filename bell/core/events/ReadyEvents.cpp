/*
 * Keeps one static list of three template events and serves it in two halves: the seed SQL carries
 * name, kind and steps, while the times are handed out separately by name. The name is therefore
 * the only link between a seeded row and its times, so a name changed here gives no suggestions
 * for rows seeded under the old one. The small builders set just the fields their step or time
 * needs and leave the rest at their defaults.
 */
#include "core/events/ReadyEvents.h"

#include "core/events/EventSteps.h"

namespace bell {

namespace {

EventStep file(const QString &path = {})
{
    EventStep step;
    step.type = EventStep::Type::File;
    step.file = path;
    return step;
}

EventStep tone(const QString &name, int seconds)
{
    EventStep step;
    step.type = EventStep::Type::Tone;
    step.tone = name;
    step.seconds = seconds;
    return step;
}

EventStep silence(int seconds)
{
    EventStep step;
    step.type = EventStep::Type::Silence;
    step.seconds = seconds;
    return step;
}

EventTime relative(int weekday, const QString &bell, int offsetSeconds)
{
    EventTime time;
    time.weekday = weekday;
    time.relativeTo = bell;
    time.offsetSeconds = offsetSeconds;
    return time;
}

EventTime everyYear(const QString &monthDay, const QTime &at)
{
    EventTime time;
    time.date = monthDay;
    time.time = at;
    return time;
}

// Makes an SQL string literal, doubling each apostrophe so that one inside the text does not end
// it: Ali'nin becomes 'Ali''nin'.
QString quoted(const QString &text)
{
    QString inner = text;
    return QLatin1Char('\'') + inner.replace(QLatin1Char('\''), QLatin1String("''"))
           + QLatin1Char('\'');
}

} // namespace

const QList<Event> &ReadyEvents::all()
{
    static const QList<Event> events{
        // The anthem opens the week ten minutes before Monday's first bell and closes it a
        // minute after Friday's last, once that bell has rung.
        Event{0,
              QStringLiteral("Bayrak Töreni"),
              Event::KindCeremony,
              {file()},
              {relative(1, EventTime::RelativeToFirst, -600),
               relative(5, EventTime::RelativeToLast, 60)}},
        Event{0,
              QStringLiteral("10 Kasım Saygı Duruşu"),
              Event::KindCeremony,
              {tone(QStringLiteral("siren"), 120), file()},
              {everyYear(QStringLiteral("--11-10"), QTime(9, 5))}},
        // A first signal, 45 seconds of "çök-kapan-tutun", then the signal to leave the
        // building. Its date is the province's: nothing is suggested.
        Event{0,
              QStringLiteral("Deprem Tatbikatı"),
              Event::KindDrill,
              {tone(QStringLiteral("kesikli"), 10), silence(45), tone(QStringLiteral("uyari"), 30)},
              {}},
    };
    return events;
}

// The name must match exactly, case included. The drill is found but has no times, so an empty
// list does not tell it from an unknown name.
QList<EventTime> ReadyEvents::suggestedTimes(const QString &name)
{
    for (const Event &event : all()) {
        if (event.name == name)
            return event.times;
    }
    return {};
}

QStringList ReadyEvents::seedStatements()
{
    QStringList statements;
    // All three texts go into one arg() call, which fills the markers in a single pass; chained
    // calls would also replace a %2 that happened to stand inside an inserted name.
    for (const Event &event : all())
        statements << QStringLiteral("INSERT INTO OLAYLAR (AD, TUR, ADIMLAR) VALUES (%1, %2, %3)")
                          .arg(quoted(event.name), quoted(event.kind),
                               quoted(EventSteps::toStored(event.steps)));
    return statements;
}

} // namespace bell
