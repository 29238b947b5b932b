#pragma once

#include "core/announce/SpeechRenderer.h"
#include "core/events/EventPlayback.h"
#include "core/ring/MissedBells.h"
#include "core/ring/RingRecord.h"
#include "player/SoundDesk.h"

#include <QCoreApplication>
#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QSet>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QTime>

#include <memory>
#include <optional>

namespace bell {

class BellPlayer;
class BellService;
class Clock;
class EventStore;
class RingHistory;
class RingTimer;
class TodaySchedule;

// Plays the school's events and the followed district's on their second, through the sound
// desk, as the bells are played: a timer aimed at the next event's moment, the ring clock's
// ten-second tick as the net. Each time of an event plays once in its window (its SONCALMA
// stamped before it sounds; a district's time, which has no row, kept in memory and found in
// the history after a restart). Every play, failure, stop by hand and missed window is one
// history row beside the bells'. Nothing it does waits for another program's lock on
// belvane.db: what the lock keeps out is read from memory and written later.
class EventRunner final : public EventPlayback
{
    Q_OBJECT

public:
    EventRunner(const Clock &clock, BellService &service, BellPlayer &player,
                QObject *parent = nullptr);
    ~EventRunner() override;

    // The tables the events are read from, and the data folder of the spoken texts and the
    // school's sounds. Watching starts now: what passed today before it, since the history
    // last shows Belvane at work, was missed.
    void attach(const QSqlDatabase &db, TodaySchedule &schedule, const QString &dataFolder);
    void detach();
    bool isAttached() const;

    // Plays what is due now, writes down what was missed, and aims the timer at the next event.
    // The ring clock's every tick and the aimed timer run it.
    void check();
    // The ring service turned ringing on or off: nothing plays while paused, and an event whose
    // window passed meanwhile was missed.
    void followRinging();

    bool startNow(qint64 eventRef, QString &why) override;
    void stopEvent() override;
    std::optional<Event> playingEvent() const override;
    std::optional<DueEvent> nextEvent(const QDateTime &now) override;

    const RingTimer &aimed() const;

    // The details of an event's history row after '<TUR>: <AD>'.
    static QString byHandText();
    static QString stoppedText(qint64 playedMs);
    static QString cutText(qint64 playedMs);
    static QString noSpeakerText();

private:
    // One time of one event on the clock's day.
    struct Occurrence
    {
        DueEvent due;
        QString key; // the same time on the same day, however often the day is read
        bool district = false;
    };
    // An event the desk plays or holds.
    struct Active
    {
        quint64 id = 0;
        Event event;
        QDate date;
        QTime at;
        QDateTime asked;
        QString file;
        QStringList details;
    };

    // Today's events read again; false (and the copy kept) when the tables cannot be read.
    bool refresh(const QDate &date);
    void readHistory(const QDate &date);
    bool handled(const Occurrence &occurrence) const;
    void recordMissed(const QDateTime &now);
    void playDue(const QDateTime &now);
    void aim(const QDateTime &now);
    void storeStamps();
    // Asks the desk for the event; false with the reason when nothing will sound.
    bool start(Event event, const std::optional<Occurrence> &occurrence, const QDateTime &now,
               const QStringList &details, QString &why);
    void finished(const SoundDesk::Report &report);
    void write(const QDateTime &when, const QDate &date, const QTime &at, const QString &file,
               RingResult result, const Event &event, const QStringList &details);
    static QString firstSound(const Event &event, const std::optional<SoundRequest> &request);
    static bool isCeremonyOrDrill(const Event &event);

    const Clock &m_clock;
    BellService &m_service;
    SoundDesk *m_desk;
    RingTimer *m_timer;
    QSqlDatabase m_db;
    TodaySchedule *m_schedule = nullptr;
    std::unique_ptr<EventStore> m_events;
    std::unique_ptr<RingHistory> m_history;
    std::unique_ptr<SpeechRenderer> m_speech;
    QString m_dataFolder;
    bool m_ringing = false;
    MissedBells m_missed;

    // The clock's day as last read: its events in time order, its rows for the announcements'
    // values, and the times' last plays.
    QDate m_date;
    QList<Occurrence> m_today;
    QList<ScheduleRow> m_dayRows;
    QHash<qint64, QDateTime> m_lastPlays;
    // When each of the day's occurrences was first read; invalid: at the day's first look.
    QHash<QString, QDateTime> m_seenAt;
    // Occurrences played, tried or written down; the history's rows read once a day.
    QSet<QString> m_handled;
    QDate m_historyDate;
    // Stamps another program's lock kept out, for the next check.
    QList<QPair<qint64, QDateTime>> m_pendingStamps;
    QSet<QString> m_toldSkipped;

    QList<Active> m_active;
    QSet<quint64> m_stopping;
};

} // namespace bell
