/*
 * Finds what the day still has to ring and puts it into the status line. readBells fills the bell
 * fields of a Today, and aimDelay and statusText work from that same Today without reading again,
 * so the timer and the line agree on the bell. The clock's time, the holiday and the half day must
 * be in it before readBells runs, which decides by them what to look up.
 */
#include "core/ring/NextBell.h"

#include "core/events/Event.h"
#include "core/ring/RingScheduler.h"
#include "core/store/BellSettings.h"

#include <algorithm>

namespace bell {

void NextBell::readBells(TodaySchedule &schedule, RingScheduler &scheduler, const QDateTime &seen,
                         bool held, Today &today)
{
    // Cleared first, so that a holiday or a failed read leaves no bell, error or plan from an
    // earlier call.
    today.next.reset();
    today.readError.clear();
    today.plan.clear();
    // On a holiday nothing rings, and the line does not name a bell.
    bool lockMet = false;
    if (today.holiday.isEmpty()) {
        if (!scheduler.next(today.now, seen, held, today.next))
            today.readError = scheduler.errorString();
        lockMet = scheduler.wasLocked();
        // A half day: nothing rings at or after its hour, so nothing is aimed at or named.
        if (today.next && today.halfDayFrom && today.next->at.time() >= *today.halfDayFrom)
            today.next.reset();
    }
    // While another program holds the file (the last tick found it so, or the read just now did)
    // the plan's read would only wait out its lock and fail, and hold up the window and the bell
    // aimed at the next second meanwhile.
    TodaySchedule::Plan plan;
    if (!held && !lockMet && schedule.planOfDay(today.now.date(), plan) && plan.ref)
        today.plan = plan.name;
    today.noBellsToday = false;
    if (!today.next && today.readError.isEmpty() && today.holiday.isEmpty() && !held && !lockMet) {
        std::optional<ScheduleRow> first;
        const auto rings = [](const ScheduleRow &row) { return isBellType(row.bellType); };
        // True only when the lookup worked and found no row with a bell type. A failed lookup
        // leaves it false, and the line then says just that no more bells come today.
        today.noBellsToday = schedule.firstAfterDay(today.now.date(), -1, rings, first) && !first;
    }
}

std::optional<qint64> NextBell::aimDelay(const Today &today)
{
    if (!today.holiday.isEmpty() || !today.next)
        return std::nullopt;
    // The delay as readBells got it, not measured again here, so it should be used soon after the
    // read.
    return today.next->inMs;
}

QString NextBell::statusText(const Today &today)
{
    // Built from the bell outwards: the event goes before it, the plan before both, and the missed
    // count last, giving "plan · event · bell · missed".
    QString text = nextBellStatus(today);
    if (const QString event = eventStatus(today); !event.isEmpty())
        text = event + QStringLiteral(" · ") + text;
    if (!today.plan.isEmpty())
        text = planText(today.plan) + QStringLiteral(" · ") + text;
    if (today.missed)
        text += QStringLiteral(" · ") + missedText(today.missed);
    return text;
}

// The order of the checks decides what is told. A holiday comes before a read error, and a read
// error shows even while ringing is off. Paused ringing still names the next bell when there is
// one.
QString NextBell::nextBellStatus(const Today &today)
{
    if (!today.attached)
        return pausedText();
    if (!today.holiday.isEmpty())
        return today.ringing ? holidayText(today.holiday) : pausedText();
    if (!today.readError.isEmpty())
        return readErrorText(today.readError);
    std::optional<Bell> next;
    if (today.next)
        next = Bell{today.next->at.time(), today.next->bellType};
    if (!today.ringing)
        return next ? pausedText(nextBellText(*next, today.now)) : pausedText();
    return next ? nextBellText(*next, today.now) : whyNoBell(today);
}

QString NextBell::eventStatus(const Today &today)
{
    // An event that is playing is named whatever else holds, even on a holiday.
    if (!today.playingName.isEmpty())
        return playingText(today.playingKind, today.playingName);
    if (!today.attached || !today.holiday.isEmpty() || !today.nextEvent)
        return {};
    // At the same second the bell waits for the event, so the event is what comes first.
    if (today.next && today.next->at.time() < today.nextEvent->at)
        return {};
    return nextEventText(*today.nextEvent);
}

// Goes from the most particular reason to the most general: a Saturday with a plan that has no
// bells is put down to the plan, not to the weekend.
QString NextBell::whyNoBell(const Today &today)
{
    if (today.halfDayFrom)
        return today.halfDay;
    if (!today.noBellsToday)
        return noMoreBellsText();
    if (!today.plan.isEmpty())
        return planWithoutBellsText();
    if (isoWeekday(today.now.date()) >= 6)
        return weekendText();
    return today.following ? followedWithoutBellsText() : noBellsTodayText();
}

QString NextBell::pausedText(const QString &nextBell)
{
    return nextBell.isEmpty() ? tr("Zil çalma duraklatıldı")
                              : tr("Zil çalma duraklatıldı. %1").arg(nextBell);
}

QString NextBell::holidayText(const QString &holiday)
{
    return tr("Bugün tatil, zil çalmayacak: %1").arg(holiday);
}

QString NextBell::noMoreBellsText()
{
    return tr("Bugün başka zil yok");
}

QString NextBell::weekendText()
{
    return tr("Hafta sonu: bugün zil yok");
}

QString NextBell::planWithoutBellsText()
{
    return tr("Bugünün planında zil yok");
}

QString NextBell::followedWithoutBellsText()
{
    return tr("Takip edilen okul çizelgesinde bugün zil yok");
}

QString NextBell::noBellsTodayText()
{
    return tr("Çizelgede bugün için zil yok");
}

QString NextBell::nextBellText(const Bell &bell, const QDateTime &now)
{
    // Whole minutes, rounded up: a bell 30 seconds away is "1 dk sonra", never "0 dk".
    const qint64 seconds = now.time().secsTo(bell.time);
    // 61 seconds give (61 + 59) / 60 = 2 minutes. At 0 seconds the division gives 0, which the
    // lower bound lifts to 1. From 60 minutes on hours are named: 90 becomes "1 sa 30 dk sonra".
    const qint64 minutes = std::max<qint64>(1, (seconds + 59) / 60);
    const QString when =
        minutes < 60
            ? tr("%1 dk sonra").arg(minutes)
            : (minutes % 60 == 0 ? tr("%1 sa sonra").arg(minutes / 60)
                                 : tr("%1 sa %2 dk sonra").arg(minutes / 60).arg(minutes % 60));
    return tr("Sonraki zil: %1 (Çeşit %2), %3")
        .arg(bell.time.toString(QStringLiteral("HH:mm:ss")))
        .arg(bell.bellType)
        .arg(when);
}

QString NextBell::readErrorText(const QString &error)
{
    return tr("Sonraki zil bulunamadı: %1").arg(error);
}

QString NextBell::planText(const QString &plan)
{
    return tr("Bugün: %1 planı").arg(plan);
}

QString NextBell::missedText(int count)
{
    return tr("Bugün %1 zil kaçırıldı").arg(count);
}

QString NextBell::nextEventText(const Upcoming &event)
{
    // Both values go in with one arg() call, so a "%2" inside an event's name is not taken for a
    // placeholder. Seconds show only when they are not zero: 10:30:00 is written 10:30.
    return tr("Sonraki etkinlik: %1 %2")
        .arg(event.name, event.at.toString(event.at.second() ? QStringLiteral("HH:mm:ss")
                                                             : QStringLiteral("HH:mm")));
}

QString NextBell::playingText(const QString &kind, const QString &name)
{
    if (kind == Event::KindDrill)
        return tr("Tatbikat sürüyor: %1").arg(name);
    if (kind == Event::KindAnnouncement)
        return tr("Anons okunuyor: %1").arg(name);
    // Every kind other than a drill or an announcement is worded as a ceremony.
    return tr("Tören sürüyor: %1").arg(name);
}

} // namespace bell
