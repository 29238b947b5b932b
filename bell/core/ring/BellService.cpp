#include "core/ring/BellService.h"

#include "core/Log.h"
#include "core/calendar/HalfDayStore.h"
#include "core/ring/BundledSounds.h"
#include "core/ring/Clock.h"
#include "core/ring/RingHistory.h"
#include "core/ring/RingScheduler.h"
#include "core/schedule/TodaySchedule.h"
#include "core/school/SchoolScheduleSettings.h"
#include "core/store/DateTimeValue.h"
#include "core/store/SettingsSource.h"
#include "core/store/SettingsStore.h"
#include "core/store/ShortLockWait.h"
#include "player/BellPlayer.h"
#include "player/SoundDesk.h"

#include <QDir>

#include <algorithm>
#include <cmath>
#include <utility>

namespace bell {

namespace {

// The journal's line for one history row, in the row's stored result code, so that the two
// cannot tell different stories. A failed ring is a warning; the rest is information.
void logRecord(const RingRecord &record)
{
    QString line = ringResultCode(record.result) + QStringLiteral(" at ")
                   + record.time.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"));
    if (record.bellTime.isValid())
        line += QStringLiteral(", bell of day %1 at %2")
                    .arg(record.weekday)
                    .arg(record.bellTime.toString(QStringLiteral("HH:mm:ss")));
    if (record.bellType != 0)
        line += QStringLiteral(", type %1").arg(record.bellType);
    if (!record.file.isEmpty())
        line += QStringLiteral(", file \"%1\"").arg(record.file);
    if (record.result == RingResult::Rang && record.bellTime.isValid()) {
        const qint64 lateMs = QDateTime(record.time.date(), record.bellTime).msecsTo(record.time);
        line += QStringLiteral(", started %1 s late").arg(double(lateMs) / 1000.0, 0, 'f', 1);
    }
    if (record.result == RingResult::Skipped && record.message.isEmpty())
        line += QStringLiteral(": holiday");
    if (!record.message.isEmpty())
        line += QStringLiteral(": ") + record.message;
    if (record.result == RingResult::Failed)
        qCWarning(lcRing).noquote() << line;
    else
        qCInfo(lcRing).noquote() << line;
}

} // namespace

BellService::BellService(const Clock &clock, BellPlayer &player, SettingsSource &panel,
                         TimerSwitch timer)
    : m_clock(clock)
    , m_player(player)
    , m_panel(panel)
    , m_timer(std::move(timer))
    , m_bundledDirectory(BundledSounds::directory())
{
    // A bell file only Qt's decoders read is checked again once its conversion has ended.
    if (SoundDesk *desk = m_player.desk())
        m_decodedAhead = QObject::connect(desk, &SoundDesk::decodedAhead, [this] {
            if (m_checkedFiles)
                checkSounds();
        });
}

BellService::~BellService()
{
    QObject::disconnect(m_decodedAhead);
}

void BellService::attach(TodaySchedule *schedule, SettingsStore *settings)
{
    m_schedule = schedule;
    if (schedule)
        schedule->setDayPlans(m_dayPlans);
    m_scheduler = schedule ? std::make_unique<RingScheduler>(*schedule) : nullptr;
    if (settings != m_settings)
        m_settingsLoaded = false;
    m_settings = settings;
    if (!canRing())
        setRinging(false);
}

void BellService::attachExtraTables(const QSqlDatabase &db, const QStringList &missing)
{
    const auto present = [&](const char *table) {
        return db.isValid() && !missing.contains(QLatin1String(table));
    };
    m_history = present("ZIL_GECMISI") ? std::make_unique<RingHistory>(db) : nullptr;
    m_holidays = present("TATILLER") ? std::make_unique<HolidayStore>(db) : nullptr;
    m_halfDays = present("YARIM_GUNLER") ? std::make_unique<HalfDayStore>(db) : nullptr;
    m_calendar = std::make_unique<DayCalendar>(m_holidays.get(), m_halfDays.get());
    m_calendar->setDistrict(m_district);
    m_following = present("AYARLAR") ? std::make_unique<SchoolScheduleSettingsStore>(db) : nullptr;
    m_dayPlans = present("GUN_PLANLARI") && present("PLAN_SAATLERI") && present("OZEL_GUNLER");
    if (m_schedule)
        m_schedule->setDayPlans(m_dayPlans);
    m_missedCount.reset();
    m_skipped.clear();
    if (!m_history)
        m_pendingRecords.clear();
}

bool BellService::loadSettings(BellSettings &settings)
{
    m_error.clear();
    m_settingsLoaded = false;
    if (!m_settings) {
        m_error = tr("Ayarlar okunamadı: ayar tablosu açık değil.");
        return false;
    }
    if (!m_settings->load(settings)) {
        m_error = m_settings->errorString();
        return false;
    }
    m_settingsLoaded = true;
    m_missed.started(m_clock.now());
    return true;
}

bool BellService::saveSettings()
{
    m_error.clear();
    if (!m_settings || !m_settingsLoaded) {
        m_error = tr("Ayarlar kaydedilemedi: ayar tablosu açık değil.");
        return false;
    }
    if (!m_settings->save(m_panel.currentSettings())) {
        m_error = m_settings->errorString();
        return false;
    }
    m_panel.setSettingsChanged(false);
    return true;
}

bool BellService::canRing() const
{
    return m_scheduler && m_settings && m_settingsLoaded;
}

bool BellService::isInTick() const
{
    return m_inTick;
}

TickResult BellService::tick()
{
    // A test ring that is opening its file holds the player; the bell's window outlasts it.
    if (m_inTick || m_inTry) {
        m_lastTick = m_clock.now();
        return {TickResult::Outcome::Busy, {}, {}};
    }
    m_inTick = true;
    // The timer stays stopped for the whole tick, so the next one comes a full interval after it.
    m_timer(false);
    TickResult result;
    {
        // A bell never waits for the file: what another program's lock keeps out is rung from
        // memory and stored at a later tick.
        const ShortLockWait quick(database());
        result = runTick();
    }
    m_inTick = false;
    m_timer(m_ringing);
    return result;
}

bool BellService::msUntilNextBell(std::optional<qint64> &delayMs)
{
    delayMs.reset();
    m_error.clear();
    if (!m_ringing || !m_scheduler)
        return true;
    const NextBell::Today now = today();
    if (!now.readError.isEmpty()) {
        m_error = now.readError;
        return false;
    }
    delayMs = NextBell::aimDelay(now);
    return true;
}

TickResult BellService::runTick()
{
    // The reason was told when the tables or the settings failed to load.
    if (!canRing())
        return {TickResult::Outcome::Off, {}, {}};
    m_held = false;
    m_writeFailure.clear();
    // A setting that cannot be stored is tried again at the next tick; the bells ring meanwhile.
    if (m_panel.settingsChanged())
        storeSettings();
    // The clock is read once: every test of the tick compares against the same moment.
    const QDateTime now = m_clock.now();
    m_lastTick = now;
    std::optional<ScheduleRow> due;
    if (!m_scheduler->findDue(now, due, {}, m_held)) {
        m_error = m_scheduler->errorString();
        // Held since before today's rows were first read: nothing to ring from yet.
        if (m_scheduler->wasLocked()) {
            m_held = true;
            return {TickResult::Outcome::Failed, concludeWrites(), {}};
        }
        return {TickResult::Outcome::Failed, m_error, {}};
    }
    m_held = m_held || m_scheduler->readFromMemory();
    // Today's rows as this tick has them: a row new to them came into force only now.
    QList<ScheduleRow> todayRows;
    if (m_scheduler->rowsInMemory(now.date(), todayRows))
        m_missed.seen(now.date(), todayRows, now);
    TickResult result{TickResult::Outcome::Quiet, {}, {}};
    if (due) {
        // Holidays and half days are read only when a bell is due, and then once a day.
        DayRule rule;
        const bool calendarRead = dayRule(now.date(), rule);
        if (rule.silences(*due)) {
            if (!skipSilenced(due, now, rule))
                return {TickResult::Outcome::Failed, m_error, {}};
            result = {TickResult::Outcome::Skipped, {}, {}};
        }
        if (due) {
            // A school bell that cannot tell a holiday rings as the schedule says, and the user
            // is told; a file held by another program is told once, below.
            const QString calendarError =
                calendarRead || m_held ? QString() : m_calendar->errorString();
            const RingAttempt attempt = ring(*due, now);
            result = {TickResult::Outcome::Rang, attempt.error, attempt};
            if (!calendarError.isEmpty())
                result.error +=
                    (result.error.isEmpty() ? QString() : QStringLiteral("\n")) + calendarError;
        }
    }
    // Decoding waits for a tick without a bell, so that a sound just started is not starved.
    if (!due && soundCheckDue(now))
        checkSoundsNow(now, m_panel.currentSettings());
    m_missed.ticked(now);
    recordMissed(now);
    // What earlier ticks could not store.
    storeStamps();
    storeRecords();
    const QString writeError = concludeWrites();
    if (result.attempt && !m_pendingRecords.isEmpty())
        result.attempt->historyError = writeError;
    if (!writeError.isEmpty())
        result.error += (result.error.isEmpty() ? QString() : QStringLiteral("\n")) + writeError;
    return result;
}

bool BellService::skipSilenced(std::optional<ScheduleRow> &due, const QDateTime &now,
                               const DayRule &rule)
{
    if (m_skippedDate != now.date()) {
        m_skippedDate = now.date();
        m_skipped.clear();
    }
    // Every silenced due row is recorded once, the first of them and any other due at the same
    // tick; a row before a half day's hour due at the same tick still rings.
    while (due && rule.silences(*due)) {
        if (!m_skipped.contains(due->key())) {
            m_skipped.insert(due->key());
            record(now, &*due, due->bellType, RingResult::Skipped, rule.skipReason(*due));
        }
        if (!m_scheduler->findDue(now, due, m_skipped, m_held)) {
            m_error = m_scheduler->errorString();
            return false;
        }
    }
    return true;
}

// Everything a ring attempt does, and the one place that knows how it went.
RingAttempt BellService::ring(const ScheduleRow &row, const QDateTime &now)
{
    RingAttempt attempt;
    attempt.ref = row.ref;
    attempt.bellType = row.bellType;
    // Kept in memory, so that a bell whose stamp cannot be stored, or that cannot play, is not
    // rung again in its window: a second bell reads as another signal.
    m_scheduler->noteRing(row.key(), now);
    // Stamped before playing while the file takes it; a held file is not waited for again.
    m_pendingStamps.append({row.key(), now});
    storeStamps();
    attempt.stamped =
        std::none_of(m_pendingStamps.cbegin(), m_pendingStamps.cend(),
                     [&](const PendingStamp &stamp) { return stamp.ref == row.key(); });
    // The history, and a stamp still waiting, keep when the sound was started: after the tick's
    // reads and the stamp's try, so any wait for the file there shows in them.
    const QDateTime started = m_clock.now();
    attempt.played = playBell(row.bellType, true);
    if (!attempt.played)
        attempt.error = m_error;
    for (PendingStamp &stamp : m_pendingStamps) {
        if (stamp.ref == row.key() && stamp.when == now)
            stamp.when = started;
    }
    // A file its own bell found unplayable has been told today by that bell's row.
    if (!attempt.played || !m_player.fallbackReason().isEmpty())
        m_toldSounds.insert(
            toldKey(started.date(), row.bellType,
                    m_panel.currentSettings().files[std::size_t(row.bellType - 1)]));
    if (!attempt.played && m_player.heldByDrill()) {
        // Not a fault: the drill had the speaker; the history says the bell was missed for it.
        attempt.error.clear();
        record(started, &row, row.bellType, RingResult::Missed, m_error);
    } else if (attempt.played && !m_player.fallbackReason().isEmpty()) {
        QString message = fallbackText(row.bellType, m_player.fallbackReason());
        if (!m_player.warningString().isEmpty())
            message += QLatin1Char(' ') + m_player.warningString();
        record(started, &row, row.bellType, RingResult::Fallback, message);
    } else if (attempt.played && heldByCeremony()) {
        // The desk rings it right after the ceremony; its row says when, once it is known.
        m_waitingBells.append({m_player.soundId(), row, started, m_player.warningString()});
    } else {
        record(started, &row, row.bellType, attempt.played ? RingResult::Rang : RingResult::Failed,
               attempt.played ? m_player.warningString() : attempt.error);
    }
    return attempt;
}

bool BellService::heldByCeremony()
{
    const SoundDesk *desk = m_player.desk();
    return desk && m_player.soundId() != 0 && desk->isActive(m_player.soundId())
           && desk->soundingKind() == SoundKind::Ceremony;
}

void BellService::soundFinished(const SoundDesk::Report &report)
{
    const auto found =
        std::find_if(m_waitingBells.cbegin(), m_waitingBells.cend(),
                     [&](const WaitingBell &bell) { return bell.soundId == report.id; });
    if (found == m_waitingBells.cend())
        return;
    const WaitingBell waiting = *found;
    m_waitingBells.erase(found);
    QDateTime when = waiting.asked;
    RingResult result = RingResult::Rang;
    QString message;
    if (report.outcome == SoundDesk::Outcome::Played || report.playedMs > 0) {
        when = when.addMSecs(report.waitedMs);
        message = afterCeremonyText(report.waitedMs);
        if (!waiting.warning.isEmpty())
            message += QLatin1Char(' ') + waiting.warning;
    } else if (report.outcome == SoundDesk::Outcome::NotPlayedDrill) {
        result = RingResult::Missed;
        message = BellPlayer::drillText();
    } else if (report.outcome == SoundDesk::Outcome::Failed) {
        result = RingResult::Failed;
        message = report.reason;
    } else {
        result = RingResult::Missed;
        message = heldByCeremonyText();
    }
    writeRecord(makeRecord(when, &waiting.row, waiting.row.bellType, result, message));
}

QString BellService::afterCeremonyText(qint64 waitedMs)
{
    return tr("Tören nedeniyle %1 sn gecikmeli çaldı.").arg((waitedMs + 500) / 1000);
}

QString BellService::heldByCeremonyText()
{
    return tr("Tören sürüyordu; zil çalınmadı.");
}

QString BellService::writeRecord(const RingRecord &record)
{
    const ShortLockWait quick(database());
    logRecord(record);
    if (!m_history)
        return {};
    queue(record);
    // Inside a tick the tick stores it, in order with its own.
    if (m_inTick)
        return {};
    m_held = false;
    m_writeFailure.clear();
    storeRecords();
    return concludeWrites();
}

RingAttempt BellService::tryBell(int bellType)
{
    RingAttempt attempt;
    attempt.bellType = bellType;
    if (m_inTick || m_inTry) {
        attempt.error = tr("Şu anda bir zil başlatılıyor; biraz sonra yeniden deneyiniz.");
        return attempt;
    }
    m_inTry = true;
    const ShortLockWait quick(database());
    const QDateTime now = m_clock.now();
    attempt.played = playBell(bellType);
    m_inTry = false;
    if (!attempt.played)
        attempt.error = m_error;
    if (isBellType(bellType)) {
        record(now, nullptr, bellType, attempt.played ? RingResult::Test : RingResult::Failed,
               attempt.played ? m_player.warningString() : attempt.error);
        m_held = false;
        m_writeFailure.clear();
        storeStamps();
        storeRecords();
        attempt.historyError = concludeWrites();
    }
    return attempt;
}

// Logs one row of the ring history and queues it; storeRecords() stores it after those before it.
void BellService::record(const QDateTime &now, const ScheduleRow *row, int bellType,
                         RingResult result, const QString &message)
{
    const RingRecord record = makeRecord(now, row, bellType, result, message);
    // Logged even where there is no history table to keep the row.
    logRecord(record);
    if (m_history)
        queue(record);
}

void BellService::queue(const RingRecord &record)
{
    m_pendingRecords.append(record);
    if (record.result == RingResult::Missed && m_missedCount && m_missedDate == record.time.date())
        ++*m_missedCount;
}

RingRecord BellService::makeRecord(const QDateTime &now, const ScheduleRow *row, int bellType,
                                   RingResult result, const QString &message) const
{
    RingRecord record;
    record.time = now;
    QString text = message;
    if (row) {
        // A plan's bell has no SAATLER row; the plan's name tells where it came from.
        if (row->planRef)
            text =
                message.isEmpty() ? row->planName : row->planName + QStringLiteral(": ") + message;
        else
            record.scheduleRef = row->ref;
        record.weekday = row->weekday;
        record.bellTime = timeOfDay(row->time);
    }
    record.bellType = bellType;
    if (isBellType(bellType))
        record.file = bellFile(bellType);
    record.result = result;
    record.message = text;
    return record;
}

// Each store below waits for a lock only until the first write of the tick meets it; any other
// failure leaves that write waiting and goes on with the others.
void BellService::storeSettings()
{
    if (m_held || !m_settings || !m_settingsLoaded)
        return;
    if (!saveSettings()) {
        m_held = m_settings->wasLocked();
        if (!m_held && m_writeFailure.isEmpty())
            m_writeFailure = m_error;
    }
}

void BellService::storeStamps()
{
    while (!m_held && !m_pendingStamps.isEmpty() && m_scheduler) {
        const PendingStamp &stamp = m_pendingStamps.constFirst();
        if (!m_scheduler->stamp(stamp.ref, stamp.when)) {
            m_held = m_scheduler->wasLocked();
            if (!m_held && m_writeFailure.isEmpty())
                m_writeFailure = m_scheduler->errorString();
            return;
        }
        m_pendingStamps.removeFirst();
    }
}

// In the order they happened, so the history reads in time order.
void BellService::storeRecords()
{
    if (!m_history)
        m_pendingRecords.clear();
    while (!m_held && !m_pendingRecords.isEmpty()) {
        if (!m_history->append(m_pendingRecords.constFirst())) {
            m_held = m_history->wasLocked();
            if (!m_held && m_writeFailure.isEmpty())
                m_writeFailure = m_history->errorString();
            return;
        }
        m_pendingRecords.removeFirst();
    }
}

QString BellService::concludeWrites()
{
    if (m_held)
        return tellHeld();
    if (!m_writeFailure.isEmpty())
        return tellCannotWrite(m_writeFailure);
    if (!hasPendingWrites())
        m_told = Told::Nothing;
    return {};
}

bool BellService::writePending()
{
    m_held = false;
    m_writeFailure.clear();
    if (m_panel.settingsChanged())
        storeSettings();
    storeStamps();
    storeRecords();
    const QString message = concludeWrites();
    m_error.clear();
    if (hasPendingWrites() || m_panel.settingsChanged())
        m_error =
            message.isEmpty() ? tr("Bazı zil kayıtları belvane.db dosyasına yazılamadı.") : message;
    return m_error.isEmpty();
}

bool BellService::hasPendingWrites() const
{
    return !m_pendingStamps.isEmpty() || !m_pendingRecords.isEmpty();
}

QString BellService::tellHeld()
{
    if (m_told == Told::Held)
        return {};
    m_told = Told::Held;
    return databaseHeldText();
}

QString BellService::tellCannotWrite(const QString &why)
{
    if (m_told == Told::CannotWrite)
        return {};
    m_told = Told::CannotWrite;
    return cannotWriteText(why);
}

QString BellService::databaseHeldText()
{
    return tr("Zil programının dosyası (belvane.db) şu anda başka bir program tarafından "
              "kullanılıyor. Ziller bugünkü çizelgenin bellekteki kopyasından zamanında çalmaya "
              "devam ediyor; son çalma zamanları ve zil geçmişi, dosya serbest kalınca sırayla "
              "yazılacak.");
}

QString BellService::cannotWriteText(const QString &why)
{
    return tr("Zil programının dosyasına (belvane.db) yazılamıyor: dosya salt okunur ya da disk "
              "dolu olabilir. Her zil kendi vaktinde bir kez çalmaya devam ediyor; son çalma "
              "zamanları ve zil geçmişi, dosya yazılabilir olunca kaydedilecek.\n%1")
        .arg(why);
}

void BellService::recordMissed(const QDateTime &now)
{
    if (!now.isValid())
        return;
    const QDate today = now.date();
    const QList<MissedBells::Span> taken = m_missed.take(today);
    if (taken.isEmpty() || !m_history || !m_scheduler)
        return;
    // A file another program holds is not waited for again in this tick.
    if (m_held) {
        m_missed.restore(taken);
        return;
    }
    QList<MissedBells::Span> spans = taken;
    for (const MissedBells::Span &span : taken) {
        if (span.reason != MissedBells::Reason::NotRunning)
            continue;
        QDateTime lastAtWork;
        if (!lastAtWorkBefore(today, span.to, lastAtWork)) {
            m_missed.restore(taken);
            return;
        }
        MissedBells::startedNoEarlierThan(spans, lastAtWork);
    }
    if (spans.isEmpty())
        return;
    // The rows of the day's first look were in force before it; read once a day.
    if (!m_missed.hasSeen(today)) {
        QList<ScheduleRow> day;
        if (!m_schedule->selectDay(today, day)) {
            m_missed.restore(taken);
            return;
        }
        m_missed.seen(today, day, now);
    }
    const auto attempted = [this](const ScheduleRow &row, double bellValue) {
        return m_scheduler->rangNear(row, bellValue);
    };
    // Holidays and the history are read only when a bell may have been missed.
    // Only the rows whose window may end in a stretch are read, through the index, so a tick's
    // cost does not grow with the day.
    QList<ScheduleRow> rows;
    const int windowMs = DueWindowMs + 1000;
    for (const MissedBells::Span &span : spans) {
        const int fromMs = span.from.date() == today
                               ? std::max(0, span.from.time().msecsSinceStartOfDay() - windowMs)
                               : 0;
        QList<ScheduleRow> part;
        if (!m_schedule->selectAroundDay(today, fromMs, span.to.time().msecsSinceStartOfDay(),
                                         part)) {
            m_missed.restore(taken);
            return;
        }
        rows += part;
    }
    // A row read here for the first time came after its window: it is not counted.
    m_missed.seen(today, rows, now);
    if (m_missed.find(spans, rows, today, {}, attempted).isEmpty())
        return;
    DayRule rule;
    QSet<int> recorded;
    if (!dayRule(today, rule) || !m_history->bellTimesOn(today, recorded)) {
        // Looked at again at the next tick.
        m_missed.restore(taken);
        return;
    }
    // On a holiday, or past a half day's hour, no bell was to ring, so none was missed.
    for (const MissedBells::Missed &missed :
         m_missed.find(spans, rows, today, recorded, attempted)) {
        if (!rule.silences(missed.row))
            record(now, &missed.row, missed.row.bellType, RingResult::Missed, missed.reason);
    }
}

bool BellService::lastAtWorkBefore(const QDate &date, const QDateTime &start, QDateTime &last)
{
    if (!m_history->lastTimeBefore(date, start, last))
        return false;
    // Taking a school's file writes a history row too; the key stands when that row could not.
    SchoolScheduleSettings following;
    if (m_following && m_following->load(following) && following.appliedAt.isValid()
        && following.appliedAt.date() == date && following.appliedAt < start
        && (!last.isValid() || following.appliedAt > last))
        last = following.appliedAt;
    return true;
}

int BellService::missedToday()
{
    if (!m_history)
        return 0;
    const QDate today = m_clock.now().date();
    if (!m_missedCount || m_missedDate != today) {
        int count = 0;
        if (!m_history->missedOn(today, m_missedSeenRef, count))
            return 0;
        m_missedDate = today;
        m_missedCount = count;
    }
    return *m_missedCount;
}

void BellService::missedBellsSeen()
{
    qint64 ref = 0;
    if (!m_history || !m_history->lastRef(ref))
        return;
    m_missedSeenRef = ref;
    m_missedDate = m_clock.now().date();
    // Rows still waiting to be stored were shown neither.
    m_missedCount = int(std::count_if(
        m_pendingRecords.cbegin(), m_pendingRecords.cend(),
        [](const RingRecord &record) { return record.result == RingResult::Missed; }));
}

NextBell::Today BellService::today()
{
    const ShortLockWait quick(database());
    NextBell::Today today;
    today.now = m_clock.now();
    today.ringing = m_ringing;
    if (m_schedule && m_scheduler) {
        today.attached = true;
        // A holiday that cannot be read leaves the next bell told.
        DayRule rule;
        dayRule(today.now.date(), rule);
        today.holiday = rule.holiday;
        today.halfDayFrom = rule.halfDayFrom;
        if (rule.halfDayFrom)
            today.halfDay =
                DayCalendar::halfDayText(*rule.halfDayFrom, rule.halfDayNote, rule.halfDaySetter);
        SchoolScheduleSettings following;
        today.following = m_following && m_following->load(following) && following.isFollowing();
        NextBell::readBells(*m_schedule, *m_scheduler, m_lastTick, m_held, today);
    }
    today.missed = missedToday();
    return today;
}

bool BellService::dayRule(const QDate &date, DayRule &rule)
{
    if (!m_calendar) {
        rule = DayRule{};
        if (m_district)
            DayCalendar::districtDay(*m_district, date, rule);
        return true;
    }
    return m_calendar->dayOn(date, rule);
}

bool BellService::dayOverview(const QDate &date, DayOverview &day)
{
    m_error.clear();
    if (!m_schedule) {
        m_error = tr("Zil çizelgesi açık değil.");
        return false;
    }
    DayRule rule;
    if (!dayRule(date, rule)) {
        m_error = m_calendar->errorString();
        return false;
    }
    return DayOverview::read(*m_schedule, rule, m_district, date, day, m_error);
}

HalfDayStore *BellService::halfDays() const
{
    return m_halfDays.get();
}

void BellService::setDistrictCalendar(std::optional<DistrictCalendar> district)
{
    m_district = std::move(district);
    if (m_calendar)
        m_calendar->setDistrict(m_district);
    // The district may have silenced or freed today's bells: their sounds are checked again.
    if (m_checkedFiles)
        checkSounds();
}

const std::optional<DistrictCalendar> &BellService::districtCalendar() const
{
    return m_district;
}

HolidayStore *BellService::holidays() const
{
    return m_holidays.get();
}

void BellService::setRinging(bool on)
{
    const bool was = m_ringing;
    m_ringing = on && canRing();
    if (m_ringing != was && m_missed.hasStarted()) {
        const QDateTime now = m_clock.now();
        if (m_ringing)
            m_missed.resumed(now);
        else
            m_missed.paused(now);
    }
    // The bells missed before the start or during the pause are written now; inside a tick,
    // at the next one.
    if (!m_inTick && canRing()) {
        const ShortLockWait quick(database());
        recordMissed(m_clock.now());
        m_held = false;
        m_writeFailure.clear();
        storeRecords();
    }
    // Inside a tick the timer is started, or not, when the tick ends.
    if (!m_inTick)
        m_timer(m_ringing);
}

bool BellService::isRinging() const
{
    return m_ringing;
}

void BellService::setSchoolBellFiles(const std::array<QString, BellTypeCount> &files)
{
    m_schoolBellFiles = files;
}

QString BellService::bellFile(int bellType) const
{
    const QString &school = m_schoolBellFiles[bellType - 1];
    return school.isEmpty() ? m_panel.currentSettings().files[bellType - 1] : school;
}

void BellService::setBundledSoundsDirectory(const QString &directory)
{
    m_bundledDirectory = directory;
}

QString BellService::fallbackText(int bellType, const QString &why)
{
    return tr("%1. zilin dosyası çalınamadı; yerine Belvane'nin kendi zili (%2) çaldı. Neden: %3")
        .arg(bellType)
        .arg(QLatin1String(BundledSounds::FileNames[std::size_t(bellType - 1)]), why);
}

QString BellService::soundProblemText(int bellType, const QString &file, const QString &why)
{
    return tr("%1. zilin dosyası çalınamıyor (%2): %3. Zil vaktinde Belvane'nin kendi zili "
              "çalacak; dosyayı ayarlardan düzeltiniz.")
        .arg(bellType)
        .arg(file, why);
}

QString BellService::toldKey(const QDate &date, int bellType, const QString &file)
{
    return QStringLiteral("%1|%2|%3").arg(date.toString(Qt::ISODate)).arg(bellType).arg(file);
}

QString BellService::checkSounds(const BellSettings &settings)
{
    const ShortLockWait quick(database());
    checkSoundsNow(m_clock.now(), settings);
    m_held = false;
    m_writeFailure.clear();
    storeRecords();
    concludeWrites();
    return m_soundProblems;
}

QString BellService::checkSounds()
{
    return checkSounds(m_panel.currentSettings());
}

QString BellService::soundProblems() const
{
    if (m_spokenProblems.isEmpty())
        return m_soundProblems;
    if (m_soundProblems.isEmpty())
        return m_spokenProblems;
    return m_soundProblems + QLatin1Char('\n') + m_spokenProblems;
}

void BellService::setSpokenCheck(std::function<void(const QDate &)> check)
{
    m_spokenCheck = std::move(check);
}

QString BellService::spokenProblemText(const QString &label, const QString &text,
                                       const QString &why)
{
    return tr("%1: \"%2\" metni sese çevrilemedi (%3). Vakti gelince bu metin okunamayacak.")
        .arg(label, text, why);
}

void BellService::setSpokenProblems(const QStringList &problems)
{
    m_spokenProblems = problems.join(QLatin1Char('\n'));
    const QDateTime now = m_clock.now();
    bool recorded = false;
    for (const QString &problem : problems) {
        const QString told = toldKey(now.date(), 0, problem);
        if (m_toldSounds.contains(told))
            continue;
        m_toldSounds.insert(told);
        record(now, nullptr, 0, RingResult::Failed, problem);
        recorded = true;
    }
    // Inside a tick the rows are stored when it ends.
    if (recorded && !m_inTick)
        writeRecordsNow();
}

void BellService::writeRecordsNow()
{
    const ShortLockWait quick(database());
    m_held = false;
    m_writeFailure.clear();
    storeRecords();
    concludeWrites();
}

bool BellService::soundCheckDue(const QDateTime &now)
{
    if (!m_checkedFiles || *m_checkedFiles != m_panel.currentSettings().files
        || m_checkedDate != now.date())
        return true;
    if (m_firstBellCheckDate == now.date() || !m_scheduler)
        return false;
    QList<ScheduleRow> rows;
    if (!m_scheduler->rowsInMemory(now.date(), rows) || rows.isEmpty())
        return false;
    const auto first = std::min_element(rows.cbegin(), rows.cend(),
                                        [](const ScheduleRow &a, const ScheduleRow &b) {
                                            return timeOfDay(a.time) < timeOfDay(b.time);
                                        });
    const QDateTime firstBell(now.date(), timeOfDay(first->time));
    constexpr qint64 AheadMs = 30 * 60 * 1000;
    if (now.msecsTo(firstBell) > AheadMs)
        return false;
    m_firstBellCheckDate = now.date();
    return now < firstBell;
}

void BellService::checkSoundsNow(const QDateTime &now, const BellSettings &settings)
{
    m_checkedFiles = settings.files;
    m_checkedDate = now.date();
    // Today's bell types; all three when today's rows cannot be read.
    QSet<int> types;
    QList<ScheduleRow> rows;
    if (m_schedule && m_schedule->selectDay(now.date(), rows)) {
        // A bell a holiday or a half day silences needs no sound today.
        DayRule rule;
        const bool ruleRead = dayRule(now.date(), rule);
        for (const ScheduleRow &row : rows) {
            if (!ruleRead || !rule.silences(row))
                types.insert(row.bellType);
        }
    } else {
        for (int type = 1; type <= BellTypeCount; ++type)
            types.insert(type);
    }
    QStringList problems;
    for (int type = 1; type <= BellTypeCount; ++type) {
        if (!types.contains(type))
            continue;
        const QString &school = m_schoolBellFiles[std::size_t(type - 1)];
        const QString &file = school.isEmpty() ? settings.files[std::size_t(type - 1)] : school;
        QString why;
        if (m_player.checkFile(file, qint64(settings.durations[std::size_t(type - 1)]) * 1000, why))
            continue;
        // Not known yet: told when its conversion ends (decodedAhead), not as a fault now.
        if (const SoundDesk *desk = m_player.desk(); desk && desk->isDecodingAhead(file))
            continue;
        const QString problem = soundProblemText(type, file, why);
        problems << problem;
        const QString told = toldKey(now.date(), type, file);
        if (!m_toldSounds.contains(told)) {
            m_toldSounds.insert(told);
            record(now, nullptr, type, RingResult::Failed, problem);
        }
    }
    m_soundProblems = problems.join(QLatin1Char('\n'));
    if (m_spokenCheck)
        m_spokenCheck(now.date());
}

bool BellService::playBell(int bellType, bool withFallback)
{
    m_error.clear();
    if (!isBellType(bellType)) {
        m_error = tr("Geçersiz zil çeşidi: %1").arg(bellType);
        return false;
    }
    const BellSettings settings = m_panel.currentSettings();
    const qint64 durationMs = qint64(settings.durations[bellType - 1]) * 1000;
    const QString fallback =
        withFallback && !m_bundledDirectory.isEmpty()
            ? QDir(m_bundledDirectory)
                  .filePath(QLatin1String(BundledSounds::FileNames[std::size_t(bellType - 1)]))
            : QString();
    if (!m_player.playBell(bellFile(bellType), durationMs, fallback)) {
        m_error = m_player.errorString();
        return false;
    }
    return true;
}

void BellService::stopMusic()
{
    m_player.stopMusic();
}

QSqlDatabase BellService::database() const
{
    return m_schedule ? m_schedule->database() : QSqlDatabase();
}

QString BellService::errorString() const
{
    return m_error;
}

} // namespace bell
