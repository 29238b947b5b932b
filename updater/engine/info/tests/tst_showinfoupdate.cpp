#include "InfoWebPage.h"
#include "LocalHttpServer.h"
#include "qvTravuneInfo.h"

#include <QApplication>
#include <QCheckBox>
#include <QDesktopServices>
#include <QScopeGuard>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QWebEngineView>

// Stands in for the desktop's handler of a URL scheme.
class UrlCatcher : public QObject
{
    Q_OBJECT

public:
    QList<QUrl> urls;

public slots:
    void open(const QUrl &url) { urls << url; }
};

namespace {

QByteArray page(const QByteArray &title, const QByteArray &body = {})
{
    return "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>" + title
           + "</title></head><body>" + body + "</body></html>";
}

// Two links side by side, each covering half of the view: the one under test on the left, a
// plain http link on the right.
QByteArray twoLinks(const QByteArray &href, const QByteArray &extra)
{
    const QByteArray style = "position:fixed;top:0;width:50%;height:100%;display:block;";
    return "<a href=\"" + href + "\"" + extra + " style=\"" + style + "left:0\">test</a>"
           + "<a href=\"/other.html\" style=\"" + style + "left:50%\">kontrol</a>";
}

bool loadAndWait(Tfrm_ShowInfoUpdate &dialog, const QUrl &url)
{
    dialog.navigate(url);
    QSignalSpy finished(dialog.webBrowser(), &QWebEngineView::loadFinished);
    if (!finished.wait(20000))
        return false;
    return finished.first().first().toBool();
}

} // namespace

class TestShowInfoUpdate : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void design();
    void bottomButtonsCentred_data();
    void bottomButtonsCentred();
    void showsPageFromLocalServer();
    void javascriptIsOff();
    void linksFollowOnlyHttp_data();
    void linksFollowOnlyHttp();
    void refusesNonHttpAddress();
    void keysCloseTheDialog_data();
    void keysCloseTheDialog();
    void secondUseReusesView();

private:
    LocalHttpServer m_server;
};

void TestShowInfoUpdate::initTestCase()
{
    QVERIFY(m_server.start());
    m_server.setPage("/info.html", page("Sürüm 2.0", "<h1>Yeni sürüm</h1>"));
    m_server.setPage("/other.html", page("Başka sayfa"));
    m_server.setPage("/script.html",
                     page("önce", "<script>document.title = 'sonra';</script>"));
}

void TestShowInfoUpdate::design()
{
    Tfrm_ShowInfoUpdate dialog;
    QCOMPARE(dialog.windowTitle(), QStringLiteral("qvTravune"));
    const Qt::WindowFlags flags = dialog.windowFlags();
    QVERIFY(!(flags & Qt::WindowSystemMenuHint));
    QVERIFY(!(flags & Qt::WindowCloseButtonHint));
    QVERIFY(!(flags & Qt::WindowMinMaxButtonsHint));
    QVERIFY(dialog.webBrowser() == nullptr);

    auto *ok = dialog.findChild<QPushButton *>("btn_OK");
    auto *cancel = dialog.findChild<QPushButton *>("btn_Cancel");
    auto *check = dialog.findChild<QCheckBox *>("chk_FutureUpdate");
    QVERIFY(ok && cancel && check);
    QVERIFY(ok->isDefault());
    QVERIFY(check->isChecked());
    QCOMPARE(dialog.property("HelpContext").toInt(), 1034);

    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QVERIFY(!dialog.findChild<QWidget *>("Panel2")->isVisible());
    // Sizeable: the dialog is not fixed to its design size.
    QVERIFY(dialog.minimumSize() != dialog.maximumSize());
    dialog.resize(700, 500);
    QTRY_COMPARE(dialog.width(), 700);
}

void TestShowInfoUpdate::bottomButtonsCentred_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("okLeft");
    QTest::addColumn<int>("cancelLeft");
    QTest::addRow("design width") << 522 << 183 << 261;
    QTest::addRow("odd width truncates") << 523 << 183 << 261;
    QTest::addRow("wider") << 800 << 322 << 400;
}

void TestShowInfoUpdate::bottomButtonsCentred()
{
    QFETCH(int, width);
    QFETCH(int, okLeft);
    QFETCH(int, cancelLeft);

    Tfrm_ShowInfoUpdate dialog;
    dialog.resize(width, 426);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QWidget *bottom = dialog.findChild<QWidget *>("Panel_Bottom");
    QTRY_COMPARE(bottom->width(), width);
    QCOMPARE(dialog.findChild<QPushButton *>("btn_OK")->x(), okLeft);
    QCOMPARE(dialog.findChild<QPushButton *>("btn_Cancel")->x(), cancelLeft);
}

void TestShowInfoUpdate::showsPageFromLocalServer()
{
    Tfrm_ShowInfoUpdate dialog;
    dialog.show();
    QVERIFY(loadAndWait(dialog, m_server.url("/info.html")));
    QCOMPARE(dialog.webBrowser()->title(), QStringLiteral("Sürüm 2.0"));
    QCOMPARE(dialog.webBrowser()->url(), m_server.url("/info.html"));
    QVERIFY(dialog.webBrowser()->isVisible());
}

void TestShowInfoUpdate::javascriptIsOff()
{
    Tfrm_ShowInfoUpdate dialog;
    dialog.show();
    QVERIFY(loadAndWait(dialog, m_server.url("/script.html")));
    QCOMPARE(dialog.webBrowser()->title(), QStringLiteral("önce"));

    // The same page in a plain view does run the script, so the check above means something.
    QWebEngineView plain;
    QSignalSpy finished(&plain, &QWebEngineView::loadFinished);
    plain.setUrl(m_server.url("/script.html"));
    QVERIFY(finished.wait(20000));
    QTRY_COMPARE(plain.title(), QStringLiteral("sonra"));
}

void TestShowInfoUpdate::linksFollowOnlyHttp_data()
{
    QTest::addColumn<QByteArray>("href");
    QTest::addColumn<QByteArray>("extra");
    QTest::addColumn<bool>("followed");
    QTest::addColumn<bool>("refusedByPage"); // Chromium blocks some schemes before we see them
    QTest::addRow("http") << QByteArray("/info.html") << QByteArray() << true << false;
    QTest::addRow("file") << QByteArray("file:///etc/hostname") << QByteArray() << false << false;
    QTest::addRow("ftp") << QByteArray("ftp://127.0.0.1/x") << QByteArray() << false << true;
    QTest::addRow("external-handler") << QByteArray("mailto:a@example.com") << QByteArray()
                                      << false << true;
    QTest::addRow("view-source") << QByteArray("view-source:/info.html") << QByteArray() << false
                                 << false;
    QTest::addRow("new-window") << QByteArray("/info.html") << QByteArray(" target=\"_blank\"")
                                << false << false;
}

void TestShowInfoUpdate::linksFollowOnlyHttp()
{
    QFETCH(QByteArray, href);
    QFETCH(QByteArray, extra);
    QFETCH(bool, followed);
    QFETCH(bool, refusedByPage);

    // Whatever the desktop would open for another scheme must never be asked.
    UrlCatcher external;
    QDesktopServices::setUrlHandler(QStringLiteral("mailto"), &external, "open");
    auto unset = qScopeGuard([] { QDesktopServices::unsetUrlHandler(QStringLiteral("mailto")); });

    const QString path = QStringLiteral("/link-%1.html").arg(QTest::currentDataTag());
    m_server.setPage(path, page("bağlantı", twoLinks(href, extra)));

    Tfrm_ShowInfoUpdate dialog;
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QVERIFY(loadAndWait(dialog, m_server.url(path)));
    QWebEngineView *view = dialog.webBrowser();
    QSignalSpy urlChanged(view, &QWebEngineView::urlChanged);
    QSignalSpy hovered(dialog.webPage(), &QWebEnginePage::linkHovered);
    QSignalSpy refused(dialog.webPage(), &travune::InfoWebPage::navigationRefused);

    // Input reaches the page once it has rendered: move over the left link until it is seen.
    QWidget *target = view->focusProxy() ? view->focusProxy() : view;
    const QPoint left(target->width() / 4, target->height() / 2);
    const QPoint right(target->width() * 3 / 4, target->height() / 2);
    int step = 0;
    QTRY_VERIFY_WITH_TIMEOUT((QTest::mouseMove(target, left + QPoint(0, ++step % 2 ? 5 : -5)),
                              !hovered.isEmpty()),
                             20000);
    QTest::mouseClick(target, Qt::LeftButton, {}, left);
    if (!followed) {
        // Clicks are handled in order: had the left link navigated, that would show before the
        // right link's page loads.
        QTest::mouseMove(target, right);
        QTest::mouseClick(target, Qt::LeftButton, {}, right);
    }
    const QString expectedTitle = followed ? QStringLiteral("Sürüm 2.0")
                                           : QStringLiteral("Başka sayfa");
    QTRY_COMPARE_WITH_TIMEOUT(view->title(), expectedTitle, 20000);
    QCOMPARE(urlChanged.size(), 1);
    QCOMPARE(urlChanged.first().first().toUrl(),
             m_server.url(followed ? "/info.html" : "/other.html"));
    QCOMPARE(QApplication::topLevelWidgets().size(), 1);
    QVERIFY(external.urls.isEmpty());
    if (refusedByPage) {
        QCOMPARE(refused.size(), 1);
        QCOMPARE(refused.first().first().toUrl(), QUrl(QString::fromLatin1(href)));
    }
}

void TestShowInfoUpdate::refusesNonHttpAddress()
{
    Tfrm_ShowInfoUpdate dialog;
    dialog.show();
    dialog.navigate(QUrl());
    QSignalSpy refused(dialog.webPage(), &travune::InfoWebPage::navigationRefused);
    dialog.navigate(QUrl("file:///etc/hostname"));
    QVERIFY(refused.wait(20000));
    QCOMPARE(refused.first().first().toUrl(), QUrl("file:///etc/hostname"));
    QVERIFY(dialog.webBrowser()->title() != QStringLiteral("hostname"));
}

void TestShowInfoUpdate::keysCloseTheDialog_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("focusOnPage");
    QTest::addColumn<bool>("accepted");
    QTest::addRow("Enter") << int(Qt::Key_Return) << false << true;
    QTest::addRow("keypad Enter") << int(Qt::Key_Enter) << false << true;
    QTest::addRow("Esc") << int(Qt::Key_Escape) << false << false;
    QTest::addRow("Esc in the page") << int(Qt::Key_Escape) << true << false;
}

void TestShowInfoUpdate::keysCloseTheDialog()
{
    QFETCH(int, key);
    QFETCH(bool, focusOnPage);
    QFETCH(bool, accepted);

    Tfrm_ShowInfoUpdate dialog;
    dialog.navigate(m_server.url("/info.html"));
    QSignalSpy finished(dialog.webBrowser(), &QWebEngineView::loadFinished);

    bool keySent = false;
    QTimer::singleShot(0, &dialog, [&] {
        if (QTest::qWaitFor([&] { return dialog.isVisible() && !finished.isEmpty(); }, 20000)) {
            QWidget *target = QApplication::focusWidget();
            if (focusOnPage) {
                target = dialog.webBrowser()->focusProxy();
                target->setFocus();
            }
            if (!target)
                target = &dialog;
            QTest::keyClick(target, Qt::Key(key));
            keySent = true;
        }
    });
    // Ends a dialog that the key did not close, so a failure cannot hang the test.
    QTimer::singleShot(30000, &dialog, [&] { dialog.done(42); });

    const int result = dialog.exec();
    QVERIFY(keySent);
    QCOMPARE(result, accepted ? int(QDialog::Accepted) : int(QDialog::Rejected));
}

void TestShowInfoUpdate::secondUseReusesView()
{
    Tfrm_ShowInfoUpdate dialog;
    dialog.setCaptions("&Tamam", "&Vazgeç", "Gelecekte de yeni sürüm kontrolü yap");
    dialog.setFutureUpdate(true);
    QVERIFY(loadAndWait(dialog, m_server.url("/info.html")));
    QWebEngineView *first = dialog.webBrowser();

    QTimer::singleShot(0, &dialog, [&] {
        if (QTest::qWaitFor([&] { return dialog.isVisible(); }, 20000))
            dialog.findChild<QPushButton *>("btn_Cancel")->click();
    });
    QVERIFY(!dialog.showModalInfo());

    dialog.setCaptions("&Evet", "&Hayır", "Bir daha sorma");
    dialog.setFutureUpdate(false);
    QVERIFY(loadAndWait(dialog, m_server.url("/other.html")));
    QCOMPARE(dialog.webBrowser(), first);
    QCOMPARE(dialog.findChildren<QWebEngineView *>().size(), 1);
    QCOMPARE(first->title(), QStringLiteral("Başka sayfa"));

    QTimer::singleShot(0, &dialog, [&] {
        if (QTest::qWaitFor([&] { return dialog.isVisible(); }, 20000))
            dialog.findChild<QPushButton *>("btn_OK")->click();
    });
    QVERIFY(dialog.showModalInfo());
    QCOMPARE(dialog.findChild<QPushButton *>("btn_OK")->text(), QStringLiteral("&Evet"));
    QCOMPARE(dialog.findChild<QPushButton *>("btn_Cancel")->text(), QStringLiteral("&Hayır"));
    QCOMPARE(dialog.findChild<QCheckBox *>("chk_FutureUpdate")->text(),
             QStringLiteral("Bir daha sorma"));
    QVERIFY(!dialog.futureUpdate());
}

int main(int argc, char *argv[])
{
    // WebEngine shares its GL contexts; this must be set before the application exists.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    TestShowInfoUpdate test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}
#include "tst_showinfoupdate.moc"
