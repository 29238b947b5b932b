#include "core/NextBell.h"

#include "core/BellSettings.h"
#include "core/DateTimeValue.h"
#include "core/RingScheduler.h"

#include <algorithm>
#include <cmath>

namespace bell {

NextBell::NextBell(TodaySchedule &schedule)
    : m_schedule(schedule)
{
}

QString NextBell::errorString() const
{
    return m_error;
}

bool NextBell::find(const QDateTime &now, std::optional<Bell> &next)
{
    m_error.clear();
    next.reset();
    const double nowValue = dateTimeValue(now);
    const auto rings = [nowValue](const ScheduleRow &row) {
        return isBellType(row.bellType) && std::fabs(nowValue - row.lastRing) > RecentRingWindow;
    };
    std::optional<ScheduleRow> row;
    if (!m_schedule.firstAfterDay(now.date(), now.time().msecsSinceStartOfDay(), rings, row)) {
        m_error = m_schedule.errorString();
        return false;
    }
    if (row)
        next = Bell{timeOfDay(row->time), row->bellType};
    return true;
}

QString NextBell::statusText(const Today &today)
{
    QString text = nextBellStatus(today);
    // While another program holds the file (the last tick found it so, or the read just now did)
    // the plan's read would only wait out its lock and fail, and hold up the window and the bell
    // aimed at the next second meanwhile.
    const bool held = today.held || (today.schedule && today.schedule->wasLocked());
    TodaySchedule::Plan plan;
    if (today.schedule && !held && today.schedule->planOfDay(today.now.date(), plan) && plan.ref)
        text = planText(plan.name) + QStringLiteral(" · ") + text;
    if (today.missed)
        text += QStringLiteral(" · ") + missedText(today.missed);
    return text;
}

QString NextBell::nextBellStatus(const Today &today)
{
    if (!today.schedule)
        return pausedText();
    if (!today.holiday.isEmpty())
        return today.ringing ? holidayText(today.holiday) : pausedText();
    std::optional<Bell> next;
    // Held by another program: the bells ring from the copy in memory, and so it tells; after a
    // tick that found the file held, without waiting for it again.
    std::optional<ScheduleRow> row;
    bool fromMemory = today.held && today.memory && today.memory->nextFromMemory(today.now, row);
    if (!fromMemory) {
        NextBell finder(*today.schedule);
        if (!finder.find(today.now, next)) {
            fromMemory = today.schedule->wasLocked() && today.memory
                         && today.memory->nextFromMemory(today.now, row);
            if (!fromMemory)
                return readErrorText(finder.errorString());
        }
    }
    if (fromMemory && row)
        next = Bell{timeOfDay(row->time), row->bellType};
    if (next && today.halfDayFrom && next->time >= *today.halfDayFrom)
        next.reset();
    if (!today.ringing)
        return next ? pausedText(nextBellText(*next, today.now)) : pausedText();
    return next ? nextBellText(*next, today.now) : whyNoBell(today);
}

QString NextBell::whyNoBell(const Today &today)
{
    if (today.halfDayFrom)
        return today.halfDay;
    // Read only when nothing is left today, and never while the file is held.
    if (today.held || today.schedule->wasLocked())
        return noMoreBellsText();
    std::optional<ScheduleRow> first;
    const auto rings = [](const ScheduleRow &row) { return isBellType(row.bellType); };
    if (!today.schedule->firstAfterDay(today.now.date(), -1, rings, first) || first)
        return noMoreBellsText();
    if (today.schedule->lastPlan().ref)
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

} // namespace bell
