/*
 * Builds the grid's row menu, the tray menu and the tools menu out of the form's actions, and
 * hangs them on the grid, the tray icon and the tool button. The menus share the same QAction
 * objects, so a command disabled or renamed once changes wherever it appears. The form is kept by
 * reference and read again when a menu opens, so it must outlive this object. Event commands are
 * appended by a separate call after construction.
 */
#include "windows/WindowMenus.h"
#include "ui_AnaForm.h"

#include "windows/EventCommands.h"

#include <QMenu>
#include <QShortcut>
#include <QSystemTrayIcon>

namespace bell {

namespace {

// Shared by the first tooltip and by setTrayStatus(), so the title stays the same when a status is
// added.
QString trayTitle()
{
    return WindowMenus::tr("Orvessa Zil Programı");
}

} // namespace

WindowMenus::WindowMenus(const Ui::TForm1 &ui, QWidget *window)
    : QObject(window)
    , m_ui(ui)
{
    PopupMenuSatirlar = new QMenu(window);
    PopupMenuSatirlar->setObjectName(QStringLiteral("PopupMenuSatirlar"));
    PopupMenuSatirlar->addAction(ui.ActionSatirEkle);
    PopupMenuSatirlar->addAction(ui.ActionSatirSil);
    // Qt sends this signal only while the grid's context menu policy is Qt::CustomContextMenu.
    connect(ui.RxDBGrid1, &QWidget::customContextMenuRequested, this, [this](const QPoint &pos) {
        // A scroll area reports the position in its viewport's coordinates; mapped from the grid
        // itself, the menu would be off by the size of the headers.
        PopupMenuSatirlar->popup(m_ui.RxDBGrid1->viewport()->mapToGlobal(pos));
    });

    PopupMenu1 = new QMenu(window);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    PopupMenu1->addAction(ui.ActionDuraklat);
    PopupMenu1->addAction(ui.ActionMuzigiDurdur);
    PopupMenu1->addAction(ui.ActionProgramiGoster);
    PopupMenu1->addAction(ui.ActionProgramiKapat);
    PopupMenu1->addSeparator();
    PopupMenu1->addActions({ui.ActionZil1Dene, ui.ActionZil2Dene, ui.ActionZil3Dene});
    PopupMenu1->addSeparator();
    PopupMenu1->addAction(ui.ActionAnons);

    MenuAraclar = new QMenu(window);
    MenuAraclar->setObjectName(QStringLiteral("MenuAraclar"));
    MenuAraclar->addActions({ui.ActionZil1Dene, ui.ActionZil2Dene, ui.ActionZil3Dene});
    MenuAraclar->addAction(ui.ActionAnons);
    MenuAraclar->addSeparator();
    MenuAraclar->addActions({ui.ActionZilGecmisi, ui.ActionTatiller, ui.ActionResmiTatiller,
                             ui.ActionOgretimYili, ui.ActionGunPlanlari, ui.ActionOzelGunler,
                             ui.ActionBugunCalmasin, ui.ActionBugunCalsin, ui.ActionOrnekGun});
    MenuAraclar->addSeparator();
    MenuAraclar->addActions({ui.ActionCizelgeDisaAktar, ui.ActionCizelgeIceAktar,
                             ui.ActionCizelgeYayinla, ui.ActionOkulCizelgesi, ui.ActionIlceTakvimi,
                             ui.ActionTakvimYayinla, ui.ActionOkulPcleri});
    MenuAraclar->addSeparator();
    MenuAraclar->addActions({ui.ActionSesAyarlari, ui.ActionMuzikAyarlari, ui.ActionOturumBaslat});
    ui.ToolButton3->setDefaultAction(ui.ActionAraclar);
    ui.ToolButton3->setMenu(MenuAraclar);
    // As a menu bar's menu: F10 and the caption's Alt letter open it from anywhere in the window.
    // Shortcuts of their own, not the action's: the button triggers its action when a key
    // press on it ends, which must not open the menu a second time.
    for (const QKeySequence &key :
         {QKeySequence::mnemonic(ui.ActionAraclar->text()), QKeySequence(Qt::Key_F10)}) {
        // A caption "&Tools" would give Alt+T. The caption is read once here, so a later change of
        // text does not move the shortcut.
        auto *shortcut = new QShortcut(key, window);
        connect(shortcut, &QShortcut::activated, this, &WindowMenus::showToolsMenu);
    }

    // The icon stays hidden until show() is called on it, which callers can do through trayIcon().
    RxTrayIcon1 = new QSystemTrayIcon(QIcon(QStringLiteral(":/belvane/tray.svg")), window);
    RxTrayIcon1->setObjectName(QStringLiteral("RxTrayIcon1"));
    RxTrayIcon1->setToolTip(trayTitle());
    // The icon does not take ownership of its menu; the window, as parent, deletes both.
    RxTrayIcon1->setContextMenu(PopupMenu1);
    connect(RxTrayIcon1, &QSystemTrayIcon::activated, this,
            [this](QSystemTrayIcon::ActivationReason reason) {
                if (reason == QSystemTrayIcon::DoubleClick)
                    emit trayDoubleClicked();
            });
}

void WindowMenus::addEventCommands(const EventCommands &events)
{
    // A second call would put another separator into both menus.
    for (QMenu *menu : {PopupMenu1, MenuAraclar}) {
        menu->addSeparator();
        menu->addMenu(events.ceremonyMenu());
        menu->addMenu(events.drillMenu());
        menu->addAction(events.stopAction());
    }
    MenuAraclar->addAction(events.windowAction());
}

QSystemTrayIcon *WindowMenus::trayIcon() const
{
    return RxTrayIcon1;
}

void WindowMenus::setTrayStatus(const QString &status)
{
    // setToolTip() replaces the whole text, so the title is joined in again each time.
    RxTrayIcon1->setToolTip(trayTitle() + QLatin1Char('\n') + status);
}

void WindowMenus::showToolsMenu()
{
    // Pressing the key again while the menu is open leaves it and its marked command alone.
    if (MenuAraclar->isVisible())
        return;
    // The point (0, height) is the button's lower left corner, so the menu drops down below it.
    MenuAraclar->popup(m_ui.ToolButton3->mapToGlobal(QPoint(0, m_ui.ToolButton3->height())));
    // The first command is marked, so that the arrow keys and Enter work at once.
    for (QAction *action : MenuAraclar->actions()) {
        // If the first command is disabled, the second is marked; if none can be used, nothing is.
        if (action->isVisible() && action->isEnabled() && !action->isSeparator()) {
            MenuAraclar->setActiveAction(action);
            break;
        }
    }
}

} // namespace bell
