#pragma once

#include "core/events/EventPlayback.h"

#include <QObject>
#include <QPointer>
#include <QSqlDatabase>
#include <QString>

class QAction;
class QMenu;
class QWidget;

namespace bell {

class EventsWindow;
class SoundDesk;
struct Event;

// Ceremonies and drills by hand, and the "Etkinlikler" window they are edited in: "Tören" starts
// a chosen ceremony now, "Tatbikat" a chosen drill once DrillConfirmDialog is passed, and
// "Etkinliği Durdur" stops what sounds. The same commands serve the window, the tools and tray
// menus and the keys (F6 Tören, F7 Tatbikat, F8 Durdur); they follow what the session's event
// runner says plays, and are off, with the reason as their tooltip, while there is none.
class EventCommands : public QObject
{
    Q_OBJECT

public:
    explicit EventCommands(QWidget *window);
    ~EventCommands() override;

    // What the commands act on, once the session is open; a null playback leaves starting and
    // stopping off. desk: where a step is tried from the window (null: no trying).
    void attach(const QSqlDatabase &db, EventPlayback *playback, SoundDesk *desk,
                const QString &dataFolder);
    // The window reads the database, which closes after it.
    void closeWindow();
    // A school schedule file replaced the events: an open window reads them again.
    void refreshWindow();

    QAction *windowAction() const { return m_windowAction; }
    QMenu *ceremonyMenu() const { return m_ceremonies; }
    QMenu *drillMenu() const { return m_drills; }
    QAction *stopAction() const { return m_stop; }
    EventPlayback *playback() const { return m_playback; }

    void showWindow();
    // Starts the event now, a drill only after its confirmation; a refusal is shown. True when
    // it started.
    bool start(const Event &event);
    void stop();
    // Why an event cannot be started now (nothing plays events, or one already sounds); empty
    // when it can.
    QString whyNotStartable() const;
    static QString noPlaybackText();

signals:
    // What playback()->playingEvent() answers has changed.
    void playingChanged();
    // An event was saved, removed, turned on or off: what plays and what is spoken may change.
    void eventsChanged();

private:
    void fillMenu(QMenu *menu, const QString &kind);
    void updateActions();
    void popUp(QMenu *menu);

    QWidget *m_window;
    QSqlDatabase m_db;
    QPointer<EventPlayback> m_playback;
    SoundDesk *m_desk = nullptr;
    QString m_dataFolder;
    QAction *m_windowAction;
    QMenu *m_ceremonies;
    QMenu *m_drills;
    QAction *m_stop;
    QPointer<EventsWindow> m_eventsWindow;
};

} // namespace bell
