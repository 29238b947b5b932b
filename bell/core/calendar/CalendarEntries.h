#pragma once

#include "core/calendar/DistrictCalendar.h"
#include "core/calendar/HalfDay.h"
#include "core/school/SchoolSchedule.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonObject>
#include <QJsonParseError>
#include <QList>
#include <QString>

#include <optional>

namespace bell {

// The calendar entries that the school schedule file and the district calendar file share:
// "tatiller", "yarim_gunler" and, for the district, "olaylar". Each reader takes the file's root
// object and returns the refusal naming the entry, or nothing when the entries are sound; a
// missing key is an empty list.
class CalendarEntries
{
    Q_DECLARE_TR_FUNCTIONS(bell::CalendarEntries)

public:
    static std::optional<QString> readHolidays(const QJsonObject &root,
                                               QList<SchoolSchedule::Holiday> &holidays);
    static std::optional<QString> readHalfDays(const QJsonObject &root, QList<HalfDay> &halfDays);
    // Each event's name (unique) and kind; the entry is kept whole for the event player.
    static std::optional<QString> readEvents(const QJsonObject &root,
                                             QList<DistrictCalendar::Event> &events);

    static QJsonArray writeHolidays(const QList<SchoolSchedule::Holiday> &holidays);
    static QJsonArray writeHalfDays(const QList<HalfDay> &halfDays);

    // The JSON reader's own texts are English, so each kind of fault is told here.
    static QString jsonErrorText(QJsonParseError::ParseError error);
};

} // namespace bell
