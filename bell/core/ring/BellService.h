#pragma once

#include "core/calendar/DayCalendar.h"
#include "core/calendar/DayOverview.h"
#include "core/ring/MissedBells.h"
#include "core/ring/NextBell.h"
#include "core/ring/RingRecord.h"
#include "core/schedule/HolidayStore.h"
#include "core/store/BellSettings.h"
#include "player/SoundDesk.h"

#include <QCoreApplication>
#include <QDate>
#include <QDateTime>
#include <QList>
#include <QMetaObject>
#include <QSet>
#include <QSqlDatabase>
#include <QString>

#include <array>
#include <functional>
#include <memory>
#include <optional>

namespace bell {

class BellPlayer;
class Clock;
class HalfDayStore;
class RingHistory;
class RingScheduler;
struct ScheduleRow;
class SchoolScheduleSettingsStore;
class SettingsSource;
class SettingsStore;
class TodaySchedule;

// One ring attempt: the due row, and how its bell went.
struct RingAttempt
{
    qint64 ref = 0;
    int bellType = 0;
    // SONCALMA written by the end of the tick. Otherwise it is written at a later tick, and the
    // bell does not ring again in its window all the same.
    bool stamped = false;
    bool played = false;
    // Why the bell could not play.
    QString error;
    // Why its ring history row could not be written yet; the bell rang (or not) all the same.
    QString historyError;
};

struct TickResult
{
    enum class Outcome {
        Busy,    // another tick was still running; this one did nothing
        Off,     // the tables or the settings could not be read at start-up
        Quiet,   // nothing was due
        Rang,    // a due row was rung; attempt says how it went
        Skipped, // a holiday or a half day: the due rows were passed over, unstamped and silent
        Failed,  // the schedule could not be read
    };
    Outcome outcome = Outcome::Quiet;
    // What to tell the user; empty when all went well.
    QString error;
    std::optional<RingAttempt> attempt;
};

// What one tick of the ring timer does, and the state around it: save changed settings, find the
// due row, stamp it, play its bell and record it in the ring history. What cannot be stored (the
// file held by another program, read-only, or on a full disk) waits in memory, in order, and is
// stored at a later tick; the bells ring meanwhile, and the user is told once. It also holds the
// user's choice of ringing or paused, which stays apart from the timer: the timer is stopped while
// a tick runs, and the choice made meanwhile (from the window or the tray, in a nested event loop)
// is what the timer follows when the tick ends.
class BellService
{
    Q_DECLARE_TR_FUNCTIONS(BellService)

public:
    // Starts or stops the ring timer.
    using TimerSwitch = std::function<void(bool run)>;

    BellService(const Clock &clock, BellPlayer &player, SettingsSource &panel, TimerSwitch timer);
    ~BellService();
    BellService(const BellService &) = delete;
    BellService &operator=(const BellService &) = delete;

    // The tables the tick works on; null while they are not open.
    void attach(TodaySchedule *schedule, SettingsStore *settings);
    // The ring history and the holidays on the same database, but for the tables named missing;
    // an invalid database detaches them. Without them bells ring as before, and nothing is
    // recorded.
    void attachExtraTables(const QSqlDatabase &db, const QStringList &missing = {});
    // Reads PARAM. Until it has been read, nothing is saved over it and ringing cannot start.
    bool loadSettings(BellSettings &settings);
    bool saveSettings();
    // Stores the stamps and history rows still waiting; false, with the reason in
    // errorString(), when some still cannot be stored.
    bool writePending();
    bool hasPendingWrites() const;
    bool canRing() const;

    TickResult tick();
    bool isInTick() const;
    // Milliseconds until the next bell of today is due (0: due now), as today() answers it for
    // the timer aimed at it; empty when none will ring today: paused, a holiday, or no bell
    // left. False when the schedule cannot be read; the ten-second tick still rings then.
    bool msUntilNextBell(std::optional<qint64> &delayMs);

    // The pause toggle's state. Ringing stays off while canRing() is false.
    void setRinging(bool on);
    bool isRinging() const;

    // Plays the bell type's file for its duration, both read from the panel now. With
    // withFallback, a file that cannot be played is replaced by the bundled bell of its type.
    bool playBell(int bellType, bool withFallback = false);
    // The folder of the bundled bells rung in place of a file that cannot be played
    // (BundledSounds::directory() unless set).
    void setBundledSoundsDirectory(const QString &directory);

    // The ahead check: decodes every file today's bells need (all three when today's rows cannot
    // be read) as each will ring. A file that cannot be played gets one HATA history row a day
    // and stays in soundProblems() until it plays again. Run at start, by the tick when a file
    // setting changes, on a new day and 30 minutes before the day's first bell, and when a
    // schedule arrives. Returns soundProblems().
    QString checkSounds(const BellSettings &settings);
    QString checkSounds();
    // The files that cannot be played and the texts that could not be spoken ahead, one
    // sentence a line; empty when all can.
    QString soundProblems() const;
    // Called at the end of each ahead check with its date, for today's spoken texts.
    void setSpokenCheck(std::function<void(const QDate &date)> check);
    // The texts of the day's events that could not be rendered ahead, each a sentence: told
    // as a file that cannot be played is, under the status line and by one HATA row a day.
    void setSpokenProblems(const QStringList &problems);
    static QString spokenProblemText(const QString &label, const QString &text, const QString &why);
    static QString soundProblemText(int bellType, const QString &file, const QString &why);
    // MESAJ of a 'YEDEK' row: the bundled bell rang in place of the type's own file.
    static QString fallbackText(int bellType, const QString &why);
    // A school's own sound per type while its file is followed; empty entries ring the panel's
    // files.
    void setSchoolBellFiles(const std::array<QString, BellTypeCount> &files);
    QString bellFile(int bellType) const;
    void stopMusic();

    // A test ring: plays the bell type at once, ringing on or paused, stamps no row and writes
    // a history row without a schedule row ('DENEME', or 'HATA' with the reason).
    RingAttempt tryBell(int bellType);

    // A row of the ring history written beside the bells' own, in order with them, through the
    // same wait for a held or unwritable belvane.db (the events' rows). Returns what to tell
    // the user about the write, once; empty when nothing needs telling.
    QString writeRecord(const RingRecord &record);
    // The sound desk's report of a sound: a bell that waited behind a ceremony is written down
    // now, when it is known whether and when it rang.
    void soundFinished(const SoundDesk::Report &report);
    // MESAJ of a bell that rang after a ceremony, and of one that never got to.
    static QString afterCeremonyText(qint64 waitedMs);
    static QString heldByCeremonyText();

    // Told once when another program holds belvane.db, and once when it cannot be written.
    static QString databaseHeldText();
    static QString cannotWriteText(const QString &why);

    // What the status line is told from (NextBell::statusText) and the timer aimed at the next
    // bell is set from: the clock's now, ringing or paused, today's holiday, the next bell as the
    // scheduler answers it after the last tick (from its copy while the file is held), today's
    // plan and missed bells.
    NextBell::Today today();

    // The connection the tables are on; invalid while none are attached.
    QSqlDatabase database() const;

    // The holidays the tick keeps bells silent on; null without TATILLER. The holidays window
    // and the today pair work on this one store, so the tick sees their changes at once.
    HolidayStore *holidays() const;
    // The half days the tick keeps bells silent after their hour; null without YARIM_GUNLER.
    HalfDayStore *halfDays() const;
    // The district calendar followed, held in memory; its holidays and half days silence the
    // bells as the school's do. Empty: none followed.
    void setDistrictCalendar(std::optional<DistrictCalendar> district);
    const std::optional<DistrictCalendar> &districtCalendar() const;
    // What the date is (holiday, half day, by whom), from the same calendar the tick rings by;
    // false when a table could not be read.
    bool dayRule(const QDate &date, DayRule &rule);
    // The date as the tick will meet it, for the year view; false with the reason in
    // errorString().
    bool dayOverview(const QDate &date, DayOverview &day);

    // Today's missed bells ('KACIRILDI' history rows) written since the operator last looked at
    // the history; missedBellsSeen() says the history was opened.
    int missedToday();
    void missedBellsSeen();

    QString errorString() const;

private:
    struct PendingStamp
    {
        qint64 ref = 0; // ScheduleRow::key()
        QDateTime when;
    };
    enum class Told { Nothing, Held, CannotWrite };

    TickResult runTick();
    // Writes down each due row the day's rule silences, once, and leaves in due the first due
    // row it does not silence, if any; false when the schedule cannot be read.
    bool skipSilenced(std::optional<ScheduleRow> &due, const QDateTime &now, const DayRule &rule);
    RingAttempt ring(const ScheduleRow &row, const QDateTime &now);
    // The bell just asked for waits on the desk behind a ceremony.
    bool heldByCeremony();
    // Writes a 'KACIRILDI' row for each of today's bells in force whose window ended unwatched.
    void recordMissed(const QDateTime &now);
    // The last moment of the date before the start that belvane.db shows Belvane at work;
    // false when the history cannot be read.
    bool lastAtWorkBefore(const QDate &date, const QDateTime &start, QDateTime &last);
    // Store what waits: changed settings, the stamps, the history rows in order.
    void storeSettings();
    void storeStamps();
    void storeRecords();
    // Stores the rows waiting, outside a tick.
    void writeRecordsNow();
    // What to tell about this round of writes, once for each kind of trouble.
    QString concludeWrites();
    QString tellHeld();
    QString tellCannotWrite(const QString &why);
    void record(const QDateTime &now, const ScheduleRow *row, int bellType, RingResult result,
                const QString &message);
    RingRecord makeRecord(const QDateTime &now, const ScheduleRow *row, int bellType,
                          RingResult result, const QString &message) const;
    void queue(const RingRecord &record);
    // The ahead check's work inside a tick or a call that stores its rows itself.
    void checkSoundsNow(const QDateTime &now, const BellSettings &settings);
    // Whether this tick should check the sounds: the files changed, a new day, or the day's
    // first bell is 30 minutes away.
    bool soundCheckDue(const QDateTime &now);
    // One history row a day for a file that cannot be played: the key it is told under.
    static QString toldKey(const QDate &date, int bellType, const QString &file);

    const Clock &m_clock;
    BellPlayer &m_player;
    SettingsSource &m_panel;
    std::array<QString, BellTypeCount> m_schoolBellFiles;
    TimerSwitch m_timer;
    TodaySchedule *m_schedule = nullptr;
    SettingsStore *m_settings = nullptr;
    std::unique_ptr<RingScheduler> m_scheduler;
    std::unique_ptr<RingHistory> m_history;
    std::unique_ptr<HolidayStore> m_holidays;
    std::unique_ptr<HalfDayStore> m_halfDays;
    std::optional<DistrictCalendar> m_district;
    std::unique_ptr<DayCalendar> m_calendar;
    // When a school's file was taken last (AYARLAR), for where the start's stretch begins.
    std::unique_ptr<SchoolScheduleSettingsStore> m_following;
    bool m_dayPlans = false;
    MissedBells m_missed;
    // The history's newest row when the operator last opened it, and today's count after it.
    qint64 m_missedSeenRef = 0;
    QDate m_missedDate;
    std::optional<int> m_missedCount;
    // The rows a holiday or half day has skipped today: they keep no stamp, so each would be
    // recorded again at the next tick inside its due window.
    QDate m_skippedDate;
    QSet<qint64> m_skipped;
    QList<PendingStamp> m_pendingStamps;
    QList<RingRecord> m_pendingRecords;
    // The bells the desk holds behind a ceremony: each row waits for the desk's report.
    struct WaitingBell
    {
        quint64 soundId = 0;
        ScheduleRow row;
        QDateTime asked;
        QString warning;
    };
    QList<WaitingBell> m_waitingBells;
    Told m_told = Told::Nothing;
    // In this tick: another program holds the file (nothing more is tried until the next tick),
    // or a write failed for another reason.
    bool m_held = false;
    QString m_writeFailure;
    bool m_settingsLoaded = false;
    QString m_bundledDirectory;
    // The ahead check: the files it checked and when, the problems it found, and those already
    // written to the history (toldKey).
    std::optional<std::array<QString, BellTypeCount>> m_checkedFiles;
    QDate m_checkedDate;
    QDate m_firstBellCheckDate;
    QString m_soundProblems;
    QMetaObject::Connection m_decodedAhead;
    QString m_spokenProblems;
    std::function<void(const QDate &)> m_spokenCheck;
    QSet<QString> m_toldSounds;
    bool m_ringing = false;
    bool m_inTick = false;
    bool m_inTry = false;
    // The clock as the last tick read it, busy or not: what it saw due is not aimed at again.
    QDateTime m_lastTick;
    QString m_error;
};

} // namespace bell
