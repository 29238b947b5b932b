#pragma once

#include "core/calendar/DistrictCalendar.h"
#include "core/events/Event.h"

#include <QCoreApplication>
#include <QList>
#include <QString>
#include <QStringList>

namespace bell {

// A followed district calendar's events as the event runner plays them: each entry's steps and
// times read as a school schedule file's, a file step naming the sound kept in the data folder
// by its SHA-256. They live in memory only, beside the school's OLAYLAR.
class DistrictEvents
{
    Q_DECLARE_TR_FUNCTIONS(bell::DistrictEvents)

public:
    // An entry whose steps or times break the rules is left out and named in skipped.
    static QList<Event> read(const DistrictCalendar &calendar, const QString &dataFolder,
                             QStringList &skipped);
};

} // namespace bell
