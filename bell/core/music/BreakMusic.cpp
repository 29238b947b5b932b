#include "core/music/BreakMusic.h"

#include "core/Log.h"
#include "core/ring/Clock.h"
#include "player/SoundDecoder.h"

#include <QSet>

#include <algorithm>

namespace bell {

BreakMusic::BreakMusic(const Clock &clock, QObject *parent)
    : QObject(parent)
    , m_clock(clock)
{
    m_timer.setSingleShot(true);
    m_timer.setTimerType(Qt::PreciseTimer);
    connect(&m_timer, &QTimer::timeout, this, &BreakMusic::update);
    // The playlist has logged it already.
    connect(&m_playlist, &MusicPlaylist::skipped, this,
            [this](const QString &message) { m_problem = message; });
}

BreakMusic::~BreakMusic()
{
    detach();
}

QString BreakMusic::cannotSoundText(const QString &why)
{
    return tr("Teneffüs müziği çalınamadı: %1").arg(why);
}

void BreakMusic::attach(SoundDesk *desk, PlanReader reader)
{
    detach();
    m_desk = desk;
    m_reader = std::move(reader);
    if (m_desk)
        m_deskConnection = connect(m_desk, &SoundDesk::finished, this, &BreakMusic::trackFinished);
}

void BreakMusic::detach()
{
    endTrack();
    m_timer.stop();
    disconnect(m_deskConnection);
    m_desk = nullptr;
    m_reader = {};
    m_plan = {};
    m_stopped.reset();
}

void BreakMusic::setRinging(bool on)
{
    if (on == m_ringing)
        return;
    m_ringing = on;
    if (!on) {
        endTrack();
        m_timer.stop();
        return;
    }
    // Switched on from inside the ring service: the plan is read once it has returned.
    QMetaObject::invokeMethod(this, &BreakMusic::refresh, Qt::QueuedConnection);
}

void BreakMusic::refresh()
{
    if (!m_reader)
        return;
    Plan plan;
    QString error;
    if (m_reader(plan, error)) {
        if (plan.settings.folder != m_playlist.folder()) {
            m_problem.clear();
            m_playlist.setFolder(plan.settings.folder);
        }
        m_plan = plan;
    } else if (error != m_told) {
        // Another program holding belvane.db for a moment must not stop the music: the last
        // plan read stays in force.
        m_told = error;
        qCWarning(lcMusic).noquote() << error;
    }
    update();
}

void BreakMusic::stopForBreak()
{
    if (const std::optional<MusicWindow> window = windowAt(m_clock.now()))
        m_stopped = window;
    endTrack();
}

bool BreakMusic::isPlaying() const
{
    return m_track != 0;
}

QString BreakMusic::problem() const
{
    return m_problem;
}

std::optional<MusicWindow> BreakMusic::windowAt(const QDateTime &now) const
{
    for (const MusicWindow &window : m_plan.windows) {
        if (window.start <= now && now < window.end)
            return window;
    }
    return std::nullopt;
}

void BreakMusic::update()
{
    const QDateTime now = m_clock.now();
    const std::optional<MusicWindow> window =
        m_ringing && m_desk ? windowAt(now) : std::optional<MusicWindow>();
    // The track of a window that is no longer so (the settings, the day or the clock changed)
    // ends now; one at another volume is asked for again.
    if (m_track && (window != m_trackWindow || m_trackVolume != m_plan.settings.volume))
        endTrack();
    if (m_stopped && window != m_stopped)
        m_stopped.reset();
    if (window && !m_track && !m_stopped
        && now.msecsTo(window->end) - HeardLateMs >= ShortestTrackMs)
        startTrack(*window, now);
    aim(now);
}

void BreakMusic::startTrack(const MusicWindow &window, const QDateTime &now)
{
    // Each file is tried once here: a folder of files that all fail ends the search.
    QSet<QString> tried;
    while (true) {
        std::optional<SoundRequest> request = m_playlist.next();
        if (!request || request->steps.isEmpty())
            return;
        const QString file = request->steps.constFirst().file;
        if (tried.contains(file))
            return;
        tried.insert(file);
        request->volumePercent = m_plan.settings.volume;
        request->endsWithinMs = now.msecsTo(window.end) - HeardLateMs;
        const SoundDesk::Ticket ticket = m_desk->play(*request);
        if (ticket.accepted) {
            m_track = ticket.id;
            m_trackWindow = window;
            m_trackVolume = m_plan.settings.volume;
            return;
        }
        // The desk says why, but not whose fault it was: a file it cannot decode leaves the
        // playlist, a speaker that cannot be opened leaves the files alone.
        SoundDecoder decoder;
        qint16 firstFrames[2 * 64];
        if (decoder.open(file) && decoder.read(firstFrames, 64) > 0) {
            tell(cannotSoundText(ticket.error));
            return;
        }
        m_playlist.refuse(file,
                          decoder.errorString().isEmpty() ? ticket.error : decoder.errorString());
    }
}

void BreakMusic::endTrack()
{
    if (m_track && m_desk)
        m_desk->cancel(m_track);
    m_track = 0;
}

void BreakMusic::trackFinished(const SoundDesk::Report &report)
{
    if (report.id != m_track || report.id == 0)
        return;
    m_track = 0;
    // Stopped by hand on the desk, by whatever road: the break stays quiet.
    if (report.outcome == SoundDesk::Outcome::Stopped)
        m_stopped = m_trackWindow;
    update();
}

void BreakMusic::tell(const QString &message)
{
    m_problem = message;
    if (message == m_told)
        return;
    m_told = message;
    qCWarning(lcMusic).noquote() << message;
}

void BreakMusic::aim(const QDateTime &now)
{
    if (!m_ringing || !m_desk) {
        m_timer.stop();
        return;
    }
    // The end of the window under way, where a track outlasting the desk's count is ended, or
    // the next window's start.
    std::optional<QDateTime> next;
    for (const MusicWindow &window : m_plan.windows) {
        if (now < window.start) {
            next = window.start;
            break;
        }
        if (now < window.end) {
            next = window.end;
            break;
        }
    }
    if (!next) {
        // The ring clock's tick reads the new day's plan after midnight.
        m_timer.stop();
        return;
    }
    m_timer.start(int(std::clamp<qint64>(now.msecsTo(*next), 0, 24 * 60 * 60 * 1000)));
}

} // namespace bell
