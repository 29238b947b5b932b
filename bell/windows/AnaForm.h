#pragma once

#include "core/schedule/HolidayStore.h"
#include "core/store/BellSettings.h"
#include "core/store/SettingsSource.h"
#include "windows/MessageBoxes.h"

#include <QVariant>
#include <QWidget>

#include <array>
#include <memory>

class QLabel;
class QSystemTrayIcon;

namespace bell {
class BellPlayer;
class BellService;
class BellSession;
class Clock;
class DurationBox;
class FileNameEdit;
class MediaDevice;
class ScheduleGrid;
class ScheduleModel;
class DistrictCalendarCommands;
class EventCommands;
class SchoolScheduleCommands;
class StatusWatch;
struct SchoolSchedule;
struct ScheduleDiff;
struct TickResult;
class ToolWindows;
class WindowMenus;
} // namespace bell

namespace Ui {
class TForm1;
}

// The bell program's window: the settings panel, the weekly schedule grid, the ring clock's
// results and the bell player. Its handlers read the controls and leave the work to the core; the
// settings panel is where the core reads the live settings.
class TForm1 : public QWidget, private bell::SettingsSource
{
    Q_OBJECT

public:
    // What the window talks to outside itself; tests hand in a driven clock and a silent device.
    struct Services
    {
        std::shared_ptr<const bell::Clock> clock;
        std::unique_ptr<bell::MediaDevice> mediaDevice;
    };

    explicit TForm1(QWidget *parent = nullptr);
    explicit TForm1(Services services, QWidget *parent = nullptr);
    ~TForm1() override;

    // True while the settings panel may differ from what PARAM holds.
    bool SettingsChanged = false;

    // Start-up and shutdown. The constructor runs FormCreate and the destructor FormDestroy; the
    // settings are saved when the window closes, and again at its end if they changed since.
    void FormCreate();
    void FormDestroy();
    bool SaveSettings();

    // The settings panel's shared change handler.
    void FilenameEdit1Change();

    // The schedule grid and its dataset events.
    void ComboBox1Change();
    void ActionSatirEkleExecute();
    void ActionSatirSilExecute();
    void TableSaatlerAfterInsert(int row);
    bool TableSaatlerTIPValidate(const QVariant &proposed);
    bool TableSaatlerBeforePost(int row);
    void RxDBGrid1GetCellParams(const QModelIndex &index, QColor &background, bool highlight);

    // The ring scheduler and the bell player. Timer1Timer runs a tick now, as the session's ring
    // clock does from its own timers (the ten-second net, Timer1, and the one aimed at the next
    // bell); the window shows each tick's result.
    void Timer1Timer();
    void ActionDuraklatExecute();
    bool PlayBell(int bellType);
    void ActionMuzigiDurdurExecute();

    // The operator's tools: test rings, the ring history, the today pair, the sample school
    // day, the sound settings and the start with the session. The holiday, day plan and special
    // day windows are bell::ToolWindows', the school schedule file's commands
    // bell::SchoolScheduleCommands'.
    void ActionZilDeneExecute(int bellType);
    void ActionZilGecmisiExecute();
    void ActionBugunCalmasinExecute();
    void ActionBugunCalsinExecute();
    void ActionOrnekGunExecute();
    void ActionSesAyarlariExecute();
    void ActionMuzikAyarlariExecute();
    void ActionOturumBaslatExecute(bool enable);
    // The question a start that created the schedule asks.
    static QString sampleScheduleQuestion();

    // The notification area, closing and the information panel's links.
    void ApplicationEvents1Minimize();
    void ActionProgramiGosterExecute();
    void ActionProgramiKapatExecute();
    // A stop signal (a shutdown, a closed terminal, Ctrl-C) ends the program as the close command
    // does; nobody is left to answer a box, so a failed save is told on stderr.
    void closeOnStopSignal();
    void RxLabel2Click();
    void Image1Click();

    // The last error a handler met; the message box shows the same text.
    QString errorString() const;

signals:
    // The window has closed, by the close command or the close box; the program ends.
    void closed();

protected:
    void changeEvent(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void bindControls();
    void fillInformationPanel();
    void bindGrid();
    // The events' commands and window on the open session's tables and event runner.
    void attachEvents();
    void showTick(const bell::TickResult &result);
    void offerSampleSchedule();
    // Stores what the window shows before a school schedule file is written or taken in.
    bool storeWindow();
    void scheduleReplaced(const bell::SchoolSchedule &file, const bell::ScheduleDiff &applied);
    void showFollowing();
    // The commands an older database or the school's schedule leaves off.
    void enableFeatures();
    // Brings the status line, the tray tooltip and the holiday pair up to date, once the
    // current event has been handled.
    void scheduleStatusUpdate();
    void updateStatus();
    void updatePauseAction();
    void showErrorLater(const QString &text);
    void showError(const QString &text);
    void showTodayHolidayResult(const bell::HolidayStore::TodayResult &result);
    bell::BellSettings currentSettings() const override;
    bool settingsChanged() const override;
    void setSettingsChanged(bool changed) override;

    std::unique_ptr<Ui::TForm1> m_ui;
    // The row, tools and tray menus, and the tray icon.
    bell::WindowMenus *m_menus = nullptr;
    QSystemTrayIcon *RxTrayIcon1 = nullptr;
    QPoint m_formerPos;
    std::shared_ptr<const bell::Clock> m_clock;
    std::unique_ptr<bell::BellPlayer> m_player;
    // The database, its stores and the ring service; the grid's model is the session's.
    std::unique_ptr<bell::BellSession> m_session;
    bell::BellService *m_service = nullptr;
    bell::ScheduleModel *TableSaatler = nullptr;
    bell::ScheduleGrid *m_grid = nullptr;
    // The settings panel's controls, by bell type.
    std::array<bell::FileNameEdit *, bell::BellTypeCount> m_fileEdits{};
    std::array<bell::DurationBox *, bell::BellTypeCount> m_durationBoxes{};
    bell::ToolWindows *m_tools = nullptr;
    bell::SchoolScheduleCommands *m_schoolSchedule = nullptr;
    bell::DistrictCalendarCommands *m_districtCalendar = nullptr;
    // Ceremonies and drills by hand, and the Etkinlikler window.
    bell::EventCommands *m_events = nullptr;
    // This PC's status endpoint and the administrator's view of the school's PCs.
    bell::StatusWatch *m_statusWatch = nullptr;
    QLabel *m_followingLabel = nullptr;
    bool m_statusQueued = false;
    // FormDestroy has begun: the sound output's end may still run queued calls.
    bool m_destroying = false;
    QString m_error;
    bool m_stopSignalled = false;
    bell::MessageBoxes m_boxes{this};
};
