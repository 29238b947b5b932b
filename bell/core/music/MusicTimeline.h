#pragma once

#include "core/calendar/DayCalendar.h"
#include "core/music/MusicSettings.h"
#include "core/schedule/TodaySchedule.h"

#include <QCoreApplication>
#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>

namespace bell {

// A stretch of a break in which music may play: from start, and faded out (silent) by end.
struct MusicWindow
{
    QDateTime start;
    QDateTime end;

    friend bool operator==(const MusicWindow &, const MusicWindow &) = default;
};

// Where break music may play on a date, from the same day's bells the ring path rings
// (TodaySchedule::selectDay: the weekday's rows or the special day's plan, less those the day's
// rule silences): from startSeconds after each bell of the music's type until stopSeconds before
// the day's next bell. A break too short for both has none; so has a holiday, the time after the
// day's last bell (on a half day, the last before its hour), and a school without a music folder.
class MusicTimeline
{
    Q_DECLARE_TR_FUNCTIONS(bell::MusicTimeline)

public:
    explicit MusicTimeline(TodaySchedule &schedule);

    // The date's windows in time order, by the date's rule as the bells ring by it
    // (BellService::dayRule); false, with errorString(), when the bells cannot be read.
    bool windowsOn(const QDate &date, const DayRule &rule, const MusicSettings &settings,
                   QList<MusicWindow> &windows);
    // The windows of a day's rows, as selectDay() gives them, on an ordinary school day.
    static QList<MusicWindow> windowsOf(const QDate &date, const QList<ScheduleRow> &rows,
                                        const MusicSettings &settings);
    QString errorString() const;

private:
    TodaySchedule &m_schedule;
    QString m_error;
};

} // namespace bell
