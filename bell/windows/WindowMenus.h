#pragma once

#include <QObject>

class QMenu;
class QSystemTrayIcon;
class QWidget;

namespace Ui {
class TForm1;
}

namespace bell {

class EventCommands;

// The main window's menus, made from its actions: the grid's row menu, the tools menu on its
// toolbar button (opened by F10 and its Alt letter too) and the notification area's icon with
// its menu.
class WindowMenus : public QObject
{
    Q_OBJECT

public:
    WindowMenus(const Ui::TForm1 &ui, QWidget *window);

    // "Etkinlikler…", "Tören", "Tatbikat" and "Etkinliği Durdur" in the tools and tray menus.
    void addEventCommands(const EventCommands &events);

    QSystemTrayIcon *trayIcon() const;
    // The tray icon's tooltip: the program's name, then the status line.
    void setTrayStatus(const QString &status);
    void showToolsMenu();

signals:
    void trayDoubleClicked();

private:
    const Ui::TForm1 &m_ui;
    QMenu *PopupMenuSatirlar;
    QMenu *PopupMenu1;
    QMenu *MenuAraclar;
    QSystemTrayIcon *RxTrayIcon1;
};

} // namespace bell
