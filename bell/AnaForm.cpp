#include "AnaForm.h"
#include "ui_AnaForm.h"

#include "ActionButton.h"
#include "AudioSettingsDialog.h"
#include "DayPlansWindow.h"
#include "DurationBox.h"
#include "FileNameEdit.h"
#include "HolidaysWindow.h"
#include "LinkLabel.h"
#include "MakerInfo.h"
#include "MessageBoxes.h"
#include "RingHistoryWindow.h"
#include "ScheduleGrid.h"
#include "ScheduleGridDelegate.h"
#include "ScheduleImportDialog.h"
#include "SchedulePublishDialog.h"
#include "SchoolScheduleDialog.h"
#include "SpecialDaysWindow.h"
#include "core/AutostartEntry.h"
#include "core/BellService.h"
#include "core/BellSession.h"
#include "core/BellSettings.h"
#include "core/Clock.h"
#include "core/DateTimeValue.h"
#include "core/RingTimer.h"
#include "core/SampleSchedule.h"
#include "core/ScheduleFile.h"
#include "core/ScheduleModel.h"
#include "core/ScheduleStore.h"
#include "core/SchoolScheduleFollower.h"
#include "core/SchoolSchedulePublisher.h"
#include "core/SchoolScheduleSettings.h"
#include "player/AudioOutputs.h"
#include "player/BellPlayer.h"
#include "player/MediaDevice.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QShortcut>
#include <QSignalBlocker>
#include <QSystemTrayIcon>
#include <QTimer>
#include <QUrl>

using bell::ScheduleModel;

// The pictures live in the forms library, which is static: its resources must be named once.
static void initBelvaneResources()
{
    Q_INIT_RESOURCE(belvane);
}

namespace {

// The tray icon's tooltip begins with the program's name.
QString trayTitle()
{
    return TForm1::tr("Orvessa Zil Programı");
}

// Shows a tool window, made at the first call; true when it was made now.
template<typename Window, typename Make>
bool raiseToolWindow(QPointer<Window> &window, Make make)
{
    const bool made = !window;
    if (made) {
        window = make();
        window->setAttribute(Qt::WA_DeleteOnClose);
    }
    window->show();
    window->raise();
    window->activateWindow();
    return made;
}

} // namespace

TForm1::TForm1(QWidget *parent)
    : TForm1(Services{std::make_shared<bell::SystemClock>(), bell::createQtMediaDevice()}, parent)
{
}

TForm1::TForm1(Services services, QWidget *parent)
    : QWidget(parent)
    , m_ui(std::make_unique<Ui::TForm1>())
    , Timer1(new QTimer(this))
    , m_clock(services.clock ? std::move(services.clock) : std::make_shared<bell::SystemClock>())
    , m_player(std::make_unique<bell::BellPlayer>(
          services.mediaDevice ? std::move(services.mediaDevice) : bell::createQtMediaDevice()))
{
    initBelvaneResources();
    m_ui->setupUi(this);
    bell::SettingsSource &panel = *this;
    m_session = std::make_unique<bell::BellSession>(*m_clock, *m_player, panel,
                                                    [this](bool run) { setTimerEnabled(run); });
    m_service = &m_session->service();
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(10000);
    Timer1->setSingleShot(false);
    m_ringTimer = new bell::RingTimer(*m_clock, this);
    bindControls();
    buildMenusAndTray();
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
                m_ui->ActionGunPlanlari, m_ui->ActionOzelGunler, m_ui->ActionBugunCalmasin,
                m_ui->ActionBugunCalsin, m_ui->ActionOrnekGun, m_ui->ActionSesAyarlari,
                m_ui->ActionOturumBaslat});
    addActions({m_ui->ActionCizelgeDisaAktar, m_ui->ActionCizelgeIceAktar,
                m_ui->ActionCizelgeYayinla, m_ui->ActionOkulCizelgesi});
    bell::showActionOnButton(m_ui->BitBtn1, m_ui->ActionDuraklat);
    bell::showActionOnButton(m_ui->BitBtn2, m_ui->ActionMuzigiDurdur);
    bell::showActionOnButton(m_ui->BitBtn3, m_ui->ActionProgramiKapat);
    m_ui->ToolButton1->setDefaultAction(m_ui->ActionSatirEkle);
    m_ui->ToolButton2->setDefaultAction(m_ui->ActionSatirSil);

    const std::pair<QAction *, void (TForm1::*)()> commands[] = {
        {m_ui->ActionDuraklat, &TForm1::ActionDuraklatExecute},
        {m_ui->ActionMuzigiDurdur, &TForm1::ActionMuzigiDurdurExecute},
        {m_ui->ActionSatirEkle, &TForm1::ActionSatirEkleExecute},
        {m_ui->ActionSatirSil, &TForm1::ActionSatirSilExecute},
        {m_ui->ActionProgramiGoster, &TForm1::ActionProgramiGosterExecute},
        {m_ui->ActionProgramiKapat, &TForm1::ActionProgramiKapatExecute},
        {m_ui->ActionZilGecmisi, &TForm1::ActionZilGecmisiExecute},
        {m_ui->ActionTatiller, &TForm1::ActionTatillerExecute},
        {m_ui->ActionGunPlanlari, &TForm1::ActionGunPlanlariExecute},
        {m_ui->ActionOzelGunler, &TForm1::ActionOzelGunlerExecute},
        {m_ui->ActionBugunCalmasin, &TForm1::ActionBugunCalmasinExecute},
        {m_ui->ActionBugunCalsin, &TForm1::ActionBugunCalsinExecute},
        {m_ui->ActionOrnekGun, &TForm1::ActionOrnekGunExecute},
        {m_ui->ActionCizelgeDisaAktar, &TForm1::ActionCizelgeDisaAktarExecute},
        {m_ui->ActionCizelgeIceAktar, &TForm1::ActionCizelgeIceAktarExecute},
        {m_ui->ActionCizelgeYayinla, &TForm1::ActionCizelgeYayinlaExecute},
        {m_ui->ActionOkulCizelgesi, &TForm1::ActionOkulCizelgesiExecute},
        {m_ui->ActionSesAyarlari, &TForm1::ActionSesAyarlariExecute},
    };
    for (const auto &[action, handler] : commands)
        connect(action, &QAction::triggered, this, handler);
    connect(m_ui->ActionZil1Dene, &QAction::triggered, this, [this] { ActionZilDeneExecute(1); });
    connect(m_ui->ActionZil2Dene, &QAction::triggered, this, [this] { ActionZilDeneExecute(2); });
    connect(m_ui->ActionZil3Dene, &QAction::triggered, this, [this] { ActionZilDeneExecute(3); });
    connect(m_ui->ActionOturumBaslat, &QAction::triggered, this,
            &TForm1::ActionOturumBaslatExecute);

    for (int bellType = 1; bellType <= bell::BellTypeCount; ++bellType) {
        connect(fileEdit(bellType), &bell::FileNameEdit::changed, this,
                &TForm1::FilenameEdit1Change);
        connect(durationBox(bellType), &QDoubleSpinBox::valueChanged, this,
                &TForm1::FilenameEdit1Change);
    }
    connect(m_ui->CheckBoxAcilis, &QCheckBox::toggled, this, &TForm1::FilenameEdit1Change);

    connect(m_ui->ComboBox1, &QComboBox::currentIndexChanged, this, &TForm1::ComboBox1Change);
    connect(Timer1, &QTimer::timeout, this, &TForm1::Timer1Timer);
    connect(m_ringTimer, &bell::RingTimer::timeout, this, &TForm1::Timer1Timer);

    m_ui->RxDBGrid1->setItemDelegate(new bell::ScheduleGridDelegate(
        [this](const QModelIndex &index, QColor &background, bool highlight) {
            RxDBGrid1GetCellParams(index, background, highlight);
        },
        m_ui->RxDBGrid1));
    m_grid = new bell::ScheduleGrid(m_ui->RxDBGrid1);
    connect(m_grid, &bell::ScheduleGrid::insertRequested, this, &TForm1::ActionSatirEkleExecute);
    connect(m_grid, &bell::ScheduleGrid::deleteRequested, this, &TForm1::ActionSatirSilExecute);
    m_ui->RxDBGrid1->installEventFilter(this);
    m_ui->RxDBGrid1->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    // Row numbers would count the rows of one weekday only; the selection marks the current row.
    m_ui->RxDBGrid1->verticalHeader()->hide();
    m_ui->RxDBGrid1->horizontalHeader()->setStretchLastSection(true);
}

void TForm1::buildMenusAndTray()
{
    PopupMenuSatirlar = new QMenu(this);
    PopupMenuSatirlar->setObjectName(QStringLiteral("PopupMenuSatirlar"));
    PopupMenuSatirlar->addAction(m_ui->ActionSatirEkle);
    PopupMenuSatirlar->addAction(m_ui->ActionSatirSil);
    connect(m_ui->RxDBGrid1, &QWidget::customContextMenuRequested, this, [this](const QPoint &pos) {
        PopupMenuSatirlar->popup(m_ui->RxDBGrid1->viewport()->mapToGlobal(pos));
    });

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    PopupMenu1->addAction(m_ui->ActionDuraklat);
    PopupMenu1->addAction(m_ui->ActionMuzigiDurdur);
    PopupMenu1->addAction(m_ui->ActionProgramiGoster);
    PopupMenu1->addAction(m_ui->ActionProgramiKapat);
    PopupMenu1->addSeparator();
    PopupMenu1->addActions({m_ui->ActionZil1Dene, m_ui->ActionZil2Dene, m_ui->ActionZil3Dene});

    MenuAraclar = new QMenu(this);
    MenuAraclar->setObjectName(QStringLiteral("MenuAraclar"));
    MenuAraclar->addActions({m_ui->ActionZil1Dene, m_ui->ActionZil2Dene, m_ui->ActionZil3Dene});
    MenuAraclar->addSeparator();
    MenuAraclar->addActions({m_ui->ActionZilGecmisi, m_ui->ActionTatiller, m_ui->ActionGunPlanlari,
                             m_ui->ActionOzelGunler, m_ui->ActionBugunCalmasin,
                             m_ui->ActionBugunCalsin, m_ui->ActionOrnekGun});
    MenuAraclar->addSeparator();
    MenuAraclar->addActions({m_ui->ActionCizelgeDisaAktar, m_ui->ActionCizelgeIceAktar,
                             m_ui->ActionCizelgeYayinla, m_ui->ActionOkulCizelgesi});
    MenuAraclar->addSeparator();
    MenuAraclar->addActions({m_ui->ActionSesAyarlari, m_ui->ActionOturumBaslat});
    m_ui->ToolButton3->setDefaultAction(m_ui->ActionAraclar);
    m_ui->ToolButton3->setMenu(MenuAraclar);
    // As a menu bar's menu: F10 and the caption's Alt letter open it from anywhere in the window.
    // Shortcuts of their own, not the action's: the button triggers its action when a key
    // press on it ends, which must not open the menu a second time.
    for (const QKeySequence &key :
         {QKeySequence::mnemonic(m_ui->ActionAraclar->text()), QKeySequence(Qt::Key_F10)}) {
        auto *shortcut = new QShortcut(key, this);
        connect(shortcut, &QShortcut::activated, this, &TForm1::showToolsMenu);
    }

    RxTrayIcon1 = new QSystemTrayIcon(QIcon(QStringLiteral(":/belvane/tray.svg")), this);
    RxTrayIcon1->setObjectName(QStringLiteral("RxTrayIcon1"));
    RxTrayIcon1->setToolTip(trayTitle());
    RxTrayIcon1->setContextMenu(PopupMenu1);
    connect(RxTrayIcon1, &QSystemTrayIcon::activated, this,
            [this](QSystemTrayIcon::ActivationReason reason) {
                if (reason == QSystemTrayIcon::DoubleClick)
                    ActionProgramiGosterExecute();
            });
}

void TForm1::showToolsMenu()
{
    if (MenuAraclar->isVisible())
        return;
    MenuAraclar->popup(m_ui->ToolButton3->mapToGlobal(QPoint(0, m_ui->ToolButton3->height())));
    // The first command is marked, so that the arrow keys and Enter work at once.
    for (QAction *action : MenuAraclar->actions()) {
        if (action->isVisible() && action->isEnabled() && !action->isSeparator()) {
            MenuAraclar->setActiveAction(action);
            break;
        }
    }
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

bell::FileNameEdit *TForm1::fileEdit(int bellType) const
{
    switch (bellType) {
    case 1:
        return m_ui->FilenameEdit1;
    case 2:
        return m_ui->FilenameEdit2;
    case 3:
        return m_ui->FilenameEdit3;
    }
    return nullptr;
}

bell::DurationBox *TForm1::durationBox(int bellType) const
{
    switch (bellType) {
    case 1:
        return m_ui->EditCalmaSuresi1;
    case 2:
        return m_ui->EditCalmaSuresi2;
    case 3:
        return m_ui->EditCalmaSuresi3;
    }
    return nullptr;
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
    for (int bellType = 1; bellType <= bell::BellTypeCount; ++bellType) {
        fileEdit(bellType)->setFileName(settings.files[bellType - 1]);
        // The start of a long path says more than its end.
        fileEdit(bellType)->lineEdit()->setCursorPosition(0);
        durationBox(bellType)->setValue(settings.durations[bellType - 1]);
    }
    m_ui->CheckBoxAcilis->setChecked(settings.autoStart);

    m_service->setRinging(!m_ui->CheckBoxAcilis->isChecked());
    ActionDuraklatExecute();
    RxTrayIcon1->hide();
    SettingsChanged = false;
    const QStringList missing = m_session->missingTables();
    if (!missing.isEmpty()) {
        // An older database that cannot take the new tables: the bells ring from it, and the
        // features without their table are off.
        m_ui->ActionZilGecmisi->setEnabled(!missing.contains(QLatin1String("ZIL_GECMISI")));
        for (QAction *action :
             {m_ui->ActionTatiller, m_ui->ActionBugunCalmasin, m_ui->ActionBugunCalsin})
            action->setEnabled(!missing.contains(QLatin1String("TATILLER")));
        m_ui->ActionSesAyarlari->setEnabled(!missing.contains(QLatin1String("AYARLAR")));
        showErrorLater(tr("Bu belvane.db eski bir sürümden kalma ve yeni tablolar eklenemedi; "
                          "ziller çizelgeye göre çalıyor, ama zil geçmişi, tatiller, gün "
                          "planları ve ses ayarları kapalı.\n%1")
                           .arg(m_session->missingReason()));
    } else if (!m_session->audioError().isEmpty()) {
        // The bells ring at full volume on the default output; the user hears why once.
        showErrorLater(m_session->audioError());
    }
    startFollowing();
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
    QMessageBox box(QMessageBox::Question, QCoreApplication::applicationName(),
                    sampleScheduleQuestion(), QMessageBox::Yes | QMessageBox::No, this);
    box.button(QMessageBox::Yes)->setText(tr("Evet"));
    box.button(QMessageBox::No)->setText(tr("Hayır"));
    box.setDefaultButton(QMessageBox::Yes);
    if (box.exec() == QMessageBox::Yes)
        ActionOrnekGunExecute();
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
    Timer1->stop();
    m_follower.reset();
    // They read the database, which closes here.
    closeToolWindows();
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
    for (int bellType = 1; bellType <= bell::BellTypeCount; ++bellType) {
        settings.files[bellType - 1] = fileEdit(bellType)->fileName();
        settings.durations[bellType - 1] = durationBox(bellType)->asInteger();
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
    if (!TableSaatler)
        return;
    const QModelIndex current = m_ui->RxDBGrid1->currentIndex();
    int row = current.isValid() ? current.row() : 0;
    if (!TableSaatler->insertNewRow(row, &row))
        return;
    const QModelIndex time = TableSaatler->index(row, ScheduleModel::ColumnTime);
    m_ui->RxDBGrid1->setCurrentIndex(time);
    m_ui->RxDBGrid1->edit(time);
}

void TForm1::ActionSatirSilExecute()
{
    if (!TableSaatler)
        return;
    const QModelIndex current = m_ui->RxDBGrid1->currentIndex();
    const int row = current.isValid() ? current.row() : 0;
    if (!TableSaatler->deleteRowAt(row)) {
        showError(TableSaatler->errorString());
        return;
    }
    m_grid->selectRow(std::min(row, TableSaatler->rowCount() - 1),
                      current.isValid() ? current.column() : int(ScheduleModel::ColumnTime));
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

// The grid's own keys (ScheduleGrid::keyPressed) while no cell is open. Tab walks the cells, so
// Ctrl+Tab (Ctrl+Shift+Tab) leaves the grid for the next (previous) control.
bool TForm1::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_ui->RxDBGrid1 && event->type() == QEvent::KeyPress && TableSaatler
        && !m_ui->RxDBGrid1->indexWidget(m_ui->RxDBGrid1->currentIndex())) {
        const auto *key = static_cast<QKeyEvent *>(event);
        const Qt::KeyboardModifiers modifiers = key->modifiers();
        if ((key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab)
            && (modifiers & ~Qt::ShiftModifier) == Qt::ControlModifier) {
            focusNextPrevChild(key->key() == Qt::Key_Tab && !(modifiers & Qt::ShiftModifier));
            return true;
        }
        if (m_grid->keyPressed(key->key(), modifiers))
            return true;
    }
    return QWidget::eventFilter(watched, event);
}

// ---- The ring scheduler

void TForm1::setTimerEnabled(bool enabled)
{
    // The aimed timer is aimed again with the status line, after the tick or the switch.
    if (!enabled)
        m_ringTimer->stop();
    if (enabled == Timer1->isActive())
        return;
    if (enabled)
        Timer1->start();
    else
        Timer1->stop();
}

void TForm1::Timer1Timer()
{
    const bell::TickResult result = m_service->tick();
    // The grid shows the new last-ring time.
    if (result.attempt)
        m_grid->refresh();
    if (m_historyWindow && (result.attempt || result.outcome == bell::TickResult::Outcome::Skipped))
        m_historyWindow->refresh();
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
    m_service->stopMusic();
}

// ---- The operator's tools

void TForm1::ActionZilDeneExecute(int bellType)
{
    const bell::RingAttempt attempt = m_service->tryBell(bellType);
    if (m_historyWindow)
        m_historyWindow->refresh();
    const QString error = !attempt.error.isEmpty() ? attempt.error : attempt.historyError;
    if (!error.isEmpty()) {
        showError(error);
    }
}

void TForm1::ActionZilGecmisiExecute()
{
    if (!TableSaatler)
        return;
    if (!raiseToolWindow(m_historyWindow, [this] {
            return new bell::RingHistoryWindow(m_session->database(), this);
        }))
        m_historyWindow->refresh();
    // The missed bells are seen now: the status line stops counting them.
    m_service->missedBellsSeen();
    updateStatus();
}

void TForm1::ActionGunPlanlariExecute()
{
    if (!TableSaatler)
        return;
    if (raiseToolWindow(m_dayPlansWindow,
                        [this] { return new bell::DayPlansWindow(m_session->database(), this); }))
        connect(m_dayPlansWindow, &bell::DayPlansWindow::plansChanged, this, [this] {
            if (m_specialDaysWindow)
                m_specialDaysWindow->refresh();
            scheduleStatusUpdate();
        });
}

void TForm1::ActionOzelGunlerExecute()
{
    if (!TableSaatler)
        return;
    if (raiseToolWindow(m_specialDaysWindow, [this] {
            return new bell::SpecialDaysWindow(m_session->database(), this);
        }))
        connect(m_specialDaysWindow, &bell::SpecialDaysWindow::specialDaysChanged, this,
                &TForm1::scheduleStatusUpdate);
    else
        m_specialDaysWindow->refresh();
}

void TForm1::ActionTatillerExecute()
{
    if (!TableSaatler || !m_session->holidays())
        return;
    if (raiseToolWindow(m_holidaysWindow, [this] {
            return new bell::HolidaysWindow(m_session->database(), *m_session->holidays(), this);
        }))
        connect(m_holidaysWindow, &bell::HolidaysWindow::holidaysChanged, this,
                &TForm1::updateStatus);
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
    if (m_holidaysWindow)
        m_holidaysWindow->refresh();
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

namespace {

QString scheduleFileFilter()
{
    return TForm1::tr("Okul çizelgesi (*.json);;Tüm dosyalar (*)");
}

} // namespace

void TForm1::ActionCizelgeDisaAktarExecute()
{
    if (!TableSaatler)
        return;
    // The file holds what the window shows: a pending row and the panel's durations first.
    m_grid->refresh();
    if (SettingsChanged && !SaveSettings()) {
        showError(m_error);
        return;
    }
    const QString path = QFileDialog::getSaveFileName(
        this, tr("Çizelgeyi Dışa Aktar"),
        QDir::home().filePath(QStringLiteral("okul-cizelgesi.json")), scheduleFileFilter());
    if (path.isEmpty())
        return;
    bell::SchoolSchedule schedule;
    bell::ScheduleStore store(m_session->database());
    QString error;
    if (!store.load(schedule)) {
        error = store.errorString();
    } else {
        schedule.revision = m_clock->now().toSecsSinceEpoch();
        bell::ScheduleFile::writeFile(path, schedule, &error);
    }
    if (!error.isEmpty()) {
        showError(error);
        return;
    }
    m_boxes.message(tr("Çizelge %1 dosyasına yazıldı: %2 zil saati, %3 tatil.")
                        .arg(QDir::toNativeSeparators(path))
                        .arg(schedule.bells.size())
                        .arg(schedule.holidays.size()));
}

void TForm1::ActionCizelgeIceAktarExecute()
{
    if (!TableSaatler)
        return;
    const QString path = QFileDialog::getOpenFileName(this, tr("Çizelgeyi İçe Aktar"),
                                                      QDir::homePath(), scheduleFileFilter());
    if (path.isEmpty())
        return;
    const bell::ScheduleFileResult file = bell::ScheduleFile::readFile(path);
    if (!file.ok()) {
        showError(file.errorString());
        return;
    }
    // A pending row is stored first, so that the preview counts it.
    m_grid->refresh();
    bell::ScheduleStore store(m_session->database());
    bell::ScheduleDiff diff;
    if (!store.diff(file.schedule(), diff)) {
        showError(store.errorString());
        return;
    }
    bell::ScheduleImportDialog preview(path, diff, this);
    if (preview.exec() != QDialog::Accepted)
        return;
    bell::ScheduleDiff applied;
    if (!store.apply(file.schedule(), &applied)) {
        showError(store.errorString());
        return;
    }
    // The panel is where the tick reads the durations; a type the file leaves out keeps what
    // the panel shows, saved or not.
    for (int bellType = 1; bellType <= bell::BellTypeCount; ++bellType) {
        if (file.schedule().durations[bellType - 1])
            durationBox(bellType)->setValue(applied.durationsAfter[bellType - 1]);
    }
    m_grid->refresh();
    if (m_holidaysWindow)
        m_holidaysWindow->refresh();
    if (m_dayPlansWindow)
        m_dayPlansWindow->refresh();
    if (m_specialDaysWindow)
        m_specialDaysWindow->refresh();
    // The file's holidays went in past the store the tick reads.
    if (bell::HolidayStore *holidays = m_session->holidays())
        holidays->dropCache();
    updateStatus();
    m_boxes.message(tr("Çizelge alındı.") + QLatin1Char('\n')
                    + applied.summary(bell::ScheduleDiff::Tense::Applied));
}

void TForm1::ActionCizelgeYayinlaExecute()
{
    if (!TableSaatler)
        return;
    // The file holds what the window shows: a pending row and the panel's durations first.
    m_grid->refresh();
    if (SettingsChanged && !SaveSettings()) {
        showError(m_error);
        return;
    }
    bell::SchoolSchedulePublisher publisher(m_session->dataFolder());
    if (!publisher.loadOrCreateKey()) {
        showError(publisher.errorString());
        return;
    }
    bell::SchedulePublishDialog dialog(publisher.publicKeyLine(), this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    bell::SchoolSchedule schedule;
    bell::ScheduleStore store(m_session->database());
    qint64 revision = 0;
    if (!store.load(schedule)) {
        showError(store.errorString());
        return;
    }
    schedule.school = dialog.school();
    if (!publisher.publish(schedule, dialog.filePath(), m_clock->now(), &revision)) {
        showError(publisher.errorString());
        return;
    }
    m_boxes.message(tr("Çizelge yayınlandı: %1 (revizyon %2). İmzası: %1.minisig")
                        .arg(QDir::toNativeSeparators(dialog.filePath()))
                        .arg(revision));
}

void TForm1::ActionOkulCizelgesiExecute()
{
    if (!TableSaatler || !m_follower)
        return;
    bell::SchoolScheduleSettingsStore store(m_session->database());
    bell::SchoolScheduleSettings settings;
    if (!store.load(settings)) {
        showError(store.errorString());
        return;
    }
    bell::SchoolScheduleDialog dialog(settings, m_follower->school(), m_follower->problem(), this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    if (!store.saveSource(dialog.address(), dialog.publicKey())) {
        showError(store.errorString());
        return;
    }
    // A pending row of the grid is stored before the school's schedule replaces it.
    m_grid->refresh();
    m_follower->start();
    m_follower->fetchNow();
}

void TForm1::startFollowing()
{
    m_follower = std::make_unique<bell::SchoolScheduleFollower>(m_session->database(), *m_clock);
    m_follower->setBusyCheck([this] { return m_service->isInTick(); });
    connect(m_follower.get(), &bell::SchoolScheduleFollower::applied, this,
            &TForm1::scheduleFollowed);
    connect(m_follower.get(), &bell::SchoolScheduleFollower::stateChanged, this,
            &TForm1::showFollowing);
    m_follower->start();
    showFollowing();
}

void TForm1::scheduleFollowed()
{
    // As after an import: the panel is where the tick reads the durations.
    const bell::SchoolSchedule &schedule = m_follower->lastApplied();
    for (int bellType = 1; bellType <= bell::BellTypeCount; ++bellType) {
        if (schedule.durations[bellType - 1])
            durationBox(bellType)->setValue(m_follower->lastDiff().durationsAfter[bellType - 1]);
    }
    m_grid->refresh();
    if (m_holidaysWindow)
        m_holidaysWindow->refresh();
    // The file's holidays went in past the store the tick reads.
    if (bell::HolidayStore *holidays = m_session->holidays())
        holidays->dropCache();
    updateStatus();
}

void TForm1::showFollowing()
{
    const bool following = m_follower && m_follower->isFollowing();
    if (TableSaatler)
        TableSaatler->setReadOnly(following);
    for (int bellType = 1; bellType <= bell::BellTypeCount; ++bellType)
        durationBox(bellType)->setReadOnly(following);
    for (QAction *action : {m_ui->ActionSatirEkle, m_ui->ActionSatirSil, m_ui->ActionOrnekGun,
                            m_ui->ActionCizelgeIceAktar})
        action->setEnabled(!following);
    const QStringList missing = m_session->missingTables();
    const bool holidays = !missing.contains(QLatin1String("TATILLER"));
    for (QAction *action :
         {m_ui->ActionTatiller, m_ui->ActionBugunCalmasin, m_ui->ActionBugunCalsin})
        action->setEnabled(holidays && !following);
    // The school's file carries the day plans and special days too.
    const bool plans = !missing.contains(QLatin1String("GUN_PLANLARI"))
                       && !missing.contains(QLatin1String("PLAN_SAATLERI"))
                       && !missing.contains(QLatin1String("OZEL_GUNLER"));
    for (QAction *action : {m_ui->ActionGunPlanlari, m_ui->ActionOzelGunler})
        action->setEnabled(plans && !following);
    if (!m_followingLabel) {
        // Beside the tools button, above the grid that it speaks of.
        m_followingLabel = new QLabel(m_ui->ToolBar1);
        m_followingLabel->setObjectName(QStringLiteral("LabelOkulCizelgesi"));
        m_followingLabel->setGeometry(128, 0, 222, 22);
    }
    if (following) {
        const QString who = m_follower->school().isEmpty()
                                ? QDir::toNativeSeparators(m_follower->settings().address)
                                : m_follower->school();
        m_followingLabel->setText(tr("Çizelgeyi okul belirler: %1").arg(who));
        m_followingLabel->setToolTip(
            tr("Hafta, tatiller ve zil süreleri okulun yayınladığı çizelgeden gelir: %1")
                .arg(m_follower->settings().address));
    }
    m_followingLabel->setVisible(following);
    updateStatus();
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

void TForm1::closeToolWindows()
{
    delete m_historyWindow;
    delete m_holidaysWindow;
    delete m_dayPlansWindow;
    delete m_specialDaysWindow;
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
    QString status = m_session->statusText();
    if (m_follower && !m_follower->statusText().isEmpty())
        status += QLatin1Char('\n') + m_follower->statusText();
    m_ui->LabelSonrakiZil->setText(status);
    RxTrayIcon1->setToolTip(trayTitle() + QLatin1Char('\n') + status);
    const bool holiday = TableSaatler && m_session->isHolidayToday();
    m_ui->ActionBugunCalmasin->setVisible(!holiday);
    m_ui->ActionBugunCalsin->setVisible(holiday);
    // Whatever changed the status line may have changed the next bell.
    aimRingTimer();
}

void TForm1::aimRingTimer()
{
    std::optional<qint64> delay;
    // Inside a tick both timers stay stopped; its end aims again. A schedule that cannot be read
    // leaves the bells to Timer1, and the status line tells why.
    if (!m_service->isRinging() || m_service->isInTick() || !m_service->msUntilNextBell(delay))
        m_ringTimer->stop();
    else
        m_ringTimer->aim(delay);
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
    Timer1->stop();
    close();
}

void TForm1::closeEvent(QCloseEvent *event)
{
    // No question is asked: the window always closes, and no icon stays behind in the tray.
    RxTrayIcon1->hide();
    // Settings are saved at every end of the program, while the window still stands to tell a
    // failure; a PARAM that never opened takes nothing, and the user heard of it at start-up.
    if (!m_session->saveOnExit()) {
        showError(m_session->errorString());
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
