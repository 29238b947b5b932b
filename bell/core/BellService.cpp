#include "BellService.h"

#include "BellPlayer.h"
#include "Clock.h"
#include "RingScheduler.h"
#include "SettingsSource.h"
#include "SettingsStore.h"
#include "TodaySchedule.h"

#include <utility>

namespace bell {

BellService::BellService(const Clock &clock, BellPlayer &player, SettingsSource &panel, TimerSwitch timer)
    : m_clock(clock)
    , m_player(player)
    , m_panel(panel)
    , m_timer(std::move(timer))
{
}

BellService::~BellService() = default;

void BellService::attach(TodaySchedule *schedule, SettingsStore *settings)
{
    m_schedule = schedule;
    m_scheduler = schedule ? std::make_unique<RingScheduler>(*schedule) : nullptr;
    if (settings != m_settings)
        m_settingsLoaded = false;
    m_settings = settings;
    if (!canRing())
        setRinging(false);
}

bool BellService::loadSettings(BellSettings &settings)
{
    m_error.clear();
    m_settingsLoaded = false;
    if (!m_settings) {
        m_error = QStringLiteral("Ayarlar okunamadı: ayar tablosu açık değil.");
        return false;
    }
    if (!m_settings->load(settings)) {
        m_error = m_settings->errorString();
        return false;
    }
    m_settingsLoaded = true;
    return true;
}

bool BellService::saveSettings()
{
    m_error.clear();
    if (!m_settings || !m_settingsLoaded) {
        m_error = QStringLiteral("Ayarlar kaydedilemedi: ayar tablosu açık değil.");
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
    if (m_inTick)
        return {TickResult::Outcome::Busy, {}, {}};
    m_inTick = true;
    // The timer stays stopped for the whole tick, so the next one comes a full interval after it.
    m_timer(false);
    TickResult result = runTick();
    m_inTick = false;
    m_timer(m_ringing);
    return result;
}

TickResult BellService::runTick()
{
    // The reason was told when the tables or the settings failed to load.
    if (!canRing())
        return {TickResult::Outcome::Off, {}, {}};
    if (m_panel.settingsChanged() && !saveSettings())
        return {TickResult::Outcome::Failed, m_error, {}};
    // The clock is read once: every test of the tick compares against the same moment.
    const QDateTime now = m_clock.now();
    std::optional<ScheduleRow> due;
    if (!m_scheduler->findDue(now, due)) {
        m_error = m_scheduler->errorString();
        return {TickResult::Outcome::Failed, m_error, {}};
    }
    if (!due)
        return {TickResult::Outcome::Quiet, {}, {}};
    const RingAttempt attempt = ring(due->ref, due->bellType, now);
    return {TickResult::Outcome::Rang, attempt.error, attempt};
}

// Everything a ring attempt does, and the one place that knows how it went.
RingAttempt BellService::ring(qint64 ref, int bellType, const QDateTime &now)
{
    RingAttempt attempt;
    attempt.ref = ref;
    attempt.bellType = bellType;
    // Stamped before playing, so that a bell that cannot play is not tried again in its window.
    attempt.stamped = m_scheduler->stamp(ref, now);
    attempt.played = playBell(bellType);
    if (!attempt.played)
        attempt.error = m_error;
    return attempt;
}

void BellService::setRinging(bool on)
{
    m_ringing = on && canRing();
    // Inside a tick the timer is started, or not, when the tick ends.
    if (!m_inTick)
        m_timer(m_ringing);
}

bool BellService::isRinging() const
{
    return m_ringing;
}

bool BellService::playBell(int bellType)
{
    m_error.clear();
    if (!isBellType(bellType)) {
        m_error = QStringLiteral("Geçersiz zil çeşidi: %1").arg(bellType);
        return false;
    }
    const BellSettings settings = m_panel.currentSettings();
    const qint64 durationMs = qint64(settings.durations[bellType - 1]) * 1000;
    if (!m_player.playBell(settings.files[bellType - 1], durationMs)) {
        m_error = m_player.errorString();
        return false;
    }
    return true;
}

void BellService::stopMusic()
{
    m_player.stopMusic();
}

QString BellService::errorString() const
{
    return m_error;
}

} // namespace bell
