/*
 * Runs whole update checks inside the test process and judges them by the boxes shown, the
 * requests the server logged and the files left on disk. A main window gets the path of an
 * installed program and a page address on a local server; Return starts the check, and a box
 * driver answers the modal boxes from a prepared list. Keys, releases and signatures are made once
 * for the run, while folder, server and wait window are new for each test. Routes, box answers and
 * signal spies have to be in place before startCheck(), because much of the check runs inside that
 * call.
 */
#include "Fixtures.h"
#include "core/qvTravune.h"
#include "frm_MainWindow.h"
#include "info/InfoPageView.h"
#include "info/ShowInfoUpdateForm.h"
#include "info/qvTravuneInfo.h"
#include "support/FileContents.h"
#include "support/TestHttpServer.h"
#include "support/widgets/ModalBoxDriver.h"
#include "ui/OrjFrameKV.h"
#include "ui/frm_Message.h"

#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWindow>

using testsupport::ModalBoxDriver;
using testsupport::readAll;
using testsupport::TestHttpServer;
using testsupport::writeAll;

namespace {

// How checkEndsEarly() answers its single box. Enter acknowledges an error box; the other three
// are ways of declining the update question.
enum class Answer { Enter, No, TitleBarClose, Escape };

} // namespace

// The data table carries Answer values through Qt's meta-type system. The macro specialises a Qt
// template, so it has to stand outside the unnamed namespace.
Q_DECLARE_METATYPE(Answer)

// A whole check against a local server, driven through the real window as a user would:
// "&Yükle" by Enter, every box answered by keys or by its buttons.
class TestUpdateFlow : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void failedFetch_data();
    void failedFetch();
    void checkEndsEarly_data();
    void checkEndsEarly();
    void download_data();
    void download();
    void closeDuringCheck_data();
    void closeDuringCheck();
    void downloadCannotBeStored_data();
    void downloadCannotBeStored();
    void closeDuringCopyWarning();
    void closeLeavesOtherDialogsOpen();

private:
    QString path(const QString &name) const { return m_dir->filePath(name); }
    // Builds the page that offers a release; an empty version gives a page with no version entry
    // at all.
    QByteArray offerPage(const QString &version, const QString &download) const;
    // Shows the window and presses Return in it; the boxes of the check are answered before this
    // returns.
    void startCheck(Tform_MainWindow &window);
    QString waitState() const;
    QString address(const QByteArray &serverPath) const
    {
        return m_server->url(serverPath).toString();
    }
    QStringList componentRequests() const;

    // Lives as long as the test object and holds what initTestCase() makes; m_dir is replaced for
    // each test, so a test may change anything in there.
    QTemporaryDir m_keys;
    std::unique_ptr<QTemporaryDir> m_dir;
    // Replaced for each test, so the request log starts empty. It may be null within a test:
    // failedFetch() deletes it to get an address where nobody answers.
    TestHttpServer *m_server = nullptr;
    // The windows under test get this pointer through setMessageForm(). It is owned here and has
    // to outlive them, which it does because each window is a local of its test function.
    Tform_Message *m_wait = nullptr;
    QByteArray m_installed;
    QByteArray m_release;
    // Both signatures cover the same bytes, those of m_release, and differ only in the key that
    // made them.
    QByteArray m_publisherSignature;
    QByteArray m_otherSignature;
};

void TestUpdateFlow::initTestCase()
{
    travune::ShowInfoUpdateForm::install();
    QVERIFY(m_keys.isValid());
    const QString k = m_keys.path() + QLatin1Char('/');
    QVERIFY(fixtures::makeKeys(k + "yayinci.pub", k + "yayinci.key"));
    QVERIFY(fixtures::makeKeys(k + "baska.pub", k + "baska.key"));
    QVERIFY(fixtures::makePe("version", "1.0.0.5", k + "tool-1.0.5.exe"));
    QVERIFY(fixtures::makePe("version", "1.0.0.7", k + "tool-1.0.7.exe"));
    m_installed = readAll(k + "tool-1.0.5.exe");
    // Bytes after the last section are the file's own: a larger release makes a download with
    // many progress reports.
    m_release = readAll(k + "tool-1.0.7.exe") + QByteArray(96 * 1024, '\x5a');
    // The lengthened release has to be on disk before it is copied and signed. A signature over
    // the shorter file would not match the bytes the server sends, and the genuine download would
    // be refused.
    QVERIFY(writeAll(k + "tool-1.0.7.exe", m_release));
    QVERIFY(QFile::copy(k + "tool-1.0.7.exe", k + "tool-baska.exe"));
    QVERIFY(fixtures::sign(k + "tool-1.0.7.exe", k + "yayinci.key"));
    QVERIFY(fixtures::sign(k + "tool-baska.exe", k + "baska.key"));
    m_publisherSignature = readAll(k + "tool-1.0.7.exe.minisig");
    m_otherSignature = readAll(k + "tool-baska.exe.minisig");
    QVERIFY(!m_installed.isEmpty() && !m_publisherSignature.isEmpty());
}

// Gives each test an installed 1.0.5 in "Uygulama", an empty download folder "gecici", a server
// without routes and a hidden wait window.
void TestUpdateFlow::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    QVERIFY(QDir().mkpath(path("Uygulama")));
    QVERIFY(QDir().mkpath(path("gecici")));
    QVERIFY(writeAll(path("Uygulama/tool.exe"), m_installed));
    // The publisher's public key lies next to the program under the program's name plus ".pub". A
    // release signed with the "baska" key therefore does not match this installation, which
    // download() relies on.
    QVERIFY(QFile::copy(m_keys.filePath("yayinci.pub"), path("Uygulama/tool.exe.pub")));
    // The download goes into the temporary folder: one of this test's own.
    qputenv("TMPDIR", QFile::encodeName(path("gecici")));
    m_server = new TestHttpServer(QSslConfiguration(), this);
    QVERIFY(m_server->isListening());
    m_wait = new Tform_Message;
}

// Runs after the test function has returned, so the window that was given m_wait is already
// destroyed.
void TestUpdateFlow::cleanup()
{
    delete m_wait;
    m_wait = nullptr;
    // Does nothing when failedFetch() has already deleted the server and set the pointer to null.
    delete m_server;
    m_server = nullptr;
    m_dir.reset();
}

// The paths the update component asked for (its agent is "TqvTravune"), in order; the
// information dialog's page view asks for pages too.
QStringList TestUpdateFlow::componentRequests() const
{
    QStringList paths;
    for (const TestHttpServer::Request &request : m_server->requests()) {
        // The whole agent text must match. Requests made under another agent are dropped, and the
        // rest keep the order in which the server lists them.
        if (request.headers.value("user-agent") == "TqvTravune")
            paths << QString::fromLatin1(request.path);
    }
    return paths;
}

QByteArray TestUpdateFlow::offerPage(const QString &version, const QString &download) const
{
    QString page = QStringLiteral("<HTML>\n<HEAD>\n"
                                  "<META NAME=\"qvProduct\" CONTENT=\"Deneme Aracı\">\n"
                                  "<META NAME=\"qvAuthor\" CONTENT=\"Deneme Yayıncı\">\n"
                                  "<META NAME=\"qvEmail\" CONTENT=\"destek@ornek.invalid\">\n");
    // Leaving the line out, rather than writing an empty CONTENT, is what makes the "page without
    // a version" case.
    if (!version.isEmpty())
        page += QStringLiteral("<META NAME=\"qvVersion\" CONTENT=\"%1\">\n").arg(version);
    // The address is put into this piece before it is appended, so percent signs in the text
    // already collected are not touched.
    page += QStringLiteral("<META NAME=\"qvDownload\" CONTENT=\"%1\">\n"
                           "<META NAME=\"qvClientSideName\" CONTENT=\"tool.exe\">\n"
                           "</HEAD>\n<BODY><P>Yeni sürüm.</P></BODY>\n</HTML>\n")
                .arg(download);
    // The product name holds a dotless ı that checkEndsEarly() expects back unchanged in the
    // label, so the encoding chosen here matters.
    return page.toUtf8();
}

void TestUpdateFlow::startCheck(Tform_MainWindow &window)
{
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    // The key goes to the widget that has the focus, as a real key press would. If nothing has it,
    // or another window does, the window itself gets the key.
    QWidget *focus = QApplication::focusWidget();
    // keyClick() delivers the key directly, so the check and its nested event loops run inside
    // this call. That is why callers can read the boxes seen as soon as startCheck() returns.
    QTest::keyClick(focus && focus->window() == &window ? focus : &window, Qt::Key_Return);
}

// Describes the wait window as text. The box driver calls it for each box and keeps the result as
// that box's snapshot, so a test can tell what was visible behind the box.
QString TestUpdateFlow::waitState() const
{
    return m_wait->isVisible() ? QStringLiteral("bekleme: ") + m_wait->panel_message()->text()
                               : QStringLiteral("bekleme yok");
}

// No route is registered in this test, so the running server has no such page; in the second row
// nothing listens at the address.
void TestUpdateFlow::failedFetch_data()
{
    QTest::addColumn<bool>("serverUp");
    QTest::addRow("page not found") << true;
    QTest::addRow("no server") << false;
}

// The error shows twice: once while the wait window still shows, once after it has gone.
// Only the installed version is filled in.
void TestUpdateFlow::failedFetch()
{
    QFETCH(bool, serverUp);
    // Has to be read while the server exists, since address() asks it for its own URL.
    QString url = address("/guncelleme.html");
    if (!serverUp) {
        delete m_server;
        m_server = nullptr;
    }

    Tform_MainWindow window({path("Uygulama/tool.exe"), url});
    window.setMessageForm(m_wait);
    // No answers are listed, yet two boxes are expected below: the driver also closes boxes beyond
    // the end of its list.
    ModalBoxDriver boxes({}, [this] { return waitState(); });
    startCheck(window);

    const QList<ModalBoxDriver::Seen> seen = boxes.seen();
    // Ends the test on a wrong count, which keeps the indexing of seen[0] and seen[1] below within
    // the list.
    QCOMPARE(seen.size(), 2);
    for (const ModalBoxDriver::Seen &box : seen) {
        QCOMPARE(box.title, QStringLiteral("Hata"));
        QVERIFY2(box.text.startsWith(QStringLiteral("Program internetten yüklenemedi!")),
                 qPrintable(box.text));
    }
    QCOMPARE(seen[0].snapshot, QStringLiteral("bekleme: Yeni sürüm kontrol ediliyor"));
    QCOMPARE(seen[1].snapshot, QStringLiteral("bekleme yok"));
    QCOMPARE(window.lbl_ProductName()->text(), QString());
    QCOMPARE(window.lbl_Author()->text(), QString());
    QCOMPARE(window.lbl_email()->text(), QString());
    QCOMPARE(window.lbl_WebVersion()->text(), QString());
    QCOMPARE(window.lbl_YourVersion()->text(), QStringLiteral("1.0.5"));
    QVERIFY(window.isVisible());
    QVERIFY(!m_wait->isVisible());
}

// With 1.0.5 installed, an offer of 1.0.5 is not newer and gives an error, a missing version
// counts as a failed load, and 1.0.7 leads to the question, which is then declined in three ways.
void TestUpdateFlow::checkEndsEarly_data()
{
    QTest::addColumn<QString>("offered");
    QTest::addColumn<Answer>("answer");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("text");

    // Taken from the window's own function, so a change of wording there does not break these
    // rows.
    const QString question = Tform_MainWindow::updateQuestion("1.0.5", "1.0.7");
    QTest::addRow("offer not newer") << "1.0.5" << Answer::Enter << "Hata"
                                     << "Henüz yeni sürüm yok!";
    QTest::addRow("page without a version") << "" << Answer::Enter << "Hata"
                                            << "Program internetten yüklenemedi!";
    QTest::addRow("&Hayır") << "1.0.7" << Answer::No << "Dikkat" << question;
    QTest::addRow("title-bar close") << "1.0.7" << Answer::TitleBarClose << "Dikkat" << question;
    QTest::addRow("Esc") << "1.0.7" << Answer::Escape << "Dikkat" << question;
}

// One box, then the check is over: nothing is downloaded, the window stays for another try.
void TestUpdateFlow::checkEndsEarly()
{
    QFETCH(QString, offered);
    QFETCH(Answer, answer);
    QFETCH(QString, title);
    QFETCH(QString, text);

    m_server->route("/g.html", TestHttpServer::ok(offerPage(offered, address("/tool.exe"))));
    // The file is really on offer, so a download started against the user's answer could go
    // through and would show in the request list below.
    m_server->route("/tool.exe", TestHttpServer::ok(m_release));
    Tform_MainWindow window({path("Uygulama/tool.exe"), address("/g.html")});
    window.setMessageForm(m_wait);

    // The default answer, kept for Answer::Enter; the other values replace it.
    ModalBoxDriver::Action action = ModalBoxDriver::press(Qt::Key_Return);
    if (answer == Answer::No)
        action = ModalBoxDriver::click(QStringLiteral("&Hayır"));
    else if (answer == Answer::TitleBarClose)
        action = ModalBoxDriver::titleBarClose();
    else if (answer == Answer::Escape)
        action = ModalBoxDriver::press(Qt::Key_Escape);
    ModalBoxDriver boxes({action});
    startCheck(window);

    QCOMPARE(boxes.seen().size(), 1);
    QCOMPARE(boxes.seen()[0].title, title);
    QVERIFY2(boxes.seen()[0].text.startsWith(text), qPrintable(boxes.seen()[0].text));
    // A single page request also shows that the information dialog never opened, since that dialog
    // fetches the page a second time.
    QCOMPARE(componentRequests(), QStringList{"/g.html"});
    QCOMPARE(window.qvTravune()->InfoForm(), nullptr);
    QCOMPARE(window.lbl_ProductName()->text(), QStringLiteral("Deneme Aracı"));
    // For the page without a version this compares with an empty text.
    QCOMPARE(window.lbl_WebVersion()->text(), offered);
    QCOMPARE(window.lbl_YourVersion()->text(), QStringLiteral("1.0.5"));
    QCOMPARE(readAll(path("Uygulama/tool.exe")), m_installed);
    QVERIFY(window.isVisible());
}

void TestUpdateFlow::download_data()
{
    QTest::addColumn<bool>("genuine");
    QTest::addRow("signed by the publisher") << true;
    QTest::addRow("signed by another publisher") << false;
}

// Yes, then OK in the information dialog: the progress bar follows the slow download, a second
// "&Yükle" meanwhile does nothing, and the replacement ends the updater either way.
void TestUpdateFlow::download()
{
    QFETCH(bool, genuine);

    m_server->route("/g.html",
                    TestHttpServer::ok(offerPage("1.0.7", address("/d/tool-1.0.7.exe"))));
    // Sent slowly so that the bar reports many positions. The padding alone, 96 * 1024 = 98304
    // bytes, is 24 times the 4096 given here.
    m_server->route("/d/tool-1.0.7.exe", TestHttpServer::slow(m_release, 4096, 15));
    m_server->route("/d/tool-1.0.7.exe.minisig",
                    TestHttpServer::ok(genuine ? m_publisherSignature : m_otherSignature));
    Tform_MainWindow window({path("Uygulama/tool.exe"), address("/g.html")});
    window.setMessageForm(m_wait);

    QList<int> progress; // positions reported while the bar's range is the file's size
    QStringList duringDownload;
    connect(window.ProgressBar(), &QProgressBar::valueChanged, this, [&](int value) {
        // Positions reported while the bar has another range do not belong to the file and would
        // spoil the order checked below.
        if (window.ProgressBar()->maximum() != m_release.size())
            return;
        progress << value;
        // The list has three entries only once, so the label is read and the button pressed a
        // single time, well before the download ends.
        if (progress.size() == 3) {
            duringDownload << window.lbl_File()->text();
            window.TFrameButtons1()->BtnKaydet()->click();
        }
    });
    QStringList infoButtons;
    // Answers for the question and the information dialog; the closing box, success or error, is
    // left to the driver's default.
    ModalBoxDriver boxes(
        {ModalBoxDriver::click(QStringLiteral("&Evet")),
         [&](QDialog *dialog) {
             for (QPushButton *b : dialog->findChildren<QPushButton *>())
                 infoButtons << b->text();
             // Read first, as a user does: the dialog has fetched the page.
             auto *info = qobject_cast<Tfrm_ShowInfoUpdate *>(dialog);
             // Without this wait Enter could beat the dialog's own page request, and the exact
             // request list below would vary from run to run. A dialog of another type is not
             // waited for.
             const bool read = QTest::qWaitFor(
                 [info] { return !info || !info->webBrowser()->isLoading(); }, 20000);
             Q_UNUSED(read); // a page still loading shows in the request list below
             ModalBoxDriver::key(dialog, Qt::Key_Return);
         }},
        [this] { return waitState(); });
    // Created before the check starts, because the signal is expected by the time startCheck()
    // returns.
    QSignalSpy terminate(&window, &Tform_MainWindow::terminateRequested);
    startCheck(window);

    const QList<ModalBoxDriver::Seen> seen = boxes.seen();
    QCOMPARE(seen.size(), 3);
    QCOMPARE(seen[0].text, Tform_MainWindow::updateQuestion("1.0.5", "1.0.7"));
    QCOMPARE(seen[0].snapshot, QStringLiteral("bekleme yok"));
    QCOMPARE(seen[1].title, QStringLiteral("qvTravune"));
    // The order in which child buttons are found is not under test, so the texts are sorted before
    // the comparison.
    infoButtons.sort();
    QCOMPARE(infoButtons, (QStringList{"&Tamam", "&Vazgeç"}));
    QCOMPARE(terminate.size(), 1);

    // The second press was refused: the page was fetched once by the check, once by the
    // information dialog that shows it.
    QCOMPARE(componentRequests(),
             (QStringList{"/g.html", "/g.html", "/d/tool-1.0.7.exe", "/d/tool-1.0.7.exe.minisig"}));
    QCOMPARE(duringDownload, QStringList{"tool.exe dosyası yükleniyor"});
    // Also makes sure that the list is long enough for the steps back from its end below.
    QVERIFY2(progress.size() >= 5, qPrintable(QString::number(progress.size())));
    // After a successful update the bar goes back to 0 with its range unchanged, so the list ends
    // with the file size and then 0. That last entry is left out here; after a refused download
    // there is none and the whole list must rise.
    QVERIFY(std::is_sorted(progress.begin(), progress.end() - (genuine ? 1 : 0)));
    const QString download = path("gecici/tool.exe");
    // Holds in both rows: the downloaded file stays in the temporary folder even when its
    // signature is refused.
    QCOMPARE(readAll(download), m_release);

    // The first backup: the program's full name, the number 00001 and the extension again.
    const QString backup = path("Uygulama/tool.exe.00001.exe");
    if (genuine) {
        QCOMPARE(seen[2].title, QStringLiteral("Yeni Sürüm Kontrolü"));
        QCOMPARE(seen[2].text, QStringLiteral("Güncelleme işlemi başarıyla tamamlandı!"));
        QCOMPARE(progress.value(progress.size() - 2), m_release.size());
        QCOMPARE(progress.last(), 0);
        QCOMPARE(readAll(path("Uygulama/tool.exe")), m_release);
        QCOMPARE(readAll(backup), m_installed);
    } else {
        QCOMPARE(seen[2].title, QStringLiteral("Hata"));
        QVERIFY2(seen[2].text.contains(QStringLiteral("Program güncellenmedi.")),
                 qPrintable(seen[2].text));
        // No reset to 0 in this case: the bar stays at the full size.
        QCOMPARE(progress.last(), m_release.size());
        QCOMPARE(readAll(path("Uygulama/tool.exe")), m_installed);
        QVERIFY(!QFile::exists(backup));
    }
}

void TestUpdateFlow::closeDuringCheck_data()
{
    QTest::addColumn<QString>("slowPath"); // the transfer under way when the window is closed
    QTest::addColumn<QString>("how");
    // Three transfers times three ways of closing give nine rows.
    for (const char *path : {"/g.html", "/d/tool-1.0.7.exe", "/d/tool-1.0.7.exe.minisig"}) {
        for (const char *how : {"Esc", "&Kapat", "window system"})
            QTest::addRow("%s, %s", how, path)
                << QString::fromLatin1(path) << QString::fromLatin1(how);
    }
}

// Closing the window while a transfer runs cancels it: the check ends without another box, no
// partial download stays, the program is untouched, and the application is asked to end.
void TestUpdateFlow::closeDuringCheck()
{
    QFETCH(QString, slowPath);
    QFETCH(QString, how);
    const auto route = [&](const QString &path, const QByteArray &body) {
        // Only the transfer under test is slow; the others finish at once, so the check soon
        // reaches the one to be interrupted.
        const bool slow = path == slowPath;
        m_server->route(path.toLatin1(),
                        slow ? TestHttpServer::slow(body, 64, 100) : TestHttpServer::ok(body));
    };
    route("/g.html", offerPage("1.0.7", address("/d/tool-1.0.7.exe")));
    route("/d/tool-1.0.7.exe", m_release);
    route("/d/tool-1.0.7.exe.minisig", m_publisherSignature);
    Tform_MainWindow window({path("Uygulama/tool.exe"), address("/g.html")});
    window.setMessageForm(m_wait);

    QTimer closer;
    bool closed = false;
    // The timer fires in the nested event loops while startCheck() is still running, which is how
    // the close arrives in the middle of a transfer.
    connect(&closer, &QTimer::timeout, this, [&] {
        // Closes once only, after the server has received the request for the slow path, and not
        // while a modal box is open, since the box would stand between the user's input and the
        // main window.
        if (closed || !componentRequests().contains(slowPath) || QApplication::activeModalWidget())
            return;
        closed = true;
        if (how == u"Esc") {
            QWidget *focus = QApplication::focusWidget();
            QTest::keyClick(focus && focus->window() == &window ? focus : &window, Qt::Key_Escape);
        } else if (how == u"&Kapat") {
            window.TFrameButtons1()->BtnVazgec()->click();
        } else {
            // Closes the native window instead of calling the widget's close(), so the request
            // comes from the platform side.
            window.windowHandle()->close();
        }
    });
    closer.start(20);
    // The rows that close during the page fetch never reach these boxes and leave both answers
    // unused.
    ModalBoxDriver boxes(
        {ModalBoxDriver::click(QStringLiteral("&Evet")), ModalBoxDriver::press(Qt::Key_Return)});
    QSignalSpy terminate(&window, &Tform_MainWindow::terminateRequested);
    startCheck(window);

    QTRY_COMPARE(terminate.size(), 1);
    // A finished update asks for the end too, so the signal alone would not prove that the close
    // caused it.
    QVERIFY(closed);
    QVERIFY(!window.qvTravune()->Busy());
    QVERIFY(!window.isVisible());
    QVERIFY(!m_wait->isVisible());
    // Only the question and the information dialog, when the check got that far; no error.
    for (const ModalBoxDriver::Seen &box : boxes.seen())
        QVERIFY2(box.title != QStringLiteral("Hata"), qPrintable(box.text));
    QCOMPARE(QDir(path("gecici")).entryList(QDir::Files | QDir::Hidden), QStringList{});
    // Just the two files init() put there: no backup and no half-written copy.
    QCOMPARE(QDir(path("Uygulama")).entryList(QDir::Files | QDir::Hidden),
             (QStringList{"tool.exe", "tool.exe.pub"}));
    QCOMPARE(readAll(path("Uygulama/tool.exe")), m_installed);
}

void TestUpdateFlow::downloadCannotBeStored_data()
{
    QTest::addColumn<QString>("problem");
    QTest::addColumn<QString>("reason"); // the box's text after the first line
    QTest::addRow("temporary folder missing") << "missing"
                                              << "Geçici klasör";
    QTest::addRow("temporary folder is a file") << "file"
                                                << "Klasör yerinde bir dosya var";
    QTest::addRow("signature file cannot be written") << "signature"
                                                      << "İmza dosyası";
}

// The check ends with an error box that says why, and the window is usable again: a second
// "&Yükle" runs a new check.
void TestUpdateFlow::downloadCannotBeStored()
{
    QFETCH(QString, problem);
    QFETCH(QString, reason);
    QString temp = path("gecici");
    if (problem == u"missing") {
        temp = path("yok");
    } else if (problem == u"file") {
        temp = path("dosya");
        QVERIFY(writeAll(temp, "dosya"));
    } else {
        // A folder under the signature's name cannot be opened as a file, whatever rights the user
        // has, while the program file itself can still be stored.
        QVERIFY(QDir().mkpath(path("gecici/tool.exe.minisig")));
    }
    // Replaces the folder set by init(), which sets it anew before the next test.
    qputenv("TMPDIR", QFile::encodeName(temp));
    m_server->route("/g.html",
                    TestHttpServer::ok(offerPage("1.0.7", address("/d/tool-1.0.7.exe"))));
    m_server->route("/d/tool-1.0.7.exe", TestHttpServer::ok(m_release));
    m_server->route("/d/tool-1.0.7.exe.minisig", TestHttpServer::ok(m_publisherSignature));
    Tform_MainWindow window({path("Uygulama/tool.exe"), address("/g.html")});
    window.setMessageForm(m_wait);

    // The first three answers serve the first check: yes, OK and the error box. The fourth
    // declines the question of the second check.
    ModalBoxDriver boxes(
        {ModalBoxDriver::click(QStringLiteral("&Evet")), ModalBoxDriver::press(Qt::Key_Return),
         ModalBoxDriver::press(Qt::Key_Return), ModalBoxDriver::click(QStringLiteral("&Hayır"))});
    QSignalSpy terminate(&window, &Tform_MainWindow::terminateRequested);
    startCheck(window);

    QCOMPARE(boxes.seen().size(), 3);
    const ModalBoxDriver::Seen error = boxes.seen().at(2);
    QCOMPARE(error.title, QStringLiteral("Hata"));
    QVERIFY2(error.text.startsWith(QStringLiteral("Program internetten yüklenemedi!\n\n")),
             qPrintable(error.text));
    QVERIFY2(error.text.contains(reason), qPrintable(error.text));
    // Unlike a refused signature, which ends the updater in download(), a storage problem leaves
    // it running.
    QCOMPARE(terminate.size(), 0);
    QVERIFY(window.isVisible());
    QCOMPARE(readAll(path("Uygulama/tool.exe")), m_installed);

    // Usable again: a second check reads the page anew and asks again (and is declined). The
    // information dialog of the first check fetched the page too, unless Enter beat it.
    const qsizetype pageReads = componentRequests().count(QStringLiteral("/g.html"));
    window.activateWindow();
    startCheck(window);
    // The driver counts over both checks: three boxes from the first and one from the second.
    QCOMPARE(boxes.seen().size(), 4);
    QCOMPARE(boxes.seen().at(3).text, Tform_MainWindow::updateQuestion("1.0.5", "1.0.7"));
    QCOMPARE(componentRequests().count(QStringLiteral("/g.html")), pageReads + 1);
}

// A request to end the program (as SIGTERM makes it) while the copy warning shows: the warning
// closes, the replacement gives up with the old program in place, and only then does the
// application end, without a further box.
void TestUpdateFlow::closeDuringCopyWarning()
{
    const QString program = path("Uygulama/tool.exe");
    // An immutable file can be neither renamed nor overwritten, so the replacement fails and the
    // copy warning appears.
    if (!fixtures::run(QStringLiteral("chattr"), {QStringLiteral("+i"), program}))
        QSKIP("this file system has no immutable files");
    // Frees the file however the test ends, also when a failed comparison returns early; otherwise
    // the test's folder could not be removed.
    const auto release = qScopeGuard([&] {
        fixtures::run(QStringLiteral("chattr"), {QStringLiteral("-i"), program});
    });
    m_server->route("/g.html",
                    TestHttpServer::ok(offerPage("1.0.7", address("/d/tool-1.0.7.exe"))));
    m_server->route("/d/tool-1.0.7.exe", TestHttpServer::ok(m_release));
    m_server->route("/d/tool-1.0.7.exe.minisig", TestHttpServer::ok(m_publisherSignature));
    Tform_MainWindow window({program, address("/g.html")});
    window.setMessageForm(m_wait);

    // The third entry does not answer the warning but closes the main window behind it, so the
    // warning has to be closed by the program.
    ModalBoxDriver boxes({ModalBoxDriver::click(QStringLiteral("&Evet")),
                          ModalBoxDriver::press(Qt::Key_Return),
                          [&](QDialog *) { window.close(); }});
    QSignalSpy terminate(&window, &Tform_MainWindow::terminateRequested);
    startCheck(window);

    QCOMPARE(boxes.seen().size(), 3);
    QCOMPARE(boxes.seen().at(2).title, QStringLiteral("Dikkat"));
    QVERIFY2(boxes.seen().at(2).text.startsWith(QStringLiteral("Kopyalama yapılamadı.")),
             qPrintable(boxes.seen().at(2).text));
    QCOMPARE(terminate.size(), 1);
    QVERIFY(!window.qvTravune()->Busy());
    QCOMPARE(readAll(program), m_installed);
    // No backup either, since the immutable program could not be renamed.
    QCOMPARE(QDir(path("Uygulama")).entryList(QDir::Files | QDir::Hidden),
             (QStringList{"tool.exe", "tool.exe.pub"}));
}

// Closing the window while the check asks its question closes that question only: a dialog of
// the application that the check did not open stays as it is.
void TestUpdateFlow::closeLeavesOtherDialogsOpen()
{
    m_server->route("/g.html",
                    TestHttpServer::ok(offerPage("1.0.7", address("/d/tool-1.0.7.exe"))));
    m_server->route("/d/tool-1.0.7.exe", TestHttpServer::ok(m_release));
    m_server->route("/d/tool-1.0.7.exe.minisig", TestHttpServer::ok(m_publisherSignature));
    Tform_MainWindow window({path("Uygulama/tool.exe"), address("/g.html")});
    window.setMessageForm(m_wait);
    QDialog other;
    other.setWindowTitle(QStringLiteral("Başka bir pencere"));
    // Shown without being modal, so it neither blocks the main window nor counts among the
    // driver's boxes.
    other.show();
    QVERIFY(QTest::qWaitForWindowExposed(&other));

    // The question gets no answer of its own; the window is closed while it is open.
    ModalBoxDriver boxes({[&](QDialog *) { window.close(); }});
    QSignalSpy terminate(&window, &Tform_MainWindow::terminateRequested);
    startCheck(window);

    QTRY_COMPARE(terminate.size(), 1);
    QCOMPARE(boxes.seen().size(), 1);
    QCOMPARE(boxes.seen().at(0).text, Tform_MainWindow::updateQuestion("1.0.5", "1.0.7"));
    QVERIFY(!window.isVisible());
    QVERIFY(other.isVisible());
    // The close counts as declining: neither the information dialog nor the download asked for
    // anything.
    QCOMPARE(componentRequests(), QStringList{"/g.html"});
    QCOMPARE(readAll(path("Uygulama/tool.exe")), m_installed);
}

QTEST_MAIN(TestUpdateFlow)
#include "tst_updateflow.moc"
