#pragma once

#include "core/schedule/TodaySchedule.h"

#include <QList>
#include <QString>

namespace bell {

// An announcement's text spoken after a bell, with the bell's own values put in:
// "{ders}. ders başlamıştır" becomes "3. ders başlamıştır". Other braces stay as they are.
class AnnouncementText
{
public:
    // The lesson's number that day: the day's bells of the bell's type up to it, by time.
    static const QString LessonPlaceholder;
    // The bell's time, 'HH:MM'.
    static const QString TimePlaceholder;

    // dayRows: the day's rows as TodaySchedule::selectDay() gives them, the bell among them.
    static int lessonNumber(const QList<ScheduleRow> &dayRows, const ScheduleRow &bell);
    static QString fill(const QString &pattern, const QList<ScheduleRow> &dayRows,
                        const ScheduleRow &bell);
};

} // namespace bell
