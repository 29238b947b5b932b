/*
 * Drives the updater's main window from its constructor arguments to its closing, and checks what
 * the user sees together with what its update component holds. A temporary folder, filled once
 * before the tests, supplies program files with and without a version, a folder and a text file.
 * Wherever a message box is expected or must not appear, a ModalBoxDriver stands ready beforehand
 * to answer and record it. Closing is observed through the terminateRequested signal and needs a
 * running event loop, so those checks wait for it.
 */
#include "Fixtures.h"
#include "core/qvTravune.h"
#include "frm_MainWindow.h"
#include "support/widgets/ModalBoxDriver.h"
#include "ui/OrjFrameKV.h"
#include "ui/frm_Message.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

using testsupport::ModalBoxDriver;

// Start-up and the window itself, through the real window with its boxes answered by the test.
class TestMainWindow : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this once before the other slots. The row functions name the files made here,
    // and start(), layout() and keys() open windows on them.
    void initTestCase();
    void refusedStart_data();
    void refusedStart();
    void start_data();
    void start();
    void layout();
    void keys();

private:
    // Gives the full path of a name in the temporary folder, whether or not such a file exists.
    // The "a missing file" row relies on that.
    QString path(const QString &name) const { return m_dir.filePath(name); }

    // Shared by all tests and removed with its contents when the test object is destroyed.
    QTemporaryDir m_dir;
};

void TestMainWindow::initTestCase()
{
    // A failed QVERIFY here stops the whole run, so no later test meets a missing fixture.
    QVERIFY(m_dir.isValid());
    QVERIFY(fixtures::makePe("version", "1.2.3.4", path("v1234.exe")));
    QVERIFY(fixtures::makePe("version", "10.0.0.255", path("v10.exe")));
    QVERIFY(fixtures::makePe("noversion", "0", path("bos.exe")));
    // The folder carries a program's extension, so a check of the name alone would not turn it
    // away.
    QVERIFY(QDir().mkpath(path("Klasör.exe")));
    // The file is closed when this object goes out of scope, which also writes out the buffered
    // text before any test reads it.
    QFile text(path("okubeni.txt"));
    QVERIFY(text.open(QIODevice::WriteOnly));
    text.write("bir program değil\n");
}

// The rows follow the order of refusal: too few or empty arguments, then a path that is no file,
// then a file whose version cannot be read.
void TestMainWindow::refusedStart_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("message");

    // The tests install no translator, so the expected texts are Turkish throughout.
    const QString direct = QStringLiteral("Bu programı doğrudan çalıştıramazsınız.");
    const QString missing = QStringLiteral("Güncellenecek dosya bulunamadı. Yanlış parametre.");
    const QString noVersion = QStringLiteral("Güncellenecek dosyanın sürüm bilgisi okunamadı.\n");
    const QString url = QStringLiteral("http://127.0.0.1:9/guncelleme.html");
    QTest::addRow("no argument") << QStringList{} << direct;
    QTest::addRow("one argument, an existing file") << QStringList{path("v1234.exe")} << direct;
    // An empty argument counts as a missing one, so both this row and the next get the same
    // message as a start without arguments.
    QTest::addRow("empty address") << QStringList{path("v1234.exe"), ""} << direct;
    QTest::addRow("empty file name") << QStringList{"", url} << direct;
    QTest::addRow("a folder") << QStringList{path("Klasör.exe"), url} << missing;
    QTest::addRow("a missing file") << QStringList{path("yok.exe"), url} << missing;
    // The general sentence ends in a line break and the particular reason follows it. This file is
    // a program without a version, while the next row's file is no program at all, and the two
    // reasons must differ.
    QTest::addRow("no version resource")
        << QStringList{path("bos.exe"), url}
        << noVersion + QStringLiteral("Program dosyasında sürüm bilgisi yok.");
    QTest::addRow("not a program file")
        << QStringList{path("okubeni.txt"), url}
        << noVersion + QStringLiteral("Dosya tanınan bir program dosyası değil.");
}

// Each refusal shows its one plain message, leaves the window and the component as designed,
// and closes the window once the message loop runs, which ends the program.
void TestMainWindow::refusedStart()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, message);

    // The refusal box opens inside the window's constructor, so the driver has to exist first.
    // Without it the constructor would wait for an answer that nobody gives.
    ModalBoxDriver boxes;
    Tform_MainWindow window(arguments);
    QCOMPARE(boxes.texts(), QStringList{message});
    QCOMPARE(boxes.seen().first().title, QStringLiteral("Yeni Sürüm Kontrolü"));

    // The spy is attached after construction and still has to see one signal, so the window must
    // ask to end only later, from the event loop.
    QSignalSpy terminate(&window, &Tform_MainWindow::terminateRequested);
    window.show();
    // Runs the event loop until the window is hidden, which gives the delayed closing time to
    // happen.
    QTRY_VERIFY(!window.isVisible());
    QCOMPARE(terminate.size(), 1);
    // These are the values the window and component have before any argument is taken over. A
    // refused start must not leave a file name, address or version half set.
    QCOMPARE(window.Edit1()->text(), QStringLiteral("Edit1"));
    QCOMPARE(window.Edit2()->text(), QStringLiteral("Edit2"));
    QCOMPARE(window.qvTravune()->ProductInfo().Version(), QStringLiteral("0.9"));
    QCOMPARE(window.qvTravune()->ProductInfo().VersionFormat(), vfStandard);
    // Counted again after the event loop has run, so a second box during closing would be noticed.
    QCOMPARE(boxes.texts().size(), 1);
}

void TestMainWindow::start_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("version");
    QTest::addColumn<QString>("componentUrl");

    QTest::addRow("PE 1.2.3.4, address without a scheme")
        << path("v1234.exe") << "127.0.0.1:8080/urun/guncelleme.htm"
        << "1.2.4"
        << "http://127.0.0.1:8080/urun/guncelleme.htm";
    QTest::addRow("PE 10.0.0.255, HTTP in capitals")
        << path("v10.exe") << "HTTP://ornek.invalid/g.htm"
        << "10.0.255"
        << "HTTP://ornek.invalid/g.htm";
    // This test program carries the version block 1.2.3.4 in its ELF section.
    QTest::addRow("ELF 1.2.3.4") << QCoreApplication::applicationFilePath()
                                 << "http://ornek.invalid/g.htm"
                                 << "1.2.4"
                                 << "http://ornek.invalid/g.htm";
}

void TestMainWindow::start()
{
    QFETCH(QString, file);
    QFETCH(QString, address);
    QFETCH(QString, version);
    QFETCH(QString, componentUrl);

    // No box is expected here. The driver keeps an unexpected one from blocking the test and lets
    // it show up in the list compared below.
    ModalBoxDriver boxes;
    // Arguments after the second are ignored.
    Tform_MainWindow window({file, address, QStringLiteral("fazla"), QString()});
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // Handles the events still waiting, so a closing requested during start-up would take effect
    // before the window is checked.
    QTest::qWait(0);
    QVERIFY(window.isVisible());
    QCOMPARE(boxes.texts(), QStringList{});

    QCOMPARE(window.Edit1()->text(), file);
    QCOMPARE(window.Edit2()->text(), address);
    QCOMPARE(window.TargetFileName(), file);
    QCOMPARE(window.InfoUrl(), address);
    const TqvTravune *c = window.qvTravune();
    QCOMPARE(c->ProductInfo().Version(), version);
    QCOMPARE(c->ProductInfo().URL(), componentUrl);
    QCOMPARE(c->ProductInfo().VersionFormat(), vfString);
    // The component already knows the version, but the label keeps its 34 dots because no check
    // has been started.
    QCOMPARE(window.lbl_YourVersion()->text(), QString(34, QLatin1Char('.')));
}

// What the window looks like and how the component is set up before any check.
void TestMainWindow::layout()
{
    Tform_MainWindow window({path("v1234.exe"), QStringLiteral("http://ornek.invalid/")});
    QCOMPARE(window.windowTitle(), QStringLiteral("Yeni Sürüm Kontrolü"));
    QCOMPARE(window.size(), QSize(452, 324));
    // Equal minimum and maximum sizes mean the user cannot resize the window.
    QCOMPARE(window.minimumSize(), window.maximumSize());
    const Qt::WindowFlags flags = window.windowFlags();
    // With this flag Qt adds no title bar buttons of its own, so the absence of the hints tested
    // below really removes the buttons.
    QVERIFY(flags.testFlag(Qt::CustomizeWindowHint));
    QVERIFY(!flags.testFlag(Qt::WindowCloseButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowSystemMenuHint));
    QVERIFY(!flags.testFlag(Qt::WindowMinimizeButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));

    const QString dots(34, QLatin1Char('.'));
    for (const QLabel *label : {window.lbl_ProductName(), window.lbl_Author(), window.lbl_email(),
                                window.lbl_YourVersion(), window.lbl_WebVersion()})
        QCOMPARE(label->text(), dots);
    QCOMPARE(window.lbl_File()->text(), QStringLiteral("."));
    QCOMPARE(window.ProgressBar()->minimum(), 0);
    QCOMPARE(window.ProgressBar()->maximum(), 100);
    QVERIFY(window.Edit1()->isReadOnly());
    QVERIFY(window.Edit2()->isReadOnly());

    TFrameButtons *frame = window.TFrameButtons1();
    // The button bar fills the full width at the bottom: 282 + 42 = 324, the window's height.
    QCOMPARE(frame->geometry(), QRect(0, 282, 452, 42));
    QCOMPARE(frame->BtnKaydet()->text(), QStringLiteral("&Yükle"));
    QCOMPARE(frame->BtnVazgec()->text(), QStringLiteral("&Kapat"));
    QCOMPARE(frame->BtnKaydet()->x(), 241);
    QCOMPARE(frame->BtnVazgec()->x(), 328);
    QCOMPARE(frame->SpeedButton1()->x(), 415);
    QCOMPARE(frame->BtnKaydet()->toolTip(), QStringLiteral("Kaydet ve Çık"));

    const TqvTravune *c = window.qvTravune();
    QCOMPARE(c->Options(), TqvUpdateOptions(uoTerminate) | uoOverwrite);
    QCOMPARE(c->InfoCaption().OkButton(), QStringLiteral("&Tamam"));
    QCOMPARE(c->InfoCaption().CancelButton(), QStringLiteral("&Vazgeç"));
    QCOMPARE(c->InfoCaption().CheckForUpdate(),
             QStringLiteral("Gelecekte de yeni sürüm kontrolü yap"));
    QCOMPARE(c->TagInfo().ClientFileName(), QStringLiteral("qvClientSideName"));

    // The edits and the progress bar follow the group box's right edge.
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QWidget *group = window.Edit1()->parentWidget();
    // Both gaps are measured before the group box grows and compared afterwards. QRect::right()
    // and bottom() lie one pixel inside the true edge, which does not matter since both
    // measurements share it. When the group grows by 40, the edit's right edge has to move by 40.
    const int editGap = group->width() - window.Edit1()->geometry().right();
    const int barBottomGap = group->height() - window.ProgressBar()->geometry().bottom();
    group->resize(group->width() + 40, group->height() + 10);
    QCOMPARE(group->width() - window.Edit1()->geometry().right(), editGap);
    QCOMPARE(group->height() - window.ProgressBar()->geometry().bottom(), barBottomGap);
    QCOMPARE(window.lbl_File()->width(), 369);
}

// Enter presses "&Yükle" (here a check that cannot reach its page), Esc presses "&Kapat".
void TestMainWindow::keys()
{
    // Listening on port 0 obtains a free port from the system, and closing it at once leaves an
    // address where the connection is refused. The check then fails quickly and without a network.
    QTcpServer closed;
    QVERIFY(closed.listen(QHostAddress::LocalHost, 0));
    const QString url = QStringLiteral("http://127.0.0.1:%1/g.htm").arg(closed.serverPort());
    closed.close();

    Tform_MainWindow window({path("v1234.exe"), url});
    Tform_Message wait;
    window.setMessageForm(&wait);
    window.show();
    // The window must be active and not merely visible, because focusWidget() is null while no
    // window of the program has the focus.
    QVERIFY(QTest::qWaitForWindowActive(&window));
    ModalBoxDriver boxes;
    // The key goes to the focused control, as from a real keyboard, or to the window if none has
    // the focus. The failed check runs within this call, so its two boxes are already recorded on
    // the next line.
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &window,
                    Qt::Key_Return);
    QCOMPARE(boxes.seen().size(), 2);
    QVERIFY(window.isVisible());

    // Attached after the failed check, so the single signal counted below belongs to Esc alone.
    QSignalSpy terminate(&window, &Tform_MainWindow::terminateRequested);
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &window,
                    Qt::Key_Escape);
    QTRY_VERIFY(!window.isVisible());
    QCOMPARE(terminate.size(), 1);
}

// Creates a full QApplication, which the widgets of these tests need.
QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
