#pragma once

#include "BellSettings.h"

#include <QDateTime>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace bell {

class BellPlayer;
class Clock;
class RingScheduler;
class SettingsSource;
class SettingsStore;
class TodaySchedule;

// One ring attempt: the due row, and how its bell went.
struct RingAttempt
{
    qint64 ref = 0;
    int bellType = 0;
    // SONCALMA written. A failed stamp is not shown, and the bell still plays.
    bool stamped = false;
    bool played = false;
    // Why the bell could not play.
    QString error;
};

struct TickResult
{
    enum class Outcome {
        Busy,    // another tick was still running; this one did nothing
        Off,     // the tables or the settings could not be read at start-up
        Quiet,   // nothing was due
        Rang,    // a due row was rung; attempt says how it went
        Failed,  // the settings could not be saved or the schedule not read
    };
    Outcome outcome = Outcome::Quiet;
    // What to tell the user; empty when all went well.
    QString error;
    std::optional<RingAttempt> attempt;
};

// What one tick of the ring timer does, and the state around it: save changed settings, find the
// due row, stamp it and play its bell. It also holds the user's choice of ringing or paused,
// which stays apart from the timer: the timer is stopped while a tick runs, and the choice made
// meanwhile (from the window or the tray, in a nested event loop) is what the timer follows
// when the tick ends.
class BellService
{
public:
    // Starts or stops the ring timer.
    using TimerSwitch = std::function<void(bool run)>;

    BellService(const Clock &clock, BellPlayer &player, SettingsSource &panel, TimerSwitch timer);
    ~BellService();
    BellService(const BellService &) = delete;
    BellService &operator=(const BellService &) = delete;

    // The tables the tick works on; null while they are not open.
    void attach(TodaySchedule *schedule, SettingsStore *settings);
    // Reads PARAM. Until it has been read, nothing is saved over it and ringing cannot start.
    bool loadSettings(BellSettings &settings);
    bool saveSettings();
    bool canRing() const;

    TickResult tick();
    bool isInTick() const;

    // The pause toggle's state. Ringing stays off while canRing() is false.
    void setRinging(bool on);
    bool isRinging() const;

    // Plays the bell type's file for its duration, both read from the panel now.
    bool playBell(int bellType);
    void stopMusic();

    QString errorString() const;

private:
    TickResult runTick();
    RingAttempt ring(qint64 ref, int bellType, const QDateTime &now);

    const Clock &m_clock;
    BellPlayer &m_player;
    SettingsSource &m_panel;
    TimerSwitch m_timer;
    TodaySchedule *m_schedule = nullptr;
    SettingsStore *m_settings = nullptr;
    std::unique_ptr<RingScheduler> m_scheduler;
    bool m_settingsLoaded = false;
    bool m_ringing = false;
    bool m_inTick = false;
    QString m_error;
};

} // namespace bell
