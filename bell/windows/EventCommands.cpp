/*
 * Starts and stops ceremonies and drills by hand and opens the window where events are edited.
 * attach() supplies the database, the event runner and the sound desk; before it the commands are
 * disabled. updateActions() derives the state of the menus and the stop action from what the
 * runner says is playing, and runs again whenever that changes. The menus and the events window
 * both start events through start(), so the same refusals and the same drill confirmation apply to
 * both.
 */
#include "windows/EventCommands.h"

#include "core/events/Event.h"
#include "core/events/EventPlayback.h"
#include "core/events/EventStore.h"
#include "core/events/EventWords.h"
#include "windows/DrillConfirmDialog.h"
#include "windows/EventsWindow.h"

#include <QAction>
#include <QMenu>
#include <QMessageBox>
#include <QShortcut>
#include <QWidget>

namespace bell {

EventCommands::EventCommands(QWidget *window)
    : QObject(window)
    , m_window(window)
{
    m_windowAction = new QAction(tr("Etkinlikler…"), this);
    m_windowAction->setObjectName(QStringLiteral("ActionEtkinlikler"));
    m_windowAction->setToolTip(tr("Törenleri, tatbikatları ve anonsları, adımlarını ve "
                                  "zamanlarını düzenler"));
    connect(m_windowAction, &QAction::triggered, this, &EventCommands::showWindow);

    m_ceremonies = new QMenu(tr("&Tören"), window);
    m_ceremonies->setObjectName(QStringLiteral("MenuToren"));
    m_ceremonies->menuAction()->setObjectName(QStringLiteral("ActionToren"));
    m_drills = new QMenu(tr("Tat&bikat"), window);
    m_drills->setObjectName(QStringLiteral("MenuTatbikat"));
    m_drills->menuAction()->setObjectName(QStringLiteral("ActionTatbikat"));
    for (QMenu *menu : {m_ceremonies, m_drills})
        menu->setToolTipsVisible(true);
    // The menus are filled each time they open, so they show the events stored at that moment and
    // need no refresh after an edit.
    connect(m_ceremonies, &QMenu::aboutToShow, this,
            [this] { fillMenu(m_ceremonies, Event::KindCeremony); });
    connect(m_drills, &QMenu::aboutToShow, this, [this] { fillMenu(m_drills, Event::KindDrill); });

    m_stop = new QAction(tr("Etkinliği &Durdur"), this);
    m_stop->setObjectName(QStringLiteral("ActionEtkinligiDurdur"));
    m_stop->setShortcut(QKeySequence(Qt::Key_F8));
    connect(m_stop, &QAction::triggered, this, &EventCommands::stop);
    // An action's shortcut works only where the action belongs to a widget; this makes F8 work in
    // the main window without any menu open.
    window->addAction(m_stop);

    // The menus open from the keyboard where the window is, as the tools menu does on F10.
    const auto popUpOn = [this, window](Qt::Key key, QMenu *menu) {
        auto *shortcut = new QShortcut(QKeySequence(key), window);
        connect(shortcut, &QShortcut::activated, this, [this, menu] { popUp(menu); });
    };
    popUpOn(Qt::Key_F6, m_ceremonies);
    popUpOn(Qt::Key_F7, m_drills);
    // No runner is attached yet and m_db is not valid, so this first call turns everything off.
    updateActions();
}

EventCommands::~EventCommands() = default;

void EventCommands::attach(const QSqlDatabase &db, EventPlayback *playback, SoundDesk *desk,
                           const QString &dataFolder)
{
    // Without this the old runner would go on reporting here, and attaching the same runner twice
    // would connect it twice.
    if (m_playback)
        disconnect(m_playback, nullptr, this, nullptr);
    m_db = db;
    m_playback = playback;
    m_desk = desk;
    m_dataFolder = dataFolder;
    if (m_playback) {
        connect(m_playback, &EventPlayback::playingChanged, this, [this] {
            updateActions();
            emit playingChanged();
        });
        // Qt clears QPointers before it emits destroyed(), so m_playback is already null here and
        // updateActions() switches the commands off instead of asking a dying runner.
        connect(m_playback, &QObject::destroyed, this, [this] {
            updateActions();
            emit playingChanged();
        });
    }
    updateActions();
    // Another runner, or none: what plays may be another answer now.
    emit playingChanged();
}

void EventCommands::closeWindow()
{
    // Deleted at once, not on close, so its store is gone before the database closes. The QPointer
    // then clears itself, and deleting a null one does nothing.
    delete m_eventsWindow;
}

void EventCommands::refreshWindow()
{
    if (m_eventsWindow)
        m_eventsWindow->refresh();
}

QString EventCommands::noPlaybackText()
{
    return tr("Etkinlikler şimdi başlatılamaz: etkinlikleri çalan bölüm çalışmıyor.");
}

QString EventCommands::whyNotStartable() const
{
    if (!m_playback)
        return noPlaybackText();
    if (const auto playing = m_playback->playingEvent())
        return tr("Önce çalan etkinliği durdurunuz: %1").arg(playing->name);
    return {};
}

void EventCommands::updateActions()
{
    const QString why = whyNotStartable();
    for (QMenu *menu : {m_ceremonies, m_drills}) {
        // The menu's action is what other menus and buttons show, while the menu's own flag is
        // what popUp() tests for F6 and F7; both must change together.
        menu->menuAction()->setEnabled(why.isEmpty());
        menu->menuAction()->setToolTip(why);
        menu->setEnabled(why.isEmpty());
    }
    const auto playing = m_playback ? m_playback->playingEvent() : std::nullopt;
    m_stop->setEnabled(playing.has_value());
    m_stop->setToolTip(!m_playback ? noPlaybackText()
                       : playing   ? tr("Durdurur: %1").arg(playing->name)
                                   : tr("Çalan bir tören ya da tatbikat yok."));
    m_windowAction->setEnabled(m_db.isValid());
}

void EventCommands::fillMenu(QMenu *menu, const QString &kind)
{
    menu->clear();
    QList<Event> events;
    EventStore store(m_db);
    // With no valid database load() is skipped and the store has no error of its own to show, so
    // the general text stands in. A disabled line tells the reason, since an empty menu would tell
    // nothing.
    if (!m_db.isValid() || !store.load(events)) {
        menu->addAction(store.errorString().isEmpty() ? noPlaybackText() : store.errorString())
            ->setEnabled(false);
        return;
    }
    for (const Event &event : std::as_const(events)) {
        if (event.kind != kind)
            continue;
        QAction *action = menu->addAction(event.name);
        action->setToolTip(EventWords::times(event));
        // The event is captured by value because the list it comes from ends with this method,
        // while the action can be triggered later.
        connect(action, &QAction::triggered, this, [this, event] { start(event); });
    }
    if (menu->isEmpty())
        menu->addAction(kind == Event::KindDrill ? tr("(tatbikat yok)") : tr("(tören yok)"))
            ->setEnabled(false);
}

void EventCommands::popUp(QMenu *menu)
{
    // A shortcut does not know the menu's state, so a disabled menu is refused here and one
    // already open is left alone.
    if (!menu->isEnabled() || menu->isVisible())
        return;
    menu->popup(m_window->mapToGlobal(m_window->rect().center()));
    // popup() emits aboutToShow first, so the menu is already filled here. The first enabled line
    // is made active for the arrow keys and Enter; a menu holding just a disabled placeholder gets
    // none.
    for (QAction *action : menu->actions()) {
        if (action->isEnabled()) {
            menu->setActiveAction(action);
            break;
        }
    }
}

// Checks run from cheap to final: the runner's state, the kind and the drill's confirmation, then
// the runner's own answer. An announcement is refused here whatever the caller. False covers a
// refusal and a cancelled confirmation alike.
bool EventCommands::start(const Event &event)
{
    // The question and the refusals stand over the window the command came from.
    QWidget *owner =
        m_eventsWindow && m_eventsWindow->isActiveWindow() ? m_eventsWindow.data() : m_window;
    if (const QString why = whyNotStartable(); !why.isEmpty()) {
        QMessageBox::warning(owner, event.name, why);
        return false;
    }
    if (event.kind == Event::KindDrill) {
        DrillConfirmDialog confirm(event.name, owner);
        if (confirm.exec() != QDialog::Accepted)
            return false;
    } else if (event.kind != Event::KindCeremony) {
        QMessageBox::warning(owner, event.name,
                             tr("Elle yalnız bir tören ya da tatbikat başlatılabilir."));
        return false;
    }
    // The runner may have gone while the question was open.
    if (!m_playback) {
        QMessageBox::warning(owner, event.name, noPlaybackText());
        return false;
    }
    QString why;
    // The runner gets only the ref, not the event passed in, and has the last word: something may
    // have started while the confirmation was open.
    if (!m_playback->startNow(event.ref, why)) {
        QMessageBox::warning(owner, event.name, why);
        return false;
    }
    return true;
}

void EventCommands::stop()
{
    if (m_playback)
        m_playback->stopEvent();
}

void EventCommands::showWindow()
{
    if (!m_db.isValid())
        return;
    // Closing the window deletes it and clears the QPointer, so the next call builds a new one; a
    // window still open is only brought to the front.
    if (!m_eventsWindow) {
        m_eventsWindow = new EventsWindow(m_db, *this, m_desk, m_dataFolder, m_window);
        m_eventsWindow->setAttribute(Qt::WA_DeleteOnClose);
        connect(m_eventsWindow, &EventsWindow::eventsChanged, this, &EventCommands::eventsChanged);
    }
    m_eventsWindow->show();
    m_eventsWindow->raise();
    m_eventsWindow->activateWindow();
}

} // namespace bell
