#pragma once

#include "core/ring/NextRing.h"
#include "core/schedule/TodaySchedule.h"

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

    struct Upcoming
    {
        QString name;
        QTime at;
    };

    // Today as the ring service sees it at one moment: what the status line is told from, and
    // what the timer aimed at the next bell is set from, so the two never name different bells.
    struct Today
    {
        // False while the schedule tables are not attached: nothing can ring then.
        bool attached = false;
        QDateTime now;
        bool ringing = false;
        // Empty on a school day, and when the holidays cannot be read.
        QString holiday;
        // What rings next today (RingScheduler::next); empty when nothing is left, on a holiday
        // (nothing is read then) and when the day cannot be read.
        std::optional<NextRing> next;
        // Why the next bell could not be read; empty when it was.
        QString readError;
        // Today's special day's plan; empty on a weekday's bells, and while the file is held.
        QString plan;
        // A half day: no bell at or after this hour, and the line that says so.
        std::optional<QTime> halfDayFrom;
        QString halfDay;
        // The bells come from a school's schedule file this PC follows.
        bool following = false;
        // Nothing left and the day has no bell at all (read only then, never while held).
        bool noBellsToday = false;
        // The bells missed today that the operator has not yet seen.
        int missed = 0;
        // The next event of today after now, as what plays events answers it; named only when
        // it comes before the next bell.
        std::optional<Upcoming> nextEvent;
        // The ceremony, drill or announcement that sounds now: its kind (TUR) and name.
        QString playingKind;
        QString playingName;
    };

    // Reads into today, at its now, what the day's bells say: the scheduler's one answer for
    // the next bell and the special day's plan. seen: the clock of the last tick. held: the last
    // tick found the file held by another program, so the scheduler's copy in memory is read
    // without waiting for it (and the plan's name is not read).
    static void readBells(TodaySchedule &schedule, RingScheduler &scheduler, const QDateTime &seen,
                          bool held, Today &today);
    // How long the timer aimed at the next bell waits, in milliseconds; empty when it waits for
    // midnight instead: no bell left today, or a holiday.
    static std::optional<qint64> aimDelay(const Today &today);

    // The status line: the next bell of today, a holiday, or that ringing is paused (and which
    // bell would ring next); before it today's day plan and the event that sounds or comes
    // first, after it today's missed bells.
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
    // "Sonraki etkinlik: Bayrak Töreni 08:20", and what sounds now by its kind.
    static QString nextEventText(const Upcoming &event);
    static QString playingText(const QString &kind, const QString &name);

private:
    static QString nextBellStatus(const Today &today);
    // What sounds now, else the next event when it comes before the next bell; empty otherwise.
    static QString eventStatus(const Today &today);
    // The line when no bell is left today: the half day, or why the day has none at all.
    static QString whyNoBell(const Today &today);
};

} // namespace bell
