#pragma once

#include "core/calendar/HalfDay.h"
#include "core/school/SchoolSchedule.h"

#include <QJsonObject>
#include <QList>
#include <QString>

namespace bell {

// A district's calendar as its signed file gives it: kept in memory beside the school's tables,
// never written into them.
struct DistrictCalendar
{
    // An event as the file gives it ("olaylar"): its name and kind read, the entry kept whole
    // for the event player, which reads its steps and times.
    struct Event
    {
        QString name;
        QString kind; // TOREN, TATBIKAT, ANONS
        QJsonObject entry;
        friend bool operator==(const Event &, const Event &) = default;
    };

    qint64 revision = 0;
    QString publisher;
    QList<SchoolSchedule::Holiday> holidays;
    QList<HalfDay> halfDays;
    QList<Event> events;
};

} // namespace bell
