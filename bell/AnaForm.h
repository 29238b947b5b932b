#pragma once

#include "MessageBoxes.h"
#include "core/HolidayStore.h"
#include "core/SettingsSource.h"

#include <QPointer>
#include <QVariant>
#include <QWidget>

#include <memory>
#include <optional>

class QLabel;
class QMenu;
class QMessageBox;
class QSystemTrayIcon;
class QTimer;

namespace bell {
class DayPlansWindow;
class HolidaysWindow;
class SpecialDaysWindow;
class RingHistoryWindow;
class BellPlayer;
class BellService;
class BellSession;
class Clock;
class DurationBox;
class FileNameEdit;
class MediaDevice;
class RingTimer;
class ScheduleGrid;
class ScheduleModel;
class SchoolScheduleFollower;
} // namespace bell

namespace Ui {
class TForm1;
}

// The bell program's window: the settings panel, the weekly schedule grid, the ring timer and
// the bell player. Its handlers read the controls and leave the work to the core; the settings
// panel is where the core reads the live settings.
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

    // The ring scheduler and the bell player.
    void Timer1Timer();
    void ActionDuraklatExecute();
    bool PlayBell(int bellType);
    void ActionMuzigiDurdurExecute();

    // The operator's tools: test rings, the ring history, holidays, the sample school day, the
    // sound settings and the start with the session.
    void ActionZilDeneExecute(int bellType);
    void ActionZilGecmisiExecute();
    void ActionTatillerExecute();
    // Day plans and the special days that ring them.
    void ActionGunPlanlariExecute();
    void ActionOzelGunlerExecute();
    void ActionBugunCalmasinExecute();
    void ActionBugunCalsinExecute();
    void ActionOrnekGunExecute();
    // The school schedule file: the week, holidays and durations written out or taken in.
    void ActionCizelgeDisaAktarExecute();
    void ActionCizelgeIceAktarExecute();
    void ActionCizelgeYayinlaExecute();
    void ActionOkulCizelgesiExecute();
    void ActionSesAyarlariExecute();
    void ActionOturumBaslatExecute(bool enable);
    // The question a start that created the schedule asks.
    static QString sampleScheduleQuestion();

    // The notification area, closing and the information panel's links.
    void ApplicationEvents1Minimize();
    void ActionProgramiGosterExecute();
    void ActionProgramiKapatExecute();
    void RxLabel2Click();
    void Image1Click();

    // The last error a handler met; the message box shows the same text.
    QString errorString() const;

signals:
    // The window has closed, by the close command or the close box; the program ends.
    void closed();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void changeEvent(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void bindControls();
    void buildMenusAndTray();
    void showToolsMenu();
    void fillInformationPanel();
    void bindGrid();
    void setTimerEnabled(bool enabled);
    void aimRingTimer();
    void offerSampleSchedule();
    void closeToolWindows();
    void startFollowing();
    void scheduleFollowed();
    void showFollowing();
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
    bell::FileNameEdit *fileEdit(int bellType) const;
    bell::DurationBox *durationBox(int bellType) const;

    std::unique_ptr<Ui::TForm1> m_ui;
    QTimer *Timer1;
    // Aimed at the next bell's second; Timer1 is the net for what it misses.
    bell::RingTimer *m_ringTimer = nullptr;
    QMenu *PopupMenu1;
    QMenu *PopupMenuSatirlar;
    QSystemTrayIcon *RxTrayIcon1;
    QMenu *MenuAraclar;
    QPoint m_formerPos;
    std::shared_ptr<const bell::Clock> m_clock;
    std::unique_ptr<bell::BellPlayer> m_player;
    // The database, its stores and the ring service; the grid's model is the session's.
    std::unique_ptr<bell::BellSession> m_session;
    bell::BellService *m_service = nullptr;
    bell::ScheduleModel *TableSaatler = nullptr;
    bell::ScheduleGrid *m_grid = nullptr;
    QPointer<bell::RingHistoryWindow> m_historyWindow;
    QPointer<bell::HolidaysWindow> m_holidaysWindow;
    QPointer<bell::DayPlansWindow> m_dayPlansWindow;
    QPointer<bell::SpecialDaysWindow> m_specialDaysWindow;
    // Follows the school's schedule when an address is set; null until the tables are open.
    std::unique_ptr<bell::SchoolScheduleFollower> m_follower;
    QLabel *m_followingLabel = nullptr;
    bool m_statusQueued = false;
    QString m_error;
    bell::MessageBoxes m_boxes{this};
};
