#include "core/MissedBells.h"

#include "core/BellSettings.h"
#include "core/DateTimeValue.h"
#include "core/RingScheduler.h"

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

QList<MissedBells::Missed>
MissedBells::find(const QList<Span> &spans, const QList<ScheduleRow> &rows, const QDate &date,
                  const QSet<int> &recorded,
                  const std::function<bool(const ScheduleRow &, double)> &attempted)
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
            missed.append({row, reasonText(spans.at(span))});
        }
    }
    return missed;
}

void MissedBells::restore(const QList<Span> &spans)
{
    m_spans = spans + m_spans;
}

QString MissedBells::reasonText(const Span &span)
{
    switch (span.reason) {
    case Reason::NotRunning:
        return tr("Belvane çalışmıyordu");
    case Reason::Paused:
        return tr("Zil çalma duraklatılmıştı");
    case Reason::Asleep:
        return tr("Bilgisayar uykudaydı ya da saati ileri alındı (zamanlayıcı %1 sn gecikti)")
            .arg(span.lateSecs);
    case Reason::Late:
        return tr("Zil denetimi gecikti (%1 sn)").arg(span.lateSecs);
    }
    return {};
}

} // namespace bell
