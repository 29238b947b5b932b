#pragma once

#include "core/events/Event.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace bell {

// The events every Belvane starts with, off until the school turns them on: "off" is an event
// without OLAY_ZAMANLARI rows, so the suggested times live here and are written when the school
// turns one on. The anthem step names no file until the school chooses its recording.
class ReadyEvents
{
public:
    // Each with its suggested times in Event::times.
    static const QList<Event> &all();
    // The suggested times of the ready event of that name; empty for any other event.
    static QList<EventTime> suggestedTimes(const QString &name);
    // The INSERTs that put them, off, into a new OLAYLAR.
    static QStringList seedStatements();
};

} // namespace bell
