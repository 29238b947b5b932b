#pragma once

#include "core/music/MusicPlaylist.h"
#include "core/music/MusicSettings.h"
#include "core/music/MusicTimeline.h"
#include "player/SoundDesk.h"

#include <QDateTime>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>

#include <functional>
#include <optional>

namespace bell {

class Clock;

// Break music as it plays: inside today's windows (MusicTimeline), while the bells ring, the
// playlist's tracks one after another on the sound desk as SoundKind::Music, at the music's own
// volume. Each track is asked to be over, faded out, by its window's end, so a track longer than
// what is left is cut there; the desk holds music back during a bell or an event, and only one
// track is ever asked for at a time, sounding or waiting. "Müziği Durdur" ends the music for the
// rest of its window. The session reads the plan again at every tick of the ring clock and on
// every change of the settings; a timer aimed at the next window's start starts it on time.
class BreakMusic : public QObject
{
    Q_OBJECT

public:
    // The desk hands its sound to the speaker ahead of the ear, by as much as the speaker's
    // buffer holds (QtSoundOutput::BufferMs): a track's fade ends this much before its window's
    // end, so that it is heard ended by then.
    static constexpr qint64 HeardLateMs = 400;
    // Less than this left of a window starts no track.
    static constexpr qint64 ShortestTrackMs = 2000;

    // What the music plays by: its settings and the windows of the clock's today.
    struct Plan
    {
        MusicSettings settings;
        QList<MusicWindow> windows;
    };
    // Reads the plan; false with the reason, and the last plan read stays in force.
    using PlanReader = std::function<bool(Plan &plan, QString &error)>;

    explicit BreakMusic(const Clock &clock, QObject *parent = nullptr);
    ~BreakMusic() override;

    // The desk it plays on (null: it stays silent) and where its plan comes from; the plan is
    // read at the next refresh().
    void attach(SoundDesk *desk, PlanReader reader);
    // Ends the music and forgets the desk and the plan.
    void detach();
    // Ringing or paused: paused, the music ends at once.
    void setRinging(bool on);
    // Reads the plan again and acts on it: a changed window, volume or folder ends the track
    // under way, and a new one starts by the new plan.
    void refresh();
    // "Müziği Durdur": no more music until the next window.
    void stopForBreak();

    // A track sounds or waits on the desk.
    bool isPlaying() const;
    // The last track that could not be played, or why the music could not sound, for the status
    // line; each is logged once when it happens.
    QString problem() const;

    // The sentence told when the speaker refused a track that can be played.
    static QString cannotSoundText(const QString &why);

private:
    void update();
    void startTrack(const MusicWindow &window, const QDateTime &now);
    void endTrack();
    void trackFinished(const SoundDesk::Report &report);
    void tell(const QString &message);
    void aim(const QDateTime &now);
    std::optional<MusicWindow> windowAt(const QDateTime &now) const;

    const Clock &m_clock;
    QPointer<SoundDesk> m_desk;
    QMetaObject::Connection m_deskConnection;
    PlanReader m_reader;
    Plan m_plan;
    bool m_ringing = false;
    MusicPlaylist m_playlist;
    // Aimed at the next window's start, or at the end of the one under way.
    QTimer m_timer;
    // The one track asked for, and what it was asked with.
    quint64 m_track = 0;
    MusicWindow m_trackWindow;
    int m_trackVolume = 0;
    // The window "Müziği Durdur" ended.
    std::optional<MusicWindow> m_stopped;
    QString m_problem;
    // What was logged, so that nothing is logged twice.
    QString m_told;
};

} // namespace bell
