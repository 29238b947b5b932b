#include "windows/AnaForm.h"
#include "ui_AnaForm.h"

#include "app/MakerInfo.h"
#include "core/announce/SpeechAhead.h"
#include "core/desktop/AutostartEntry.h"
#include "core/ring/BellService.h"
#include "core/ring/BellSession.h"
#include "core/ring/Clock.h"
#include "core/ring/RingClock.h"
#include "core/schedule/SampleSchedule.h"
#include "core/schedule/ScheduleDiff.h"
#include "core/schedule/ScheduleModel.h"
#include "core/school/SchoolSchedule.h"
#include "core/store/BellSettings.h"
#include "core/store/DateTimeValue.h"
#include "player/AudioOutputs.h"
#include "player/BellPlayer.h"
#include "player/MediaDevice.h"
#include "widgets/ActionButton.h"
#include "widgets/DurationBox.h"
#include "widgets/FileNameEdit.h"
#include "widgets/LinkLabel.h"
#include "widgets/ScheduleGrid.h"
#include "widgets/ScheduleGridDelegate.h"
#include "windows/AudioSettingsDialog.h"
#include "windows/DistrictCalendarCommands.h"
#include "windows/EventCommands.h"
#include "windows/MessageBoxes.h"
#include "windows/MusicSettingsDialog.h"
#include "windows/SchoolScheduleCommands.h"
#include "windows/StatusWatch.h"
#include "windows/ToolWindows.h"
#include "windows/WindowMenus.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QSystemTrayIcon>
#include <QUrl>

#include <cstdio>
#include <initializer_list>
#include <type_traits>
#include <utility>

using bell::ScheduleModel;

// The pictures live in the forms library, which is static: its resources must be named once.
static void initBelvaneResources()
{
    Q_INIT_RESOURCE(belvane);
}

namespace {

// Each action runs its handler on the receiver.
template<typename Receiver>
void connectActions(
    Receiver *receiver,
    std::initializer_list<std::pair<QAction *, void (std::type_identity_t<Receiver>::*)()>>
        handlers)
{
    for (const auto &[action, handler] : handlers)
        QObject::connect(action, &QAction::triggered, receiver, handler);
}

} // namespace

TForm1::TForm1(QWidget *parent)
    : TForm1(Services{std::make_shared<bell::SystemClock>(), bell::createQtMediaDevice()}, parent)
{
}

TForm1::TForm1(Services services, QWidget *parent)
    : QWidget(parent)
    , m_ui(std::make_unique<Ui::TForm1>())
    , m_clock(services.clock ? std::move(services.clock) : std::make_shared<bell::SystemClock>())
    , m_player(std::make_unique<bell::BellPlayer>(
          services.mediaDevice ? std::move(services.mediaDevice) : bell::createQtMediaDevice()))
{
    initBelvaneResources();
    m_ui->setupUi(this);
    bell::SettingsSource &panel = *this;
    m_session = std::make_unique<bell::BellSession>(*m_clock, *m_player, panel, this);
    m_service = &m_session->service();
    m_tools = new bell::ToolWindows(*m_session, this);
    connect(m_tools, &bell::ToolWindows::statusMayHaveChanged, this, &TForm1::scheduleStatusUpdate);
    m_schoolSchedule = new bell::SchoolScheduleCommands(
        *m_session, *m_clock, m_boxes, [this] { return storeWindow(); }, this);
    m_schoolSchedule->setObjectName(QStringLiteral("SchoolScheduleCommands"));
    connect(m_schoolSchedule, &bell::SchoolScheduleCommands::scheduleReplaced, this,
            &TForm1::scheduleReplaced);
    connect(m_schoolSchedule, &bell::SchoolScheduleCommands::followingChanged, this,
            &TForm1::showFollowing);
    m_districtCalendar = new bell::DistrictCalendarCommands(*m_session, *m_clock, m_boxes, this);
    m_districtCalendar->setObjectName(QStringLiteral("DistrictCalendarCommands"));
    connect(m_districtCalendar, &bell::DistrictCalendarCommands::calendarChanged, this,
            &TForm1::scheduleStatusUpdate);
    m_statusWatch = new bell::StatusWatch(*m_session, *m_clock, panel, this);
    connect(m_statusWatch, &bell::StatusWatch::summaryChanged, this, &TForm1::scheduleStatusUpdate);
    connect(m_schoolSchedule, &bell::SchoolScheduleCommands::published, m_statusWatch,
            &bell::StatusWatch::published);
    m_events = new bell::EventCommands(this);
    m_events->setObjectName(QStringLiteral("EventCommands"));
    connect(m_events, &bell::EventCommands::playingChanged, this, &TForm1::scheduleStatusUpdate);
    connect(m_events, &bell::EventCommands::eventsChanged, this, [this] {
        // A saved announcement's text is rendered now, not when it is due.
        m_session->eventsChanged();
        scheduleStatusUpdate();
    });
    bindControls();
    m_menus = new bell::WindowMenus(*m_ui, this);
    m_menus->addEventCommands(*m_events);
    RxTrayIcon1 = m_menus->trayIcon();
    connect(m_menus, &bell::WindowMenus::trayDoubleClicked, this,
            &TForm1::ActionProgramiGosterExecute);
    fillInformationPanel();
    // A fixed window with a minimise box and no maximise box, at its design place.
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    setFixedSize(531, 492);
    move(361, 90);
    setWindowIcon(QIcon(QStringLiteral(":/belvane/belvane.svg")));
    FormCreate();
}

TForm1::~TForm1()
{
    FormDestroy();
}

void TForm1::bindControls()
{
    // ActionList1, in its order.
    addActions({m_ui->ActionDuraklat, m_ui->ActionMuzigiDurdur, m_ui->ActionProgramiGoster,
                m_ui->ActionProgramiKapat, m_ui->ActionSatirSil, m_ui->ActionSatirEkle});
    // The operator's tools, after the six above.
    addActions({m_ui->ActionAraclar, m_ui->ActionZil1Dene, m_ui->ActionZil2Dene,
                m_ui->ActionZil3Dene, m_ui->ActionZilGecmisi, m_ui->ActionTatiller,
                m_ui->ActionResmiTatiller, m_ui->ActionOgretimYili, m_ui->ActionGunPlanlari,
                m_ui->ActionOzelGunler, m_ui->ActionBugunCalmasin, m_ui->ActionBugunCalsin,
                m_ui->ActionOrnekGun, m_ui->ActionSesAyarlari, m_ui->ActionMuzikAyarlari,
                m_ui->ActionOturumBaslat});
    addActions({m_ui->ActionCizelgeDisaAktar, m_ui->ActionCizelgeIceAktar,
                m_ui->ActionCizelgeYayinla, m_ui->ActionOkulCizelgesi, m_ui->ActionIlceTakvimi,
                m_ui->ActionTakvimYayinla, m_ui->ActionOkulPcleri, m_ui->ActionAnons});
    bell::showActionOnButton(m_ui->BitBtn1, m_ui->ActionDuraklat);
    bell::showActionOnButton(m_ui->BitBtn2, m_ui->ActionMuzigiDurdur);
    bell::showActionOnButton(m_ui->BitBtn3, m_ui->ActionProgramiKapat);
    m_ui->ToolButton1->setDefaultAction(m_ui->ActionSatirEkle);
    m_ui->ToolButton2->setDefaultAction(m_ui->ActionSatirSil);

    connectActions(this, {
                             {m_ui->ActionDuraklat, &TForm1::ActionDuraklatExecute},
                             {m_ui->ActionMuzigiDurdur, &TForm1::ActionMuzigiDurdurExecute},
                             {m_ui->ActionSatirEkle, &TForm1::ActionSatirEkleExecute},
                             {m_ui->ActionSatirSil, &TForm1::ActionSatirSilExecute},
                             {m_ui->ActionProgramiGoster, &TForm1::ActionProgramiGosterExecute},
                             {m_ui->ActionProgramiKapat, &TForm1::ActionProgramiKapatExecute},
                             {m_ui->ActionZilGecmisi, &TForm1::ActionZilGecmisiExecute},
                             {m_ui->ActionBugunCalmasin, &TForm1::ActionBugunCalmasinExecute},
                             {m_ui->ActionBugunCalsin, &TForm1::ActionBugunCalsinExecute},
                             {m_ui->ActionOrnekGun, &TForm1::ActionOrnekGunExecute},
                             {m_ui->ActionSesAyarlari, &TForm1::ActionSesAyarlariExecute},
                             {m_ui->ActionMuzikAyarlari, &TForm1::ActionMuzikAyarlariExecute},
                         });
    connectActions(m_tools,
                   {
                       {m_ui->ActionTatiller, &bell::ToolWindows::showHolidays},
                       {m_ui->ActionResmiTatiller, &bell::ToolWindows::addNationalHolidays},
                       {m_ui->ActionOgretimYili, &bell::ToolWindows::showSchoolYear},
                       {m_ui->ActionGunPlanlari, &bell::ToolWindows::showDayPlans},
                       {m_ui->ActionOzelGunler, &bell::ToolWindows::showSpecialDays},
                       {m_ui->ActionAnons, &bell::ToolWindows::showAnnouncements},
                   });
    connectActions(
        m_schoolSchedule,
        {
            {m_ui->ActionCizelgeDisaAktar, &bell::SchoolScheduleCommands::exportSchedule},
            {m_ui->ActionCizelgeIceAktar, &bell::SchoolScheduleCommands::importSchedule},
            {m_ui->ActionCizelgeYayinla, &bell::SchoolScheduleCommands::publish},
            {m_ui->ActionOkulCizelgesi, &bell::SchoolScheduleCommands::editFollowing},
        });
    connectActions(m_districtCalendar,
                   {
                       {m_ui->ActionIlceTakvimi, &bell::DistrictCalendarCommands::editFollowing},
                       {m_ui->ActionTakvimYayinla, &bell::DistrictCalendarCommands::publish},
                   });
    connect(m_ui->ActionOkulPcleri, &QAction::triggered, m_statusWatch,
            &bell::StatusWatch::showWindow);
    connect(m_ui->ActionZil1Dene, &QAction::triggered, this, [this] { ActionZilDeneExecute(1); });
    connect(m_ui->ActionZil2Dene, &QAction::triggered, this, [this] { ActionZilDeneExecute(2); });
    connect(m_ui->ActionZil3Dene, &QAction::triggered, this, [this] { ActionZilDeneExecute(3); });
    connect(m_ui->ActionOturumBaslat, &QAction::triggered, this,
            &TForm1::ActionOturumBaslatExecute);

    m_fileEdits = {m_ui->FilenameEdit1, m_ui->FilenameEdit2, m_ui->FilenameEdit3};
    m_durationBoxes = {m_ui->EditCalmaSuresi1, m_ui->EditCalmaSuresi2, m_ui->EditCalmaSuresi3};
    for (int i = 0; i < bell::BellTypeCount; ++i) {
        connect(m_fileEdits[i], &bell::FileNameEdit::changed, this, &TForm1::FilenameEdit1Change);
        connect(m_durationBoxes[i], &QDoubleSpinBox::valueChanged, this,
                &TForm1::FilenameEdit1Change);
    }
    connect(m_ui->CheckBoxAcilis, &QCheckBox::toggled, this, &TForm1::FilenameEdit1Change);

    connect(m_ui->ComboBox1, &QComboBox::currentIndexChanged, this, &TForm1::ComboBox1Change);
    connect(&m_session->ringClock(), &bell::RingClock::ticked, this, &TForm1::showTick);
    // A text that could not be spoken ahead is told under the status line at once.
    connect(&m_session->speechAhead(), &bell::SpeechAhead::finished, this,
            &TForm1::scheduleStatusUpdate);

    m_ui->RxDBGrid1->setItemDelegate(new bell::ScheduleGridDelegate(
        [this](const QModelIndex &index, QColor &background, bool highlight) {
            RxDBGrid1GetCellParams(index, background, highlight);
        },
        m_ui->RxDBGrid1));
    m_grid = new bell::ScheduleGrid(m_ui->RxDBGrid1);
    connect(m_grid, &bell::ScheduleGrid::insertRequested, this, &TForm1::ActionSatirEkleExecute);
    connect(m_grid, &bell::ScheduleGrid::deleteRequested, this, &TForm1::ActionSatirSilExecute);
    connect(m_grid, &bell::ScheduleGrid::leaveRequested, this,
            [this](bool next) { focusNextPrevChild(next); });
}

void TForm1::fillInformationPanel()
{
    QPalette white = m_ui->Panel4->palette();
    white.setColor(QPalette::Window, Qt::white);
    m_ui->Panel4->setPalette(white);
    QPalette blue = m_ui->RxLabel4->palette();
    blue.setColor(QPalette::WindowText, Qt::blue);
    m_ui->RxLabel4->setPalette(blue);

    m_ui->RxLabel1->setText(
        QString::fromUtf8(bell::maker::ProductName) + QLatin1Char('\n')
        + QCoreApplication::translate(bell::maker::TranslationContext, bell::maker::ProductSlogan));
    m_ui->RxLabel4->setText(QString::fromUtf8(bell::maker::HomePageText));
    m_ui->RxLabel5->setText(tr("Tel: ") + QString::fromUtf8(bell::maker::Telephone));

    for (bell::LinkLabel *home : {m_ui->RxLabel3, m_ui->RxLabel4, m_ui->RxLabel5, m_ui->Image2})
        connect(home, &bell::LinkLabel::clicked, this, &TForm1::RxLabel2Click);
    connect(m_ui->Image1, &bell::LinkLabel::clicked, this, &TForm1::Image1Click);
}

QString TForm1::errorString() const
{
    return m_error;
}

// ---- Start-up, shutdown and settings

void TForm1::FormCreate()
{
    m_error.clear();
    {
        const QSignalBlocker blocker(m_ui->ActionOturumBaslat);
        m_ui->ActionOturumBaslat->setChecked(
            bell::AutostartEntry(m_session->dataFolder()).isEnabled());
        // Each data folder has its own entry: the hint names the folder it starts.
        m_ui->ActionOturumBaslat->setToolTip(
            tr("Belvane oturum açılınca bu klasörle bildirim alanında başlar: %1")
                .arg(QDir::toNativeSeparators(m_session->dataFolder())));
    }
    const bool opened = m_session->open(QDir::currentPath());
    attachEvents();
    TableSaatler = m_session->scheduleModel();
    if (TableSaatler) {
        bindGrid();
        // Picking the day from code is no change of the user's.
        const QSignalBlocker blocker(m_ui->ComboBox1);
        m_ui->ComboBox1->setCurrentIndex(bell::isoWeekday(m_clock->now().date()) - 1);
    }
    if (TableSaatler)
        ComboBox1Change();
    if (!opened) {
        // The window opens, says why, and ringing stays off.
        updatePauseAction();
        updateStatus();
        showErrorLater(m_session->errorString());
        return;
    }
    const bell::BellSettings &settings = m_session->settings();
    for (int i = 0; i < bell::BellTypeCount; ++i) {
        m_fileEdits[i]->setFileName(settings.files[i]);
        // The start of a long path says more than its end.
        m_fileEdits[i]->lineEdit()->setCursorPosition(0);
        m_durationBoxes[i]->setValue(settings.durations[i]);
    }
    m_ui->CheckBoxAcilis->setChecked(settings.autoStart);

    m_service->setRinging(!m_ui->CheckBoxAcilis->isChecked());
    ActionDuraklatExecute();
    RxTrayIcon1->hide();
    SettingsChanged = false;
    // An older database without the new tables, or audio settings that could not be read:
    // the bells ring all the same, and the user hears why once.
    if (const QString warning = m_session->openWarning(); !warning.isEmpty())
        showErrorLater(warning);
    m_schoolSchedule->startFollowing();
    m_districtCalendar->startFollowing();
    if (!m_statusWatch->start())
        showErrorLater(m_statusWatch->errorString());
    // The endpoint's first answer is this PC's, not an empty one.
    scheduleStatusUpdate();
    // Asked once the window shows.
    if (m_session->createdSchedule())
        QMetaObject::invokeMethod(this, &TForm1::offerSampleSchedule, Qt::QueuedConnection);
}

QString TForm1::sampleScheduleQuestion()
{
    return tr(
        "Zil çizelgesi boş. Örnek bir okul günü (Pazartesi–Cuma) zil programına eklensin mi?");
}

void TForm1::offerSampleSchedule()
{
    if (bell::MessageBoxes::askYesNo(this, QCoreApplication::applicationName(),
                                     sampleScheduleQuestion(), true))
        ActionOrnekGunExecute();
}

void TForm1::attachEvents()
{
    // An older database that cannot take the event tables goes without them.
    const QStringList missing = m_session->missingTables();
    const bool tables = m_session->isOpen() && !missing.contains(QLatin1String("OLAYLAR"))
                        && !missing.contains(QLatin1String("OLAY_ZAMANLARI"));
    m_events->attach(tables ? m_session->database() : QSqlDatabase(),
                     tables ? m_session->eventPlayback() : nullptr, m_player->desk(),
                     m_session->dataFolder());
}

void TForm1::bindGrid()
{
    TableSaatler->setAfterInsertHook([this](int row) { TableSaatlerAfterInsert(row); });
    TableSaatler->setBellTypeValidator(
        [this](const QVariant &proposed) { return TableSaatlerTIPValidate(proposed); });
    TableSaatler->setBeforePostHook([this](int row) { return TableSaatlerBeforePost(row); });
    connect(TableSaatler, &ScheduleModel::postFailed, this, [this](const QString &message) {
        // A refresh keeps a row that cannot be stored open, and says nothing of its own.
        if (!m_grid->isRefreshing())
            showErrorLater(message);
    });
    connect(TableSaatler, &ScheduleModel::inputRejected, this, &TForm1::showErrorLater);
    // What the grid stores may change the next bell.
    connect(TableSaatler, &QAbstractItemModel::modelReset, this, &TForm1::scheduleStatusUpdate);
    connect(TableSaatler, &QAbstractItemModel::rowsRemoved, this, &TForm1::scheduleStatusUpdate);
    connect(TableSaatler, &QAbstractItemModel::dataChanged, this, &TForm1::scheduleStatusUpdate);
    m_grid->setModel(TableSaatler);
}

void TForm1::FormDestroy()
{
    // A status update queued before the end finds the session gone: it is dropped.
    m_destroying = true;
    m_session->ringClock().setRunning(false);
    m_schoolSchedule->stopFollowing();
    m_districtCalendar->stopFollowing();
    m_statusWatch->stop();
    // They read the database, which closes here.
    m_tools->closeAll();
    m_events->closeWindow();
    m_grid->setModel(nullptr);
    TableSaatler = nullptr;
    // Ringing off, a last try for what waits, and the settings saved once more when they
    // changed after the window closed; the user was told of a failed save when it closed.
    m_session->close();
}

bool TForm1::SaveSettings()
{
    if (!m_service->saveSettings()) {
        m_error = m_service->errorString();
        return false;
    }
    return true;
}

bell::BellSettings TForm1::currentSettings() const
{
    bell::BellSettings settings;
    for (int i = 0; i < bell::BellTypeCount; ++i) {
        settings.files[i] = m_fileEdits[i]->fileName();
        settings.durations[i] = m_durationBoxes[i]->asInteger();
    }
    settings.autoStart = m_ui->CheckBoxAcilis->isChecked();
    return settings;
}

bool TForm1::settingsChanged() const
{
    return SettingsChanged;
}

void TForm1::setSettingsChanged(bool changed)
{
    SettingsChanged = changed;
}

void TForm1::FilenameEdit1Change()
{
    SettingsChanged = true;
}

// ---- The schedule grid

void TForm1::ComboBox1Change()
{
    if (!TableSaatler)
        return;
    const int weekday = m_ui->ComboBox1->currentIndex() + 1;
    if (!TableSaatler->showWeekday(weekday)) {
        if (TableSaatler->weekday() == weekday) {
            showError(TableSaatler->errorString());
        }
        // The pending row could not be stored: it stays open on the day the grid still shows.
        const QSignalBlocker blocker(m_ui->ComboBox1);
        m_ui->ComboBox1->setCurrentIndex(TableSaatler->weekday() - 1);
        m_grid->selectRow(TableSaatler->pendingRow(), ScheduleModel::ColumnTime);
        return;
    }
    m_grid->selectRow(0, ScheduleModel::ColumnTime);
}

void TForm1::ActionSatirEkleExecute()
{
    m_grid->insertRow();
}

void TForm1::ActionSatirSilExecute()
{
    if (!m_grid->deleteCurrentRow())
        showError(TableSaatler->errorString());
}

void TForm1::TableSaatlerAfterInsert(int row)
{
    TableSaatler->writeDefaultBellType(row);
}

bool TForm1::TableSaatlerTIPValidate(const QVariant &proposed)
{
    if (!ScheduleModel::isValidBellType(proposed)) {
        // Shown once the grid's edit has settled; the value is refused at once.
        QMetaObject::invokeMethod(
            this, [this] { m_boxes.message(ScheduleModel::bellTypeMessage()); },
            Qt::QueuedConnection);
        return false;
    }
    return true;
}

bool TForm1::TableSaatlerBeforePost(int row)
{
    return TableSaatler->prepareRowForPost(row, m_ui->ComboBox1->currentIndex() + 1);
}

void TForm1::RxDBGrid1GetCellParams(const QModelIndex &index, QColor &background, bool highlight)
{
    if (highlight || !TableSaatler)
        return;
    bell::ScheduleGridDelegate::bellTypeBackground(
        TableSaatler->index(index.row(), ScheduleModel::ColumnBellType).data().toInt(), background);
}

// ---- The ring scheduler

void TForm1::Timer1Timer()
{
    m_session->ringClock().tick();
}

// Runs inside the tick's short wait for another program's lock (RingClock::tick).
void TForm1::showTick(const bell::TickResult &result)
{
    // The grid shows the new last-ring time, and the rows a held file kept from it.
    if (result.attempt || (TableSaatler && TableSaatler->needsReload()))
        m_grid->refresh();
    if (result.attempt || result.outcome == bell::TickResult::Outcome::Skipped)
        m_tools->refreshHistory();
    updateStatus();
    if (!result.error.isEmpty()) {
        m_error = result.error;
        m_boxes.tickError(result.error);
    }
}

void TForm1::ActionDuraklatExecute()
{
    // The user's choice, kept apart from the timer: inside a tick the timer is stopped, and the
    // tick starts it again only when ringing is still on.
    m_service->setRinging(!m_service->isRinging());
    updatePauseAction();
    updateStatus();
}

void TForm1::updatePauseAction()
{
    m_ui->ActionDuraklat->setText(m_service->isRinging() ? tr("&Duraklat") : tr("&Etkinleştir"));
    // Without the tables or the settings nothing can ring; the reason was told at start-up.
    m_ui->ActionDuraklat->setEnabled(m_service->canRing());
}

// ---- The bell player

bool TForm1::PlayBell(int bellType)
{
    if (!m_service->playBell(bellType)) {
        m_error = m_service->errorString();
        return false;
    }
    return true;
}

void TForm1::ActionMuzigiDurdurExecute()
{
    m_session->stopMusic();
}

// ---- The operator's tools

void TForm1::ActionZilDeneExecute(int bellType)
{
    const bell::RingAttempt attempt = m_service->tryBell(bellType);
    m_tools->refreshHistory();
    const QString error = !attempt.error.isEmpty() ? attempt.error : attempt.historyError;
    if (!error.isEmpty()) {
        showError(error);
    }
}

void TForm1::ActionZilGecmisiExecute()
{
    if (!TableSaatler)
        return;
    m_tools->showHistory();
    // The missed bells are seen now: the status line stops counting them.
    m_service->missedBellsSeen();
    updateStatus();
}

void TForm1::ActionBugunCalmasinExecute()
{
    showTodayHolidayResult(m_session->silenceToday());
}

void TForm1::ActionBugunCalsinExecute()
{
    showTodayHolidayResult(m_session->unsilenceToday());
}

void TForm1::showTodayHolidayResult(const bell::HolidayStore::TodayResult &result)
{
    m_tools->refreshHolidays();
    updateStatus();
    if (result.outcome == bell::HolidayStore::Outcome::Failed) {
        showError(result.message);
    } else {
        m_boxes.message(result.message);
    }
}

void TForm1::ActionOrnekGunExecute()
{
    if (!TableSaatler)
        return;
    bell::SampleSchedule sample(m_session->database());
    if (!sample.fill()) {
        m_error = sample.errorString();
        if (m_error == bell::SampleSchedule::notEmptyMessage())
            m_boxes.message(m_error);
        else
            showError(m_error);
        return;
    }
    m_grid->refresh();
    updateStatus();
}

bool TForm1::storeWindow()
{
    m_grid->refresh();
    if (SettingsChanged && !SaveSettings()) {
        showError(m_error);
        return false;
    }
    return true;
}

void TForm1::scheduleReplaced(const bell::SchoolSchedule &file, const bell::ScheduleDiff &applied)
{
    // The panel is where the tick reads the durations; a type the file leaves out keeps what
    // the panel shows, saved or not.
    for (int i = 0; i < bell::BellTypeCount; ++i) {
        if (file.durations[i])
            m_durationBoxes[i]->setValue(applied.durationsAfter[i]);
    }
    m_grid->refresh();
    m_tools->refreshAll();
    m_events->refreshWindow();
    updateStatus();
}

void TForm1::showFollowing()
{
    const bool following = m_schoolSchedule->isFollowing();
    if (TableSaatler)
        TableSaatler->setReadOnly(following);
    for (bell::DurationBox *box : m_durationBoxes)
        box->setReadOnly(following);
    enableFeatures();
    if (!m_followingLabel) {
        // Beside the tools button, above the grid that it speaks of.
        m_followingLabel = new QLabel(m_ui->ToolBar1);
        m_followingLabel->setObjectName(QStringLiteral("LabelOkulCizelgesi"));
        m_followingLabel->setGeometry(128, 0, 222, 22);
    }
    if (following) {
        m_followingLabel->setText(
            tr("Çizelgeyi okul belirler: %1").arg(m_schoolSchedule->followedSchool()));
        m_followingLabel->setToolTip(
            tr("Hafta, tatiller ve zil süreleri okulun yayınladığı çizelgeden gelir: %1")
                .arg(m_schoolSchedule->followedAddress()));
    }
    m_followingLabel->setVisible(following);
    updateStatus();
}

void TForm1::enableFeatures()
{
    const bool following = m_schoolSchedule->isFollowing();
    for (QAction *action : {m_ui->ActionSatirEkle, m_ui->ActionSatirSil, m_ui->ActionOrnekGun,
                            m_ui->ActionCizelgeIceAktar})
        action->setEnabled(!following);
    // An older database that cannot take the new tables goes without their features.
    const QStringList missing = m_session->missingTables();
    const auto has = [&missing](const char *table) {
        return !missing.contains(QLatin1String(table));
    };
    m_ui->ActionZilGecmisi->setEnabled(has("ZIL_GECMISI"));
    m_ui->ActionSesAyarlari->setEnabled(has("AYARLAR"));
    m_ui->ActionMuzikAyarlari->setEnabled(has("AYARLAR"));
    // The school's file carries the holidays, day plans and special days: a following PC shows
    // them and changes none, not even today's silence, which the school's next file would undo.
    m_tools->setReadOnly(following);
    m_ui->ActionTatiller->setEnabled(has("TATILLER"));
    // The school's next file would take them away again on a following PC.
    m_ui->ActionResmiTatiller->setEnabled(has("TATILLER") && has("YARIM_GUNLER") && !following);
    for (QAction *action : {m_ui->ActionBugunCalmasin, m_ui->ActionBugunCalsin})
        action->setEnabled(has("TATILLER") && !following);
    const bool plans = has("GUN_PLANLARI") && has("PLAN_SAATLERI") && has("OZEL_GUNLER");
    for (QAction *action : {m_ui->ActionGunPlanlari, m_ui->ActionOzelGunler})
        action->setEnabled(plans);
    // Publishing is the school's own PC's job: a follower would sign the school's week with a
    // key of its own, which every other follower refuses.
    m_ui->ActionCizelgeYayinla->setEnabled(!following);
}

void TForm1::ActionSesAyarlariExecute()
{
    bell::AudioSettingsDialog dialog(m_session->audioSettings(), bell::audioOutputs(), this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    if (!m_session->setAudioSettings(dialog.settings())) {
        showError(m_session->errorString());
    }
}

void TForm1::ActionMuzikAyarlariExecute()
{
    bell::MusicSettings settings;
    if (!m_session->musicSettings(settings)) {
        showError(m_session->errorString());
        return;
    }
    bell::MusicSettingsDialog dialog(
        settings, m_session->audioSettings().volume,
        [this](const bell::MusicSettings &edited, QList<bell::MusicWindow> &windows,
               QString &error) {
            if (m_session->musicWindowsToday(edited, windows))
                return true;
            error = m_session->errorString();
            return false;
        },
        this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    if (!m_session->setMusicSettings(dialog.settings()))
        showError(m_session->errorString());
}

void TForm1::ActionOturumBaslatExecute(bool enable)
{
    // Only this folder's entry is written or removed; other folders keep theirs.
    bell::AutostartEntry entry(m_session->dataFolder());
    const bool done =
        enable ? entry.enable(QCoreApplication::applicationFilePath()) : entry.disable();
    {
        const QSignalBlocker blocker(m_ui->ActionOturumBaslat);
        m_ui->ActionOturumBaslat->setChecked(entry.isEnabled());
    }
    if (!done) {
        showError(entry.errorString());
    }
}

void TForm1::scheduleStatusUpdate()
{
    if (m_statusQueued)
        return;
    m_statusQueued = true;
    QMetaObject::invokeMethod(
        this, [this] { updateStatus(); }, Qt::QueuedConnection);
}

void TForm1::updateStatus()
{
    m_statusQueued = false;
    if (m_destroying)
        return;
    // Whatever changed the status line may have changed the next bell: the session aims its ring
    // clock from the same answer.
    QString status = m_session->statusText();
    if (const QString following = m_schoolSchedule->statusText(); !following.isEmpty())
        status += QLatin1Char('\n') + following;
    if (const QString district = m_districtCalendar->statusText(); !district.isEmpty())
        status += QLatin1Char('\n') + district;
    m_ui->LabelSonrakiZil->setText(status);
    // The line has room for two rows; a long error of the follower is read whole here.
    m_ui->LabelSonrakiZil->setToolTip(status);
    // The school's PCs in one line, for the administrator's own PC.
    const QString school = m_statusWatch->summary();
    m_menus->setTrayStatus(school.isEmpty() ? status : status + QLatin1Char('\n') + school);
    // The endpoint answers from what this line was told from; a tick's own end comes here.
    if (!m_service->isInTick())
        m_statusWatch->refresh(m_schoolSchedule->follower());
    const bool holiday = TableSaatler && m_session->isHolidayToday();
    m_ui->ActionBugunCalmasin->setVisible(!holiday);
    m_ui->ActionBugunCalsin->setVisible(holiday);
}

// ---- The notification area and closing

void TForm1::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() != QEvent::WindowStateChange)
        return;
    const auto *change = static_cast<QWindowStateChangeEvent *>(event);
    // Every way of minimising ends here: the minimise box, the taskbar, the window manager.
    // The window is hidden once the state change has been handled everywhere.
    if (isMinimized() && !(change->oldState() & Qt::WindowMinimized)) {
        QMetaObject::invokeMethod(
            this,
            [this] {
                if (isMinimized() && isVisible())
                    ApplicationEvents1Minimize();
            },
            Qt::QueuedConnection);
    }
}

void TForm1::ApplicationEvents1Minimize()
{
    // Without a notification area a hidden window could never be brought back: it then stays
    // minimised on the taskbar.
    if (!QSystemTrayIcon::isSystemTrayAvailable())
        return;
    // The timer and a sounding bell go on untouched while the program sits in the tray.
    m_formerPos = pos();
    RxTrayIcon1->show();
    // A hidden window has no taskbar button.
    hide();
}

void TForm1::ActionProgramiGosterExecute()
{
    RxTrayIcon1->hide();
    setWindowState(windowState() & ~Qt::WindowMinimized);
    if (!isVisible() && !m_formerPos.isNull())
        move(m_formerPos);
    show();
    raise();
    activateWindow();
}

void TForm1::ActionProgramiKapatExecute()
{
    ActionMuzigiDurdurExecute();
    // Also when a tick is under way: it ends without starting the timer again.
    m_service->setRinging(false);
    updatePauseAction();
    m_session->ringClock().setRunning(false);
    close();
}

void TForm1::closeOnStopSignal()
{
    m_stopSignalled = true;
    ActionProgramiKapatExecute();
}

void TForm1::closeEvent(QCloseEvent *event)
{
    // No question is asked: the window always closes, and no icon stays behind in the tray.
    RxTrayIcon1->hide();
    // Settings are saved at every end of the program, while the window still stands to tell a
    // failure; a PARAM that never opened takes nothing, and the user heard of it at start-up.
    // After a stop signal no box could be answered: stderr, the session's journal, tells it.
    if (!m_session->saveOnExit()) {
        if (m_stopSignalled) {
            m_error = m_session->errorString();
            std::fputs(QStringLiteral("Belvane: %1\n").arg(m_error).toLocal8Bit().constData(),
                       stderr);
            std::fflush(stderr);
        } else {
            showError(m_session->errorString());
        }
    }
    event->accept();
    emit closed();
}

// ---- The information panel's links

void TForm1::RxLabel2Click()
{
    // Whether the desktop found a browser is not looked at: a click then shows nothing.
    QDesktopServices::openUrl(QUrl(QString::fromUtf8(bell::maker::HomePageUrl)));
}

void TForm1::Image1Click()
{
    QDesktopServices::openUrl(QUrl(QString::fromUtf8(bell::maker::ProductPageUrl)));
}

// ---- Messages

void TForm1::showError(const QString &text)
{
    m_error = text;
    m_boxes.error(text);
}

// An error met while the window is busy (starting, or inside the grid's edit) is shown once
// the current event has been handled.
void TForm1::showErrorLater(const QString &text)
{
    m_error = text;
    QMetaObject::invokeMethod(
        this, [this, text] { m_boxes.error(text); }, Qt::QueuedConnection);
}
