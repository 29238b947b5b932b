#pragma once

#include "core/events/Event.h"

#include <QCoreApplication>
#include <QDate>
#include <QJsonArray>
#include <QJsonValue>
#include <QList>
#include <QString>

#include <optional>

namespace bell {

// The rules of an event's times (OLAY_ZAMANLARI) and their JSON, the "zamanlar" array of a
// school schedule file: the same fields in lower case.
class EventTimes
{
    Q_DECLARE_TR_FUNCTIONS(bell::EventTimes)

public:
    // A relative time stays within half a day of its bell.
    static constexpr int MaxOffsetSeconds = 12 * 3600;

    // Weekday or date (or neither), and a time of day or a bell to go by, each within range.
    static std::optional<QString> check(const EventTime &time);
    static std::optional<QString> read(const QJsonValue &value, QList<EventTime> &times);
    static QJsonArray toJson(const QList<EventTime> &times);

    // TARIH: 'YYYY-MM-DD' (once) or '--MM-DD' (every year; 29 February plays in leap years).
    static bool isDate(const QString &text);
    static bool fallsOn(const QString &dateText, const QDate &date);
};

} // namespace bell
