#pragma once

#include "core/TodaySchedule.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QString>
#include <QTime>

#include <optional>

namespace bell {

class RingScheduler;

// The next bell of today, and the status line that tells the user about it.
class NextBell
{
    Q_DECLARE_TR_FUNCTIONS(NextBell)

public:
    struct Bell
    {
        QTime time;
        int bellType = 0;
    };

    // Today as the ring service sees it at one moment: what the status line is told from.
    struct Today
    {
        // Null while the schedule tables are not attached: nothing can ring then.
        TodaySchedule *schedule = nullptr;
        // The scheduler's copy of today's rows, which the bells ring from while another program
        // holds belvane.db; set with schedule.
        const RingScheduler *memory = nullptr;
        // The last tick found the file held: the copy is read without waiting for the file.
        bool held = false;
        QDateTime now;
        bool ringing = false;
        // Empty on a school day, and when the holidays cannot be read.
        QString holiday;
        // A half day: no bell at or after this hour, and the line that says so.
        std::optional<QTime> halfDayFrom;
        QString halfDay;
        // The bells come from a school's schedule file this PC follows.
        bool following = false;
        // The bells missed today that the operator has not yet seen.
        int missed = 0;
    };

    explicit NextBell(TodaySchedule &schedule);

    // The first bell of today after now that will ring: of a known type, and not one that rang
    // within ten minutes (the clock may have been set back). Empty when none is left.
    bool find(const QDateTime &now, std::optional<Bell> &next);
    QString errorString() const;

    // The status line: the next bell of today, a holiday, or that ringing is paused (and which
    // bell would ring next); before it today's day plan, after it today's missed bells.
    static QString statusText(const Today &today);

    // While paused, the bell that would ring next is told after the pause.
    static QString pausedText(const QString &nextBell = QString());
    static QString holidayText(const QString &holiday);
    static QString noMoreBellsText();
    // Why a day has no bell at all: the weekend, its plan, the followed file, the week's rows.
    static QString weekendText();
    static QString planWithoutBellsText();
    static QString followedWithoutBellsText();
    static QString noBellsTodayText();
    static QString nextBellText(const Bell &bell, const QDateTime &now);
    static QString readErrorText(const QString &error);
    // A special day's plan, and the bells missed today that the operator has not yet seen.
    static QString planText(const QString &plan);
    static QString missedText(int count);

private:
    static QString nextBellStatus(const Today &today);
    // The line when no bell is left today: the half day, or why the day has none at all.
    static QString whyNoBell(const Today &today);

    TodaySchedule &m_schedule;
    QString m_error;
};

} // namespace bell
