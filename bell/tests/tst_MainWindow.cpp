// The main window on a real X server with a tray host: its fixed frame and layout, the controls
// that show the actions, the notification-area icon, closing, and the information panel's links.
#include "TrayIcons.h"
#include "WindowTestFixture.h"
#include "app/MakerInfo.h"
#include "support/SqliteFile.h"
#include "support/UrlCatcher.h"
#include "support/bell/DrivenClock.h"
#include "support/bell/FakeDevice.h"
#include "support/widgets/ModalBoxDriver.h"
#include "widgets/DurationBox.h"
#include "widgets/FileNameEdit.h"
#include "windows/AnaForm.h"

#include <QAction>
#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSystemTrayIcon>
#include <QTableView>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QWindow>

using testsupport::DeviceLog;
using testsupport::DrivenClock;
using testsupport::FakeDevice;
using testsupport::ModalBoxDriver;
using testsupport::queryValue;
using testsupport::UrlCatcher;

namespace {

// The day and time at which init starts each test. It is a weekday 2 in the GUN column, so a row
// stored with GUN 2 belongs to today.
const QDateTime Tuesday(QDate(2026, 9, 15), QTime(10, 0, 0));
const QString HomePage = QString::fromUtf8(bell::maker::HomePageUrl);
const QString ProductPage = QString::fromUtf8(bell::maker::ProductPageUrl);

} // namespace

// Runs the real form against a fresh folder, a fake sound device and a driven clock. Controls are
// found by object name, so renaming one in the form breaks these tests. Results are read from the
// widgets, from the device's log and from belvane.db.
class tst_MainWindow : public WindowTestFixture
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void fixedWindowThatCannotBeMaximised();
    void controlsSitAtTheirPlaces_data();
    void controlsSitAtTheirPlaces();
    void controlsShowTheirActions();
    void eventsByHandInTheMenus();
    void minimiseGoesToTheTrayAndComesBack_data();
    void minimiseGoesToTheTrayAndComesBack();
    void pauseFromTheTrayMenu();
    void closing_data();
    void closing();
    void links_data();
    void links();

private:
    // Hides the fixture's function of the same name and adds the wait for the window to appear.
    std::unique_ptr<TForm1> makeForm();
    QVariant scalar(const QString &statement);
    // Finds a child by both name and type. If either differs, it logs the name and gives null, so
    // that a crash or a failed check can be traced to the control.
    template<typename T>
    T *control(TForm1 &form, const char *name)
    {
        T *found = form.findChild<T *>(QLatin1String(name));
        if (!found)
            qWarning() << "no control" << name;
        return found;
    }
    void minimise(TForm1 &form, bool throughPlatform);

    // Stands in for the desktop's web browser.
    UrlCatcher m_browser{{QStringLiteral("https"), QStringLiteral("http")}};
};

void tst_MainWindow::initTestCase()
{
    // The tray host of the test command may still be starting.
    QTRY_VERIFY_WITH_TIMEOUT(QSystemTrayIcon::isSystemTrayAvailable(), 20000);
}

void tst_MainWindow::init()
{
    // The folder comes first: the form made later reads and writes its database there.
    QVERIFY(enterFreshFolder(Tuesday));
    // A new folder is offered the sample school day; these tests start from an empty schedule.
    m_boxes->decline(TForm1::sampleScheduleQuestion());
    // The catcher is a member and outlives the single tests, so links caught by an earlier one are
    // dropped here.
    m_browser.urls.clear();
}

void tst_MainWindow::cleanup()
{
    leaveFolder();
}

std::unique_ptr<TForm1> tst_MainWindow::makeForm()
{
    // The qualified name matters: an unqualified call would find this function and recurse without
    // end.
    auto form = WindowTestFixture::makeForm();
    // Only a warning, because QVERIFY returns without a value and cannot be used in a function
    // that returns the form.
    if (!QTest::qWaitForWindowExposed(form.get()))
        qWarning() << "window not exposed";
    return form;
}

QVariant tst_MainWindow::scalar(const QString &statement)
{
    // Opens the file by its path, so it sees what was really stored, not what the form holds in
    // memory.
    return queryValue(m_dir->filePath("belvane.db"), statement);
}

// The minimise box goes through the widget. The taskbar or the window manager minimise the
// platform window, and the platform then reports the new state, as delivered here.
void tst_MainWindow::minimise(TForm1 &form, bool throughPlatform)
{
    if (throughPlatform) {
        QWindow *window = form.windowHandle();
        // Taken before the change, because a state-change event carries the previous state and the
        // receiver compares it with the current one.
        const Qt::WindowStates old = window->windowStates();
        window->setWindowState(Qt::WindowMinimized);
        QWindowStateChangeEvent reported(old);
        // Delivered at once, so the form has handled the report when this returns. sendEvent does
        // not take ownership, so an event on the stack is right here.
        QCoreApplication::sendEvent(window, &reported);
    } else {
        form.showMinimized();
    }
}

void tst_MainWindow::fixedWindowThatCannotBeMaximised()
{
    auto form = makeForm();
    QCOMPARE(form->windowTitle(), QStringLiteral("Belvane"));
    QVERIFY(!form->windowIcon().isNull());
    QCOMPARE(form->size(), QSize(531, 492));
    // Equal minimum and maximum sizes are what pin the window to 531 by 492.
    QCOMPARE(form->minimumSize(), QSize(531, 492));
    QCOMPARE(form->maximumSize(), QSize(531, 492));
    QVERIFY(form->windowFlags() & Qt::WindowMinimizeButtonHint);
    QVERIFY(!(form->windowFlags() & Qt::WindowMaximizeButtonHint));

    // Neither a resize nor a maximise request changes its size.
    form->resize(800, 700);
    QCOMPARE(form->size(), QSize(531, 492));
    form->showMaximized();
    // Polled because the window manager may answer the maximise request later. The platform window
    // and the widget are both checked, as they could disagree for a while.
    QTRY_COMPARE(form->windowHandle()->size(), QSize(531, 492));
    QCOMPARE(form->size(), QSize(531, 492));
}

void tst_MainWindow::controlsSitAtTheirPlaces_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("parent");
    QTest::addColumn<QRect>("geometry");
    // Names each row after its control. The rectangle is relative to the control's parent, not to
    // the window.
    const auto row = [](const char *name, const char *parent, int x, int y, int w, int h) {
        QTest::addRow("%s", name) << QString::fromLatin1(name) << QString::fromLatin1(parent)
                                  << QRect(x, y, w, h);
    };
    // The three top areas fill the window exactly: 353 + 178 = 531 across, and 444 + 48 = 492
    // down. A change to one size needs a matching change in its neighbour.
    row("GroupBox3", "TForm1", 0, 444, 531, 48);
    row("Panel3", "TForm1", 0, 0, 353, 444);
    row("Panel4", "TForm1", 353, 0, 178, 444);
    row("BitBtn1", "GroupBox3", 8, 16, 89, 25);
    row("BitBtn2", "GroupBox3", 104, 15, 89, 25);
    row("BitBtn3", "GroupBox3", 424, 15, 89, 25);
    // The two parts of Panel3 stack without a gap: 121 + 323 = 444, the height of the panel.
    row("GroupBox1", "Panel3", 0, 0, 353, 121);
    row("Panel1", "Panel3", 0, 121, 353, 323);
    row("FilenameEdit1", "GroupBox1", 88, 32, 185, 19);
    row("EditCalmaSuresi3", "GroupBox1", 280, 72, 25, 19);
    // Inside Panel1 everything keeps one pixel from the edge: 1 + 36 = 37 is where the tool bar
    // starts, 37 + 25 = 62 where the grid starts, and 62 + 260 = 322 leaves one pixel of 323.
    row("Panel2", "Panel1", 1, 1, 351, 36);
    row("ComboBox1", "Panel2", 88, 8, 185, 21);
    row("ToolBar1", "Panel1", 1, 37, 351, 25);
    row("RxDBGrid1", "Panel1", 1, 62, 351, 260);
    row("Image1", "Panel4", 21, 8, 129, 129);
    row("RxLabel1", "Panel4", 4, 144, 161, 49);
    row("RxLabel3", "Panel4", 8, 336, 160, 17);
    row("RxLabel4", "Panel4", 8, 360, 160, 17);
    row("RxLabel5", "Panel4", 8, 378, 160, 17);
    row("Image2", "Panel4", 12, 200, 150, 150);
}

void tst_MainWindow::controlsSitAtTheirPlaces()
{
    QFETCH(QString, name);
    QFETCH(QString, parent);
    QFETCH(QRect, geometry);
    auto form = makeForm();
    // Looked up as a plain QWidget because the listed controls are of different classes.
    auto *widget = form->findChild<QWidget *>(name);
    QVERIFY(widget);
    QVERIFY(widget->isVisible());
    // Checked along with the geometry, since the same rectangle under another parent would be a
    // different place in the window.
    QCOMPARE(widget->parentWidget()->objectName(), parent);
    QCOMPARE(widget->geometry(), geometry);
    if (name == "RxLabel3") {
        // Drawn later, the maker's logo lies above the line where the two overlap.
        QCOMPARE(widget->parentWidget()->childAt(QPoint(88, 340))->objectName(),
                 QStringLiteral("Image2"));
    }
}

void tst_MainWindow::controlsShowTheirActions()
{
    auto form = makeForm();
    auto *pause = control<QAction>(*form, "ActionDuraklat");
    auto *trayMenu = control<QMenu>(*form, "PopupMenu1");
    auto *gridMenu = control<QMenu>(*form, "PopupMenuSatirlar");
    QVERIFY(pause && trayMenu && gridMenu);

    // Separators have no text and appear as empty strings, which lets one comparison cover both
    // the items and their grouping.
    QStringList trayItems;
    for (QAction *item : trayMenu->actions())
        trayItems << item->text();
    // The four items, then the test rings, the announcements and the events by hand, each behind
    // a separator.
    QCOMPARE(trayItems,
             (QStringList{"&Etkinleştir", "Müziği Durdur", "Programı Göster", "Programı Kapat", "",
                          "Zil 1'i Dene", "Zil 2'yi Dene", "Zil 3'ü Dene", "", "Anons…", "",
                          "&Tören", "Tat&bikat", "Etkinliği &Durdur"}));
    // An empty string could also be an item without a caption, so the first one is confirmed to be
    // a separator.
    QVERIFY(trayMenu->actions().at(4)->isSeparator());
    // Compares pointers: the menu must hold the form's own actions, not copies, or later changes
    // to an action would not reach it.
    QCOMPARE(gridMenu->actions(), (QList<QAction *>{control<QAction>(*form, "ActionSatirEkle"),
                                                    control<QAction>(*form, "ActionSatirSil")}));
    // Asks for a picture at menu size, since an icon object can exist without an image to draw.
    for (QAction *item : gridMenu->actions())
        QVERIFY2(!item->icon().pixmap(16, 16).isNull(), qPrintable(item->text()));
    QCOMPARE(control<QPushButton>(*form, "BitBtn3")->text(), QStringLiteral("Programı Kapat"));
    QCOMPARE(control<QAction>(*form, "ActionProgramiKapat")->toolTip(),
             QStringLiteral("Programı Tamamen Kapat"));

    // The tool buttons show their hints and images; the bottom buttons show no hints.
    auto *add = control<QToolButton>(*form, "ToolButton1");
    auto *remove = control<QToolButton>(*form, "ToolButton2");
    QCOMPARE(add->toolTip(), QStringLiteral("Yeni Satır Ekle"));
    QCOMPARE(remove->toolTip(), QStringLiteral("Satırı Sil"));
    QVERIFY(!add->icon().isNull());
    // The action's own hint, checked above for the close action, must not spill over to the bottom
    // buttons.
    for (const char *name : {"BitBtn1", "BitBtn2", "BitBtn3"})
        QVERIFY2(control<QPushButton>(*form, name)->toolTip().isEmpty(), name);

    // Later changes of an action reach every control that shows it.
    auto *stop = control<QAction>(*form, "ActionMuzigiDurdur");
    // Changes the action alone and then looks at the button and the tray item; item 1 is the one
    // that showed "Müziği Durdur".
    stop->setText(QStringLiteral("Sesi Kes"));
    QCOMPARE(control<QPushButton>(*form, "BitBtn2")->text(), QStringLiteral("Sesi Kes"));
    QCOMPARE(trayMenu->actions().at(1)->text(), QStringLiteral("Sesi Kes"));
    auto *addAction = control<QAction>(*form, "ActionSatirEkle");
    addAction->setToolTip(QStringLiteral("Satır ekler"));
    QCOMPARE(add->toolTip(), QStringLiteral("Satır ekler"));

    // A right click in the grid opens its menu.
    auto *grid = control<QTableView>(*form, "RxDBGrid1");
    // Sends the signal that a right click would cause. The handler has to return while the menu is
    // open, otherwise the lines that check and close it would never run.
    emit grid->customContextMenuRequested(QPoint(20, 20));
    QTRY_VERIFY(gridMenu->isVisible());
    gridMenu->close();
}

void tst_MainWindow::eventsByHandInTheMenus()
{
    auto form = makeForm();
    auto *trayMenu = control<QMenu>(*form, "PopupMenu1");
    auto *toolsMenu = control<QMenu>(*form, "MenuAraclar");
    QVERIFY(trayMenu && toolsMenu);
    auto *ceremony = control<QAction>(*form, "ActionToren");
    auto *drill = control<QAction>(*form, "ActionTatbikat");
    auto *stop = control<QAction>(*form, "ActionEtkinligiDurdur");
    QVERIFY(ceremony && drill && stop);
    // The same action objects must be in both menus, so that enabling, captions and hints stay
    // equal in the two places.
    for (QAction *action : {ceremony, drill, stop}) {
        QVERIFY2(trayMenu->actions().contains(action), qPrintable(action->objectName()));
        QVERIFY2(toolsMenu->actions().contains(action), qPrintable(action->objectName()));
        // Off only with the reason.
        QVERIFY2(action->isEnabled() || !action->toolTip().isEmpty(),
                 qPrintable(action->objectName()));
    }
    // Nothing plays yet: there is nothing to stop.
    QVERIFY(!stop->isEnabled());
    QCOMPARE(stop->shortcut(), QKeySequence(Qt::Key_F8));

    auto *events = control<QAction>(*form, "ActionEtkinlikler");
    QVERIFY(events && toolsMenu->actions().contains(events));
    // The window opens without blocking: trigger returns and the test goes on to inspect it as a
    // child of the form.
    events->trigger();
    QWidget *window = form->findChild<QDialog *>("EventsWindow");
    QVERIFY(window && window->isVisible());
    // A fresh folder already lists three events, with none added by the test.
    QCOMPARE(window->findChild<QTableWidget *>("TableEtkinlikler")->rowCount(), 3);
}

void tst_MainWindow::minimiseGoesToTheTrayAndComesBack_data()
{
    // Two ways to minimise, paired with two ways to come back. The test minimises a second time by
    // the opposite way, so each row covers both.
    QTest::addColumn<bool>("throughPlatform");
    QTest::addColumn<bool>("doubleClick");
    QTest::addRow("minimise box, double click") << false << true;
    QTest::addRow("window manager, Programı Göster") << true << false;
}

void tst_MainWindow::minimiseGoesToTheTrayAndComesBack()
{
    QFETCH(bool, throughPlatform);
    QFETCH(bool, doubleClick);
    auto form = makeForm();
    auto *icon = control<QSystemTrayIcon>(*form, "RxTrayIcon1");
    auto *timer = control<QTimer>(*form, "Timer1");
    QVERIFY(icon);
    // The icon and the window take turns: while the window is shown, the icon is hidden.
    QVERIFY(!icon->isVisible());
    // The second line shows that the program starts paused, which is why the first trigger of the
    // pause action below starts the timer.
    QCOMPARE(icon->toolTip(), QStringLiteral("Orvessa Zil Programı\nZil çalma duraklatıldı"));
    form->move(200, 150);
    // The window manager moves the window in its own time. The position must have settled before
    // it is remembered, or the comparison after the return would be against the wrong place.
    QTRY_COMPARE(form->pos(), QPoint(200, 150));
    const QPoint place = form->pos();

    control<QAction>(*form, "ActionDuraklat")->trigger();
    QVERIFY(timer->isActive());
    control<bell::FileNameEdit>(*form, "FilenameEdit1")->setFileName("/zil/bir.wav");
    control<bell::DurationBox>(*form, "EditCalmaSuresi1")->setValue(30);
    // Uses the file and duration just entered, so a sound is under way when the window is
    // minimised.
    QVERIFY(form->PlayBell(1));

    minimise(*form, throughPlatform);
    QTRY_VERIFY(!form->isVisible());
    QVERIFY(icon->isVisible());
    // In the tray the bell sounds on, the timer runs and a due bell rings.
    QVERIFY(m_device->playing);
    // A count of stops, not just the playing state, also catches a sound that was stopped and
    // started again.
    QCOMPARE(m_device->stops, 0);
    QVERIFY(timer->isActive());
    {
        // A named connection of its own, so the default connection and those of the form are left
        // alone.
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "add");
        db.setDatabaseName(m_dir->filePath("belvane.db"));
        QVERIFY(db.open());
        // Due two seconds before the clock's 10:00:00 and on its weekday, so the next tick should
        // still ring it.
        QVERIFY(
            QSqlQuery(db).exec("INSERT INTO SAATLER (GUN, SAAT, TIP) VALUES (2, '09:59:58', 1)"));
    }
    // Only after the inner block has ended: the connection may be removed once no QSqlDatabase or
    // query object uses it any more.
    QSqlDatabase::removeDatabase("add");
    // Called directly, so the tick comes at a known moment instead of when the timer next fires.
    form->Timer1Timer();
    // The first entry is the bell played by hand, the second the due one. Both are type 1 and so
    // open the same file.
    QCOMPARE(m_device->opened, (QStringList{"/zil/bir.wav", "/zil/bir.wav"}));
    QVERIFY(m_boxes->texts().isEmpty());

    // Either the icon's double click or tray item 2, "Programı Göster", must bring the window
    // back.
    if (doubleClick)
        emit icon->activated(QSystemTrayIcon::DoubleClick);
    else
        control<QMenu>(*form, "PopupMenu1")->actions().at(2)->trigger();
    QTRY_VERIFY(form->isVisible());
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    QVERIFY(!form->isMinimized());
    QVERIFY(!icon->isVisible());
    // The window returns to the spot remembered above; polled, as the window manager places it.
    QTRY_COMPARE(form->pos(), place);

    // Out and back again: the icon follows each time.
    minimise(*form, !throughPlatform);
    QTRY_VERIFY(!form->isVisible());
    QVERIFY(icon->isVisible());
    // The third way back, calling the form's handler itself.
    form->ActionProgramiGosterExecute();
    QTRY_VERIFY(form->isVisible());
    QVERIFY(!icon->isVisible());
}

void tst_MainWindow::pauseFromTheTrayMenu()
{
    auto form = makeForm();
    auto *trayMenu = control<QMenu>(*form, "PopupMenu1");
    auto *button = control<QPushButton>(*form, "BitBtn1");
    auto *timer = control<QTimer>(*form, "Timer1");
    minimise(*form, false);
    QTRY_VERIFY(!form->isVisible());

    QAction *pauseItem = trayMenu->actions().at(0);
    // The program starts paused, so this first trigger starts ringing. The caption names what the
    // next trigger will do and therefore changes to "&Duraklat".
    pauseItem->trigger();
    QVERIFY(timer->isActive());
    QCOMPARE(pauseItem->text(), QStringLiteral("&Duraklat"));
    // The button is on a hidden window and must change all the same, so that it is right when the
    // window returns.
    QCOMPARE(button->text(), QStringLiteral("&Duraklat"));
    pauseItem->trigger();
    QVERIFY(!timer->isActive());
    QCOMPARE(pauseItem->text(), QStringLiteral("&Etkinleştir"));
    // Stop music with nothing playing does nothing.
    trayMenu->actions().at(1)->trigger();
    // No stop reaches the device when nothing sounds; the counter would show even a harmless one.
    QCOMPARE(m_device->stops, 0);

    emit control<QSystemTrayIcon>(*form, "RxTrayIcon1")->activated(QSystemTrayIcon::DoubleClick);
    QTRY_VERIFY(form->isVisible());
    QCOMPARE(button->text(), QStringLiteral("&Etkinleştir"));
    QCOMPARE(pauseItem->text(), QStringLiteral("&Etkinleştir"));
}

void tst_MainWindow::closing_data()
{
    QTest::addColumn<QString>("way");
    // Also the expected state of the timer: both "Programı Kapat" ways stop sound and timer before
    // closed is emitted, while the close box leaves both running at that moment.
    QTest::addColumn<bool>("soundStoppedAtClose");
    QTest::addRow("Programı Kapat in the tray menu") << "tray" << true;
    QTest::addRow("Programı Kapat button") << "button" << true;
    QTest::addRow("close box") << "close box" << false;
}

void tst_MainWindow::closing()
{
    QFETCH(QString, way);
    QFETCH(bool, soundStoppedAtClose);
    auto form = makeForm();
    // A guarded pointer: the icon belongs to the form and is deleted with it, and this turns null
    // then, which the end of the test checks.
    QPointer<QSystemTrayIcon> icon = control<QSystemTrayIcon>(*form, "RxTrayIcon1");
    auto *timer = control<QTimer>(*form, "Timer1");
    control<QAction>(*form, "ActionDuraklat")->trigger();
    control<bell::FileNameEdit>(*form, "FilenameEdit1")->setFileName("/zil/bir.wav");
    control<bell::DurationBox>(*form, "EditCalmaSuresi1")->setValue(7);
    QVERIFY(form->PlayBell(1));

    // What the sound and the timer were at the moment the window closed.
    bool playingAtClose = true;
    // The two start values differ while the results expected later are equal. If the signal never
    // came, one of the two comparisons would fail in every row.
    bool timerAtClose = false;
    QSignalSpy closed(form.get(), &TForm1::closed);
    // Recorded inside the signal, because the order matters: what is true after closing does not
    // show what was true when it was announced.
    connect(form.get(), &TForm1::closed, this, [&] {
        playingAtClose = m_device->playing;
        timerAtClose = timer->isActive();
    });

    // An earlier test's icon leaves the tray host only after its window is gone.
    QTRY_COMPARE(belltest::trayIconCount(), 0);
    if (way == "tray") {
        minimise(*form, false);
        // The icon appears only once the window has gone to the tray, and its menu is used only
        // after that.
        QTRY_VERIFY(icon->isVisible());
        // The icon is really docked in the tray host.
        QTRY_COMPARE(belltest::trayIconCount(), 1);
        // Item 3 of the tray menu is "Programı Kapat".
        control<QMenu>(*form, "PopupMenu1")->actions().at(3)->trigger();
    } else if (way == "button") {
        QTest::mouseClick(control<QPushButton>(*form, "BitBtn3"), Qt::LeftButton);
    } else {
        form->close();
    }
    // Exactly once: closing through an action must not announce itself a second time when the
    // window itself closes.
    QCOMPARE(closed.size(), 1);
    QVERIFY(!form->isVisible());
    QVERIFY(!icon->isVisible());
    // Asks the tray host, not the icon object, since a hidden icon could still be docked there.
    QTRY_COMPARE(belltest::trayIconCount(), 0);
    QCOMPARE(playingAtClose, !soundStoppedAtClose);
    QCOMPARE(timerAtClose, !soundStoppedAtClose);
    QCOMPARE(m_device->stops, soundStoppedAtClose ? 1 : 0);

    // Closing the window saves the settings; destroying it silences whatever still sounds.
    QCOMPARE(scalar("SELECT CALMASURESI1 FROM PARAM").toInt(), 7);
    QCOMPARE(scalar("SELECT FILE1 FROM PARAM").toString(), QStringLiteral("/zil/bir.wav"));
    // Destroys the form while the test goes on, so that the effects of its destructor can be told
    // apart from those of closing.
    form.reset();
    QVERIFY(icon.isNull());
    QVERIFY(!m_device->playing);
    // Read again after destruction: the saved duration must not be overwritten on the way out.
    QCOMPARE(scalar("SELECT CALMASURESI1 FROM PARAM").toInt(), 7);
    QVERIFY(m_boxes->texts().isEmpty());
}

void tst_MainWindow::links_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("url");
    // Separate from the address, because some labels open a page and still show the arrow cursor.
    QTest::addColumn<bool>("hand");
    QTest::addRow("Ayrıntılı Bilgi İçin") << "RxLabel3" << HomePage << false;
    QTest::addRow("address") << "RxLabel4" << HomePage << true;
    QTest::addRow("telephone") << "RxLabel5" << HomePage << false;
    QTest::addRow("maker's logo") << "Image2" << HomePage << true;
    QTest::addRow("product logo") << "Image1" << ProductPage << true;
    // An empty address marks a label that opens nothing when clicked.
    QTest::addRow("product caption") << "RxLabel1" << QString() << false;
}

void tst_MainWindow::links()
{
    QFETCH(QString, name);
    QFETCH(QString, url);
    QFETCH(bool, hand);
    auto form = makeForm();
    auto *widget = form->findChild<QLabel *>(name);
    QVERIFY(widget);
    QCOMPARE(widget->cursor().shape(), hand ? Qt::PointingHandCursor : Qt::ArrowCursor);

    // Clicked where it can be seen: the maker's logo lies over the upper rows of the first line.
    QTest::mouseClick(widget, Qt::LeftButton, {},
                      QPoint(widget->width() / 2, widget->height() - 2));
    // Exactly one address for one click, or none for the caption. The click was two pixels above
    // the bottom edge: for the first line that is panel y 336 + 15 = 351, just below the logo,
    // which ends at 349.
    QCOMPARE(m_browser.texts(), url.isEmpty() ? QStringList() : QStringList{url});
    // A press that ends outside the control is no click.
    m_browser.urls.clear();
    QTest::mousePress(widget, Qt::LeftButton, {}, QPoint(2, 2));
    // Twenty pixels beyond the right edge, though still sent to the same widget, as happens when
    // the mouse is dragged off a pressed control.
    QTest::mouseRelease(widget, Qt::LeftButton, {}, QPoint(widget->width() + 20, 2));
    QVERIFY(m_browser.urls.isEmpty());
}

QTEST_MAIN(tst_MainWindow)
#include "tst_MainWindow.moc"
