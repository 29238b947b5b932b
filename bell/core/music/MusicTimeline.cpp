#include "core/music/MusicTimeline.h"

#include "core/store/BellSettings.h"
#include "core/store/DateTimeValue.h"

#include <QTime>

#include <algorithm>
#include <cmath>

namespace bell {

MusicTimeline::MusicTimeline(TodaySchedule &schedule)
    : m_schedule(schedule)
{
}

QString MusicTimeline::errorString() const
{
    return m_error;
}

bool MusicTimeline::windowsOn(const QDate &date, const DayRule &rule, const MusicSettings &settings,
                              QList<MusicWindow> &windows)
{
    m_error.clear();
    windows.clear();
    if (!settings.isOn() || !rule.holiday.isEmpty())
        return true;
    QList<ScheduleRow> rows;
    if (!m_schedule.selectDay(date, rows)) {
        m_error = tr("Müzik zamanları hesaplanamadı: %1").arg(m_schedule.errorString());
        return false;
    }
    // A bell the day keeps silent neither starts nor ends a break: after a half day's hour the
    // day is over.
    rows.removeIf([&rule](const ScheduleRow &row) { return rule.silences(row); });
    windows = windowsOf(date, rows, settings);
    return true;
}

QList<MusicWindow> MusicTimeline::windowsOf(const QDate &date, const QList<ScheduleRow> &rows,
                                            const MusicSettings &settings)
{
    QList<MusicWindow> windows;
    if (!settings.isOn())
        return windows;
    // The bells that ring, as the scheduler takes them: a readable time and a known type.
    struct Bell
    {
        int ms = 0;
        int type = 0;
    };
    QList<Bell> bells;
    for (const ScheduleRow &row : rows) {
        if (row.timeReadable && isBellType(row.bellType))
            bells.append({int(std::lround(row.time * MsecsPerDay)), row.bellType});
    }
    std::sort(bells.begin(), bells.end(), [](const Bell &a, const Bell &b) { return a.ms < b.ms; });
    const qint64 startMs = qint64(settings.startSeconds) * 1000;
    const qint64 stopMs = qint64(settings.stopSeconds) * 1000;
    for (qsizetype i = 0; i + 1 < bells.size(); ++i) {
        if (bells[i].type != settings.bellType)
            continue;
        const qint64 start = bells[i].ms + startMs;
        // The next bell at a later time: a second row at the same time is the same moment.
        qsizetype next = i + 1;
        while (next < bells.size() && bells[next].ms == bells[i].ms)
            ++next;
        if (next == bells.size())
            break;
        const qint64 end = bells[next].ms - stopMs;
        if (start >= end)
            continue;
        windows.append({QDateTime(date, QTime::fromMSecsSinceStartOfDay(int(start))),
                        QDateTime(date, QTime::fromMSecsSinceStartOfDay(int(end)))});
    }
    return windows;
}

} // namespace bell
