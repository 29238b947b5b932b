#pragma once

#include "core/events/Event.h"
#include "core/schedule/TodaySchedule.h"

#include <QCoreApplication>
#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QTime>
#include <QTimeZone>

#include <optional>

namespace bell {

class EventStore;
class DayCalendar;

// One play of an event on a date.
struct DueEvent
{
    Event event;
    // The time that brought it (its OLAY_ZAMANLARI row).
    EventTime time;
    // The wall-clock time of day it plays at.
    QTime at;
    // That time on the date. A time the spring night skips plays when the clock jumps past it;
    // one the autumn night repeats plays once, at its first pass.
    QDateTime moment;
};

// When events play: the one answer for a date, for whatever plays them and whatever shows them.
class EventCalendar
{
    Q_DECLARE_TR_FUNCTIONS(bell::EventCalendar)

public:
    // What the date's bells are: those in force that day (the weekday's rows or the day plan's),
    // and whether it is a holiday.
    struct Day
    {
        bool holiday = false;
        // A half day: nothing plays at or after this time, and the day's bells end before it.
        std::optional<QTime> halfDayFrom;
        QList<ScheduleRow> bells;
    };

    // Weekly (GUN + SAAT), on a date (TARIH 'YYYY-MM-DD') or every year ('--MM-DD'), every day
    // that has bells (GUN and TARIH empty), or relative to the day's first or last bell or to
    // each bell of a type. Nothing on a holiday; a relative time on a day without bells, or one
    // that would fall outside the date, gives nothing. In time order.
    static QList<DueEvent> due(const QDate &date, const QList<Event> &events, const Day &day,
                               const QTimeZone &zone = QTimeZone::systemTimeZone());

    // The same from belvane.db: the day's bells from the schedule that rings them, the holiday
    // and the half day from the calendar the bells ring by.
    EventCalendar(EventStore &events, TodaySchedule &schedule, DayCalendar &days);
    bool dueOn(const QDate &date, QList<DueEvent> &due,
               const QTimeZone &zone = QTimeZone::systemTimeZone());
    QString errorString() const;

private:
    EventStore &m_events;
    TodaySchedule &m_schedule;
    DayCalendar &m_days;
    QString m_error;
};

} // namespace bell
