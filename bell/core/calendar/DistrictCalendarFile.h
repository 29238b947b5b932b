#pragma once

#include "core/calendar/DistrictCalendar.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QCoreApplication>
#include <QString>

#include <optional>

namespace bell {

// The district calendar file: a UTF-8 JSON object ("bicim": "belvane-takvim") with the district's
// holidays, half days and events. Read from bytes that are trusted only once their signature
// verified, and refused whole on any fault; keys it does not know are ignored.
class DistrictCalendarFile
{
    Q_DECLARE_TR_FUNCTIONS(bell::DistrictCalendarFile)

public:
    static constexpr qsizetype MaxSize = 1024 * 1024;
    static constexpr int FormatVersion = 1;
    static const char *const FormatName;

    // The calendar, or the refusal in error (a Turkish sentence naming the entry).
    static std::optional<DistrictCalendar> read(QByteArrayView bytes, QString &error);
    static QByteArray write(const DistrictCalendar &calendar);
};

} // namespace bell
