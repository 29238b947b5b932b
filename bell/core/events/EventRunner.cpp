/*
 * Turns the day's school and district events into requests to the sound desk and into history
 * rows. check() drives the timed work: it reads the day again, stores waiting stamps, learns from
 * the history what is already written, records missed windows, plays what is due and aims the
 * timer. Each step relies on m_today and m_handled as the steps before left them. start() is
 * shared by timed plays and plays by hand; it puts an entry in m_active, which finished() takes
 * out when the desk reports the end, and which then becomes a history row. attach() must come
 * first: until then check() only stops the timer and startNow() refuses.
 */
#include "core/events/EventRunner.h"

#include "core/Log.h"
#include "core/announce/AnnouncementText.h"
#include "core/calendar/DayCalendar.h"
#include "core/events/DistrictEvents.h"
#include "core/events/EventSound.h"
#include "core/events/EventStore.h"
#include "core/ring/BellService.h"
#include "core/ring/Clock.h"
#include "core/ring/RingHistory.h"
#include "core/ring/RingScheduler.h"
#include "core/ring/RingTimer.h"
#include "core/schedule/TodaySchedule.h"
#include "core/store/DateTimeValue.h"
#include "core/store/ShortLockWait.h"
#include "player/BellPlayer.h"

#include <QFileInfo>

#include <algorithm>

namespace bell {

namespace {

// Between '<TUR>: <AD>' and each detail of an event's history row.
const QString DetailSeparator = QStringLiteral(" — ");

// readHistory() looks for this text at the start of a row's message, so rows written under another
// wording are no longer recognised as played.
QString labelOf(const Event &event)
{
    return event.kind + QLatin1String(": ") + event.name;
}

// The time of day is part of the key, so an event moved to another hour counts as a new
// occurrence. School time 7 at 09:00 gives "okul:7@32400000"; a district event has no row number
// and goes by its name.
QString keyOf(const DueEvent &due, bool district)
{
    const QString source = district ? QStringLiteral("ilce:") + due.event.name
                                    : QStringLiteral("okul:%1").arg(due.time.ref);
    return source + QStringLiteral("@%1").arg(due.at.msecsSinceStartOfDay());
}

// The moment itself is inside the window and its end is not: at exactly moment + DueWindowMs an
// event can no longer play, and recordMissed() may count it.
bool inWindow(const QDateTime &now, const QDateTime &moment)
{
    return moment <= now && now < moment.addMSecs(DueWindowMs);
}

} // namespace

EventRunner::EventRunner(const Clock &clock, BellService &service, BellPlayer &player,
                         QObject *parent)
    : EventPlayback(parent)
    , m_clock(clock)
    , m_service(service)
    , m_desk(player.desk())
    , m_timer(new RingTimer(clock, this))
{
    connect(m_timer, &RingTimer::timeout, this, &EventRunner::check);
    // Without a sound output there is no desk to listen to. The runner still keeps time, and
    // start() refuses each event with noSpeakerText(), which ends as a failed row.
    if (m_desk)
        connect(m_desk, &SoundDesk::finished, this, &EventRunner::finished);
}

// Defined here, where EventStore and RingHistory are complete types; the header only declares
// them, and unique_ptr cannot delete an incomplete type.
EventRunner::~EventRunner() = default;

// Reads no events yet; the first check() does. The database handle, the schedule and both stores
// are set together, and detach() drops them together.
void EventRunner::attach(const QSqlDatabase &db, TodaySchedule &schedule, const QString &dataFolder)
{
    // Clears the day, the handled keys and the waiting stamps of an earlier database, so attaching
    // twice does not mix two files.
    detach();
    m_db = db;
    m_schedule = &schedule;
    m_events = std::make_unique<EventStore>(db);
    m_history = std::make_unique<RingHistory>(db);
    m_dataFolder = dataFolder;
    m_speech = std::make_unique<SpeechRenderer>(dataFolder);
    m_missed = MissedBells();
    m_missed.started(m_clock.now());
    // followRinging() acts only on a change from this value, so a pause already in force has to be
    // told to m_missed here.
    m_ringing = m_service.isRinging();
    if (!m_ringing)
        m_missed.paused(m_clock.now());
}

// Leaves m_active alone: the desk may still be playing. Such a sound's report is still taken up by
// finished(), which signals its end but writes no row while detached.
void EventRunner::detach()
{
    m_timer->stop();
    m_schedule = nullptr;
    m_events.reset();
    m_history.reset();
    m_speech.reset();
    m_db = QSqlDatabase();
    m_date = QDate();
    m_today.clear();
    m_dayRows.clear();
    m_seenAt.clear();
    m_handled.clear();
    m_historyDate = QDate();
    m_pendingStamps.clear();
}

bool EventRunner::isAttached() const
{
    return m_events != nullptr;
}

const RingTimer &EventRunner::aimed() const
{
    return *m_timer;
}

// Does nothing when the state is the one already known, so it may be called at any time.
void EventRunner::followRinging()
{
    if (!isAttached() || m_service.isRinging() == m_ringing)
        return;
    m_ringing = m_service.isRinging();
    const QDateTime now = m_clock.now();
    if (m_ringing) {
        // Told before check() runs, because recordMissed() inside it takes the spans from
        // m_missed.
        m_missed.resumed(now);
        check();
    } else {
        m_missed.paused(now);
        m_timer->stop();
    }
}

// May run as often as wanted: m_handled keeps an occurrence from being played or written twice.
// When refresh() fails, the steps below go on with the copy read last.
void EventRunner::check()
{
    if (!isAttached() || !m_service.isRinging()) {
        m_timer->stop();
        return;
    }
    // Lives until the end of the method, so it covers all the reads and writes of this check.
    const ShortLockWait quick(m_db);
    const QDateTime now = m_clock.now();
    m_missed.ticked(now);
    refresh(now.date());
    // Comes after refresh(), which replaces m_lastPlays with what the table holds; a stamp stored
    // now is then added to that fresh copy.
    storeStamps();
    // Has to precede recordMissed() and playDue(), otherwise a district event played before a
    // restart could sound again or be written down as missed.
    readHistory(now.date());
    recordMissed(now);
    playDue(now);
    // Last, since the steps above decide which occurrences are still open.
    aim(now);
}

// Gathers everything in local variables and replaces the members only at the end, so a read that
// fails halfway leaves the earlier day whole.
bool EventRunner::refresh(const QDate &date)
{
    DayRule rule;
    EventCalendar::Day day;
    QList<Event> events;
    QHash<qint64, QDateTime> plays;
    if (!m_service.dayRule(date, rule))
        return false;
    day.holiday = !rule.holiday.isEmpty();
    day.halfDayFrom = rule.halfDayFrom;
    if (!m_schedule->selectDay(date, day.bells) || !m_events->load(events)
        || !m_events->lastPlays(plays)) {
        // A lock held by another program is expected and passes without a warning; the next check
        // reads again.
        if (!m_events->errorString().isEmpty() && !m_events->wasLocked())
            qCWarning(lcRing).noquote() << "events not read:" << m_events->errorString();
        return false;
    }
    QList<Occurrence> today;
    for (const DueEvent &due : EventCalendar::due(date, events, day))
        today.append({due, keyOf(due, false), false});
    if (const auto &district = m_service.districtCalendar()) {
        QStringList skipped;
        const QList<Event> districtEvents = DistrictEvents::read(*district, m_dataFolder, skipped);
        for (const QString &why : std::as_const(skipped)) {
            // Each reason is logged once for the life of the runner, as this method runs at every
            // check and would otherwise fill the log.
            if (!m_toldSkipped.contains(why))
                qCWarning(lcRing).noquote() << "district event left out:" << why;
            m_toldSkipped.insert(why);
        }
        for (const DueEvent &due : EventCalendar::due(date, districtEvents, day))
            today.append({due, keyOf(due, true), true});
    }
    // Stable, so at equal moments the school's events stay ahead of the district's, which were
    // appended after them.
    std::stable_sort(today.begin(), today.end(), [](const Occurrence &a, const Occurrence &b) {
        return a.due.moment < b.due.moment;
    });

    // What the day's first look finds was in force since before it; anything later only from
    // when it was first read, so an event put at a time already past is not missed.
    const bool firstLook = m_date != date;
    // Yesterday's keys must go: a key holds no date, so the same event at the same hour would
    // otherwise count as handled today.
    if (firstLook) {
        m_seenAt.clear();
        m_handled.clear();
    }
    for (const Occurrence &occurrence : std::as_const(today)) {
        // Only a key not seen before gets a time; overwriting it at each check would make
        // recordMissed() take old events for new ones.
        if (!m_seenAt.contains(occurrence.key))
            m_seenAt.insert(occurrence.key, firstLook ? QDateTime() : m_clock.now());
    }
    m_date = date;
    m_today = today;
    m_dayRows = day.bells;
    m_lastPlays = plays;
    return true;
}

// Runs once per day, and only when refresh() has read that same day; the early return leaves
// m_historyDate unset after a failed read.
void EventRunner::readHistory(const QDate &date)
{
    if (m_historyDate == date || m_date != date)
        return;
    QList<RingHistory::EventRow> rows;
    // Looked at again at the next check; meanwhile memory and the stamps say what was played.
    if (!m_history->eventRowsOn(date, rows))
        return;
    m_historyDate = date;
    for (const Occurrence &occurrence : std::as_const(m_today)) {
        const QString label = labelOf(occurrence.due.event);
        // A row belongs to an occurrence when both its time and its label agree. The separator is
        // part of the prefix test so that an event named "Prova" is not found in a row of "Prova
        // 2".
        const bool written = std::any_of(rows.cbegin(), rows.cend(), [&](const auto &row) {
            return row.time == occurrence.due.at
                   && (row.message == label || row.message.startsWith(label + DetailSeparator));
        });
        if (written)
            m_handled.insert(occurrence.key);
    }
}

// Memory is asked first, then the stored stamp for school times. District times have no stamp and
// rest on m_handled alone, which readHistory() fills after a restart.
bool EventRunner::handled(const Occurrence &occurrence) const
{
    if (m_handled.contains(occurrence.key))
        return true;
    if (occurrence.district)
        return false;
    // Its stamp: played in this window by this run or one before it.
    const auto last = m_lastPlays.constFind(occurrence.due.time.ref);
    if (last == m_lastPlays.cend())
        return false;
    // Positive when the stamp lies after the moment. One second of slack on both sides: a stamp
    // 400 ms early gives -400 and counts, while one from the same time yesterday gives about
    // -86400000 and does not.
    const qint64 sinceMoment = occurrence.due.moment.msecsTo(*last);
    return sinceMoment >= -1000 && sinceMoment <= DueWindowMs + 1000;
}

// Writes one row for each open occurrence whose window ended while nothing could play. Taking the
// spans removes them from m_missed, so each early return below puts them back for the next check.
void EventRunner::recordMissed(const QDateTime &now)
{
    const QList<MissedBells::Span> taken = m_missed.take(now.date());
    if (taken.isEmpty())
        return;
    // The day is not read yet (the file held): looked at again at the next check.
    if (m_date != now.date()) {
        m_missed.restore(taken);
        return;
    }
    // The spans are narrowed in a copy; taken stays as it was, so that restore() gives back the
    // full spans if a history read fails.
    QList<MissedBells::Span> spans = taken;
    for (const MissedBells::Span &span : taken) {
        // Only the time before this run has an uncertain start. The last time found in the history
        // before the span's end moves that start forward.
        if (span.reason != MissedBells::Reason::NotRunning)
            continue;
        QDateTime lastAtWork;
        if (!m_history->lastTimeBefore(now.date(), span.to, lastAtWork)) {
            m_missed.restore(taken);
            return;
        }
        MissedBells::startedNoEarlierThan(spans, lastAtWork);
    }
    for (const Occurrence &occurrence : std::as_const(m_today)) {
        const QDateTime end = occurrence.due.moment.addMSecs(DueWindowMs);
        const QDateTime seen = m_seenAt.value(occurrence.key);
        // The second test leaves out an event first read after its window had closed: it was added
        // too late to be missed. An invalid time means the day's first look, and then the event
        // counts.
        if (handled(occurrence) || (seen.isValid() && seen > end))
            continue;
        for (const MissedBells::Span &span : std::as_const(spans)) {
            // The end of the window decides, not its start: an event could still have played until
            // then. A span that stops before that end misses nothing, since playDue() can still
            // catch the event.
            if (span.from < end && end <= span.to) {
                // Marked before writing, so the next check does not add a second row.
                m_handled.insert(occurrence.key);
                const double value = dateTimeValue(occurrence.due.moment);
                write(now, now.date(), occurrence.due.at, firstSound(occurrence.due.event, {}),
                      RingResult::Missed, occurrence.due.event,
                      {MissedBells::reasonText(span, value)});
                break;
            }
        }
    }
}

// Tries each open occurrence whose window holds now. A refusal is written as a failed row and is
// not tried again.
void EventRunner::playDue(const QDateTime &now)
{
    for (const Occurrence &occurrence : std::as_const(m_today)) {
        if (!inWindow(now, occurrence.due.moment) || handled(occurrence))
            continue;
        // Once per window, whatever happens below.
        m_handled.insert(occurrence.key);
        // The stamp is queued first and stored at once if the table allows, so a restart within
        // the window finds it. If the write fails, the stamp waits in the queue for the next
        // check.
        if (!occurrence.district && occurrence.due.time.ref) {
            m_pendingStamps.append({occurrence.due.time.ref, now});
            storeStamps();
        }
        // A copy, because the texts filled in below belong to this play only; m_today keeps the
        // event as read.
        Event event = occurrence.due.event;
        QStringList details;
        if (event.kind == Event::KindAnnouncement) {
            const EventTime &time = occurrence.due.time;
            // Works back from the event's time to the bell it hangs on. At 08:59 with an offset of
            // -60 s this is 32340000 + 60000 = 32400000, the bell at 09:00.
            const int bellMs = occurrence.due.at.msecsSinceStartOfDay() - time.offsetSeconds * 1000;
            const auto bell =
                std::find_if(m_dayRows.cbegin(), m_dayRows.cend(), [&](const ScheduleRow &row) {
                    return time.relativeTo == EventTime::RelativeToEach
                           && row.bellType == time.bellType && msecsOfDay(row.time) == bellMs;
                });
            for (EventStep &step : event.steps) {
                if (step.type != EventStep::Type::Text)
                    continue;
                // Without a matching bell the text stays as written. Either way it goes into the
                // details, so the history shows the words that were to be spoken.
                if (bell != m_dayRows.cend())
                    step.text = AnnouncementText::fill(step.text, m_dayRows, *bell);
                details << step.text;
            }
        }
        QString why;
        if (!start(event, occurrence, now, details, why)) {
            QStringList failed = details;
            failed << why;
            write(now, now.date(), occurrence.due.at, firstSound(event, {}), RingResult::Failed,
                  event, failed);
        }
    }
}

// Looks only at moments still ahead; one that is due now has just been dealt with by playDue().
// With nothing left today the timer gets no target.
void EventRunner::aim(const QDateTime &now)
{
    const auto next = std::find_if(m_today.cbegin(), m_today.cend(), [&](const Occurrence &o) {
        return now < o.due.moment && !handled(o);
    });
    m_timer->aim(next != m_today.cend() ? std::optional<qint64>(now.msecsTo(next->due.moment))
                                        : std::nullopt);
}

// Stores in the order queued and stops at the first failure, leaving that stamp and those behind
// it for the next check.
void EventRunner::storeStamps()
{
    while (!m_pendingStamps.isEmpty()) {
        const auto [ref, when] = m_pendingStamps.constFirst();
        if (!m_events->stamp(ref, when)) {
            // Kept in memory meanwhile: the time is not played again in its window.
            if (!m_events->wasLocked())
                qCWarning(lcRing).noquote() << "event stamp not stored:" << m_events->errorString();
            return;
        }
        // Keeps the copy in step with the table, so handled() knows of the play before the next
        // refresh().
        m_lastPlays.insert(ref, when);
        m_pendingStamps.removeFirst();
    }
}

// Builds the request, hands it to the desk and remembers it under the ticket's id. No occurrence
// means a start by hand. True means accepted, not yet audible: the desk may hold the sound back.
bool EventRunner::start(Event event, const std::optional<Occurrence> &occurrence,
                        const QDateTime &now, const QStringList &details, QString &why)
{
    // The path comes from the text after its values are filled in, so an announcement needs a
    // rendered file for exactly these words. If that file does not exist, the empty answer makes
    // the request fail.
    const EventSound::Result sound = EventSound::request(event, [this](const QString &text) {
        const QString path = m_speech->pathFor(text);
        return QFileInfo::exists(path) ? path : QString();
    });
    if (!sound.request) {
        why = sound.error;
        return false;
    }
    if (!m_desk) {
        why = noSpeakerText();
        return false;
    }
    const SoundDesk::Ticket ticket = m_desk->play(*sound.request);
    if (!ticket.accepted) {
        why = ticket.error;
        return false;
    }
    Active active;
    active.id = ticket.id;
    active.event = event;
    active.date = now.date();
    active.at = occurrence ? occurrence->due.at : now.time();
    active.asked = now;
    // Taken from the request, so a spoken step is recorded with the file rendered for it.
    active.file = firstSound(event, sound.request);
    active.details = details;
    m_active.append(active);
    if (isCeremonyOrDrill(event))
        emit playingChanged();
    return true;
}

// Reports whose id is not in m_active belong to other sounds and are passed over.
void EventRunner::finished(const SoundDesk::Report &report)
{
    const auto found = std::find_if(m_active.cbegin(), m_active.cend(),
                                    [&](const Active &active) { return active.id == report.id; });
    if (found == m_active.cend())
        return;
    const Active active = *found;
    // Removed before the signal below, so that listeners asking playingEvent() no longer find it.
    // The copy above keeps its data.
    m_active.erase(found);
    // Also empties the mark, which is of no use once the sound has ended.
    const bool byHand = m_stopping.remove(report.id);
    QStringList details = active.details;
    RingResult result = RingResult::Rang;
    switch (report.outcome) {
    case SoundDesk::Outcome::Played:
        break;
    case SoundDesk::Outcome::Stopped:
    case SoundDesk::Outcome::Cut:
        // A cut counts as a stop only if stopEvent() asked for it; otherwise a more urgent sound
        // took its place and the play failed.
        result = byHand || report.outcome == SoundDesk::Outcome::Stopped ? RingResult::Stopped
                                                                         : RingResult::Failed;
        details << (result == RingResult::Stopped ? stoppedText(report.playedMs)
                                                  : cutText(report.playedMs));
        break;
    case SoundDesk::Outcome::NotPlayedDrill:
    case SoundDesk::Outcome::Failed:
        result = RingResult::Failed;
        details << report.reason;
        break;
    }
    // When its sound started: a ceremony behind a drill waited for it.
    const QDateTime started = active.asked.addMSecs(report.waitedMs);
    if (isAttached())
        write(started, active.date, active.at, active.file, result, active.event, details);
    if (isCeremonyOrDrill(active.event))
        emit playingChanged();
}

// Joins the label and the details that are not empty into one message, in the form readHistory()
// searches for.
void EventRunner::write(const QDateTime &when, const QDate &date, const QTime &at,
                        const QString &file, RingResult result, const Event &event,
                        const QStringList &details)
{
    RingRecord record;
    record.time = when;
    record.weekday = isoWeekday(date);
    record.bellTime = at;
    record.file = file;
    record.result = result;
    QStringList parts{labelOf(event)};
    for (const QString &detail : details) {
        if (!detail.isEmpty())
            parts << detail;
    }
    record.message = parts.join(DetailSeparator);
    m_service.writeRecord(record);
}

// Loads the events afresh, so one saved a moment ago is found. It neither stamps nor marks
// anything handled: the event's planned time today still plays.
bool EventRunner::startNow(qint64 eventRef, QString &why)
{
    why.clear();
    if (!isAttached()) {
        why = tr("Etkinlikler okunamıyor: zil programının dosyası açık değil.");
        return false;
    }
    const ShortLockWait quick(m_db);
    QList<Event> events;
    if (!m_events->load(events)) {
        why = m_events->errorString();
        return false;
    }
    const auto event = std::find_if(events.cbegin(), events.cend(),
                                    [&](const Event &e) { return e.ref == eventRef; });
    if (event == events.cend()) {
        why = tr("Etkinlik bulunamadı.");
        return false;
    }
    if (!isCeremonyOrDrill(*event)) {
        why = tr("Elle yalnızca bir tören ya da tatbikat başlatılabilir.");
        return false;
    }
    return start(*event, std::nullopt, m_clock.now(), {byHandText()}, why);
}

void EventRunner::stopEvent()
{
    if (!m_desk)
        return;
    // The ids are collected first because finished() erases from m_active, and a report arriving
    // during cancel() would upset a loop over that list.
    QList<quint64> ids;
    for (const Active &active : std::as_const(m_active)) {
        if (isCeremonyOrDrill(active.event))
            ids << active.id;
    }
    for (const quint64 id : std::as_const(ids)) {
        // Must come before cancel(), so that finished() already knows the stop was by hand.
        m_stopping.insert(id);
        m_desk->cancel(id);
    }
}

// The desk tells which kind sounds and m_active which event that is. A ceremony waiting behind a
// drill is therefore not returned, nor is one already being stopped.
std::optional<Event> EventRunner::playingEvent() const
{
    const std::optional<SoundKind> sounding = m_desk ? m_desk->soundingKind() : std::nullopt;
    const QString kind = sounding == SoundKind::Ceremony ? Event::KindCeremony
                         : sounding == SoundKind::Drill  ? Event::KindDrill
                                                         : QString();
    if (kind.isEmpty())
        return std::nullopt;
    for (const Active &active : m_active) {
        if (active.event.kind == kind && !m_stopping.contains(active.id))
            return active.event;
    }
    return std::nullopt;
}

// Gives nothing while ringing is off. It reads the day itself only when the date has changed since
// the last read; m_today is in time order, so the first open entry is the nearest.
std::optional<DueEvent> EventRunner::nextEvent(const QDateTime &now)
{
    if (!isAttached() || !m_service.isRinging())
        return std::nullopt;
    if (m_date != now.date()) {
        const ShortLockWait quick(m_db);
        if (!refresh(now.date()))
            return std::nullopt;
    }
    for (const Occurrence &occurrence : std::as_const(m_today)) {
        if (now <= occurrence.due.moment && !handled(occurrence))
            return occurrence.due;
    }
    return std::nullopt;
}

// Prefers the request, whose steps include rendered speech. Without one it reads the event's own
// steps, so an event of spoken steps alone gives an empty name.
QString EventRunner::firstSound(const Event &event, const std::optional<SoundRequest> &request)
{
    if (request) {
        for (const SoundStep &step : request->steps) {
            if (step.type == SoundStep::Type::File)
                return step.file;
            if (step.type == SoundStep::Type::Tone)
                return step.tone;
        }
    }
    for (const EventStep &step : event.steps) {
        if (step.type == EventStep::Type::File)
            return step.file;
        if (step.type == EventStep::Type::Tone)
            return step.tone;
    }
    return {};
}

bool EventRunner::isCeremonyOrDrill(const Event &event)
{
    return event.kind == Event::KindCeremony || event.kind == Event::KindDrill;
}

QString EventRunner::byHandText()
{
    return tr("elle başlatıldı");
}

// Rounds to the nearest second: 1499 ms reads as 1 and 1500 ms as 2.
QString EventRunner::stoppedText(qint64 playedMs)
{
    return tr("%1 sn sonra elle durduruldu").arg((playedMs + 500) / 1000);
}

QString EventRunner::cutText(qint64 playedMs)
{
    return tr("%1 sn sonra daha öncelikli bir ses nedeniyle kesildi").arg((playedMs + 500) / 1000);
}

QString EventRunner::noSpeakerText()
{
    return tr("ses çıkışı yok");
}

} // namespace bell
