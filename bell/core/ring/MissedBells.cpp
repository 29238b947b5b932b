#include "core/ring/MissedBells.h"

#include "core/ring/RingScheduler.h"
#include "core/store/BellSettings.h"
#include "core/store/DateTimeValue.h"

#include <cmath>

#include <algorithm>

namespace bell {

void MissedBells::started(const QDateTime &now)
{
    if (m_watched.isValid() || !now.isValid())
        return;
    add(now.date().startOfDay(), now, Reason::NotRunning);
    m_watched = now;
}

bool MissedBells::hasStarted() const
{
    return m_watched.isValid();
}

// Measured on the wall clock, as the bells are: a clock moved forward (by hand or by daylight
// saving) leaves the same gap as a computer asleep.
void MissedBells::addGap(const QDateTime &now)
{
    const qint64 gapMs =
        std::llround((dateTimeValue(now) - dateTimeValue(m_watched)) * MsecsPerDay);
    const qint64 lateMs = gapMs - TickIntervalMs;
    add(m_watched, now, lateMs > AsleepAfterMs ? Reason::Asleep : Reason::Late);
    if (!m_spans.isEmpty() && m_spans.constLast().to == now)
        m_spans.last().lateSecs = std::max<qint64>(0, lateMs / 1000);
}

void MissedBells::ticked(const QDateTime &now)
{
    if (!now.isValid())
        return;
    if (!m_watched.isValid()) {
        started(now);
        return;
    }
    addGap(now);
    m_watched = now;
}

void MissedBells::paused(const QDateTime &now)
{
    // Up to the pause the ticks watched as usual; the pause itself is a stretch from here on.
    ticked(now);
}

void MissedBells::resumed(const QDateTime &now)
{
    if (!now.isValid())
        return;
    if (!m_watched.isValid()) {
        started(now);
        return;
    }
    add(m_watched, now, Reason::Paused);
    m_watched = now;
}

// A clock set back gives no stretch: the bells ahead are looked for again as their time comes.
void MissedBells::add(const QDateTime &from, const QDateTime &to, Reason reason)
{
    if (!(dateTimeValue(from) < dateTimeValue(to)))
        return;
    m_spans.append({from, to, reason, 0});
}

QList<MissedBells::Span> MissedBells::take(const QDate &date)
{
    QList<Span> spans;
    const QDateTime midnight = date.startOfDay();
    for (Span span : std::as_const(m_spans)) {
        if (span.to.date() != date)
            continue;
        if (span.from.date() != date)
            span.from = midnight;
        spans.append(span);
    }
    m_spans.clear();
    return spans;
}

void MissedBells::startedNoEarlierThan(QList<Span> &spans, const QDateTime &lastAtWork)
{
    if (!lastAtWork.isValid())
        return;
    const double bound = dateTimeValue(lastAtWork);
    for (Span &span : spans) {
        if (span.reason == Reason::NotRunning && dateTimeValue(span.from) < bound)
            span.from = lastAtWork;
    }
    // A start that the file shows at work already has no stretch left.
    spans.removeIf(
        [](const Span &span) { return !(dateTimeValue(span.from) < dateTimeValue(span.to)); });
}

MissedBells::SeenKey MissedBells::seenKey(const ScheduleRow &row)
{
    // The weekday and the time of day in one number beside the key.
    return {row.key(), qint64(row.weekday) * MsecsPerDay + msecsOfDay(row.time)};
}

void MissedBells::seen(const QDate &date, const QList<ScheduleRow> &rows, const QDateTime &at)
{
    const bool firstLook = m_seenDate != date;
    if (firstLook) {
        m_seenDate = date;
        m_seenAt.clear();
    }
    const double value = firstLook ? 0.0 : dateTimeValue(at);
    for (const ScheduleRow &row : rows) {
        if (row.timeReadable)
            m_seenAt.insert(seenKey(row), m_seenAt.value(seenKey(row), value));
    }
}

bool MissedBells::hasSeen(const QDate &date) const
{
    return m_seenDate == date;
}

bool MissedBells::inForce(const ScheduleRow &row, double windowEnd) const
{
    const auto seenAt = m_seenAt.constFind(seenKey(row));
    return seenAt != m_seenAt.cend() && !(seenAt.value() > windowEnd);
}

QList<MissedBells::Missed>
MissedBells::find(const QList<Span> &spans, const QList<ScheduleRow> &rows, const QDate &date,
                  const QSet<int> &recorded,
                  const std::function<bool(const ScheduleRow &, double)> &attempted) const
{
    const double dayValue = dateValue(date);
    QList<double> from, to;
    for (const Span &span : spans) {
        from << dateTimeValue(span.from);
        to << dateTimeValue(span.to);
    }
    // The tick asks every ten seconds over the whole day's rows: the few whose window ended in a
    // stretch are picked out first, and only they are sorted.
    QList<QPair<ScheduleRow, qsizetype>> ended;
    for (const ScheduleRow &row : rows) {
        if (!row.timeReadable || !isBellType(row.bellType))
            continue;
        // The end of the row's window: the first moment the scheduler no longer takes it as due.
        const double end = dayValue + row.time + DueWindow;
        if (date != m_seenDate || !inForce(row, end))
            continue;
        for (qsizetype i = 0; i < spans.size(); ++i) {
            if (end > from.at(i) && end <= to.at(i)) {
                ended.append({row, i});
                break;
            }
        }
    }
    std::sort(ended.begin(), ended.end(), [](const auto &a, const auto &b) {
        return a.first.time < b.first.time
               || (a.first.time == b.first.time && a.first.ref < b.first.ref);
    });
    QSet<int> written = recorded;
    QList<Missed> missed;
    for (const auto &[row, span] : std::as_const(ended)) {
        const int msecs = msecsOfDay(row.time);
        if (!written.contains(msecs) && !attempted(row, dayValue + row.time)) {
            written.insert(msecs);
            missed.append({row, reasonText(spans.at(span), dayValue + row.time)});
        }
    }
    return missed;
}

void MissedBells::restore(const QList<Span> &spans)
{
    m_spans = spans + m_spans;
}

QString MissedBells::reasonText(const Span &span, double bellValue)
{
    switch (span.reason) {
    case Reason::NotRunning:
        return tr("Belvane çalışmıyordu");
    case Reason::Paused:
        return tr("Zil çalma duraklatılmıştı");
    case Reason::Asleep:
        return tr("Bilgisayar uykudaydı ya da saati ileri alındı (zamanlayıcı %1 sn gecikti)")
            .arg(span.lateSecs);
    case Reason::Late: {
        // How long no look was taken, and how late this bell was looked at: the tick's own
        // lateness over its interval says neither.
        const qint64 unwatchedSecs =
            std::llround((dateTimeValue(span.to) - dateTimeValue(span.from)) * MsecsPerDay) / 1000;
        const qint64 lateSecs =
            std::llround((dateTimeValue(span.to) - bellValue) * MsecsPerDay) / 1000;
        return tr("Zil denetimi %1 sn yapılamadı; bu zile vaktinden %2 sn sonra bakılabildi")
            .arg(unwatchedSecs)
            .arg(lateSecs);
    }
    }
    return {};
}

} // namespace bell
