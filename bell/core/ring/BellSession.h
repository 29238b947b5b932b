#pragma once

#include "core/ring/BellService.h"
#include "core/schedule/HolidayStore.h"
#include "core/store/AudioSettings.h"
#include "core/store/BellSettings.h"

#include <QCoreApplication>
#include <QPointer>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include <memory>

namespace bell {

class AnnouncementPlayer;
class AudioSettingsStore;
class BellDatabase;
class BellPlayer;
class BreakMusic;
class Clock;
class EventPlayback;
class EventRunner;
class RingClock;
struct MusicSettings;
struct MusicWindow;
class HalfDayStore;
class ScheduleModel;
class SettingsSource;
class SettingsStore;
class SpeechAhead;
class TodaySchedule;

// One run of the bell program on a data folder: belvane.db opened (created with the bundled
// bells when new), its tables checked, the grid's schedule opened and the tables attached to the
// ring service in order, PARAM and the
// audio settings read, and at the end the last writes and the settings saved. It says what failed
// and never shows anything: the window tells the user.
class BellSession
{
    Q_DECLARE_TR_FUNCTIONS(bell::BellSession)

public:
    // owner: the object the ring clock lives under, a window when there is one (its timers are
    // then among the window's children, as the design's Timer1 is); it must outlive the session.
    BellSession(const Clock &clock, BellPlayer &player, SettingsSource &panel,
                QObject *owner = nullptr);
    ~BellSession();
    BellSession(const BellSession &) = delete;
    BellSession &operator=(const BellSession &) = delete;

    // Opens belvane.db in the folder. False when nothing can ring, with the reason in
    // errorString(): the file or its tables could not be opened (the session stays closed), or
    // PARAM cannot be read (the schedule stays open to see and edit, and nothing is ever saved
    // over PARAM). Ringing stays off either way.
    bool open(const QString &folder);
    // The database and its tables are open.
    bool isOpen() const;
    // PARAM was read at open() and is saved at the end.
    bool hasSettings() const;
    // PARAM as open() read it.
    const BellSettings &settings() const;
    // The tables an older database that cannot be written goes without, and why; the bells ring
    // from it all the same.
    QStringList missingTables() const;
    QString missingReason() const;
    // Why the audio settings could not be read at open(); the bells then ring at full volume on
    // the default output.
    QString audioError() const;
    // What to tell the user once after an open() that rings: the features an older database
    // goes without, or why the audio settings could not be read; empty when all is well.
    QString openWarning() const;
    // open() created the schedule table: it is new and empty.
    bool createdSchedule() const;

    // The folder open() was given, or the working folder before that.
    QString dataFolder() const;
    QSqlDatabase database() const;
    // The weekly schedule the grid edits; null while the session is not open.
    ScheduleModel *scheduleModel() const;
    BellService &service();
    // When the bells ring: the ten-second net and the timer aimed at the next bell.
    RingClock &ringClock();
    // The events that play on the ring clock, for the windows and the tray; null while none
    // can play.
    EventPlayback *eventPlayback();

    // The spoken texts rendered ahead, on a worker thread; its finished() says a round ended
    // and what it could not render is among the service's soundProblems().
    SpeechAhead &speechAhead();
    // Announcements by hand, through the player's sound desk.
    AnnouncementPlayer &announcements();
    // An event was saved or removed: the day's texts are rendered ahead again.
    void eventsChanged();

    // The volume and output the player has, read from AYARLAR at open().
    AudioSettings audioSettings() const;
    // Hands them to the player, then stores them.
    bool setAudioSettings(const AudioSettings &settings);

    // The break music's settings in AYARLAR, the volume capped at the bells'.
    bool musicSettings(MusicSettings &settings);
    bool setMusicSettings(const MusicSettings &settings);
    // Where break music may play on the clock's today, by these settings: the windows the
    // break music plays in.
    bool musicWindowsToday(const MusicSettings &settings, QList<MusicWindow> &windows);
    // The break music, played on the player's sound desk while the bells ring.
    BreakMusic &breakMusic();
    // "Müziği Durdur": what sounds stops (but a drill), and the break music stays quiet for the
    // rest of its break.
    void stopMusic();

    // The holidays on the clock's today, through the store the tick and the holidays window
    // share (null without TATILLER).
    HolidayStore *holidays() const;
    // The half days, beside the holidays (null without YARIM_GUNLER).
    HalfDayStore *halfDays() const;
    // The clock's date.
    QDate today() const;
    QDateTime now() const;
    bool isHolidayToday();
    HolidayStore::TodayResult silenceToday();
    HolidayStore::TodayResult unsilenceToday();
    // A school schedule file was written into the tables past their stores: what the stores
    // keep in memory is read again.
    void scheduleReplaced();

    // The status line of the window and the tray icon, for the clock's now. The ring clock is
    // aimed again from the same answer, so the line names the bell it rings next.
    QString statusText();

    // The end of the program's run, while the window still stands: the stamps and history rows
    // still waiting get a last try, and the settings panel is saved over PARAM. False, with the
    // reason in errorString(), when the settings could not be saved.
    bool saveOnExit();
    // Ringing off, and the database closed. Settings changed since saveOnExit() (or all of them,
    // when it never ran) are saved first; a failure here has nobody left to tell.
    void close();

    QString errorString() const;

private:
    bool fail(const QString &message);
    // Hands the texts the date's events will say to the speech worker; run by every ahead
    // check (start, a schedule or calendar arriving, a new day, before the first bell).
    void renderSpokenAhead(const QDate &date);
    void loadAudioSettings();
    void detach();
    bool musicWindowsOn(const QDate &date, const MusicSettings &settings,
                        QList<MusicWindow> &windows, QString &error);
    bool readMusicPlan(MusicSettings &settings, QList<MusicWindow> &windows, QString &error);

    const Clock &m_clock;
    BellPlayer &m_player;
    // Before the ring service, which switches it with ringing, so that it outlives the service.
    std::unique_ptr<BreakMusic> m_breakMusic;
    BellService m_service;
    // Deleted by the session, or before it with its owner.
    QPointer<RingClock> m_ringClock;
    QPointer<EventRunner> m_eventRunner;
    SettingsSource &m_panel;
    std::unique_ptr<AudioSettingsStore> m_audio;
    AudioSettings m_audioSettings;
    std::unique_ptr<BellDatabase> m_database;
    std::unique_ptr<ScheduleModel> m_scheduleModel;
    std::unique_ptr<TodaySchedule> m_schedule;
    std::unique_ptr<SettingsStore> m_settingsStore;
    BellSettings m_settings;
    QString m_folder;
    QString m_audioError;
    QString m_error;
    bool m_savedOnExit = false;
    // Last, so that they go first: their worker and signals use the service.
    std::unique_ptr<SpeechAhead> m_speech;
    std::unique_ptr<AnnouncementPlayer> m_announcements;
};

} // namespace bell
