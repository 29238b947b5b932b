#include "core/ring/BellSession.h"

#include "core/announce/AnnouncementPlayer.h"
#include "core/announce/SpeechAhead.h"
#include "core/announce/SpokenTexts.h"
#include "core/calendar/HalfDayStore.h"
#include "core/events/EventCalendar.h"
#include "core/events/EventPlayback.h"
#include "core/events/EventRunner.h"
#include "core/events/EventStore.h"
#include "core/music/BreakMusic.h"
#include "core/music/MusicSettingsStore.h"
#include "core/music/MusicTimeline.h"
#include "core/ring/BundledSounds.h"
#include "core/ring/Clock.h"
#include "core/ring/RingClock.h"
#include "core/schedule/ScheduleModel.h"
#include "core/schedule/TodaySchedule.h"
#include "core/store/AudioSettingsStore.h"
#include "core/store/BellDatabase.h"
#include "core/store/SettingsSource.h"
#include "core/store/SettingsStore.h"
#include "core/store/ShortLockWait.h"
#include "player/BellPlayer.h"
#include "player/SoundDesk.h"

#include <QDir>

#include <algorithm>

namespace bell {

namespace {

// Each session has a connection of its own, so that two sessions in one process (the tests')
// never share one.
QString nextConnectionName()
{
    static int counter = 0;
    return QStringLiteral("belvane-%1").arg(++counter);
}

} // namespace

BellSession::BellSession(const Clock &clock, BellPlayer &player, SettingsSource &panel,
                         QObject *owner)
    : m_clock(clock)
    , m_player(player)
    , m_breakMusic(std::make_unique<BreakMusic>(clock))
    , m_service(clock, player, panel,
                [this](bool run) {
                    if (m_ringClock)
                        m_ringClock->setRunning(run);
                    if (m_eventRunner)
                        m_eventRunner->followRinging();
                    // The timer also stops for each tick's run; the music follows the pause.
                    m_breakMusic->setRinging(m_service.isRinging());
                })
    , m_ringClock(new RingClock(clock, m_service, owner))
    , m_eventRunner(new EventRunner(clock, m_service, player, owner))
    , m_panel(panel)
    , m_speech(std::make_unique<SpeechAhead>())
    , m_announcements(std::make_unique<AnnouncementPlayer>(clock, *m_speech, m_service))
{
    // Events are looked for at every tick of the bells' clock: its ten-second net catches an
    // event whose aimed timer was missed.
    QObject::connect(m_ringClock, &RingClock::ticked, m_eventRunner, &EventRunner::check);
    if (SoundDesk *desk = player.desk())
        QObject::connect(
            desk, &SoundDesk::finished, m_ringClock,
            [this](const SoundDesk::Report &report) { m_service.soundFinished(report); });
    m_announcements->setDesk(m_player.desk());
    m_service.setSpokenCheck([this](const QDate &date) { renderSpokenAhead(date); });
    // What could not be rendered is told as the ahead check tells a file that cannot play.
    QObject::connect(m_speech.get(), &SpeechAhead::finished, m_speech.get(), [this] {
        QStringList problems;
        for (const SpeechAhead::Problem &problem : m_speech->problems())
            problems << BellService::spokenProblemText(problem.spoken.label, problem.spoken.text,
                                                       problem.why);
        m_service.setSpokenProblems(problems);
    });
    // Each tick reads the music's plan again: the day, the grid, the holidays and the settings
    // as the bells have them.
    QObject::connect(m_ringClock, &RingClock::ticked, m_breakMusic.get(),
                     [this] { m_breakMusic->refresh(); });
}

BellSession::~BellSession()
{
    m_service.setSpokenCheck({});
    close();
    delete m_eventRunner.data();
    delete m_ringClock.data();
}

bool BellSession::open(const QString &folder)
{
    detach();
    m_database.reset();
    m_error.clear();
    m_audioError.clear();
    m_settings = BellSettings();
    m_savedOnExit = false;
    m_folder = QDir(folder).absolutePath();
    m_speech->setDataFolder(m_folder);

    m_database = std::make_unique<BellDatabase>(nextConnectionName());
    // A database created now starts with the bells that come with the program.
    m_database->setNewDatabaseSettings(
        BundledSounds::newDatabaseSettings(BundledSounds::directory()));
    if (!m_database->open(QDir(m_folder).filePath(QString::fromLatin1(BellDatabase::FileName)))
        || !m_database->createMissingTables(BellDatabase::Tables::All))
        return fail(m_database->errorString());
    m_scheduleModel = std::make_unique<ScheduleModel>(m_database->database());
    if (!m_scheduleModel->open())
        return fail(m_scheduleModel->errorString());
    m_schedule = std::make_unique<TodaySchedule>(m_database->database());
    m_settingsStore = std::make_unique<SettingsStore>(m_database->database());
    m_service.attach(m_schedule.get(), m_settingsStore.get());
    m_service.attachExtraTables(m_database->database(), m_database->missingTables());
    if (!m_database->missingTables().contains(QLatin1String("AYARLAR")))
        m_audio = std::make_unique<AudioSettingsStore>(m_database->database());

    if (!m_service.loadSettings(m_settings)) {
        // Without the stored settings the panel must never be written over them, and a tick
        // would only fail to save them: ringing stays off, and the schedule stays open.
        m_error = m_service.errorString();
        m_service.attach(m_schedule.get(), nullptr);
        m_settingsStore.reset();
        m_settings = BellSettings();
        return false;
    }
    // An older database without AYARLAR has been told about as a whole.
    if (m_database->missingTables().isEmpty())
        loadAudioSettings();
    // A file that cannot be played is told now, hours before its bell.
    m_service.checkSounds(m_settings);
    const QStringList eventTables{QStringLiteral("OLAYLAR"), QStringLiteral("OLAY_ZAMANLARI"),
                                  QStringLiteral("ZIL_GECMISI")};
    if (m_eventRunner
        && std::none_of(eventTables.cbegin(), eventTables.cend(), [this](const QString &table) {
               return m_database->missingTables().contains(table);
           }))
        m_eventRunner->attach(m_database->database(), *m_schedule, m_folder);
    m_breakMusic->attach(m_player.desk(), [this](BreakMusic::Plan &plan, QString &error) {
        // Music never waits for another program's lock on belvane.db: the last plan read stays.
        const ShortLockWait quick(database());
        return readMusicPlan(plan.settings, plan.windows, error);
    });
    return true;
}

void BellSession::loadAudioSettings()
{
    AudioSettings settings;
    if (!m_audio)
        m_audioError = tr("Ses ayarları okunamadı: ayar tablosu açık değil.");
    else if (!m_audio->load(settings))
        m_audioError = m_audio->errorString();
    // An unreadable AYARLAR leaves the defaults: full volume on the default output.
    m_audioSettings = settings;
    m_player.setVolume(settings.volume);
    m_player.setOutputId(settings.outputId);
}

AudioSettings BellSession::audioSettings() const
{
    return m_audioSettings;
}

bool BellSession::setAudioSettings(const AudioSettings &settings)
{
    m_error.clear();
    m_audioSettings = settings;
    m_player.setVolume(settings.volume);
    m_player.setOutputId(settings.outputId);
    if (!m_audio) {
        m_error = tr("Ses ayarları kaydedilemedi: ayar tablosu açık değil.");
        return false;
    }
    if (!m_audio->save(settings)) {
        m_error = m_audio->errorString();
        return false;
    }
    // The music is never louder than the bells.
    m_breakMusic->refresh();
    return true;
}

bool BellSession::musicSettings(MusicSettings &settings)
{
    m_error.clear();
    if (!m_database) {
        m_error = tr("Müzik ayarları okunamadı: ayar tablosu açık değil.");
        return false;
    }
    MusicSettingsStore store(m_database->database());
    if (!store.load(settings)) {
        m_error = store.errorString();
        return false;
    }
    return true;
}

bool BellSession::setMusicSettings(const MusicSettings &settings)
{
    m_error.clear();
    if (!m_database) {
        m_error = tr("Müzik ayarları kaydedilemedi: ayar tablosu açık değil.");
        return false;
    }
    MusicSettingsStore store(m_database->database());
    if (!store.save(settings)) {
        m_error = store.errorString();
        return false;
    }
    m_breakMusic->refresh();
    return true;
}

bool BellSession::musicWindowsToday(const MusicSettings &settings, QList<MusicWindow> &windows)
{
    m_error.clear();
    return musicWindowsOn(m_clock.now().date(), settings, windows, m_error);
}

bool BellSession::musicWindowsOn(const QDate &date, const MusicSettings &settings,
                                 QList<MusicWindow> &windows, QString &error)
{
    windows.clear();
    if (!m_schedule) {
        error = tr("Müzik zamanları hesaplanamadı: zil çizelgesi açık değil.");
        return false;
    }
    // A calendar that cannot be read leaves the day's bells ringing, and the music with them.
    DayRule rule;
    m_service.dayRule(date, rule);
    MusicTimeline timeline(*m_schedule);
    if (!timeline.windowsOn(date, rule, settings, windows)) {
        error = timeline.errorString();
        return false;
    }
    return true;
}

bool BellSession::readMusicPlan(MusicSettings &settings, QList<MusicWindow> &windows,
                                QString &error)
{
    settings = MusicSettings{};
    windows.clear();
    // An older database without AYARLAR has no break music.
    if (!m_database || m_database->missingTables().contains(QLatin1String("AYARLAR")))
        return true;
    MusicSettingsStore store(m_database->database());
    if (!store.load(settings)) {
        error = store.errorString();
        return false;
    }
    return musicWindowsOn(m_clock.now().date(), settings, windows, error);
}

BreakMusic &BellSession::breakMusic()
{
    return *m_breakMusic;
}

void BellSession::stopMusic()
{
    m_breakMusic->stopForBreak();
    m_service.stopMusic();
}

HolidayStore *BellSession::holidays() const
{
    return m_service.holidays();
}

HalfDayStore *BellSession::halfDays() const
{
    return m_service.halfDays();
}

QDate BellSession::today() const
{
    return m_clock.now().date();
}

QDateTime BellSession::now() const
{
    return m_clock.now();
}

bool BellSession::isHolidayToday()
{
    QString holiday;
    return holidays() && holidays()->holidayOn(m_clock.now().date(), holiday) && !holiday.isEmpty();
}

HolidayStore::TodayResult BellSession::silenceToday()
{
    if (!holidays())
        return {HolidayStore::Outcome::Failed, tr("Tatiller tablosu açık değil.")};
    const HolidayStore::TodayResult result = holidays()->silenceToday(m_clock.now().date());
    m_breakMusic->refresh();
    return result;
}

HolidayStore::TodayResult BellSession::unsilenceToday()
{
    if (!holidays())
        return {HolidayStore::Outcome::Failed, tr("Tatiller tablosu açık değil.")};
    const HolidayStore::TodayResult result = holidays()->unsilenceToday(m_clock.now().date());
    m_breakMusic->refresh();
    return result;
}

void BellSession::scheduleReplaced()
{
    if (HolidayStore *store = holidays())
        store->dropCache();
    if (HalfDayStore *store = m_service.halfDays())
        store->dropCache();
    if (hasSettings())
        m_service.checkSounds();
    m_breakMusic->refresh();
}

QString BellSession::statusText()
{
    NextBell::Today today = m_service.today();
    if (m_ringClock)
        m_ringClock->aim(today);
    if (EventPlayback *events = eventPlayback()) {
        if (const auto playing = events->playingEvent()) {
            today.playingKind = playing->kind;
            today.playingName = playing->name;
        }
        if (const auto next = events->nextEvent(today.now))
            today.nextEvent = NextBell::Upcoming{next->event.name, next->at};
    }
    QStringList lines{NextBell::statusText(today)};
    // Under it what cannot be played: the bells' files, then the music's.
    for (const QString &problem : {m_service.soundProblems(), m_breakMusic->problem()}) {
        if (!problem.isEmpty())
            lines << problem;
    }
    return lines.join(QLatin1Char('\n'));
}

SpeechAhead &BellSession::speechAhead()
{
    return *m_speech;
}

AnnouncementPlayer &BellSession::announcements()
{
    return *m_announcements;
}

void BellSession::eventsChanged()
{
    if (!isOpen())
        return;
    // A bell may be sounding from this thread: another program's lock is not waited for.
    const ShortLockWait quick(m_database->database());
    renderSpokenAhead(m_clock.now().date());
    // The runner aims at the next event again: a time just added may come before the one aimed.
    if (m_eventRunner && m_eventRunner->isAttached())
        m_eventRunner->check();
}

void BellSession::renderSpokenAhead(const QDate &date)
{
    if (!isOpen() || m_database->missingTables().contains(QLatin1String("OLAYLAR")))
        return;
    QList<Event> events;
    EventStore store(m_database->database());
    // Without the events or the day nothing is known to be unneeded: what is rendered stays.
    bool complete = store.load(events);
    if (const auto &district = m_service.districtCalendar())
        events += SpokenTexts::districtEvents(*district);
    EventCalendar::Day day;
    DayRule rule;
    if (m_service.dayRule(date, rule)) {
        day.holiday = !rule.holiday.isEmpty();
        day.halfDayFrom = rule.halfDayFrom;
    } else {
        complete = false;
    }
    if (!day.holiday && !m_schedule->selectDay(date, day.bells)) {
        day.bells.clear();
        complete = false;
    }
    m_speech->renderAhead(SpokenTexts::wanted(date, events, day), complete);
}

bool BellSession::fail(const QString &message)
{
    // Nothing more is read or written.
    detach();
    m_database.reset();
    m_error = message;
    return false;
}

void BellSession::detach()
{
    m_service.setRinging(false);
    if (m_eventRunner)
        m_eventRunner->detach();
    m_breakMusic->detach();
    m_service.attachExtraTables(QSqlDatabase());
    m_service.attach(nullptr, nullptr);
    if (m_scheduleModel) {
        // A pending edit of the grid is dropped, as closing a dataset does.
        m_scheduleModel->close();
        m_scheduleModel.reset();
    }
    m_schedule.reset();
    m_settingsStore.reset();
    m_audio.reset();
}

bool BellSession::isOpen() const
{
    return m_database && m_schedule;
}

bool BellSession::hasSettings() const
{
    return m_settingsStore != nullptr;
}

const BellSettings &BellSession::settings() const
{
    return m_settings;
}

QStringList BellSession::missingTables() const
{
    return isOpen() ? m_database->missingTables() : QStringList();
}

QString BellSession::missingReason() const
{
    return isOpen() ? m_database->missingReason() : QString();
}

QString BellSession::audioError() const
{
    return m_audioError;
}

QString BellSession::openWarning() const
{
    if (!missingTables().isEmpty())
        return tr("Bu belvane.db eski bir sürümden kalma ve yeni tablolar eklenemedi; ziller "
                  "çizelgeye göre çalıyor, ama zil geçmişi, tatiller, gün planları ve ses "
                  "ayarları kapalı.\n%1")
            .arg(missingReason());
    return m_audioError;
}

bool BellSession::createdSchedule() const
{
    return isOpen() && m_database->createdSchedule();
}

QString BellSession::dataFolder() const
{
    return m_folder.isEmpty() ? QDir::currentPath() : m_folder;
}

QSqlDatabase BellSession::database() const
{
    return m_database ? m_database->database() : QSqlDatabase();
}

ScheduleModel *BellSession::scheduleModel() const
{
    return m_scheduleModel.get();
}

BellService &BellSession::service()
{
    return m_service;
}

RingClock &BellSession::ringClock()
{
    return *m_ringClock;
}

EventPlayback *BellSession::eventPlayback()
{
    return m_eventRunner && m_eventRunner->isAttached() ? m_eventRunner.data() : nullptr;
}

bool BellSession::saveOnExit()
{
    m_error.clear();
    if (!isOpen())
        return true;
    // A last try for the stamps and history rows that another program's lock held back.
    m_service.writePending();
    m_savedOnExit = true;
    // A PARAM that never opened has nothing to take them, and the user heard about it at
    // start-up.
    if (m_settingsStore && !m_service.saveSettings()) {
        m_error = m_service.errorString();
        return false;
    }
    return true;
}

void BellSession::close()
{
    m_service.setRinging(false);
    if (isOpen()) {
        m_service.writePending();
        // Settings are saved at every end of the program.
        if (m_settingsStore && (!m_savedOnExit || m_panel.settingsChanged()))
            m_service.saveSettings();
    }
    detach();
    m_database.reset();
}

QString BellSession::errorString() const
{
    return m_error;
}

} // namespace bell
