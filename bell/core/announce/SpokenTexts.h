#pragma once

#include "core/calendar/DistrictCalendar.h"
#include "core/events/EventCalendar.h"

#include <QDate>
#include <QList>
#include <QString>

namespace bell {

// One text the voice will say, and the event it belongs to ("ANONS: Ders başı").
struct SpokenText
{
    QString label;
    QString text;
    friend bool operator==(const SpokenText &, const SpokenText &) = default;
};

// Which texts the voice says: a due event's spoken steps as they will be looked up when it
// plays (after each bell of a type with that bell's {ders} and {saat} put in, otherwise as
// written), so that each can be rendered long before.
class SpokenTexts
{
public:
    // The texts of one play of an event; dayBells as the calendar was given them.
    static QStringList of(const DueEvent &due, const QList<ScheduleRow> &dayBells);
    // Every text the date's plays will say, and every event's texts that need no bell (for
    // an event started by hand), each text once.
    static QList<SpokenText> wanted(const QDate &date, const QList<Event> &events,
                                    const EventCalendar::Day &day);
    // The district's events with their steps and times; an entry that breaks their rules
    // plays nowhere and is left out.
    static QList<Event> districtEvents(const DistrictCalendar &calendar);
};

} // namespace bell
