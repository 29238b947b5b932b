/*
 * Drives the information dialog and its page view from the outside: each test serves pages from a
 * local HTTP server or passes an address, lets the dialog load it, and checks the text, pictures,
 * window state or requests that result. A load runs from navigate() through the event loop to
 * loadFinished, while pictures report separately through imageFinished, so the spies are set up
 * before navigate() is called. The server is shared by all tests and keeps its routes and request
 * log between them. Modal runs are steered by timers queued before the dialog's own event loop
 * starts.
 */
#include "info/InfoPageDocument.h"
#include "info/InfoPageView.h"
#include "info/qvTravuneInfo.h"
#include "support/TestHttpServer.h"
#include "support/UrlCatcher.h"

#include <QApplication>
#include <QBuffer>
#include <QCheckBox>
#include <QImage>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTimer>

using testsupport::TestHttpServer;
using testsupport::UrlCatcher;
using travune::InfoPageDocument;
using travune::InfoPageView;

namespace {

// Starts the line shown when a fetch was tried and failed. An address that is not a web address
// gets a different opening, which failedPageLeavesButtonsWorking checks on its own.
const QString FailureStart = QStringLiteral("Bilgi sayfası yüklenemedi.");

// The page declares UTF-8, so the Turkish literals of this file arrive intact. The decoding tests
// do not use this wrapper, because its charset declaration would settle the very question they
// ask.
QByteArray page(const QByteArray &title, const QByteArray &body = {})
{
    return "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>" + title
           + "</title></head><body>" + body + "</body></html>";
}

// An empty contentType adds no header here, which lets a test serve a page with nothing said about
// its type or charset.
TestHttpServer::Response html(const QByteArray &body, const QByteArray &contentType = "text/html")
{
    TestHttpServer::Response response = TestHttpServer::ok(body);
    if (!contentType.isEmpty())
        response.headers.append({"Content-Type", contentType});
    return response;
}

// A new QImage of a given size holds uninitialised pixels, so it is filled before it is saved.
// Callers choose the size to suit what they measure, such as the 40 by 120 picture whose height
// must show up in the layout.
QByteArray png(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// Returns false both when the page failed and when no result came within 20 seconds, so a test
// that expects a failure must also look at the text shown.
bool loadAndWait(Tfrm_ShowInfoUpdate &dialog, const QUrl &url)
{
    // The spy must exist before navigate(), because a refused address reports its result during
    // that call. For the same reason wait() runs only while the spy is empty: it waits for a
    // further signal and would time out on one already recorded.
    QSignalSpy finished(dialog.webBrowser(), &InfoPageView::loadFinished);
    dialog.navigate(url);
    if (finished.isEmpty() && !finished.wait(20000))
        return false;
    return finished.first().first().toBool();
}

// Whether the document holds a picture for `url` (asking again fetches nothing new).
bool hasImage(InfoPageView *view, const QUrl &url)
{
    const QImage image =
        view->document()->resource(QTextDocument::ImageResource, url).value<QImage>();
    // A picture that did not come may be represented by the placeholder, so a null check alone is
    // not enough. Copies of one QImage share their cacheKey, which recognises the placeholder
    // without comparing pixels.
    return !image.isNull() && image.cacheKey() != InfoPageDocument::missingImage().cacheKey();
}

// Clicks the first character of `text` in the view.
void clickText(InfoPageView *view, const QString &text)
{
    const QTextCursor found = view->document()->find(text);
    QVERIFY2(!found.isNull(), qPrintable(text));
    // The cursor is put just after the first character, and its rectangle is in viewport
    // coordinates. Moving 2 pixels left from its centre lands inside that character rather than on
    // the border with the next one, and the click goes to the viewport because that is the widget
    // which receives the mouse.
    QTextCursor at(view->document());
    at.setPosition(found.selectionStart() + 1);
    const QPoint point = view->cursorRect(at).center() - QPoint(2, 0);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, point);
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
    void decodesPageText_data();
    void decodesPageText();
    void scriptsAreNotRun();
    void pageThatCannotBeShown_data();
    void pageThatCannotBeShown();
    void failedPageLeavesButtonsWorking();
    void credentialsOnlyToThePageOrigin();
    void imagesOnlyOverHttpAndCapped();
    void slowImageIsLeftOut();
    void linksGoToTheDesktop_data();
    void linksGoToTheDesktop();
    void keysCloseTheDialog_data();
    void keysCloseTheDialog();
    void secondUseReusesView();

private:
    // Lives as long as the test object, so routes and logged requests pile up from test to test.
    // Tests therefore use paths of their own and look at the last request, at the count for one
    // path or at a difference, not at absolute totals.
    TestHttpServer m_server;
};

void TestShowInfoUpdate::initTestCase()
{
    // Proxy settings from the environment could send requests for the local server elsewhere. They
    // are removed before the first request is made.
    for (const char *name :
         {"http_proxy", "https_proxy", "HTTP_PROXY", "HTTPS_PROXY", "all_proxy", "ALL_PROXY"})
        qunsetenv(name);
    QVERIFY(m_server.isListening());
    // These two pages are used by several tests, so later tests must not route other content to
    // the same paths.
    m_server.route("/info.html", html(page("Sürüm 2.0", "<h1>Yeni sürüm</h1>")));
    m_server.route("/other.html", html(page("Başka sayfa")));
}

void TestShowInfoUpdate::design()
{
    Tfrm_ShowInfoUpdate dialog;
    QCOMPARE(dialog.windowTitle(), QStringLiteral("qvTravune"));
    const Qt::WindowFlags flags = dialog.windowFlags();
    QVERIFY(!(flags & Qt::WindowSystemMenuHint));
    QVERIFY(!(flags & Qt::WindowCloseButtonHint));
    QVERIFY(!(flags & Qt::WindowMinMaxButtonsHint));

    auto *ok = dialog.findChild<QPushButton *>("btn_OK");
    auto *cancel = dialog.findChild<QPushButton *>("btn_Cancel");
    auto *check = dialog.findChild<QCheckBox *>("chk_FutureUpdate");
    QVERIFY(ok && cancel && check);
    // The default button is the one that Enter presses, which keysCloseTheDialog relies on.
    QVERIFY(ok->isDefault());
    QVERIFY(check->isChecked());
    QCOMPARE(dialog.property("HelpContext").toInt(), 1034);
    QCOMPARE(dialog.webBrowser()->objectName(), QStringLiteral("WebBrowser"));
    QCOMPARE(dialog.webBrowser()->parentWidget(), dialog.findChild<QWidget *>("Panel1"));

    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    // Checked only once the dialog is exposed: before that every child counts as not visible and
    // the check would prove nothing.
    QVERIFY(!dialog.findChild<QWidget *>("Panel2")->isVisible());
    QCOMPARE(QApplication::focusWidget(), ok);
    // Sizeable: the dialog is not fixed to its design size.
    QVERIFY(dialog.minimumSize() != dialog.maximumSize());
    dialog.resize(700, 500);
    // The window system may apply a resize later than the call, hence the retrying comparison.
    QTRY_COMPARE(dialog.width(), 700);
}

void TestShowInfoUpdate::bottomButtonsCentred_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("okLeft");
    QTest::addColumn<int>("cancelLeft");
    // The expected values follow from half the width in whole pixels: Cancel starts there and OK
    // 78 pixels further left. For 522 that is 261 and 183; 523 / 2 also truncates to 261, so both
    // buttons stay put; for 800 it is 400 and 322.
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
    // Waits until the panel has taken the new width, since the button positions are meaningful
    // only after that.
    QTRY_COMPARE(bottom->width(), width);
    QCOMPARE(dialog.findChild<QPushButton *>("btn_OK")->x(), okLeft);
    QCOMPARE(dialog.findChild<QPushButton *>("btn_Cancel")->x(), cancelLeft);
}

void TestShowInfoUpdate::showsPageFromLocalServer()
{
    Tfrm_ShowInfoUpdate dialog;
    dialog.show();
    QVERIFY(loadAndWait(dialog, m_server.url("/info.html")));
    InfoPageView *view = dialog.webBrowser();
    QCOMPARE(view->documentTitle(), QStringLiteral("Sürüm 2.0"));
    QCOMPARE(view->pageUrl(), m_server.url("/info.html"));
    QVERIFY(view->toPlainText().contains(QStringLiteral("Yeni sürüm")));
    QVERIFY(view->isVisible());
    const QList<TestHttpServer::Request> requests = m_server.requests();
    // The last request is the one for the page, because this page has no pictures that could add
    // requests after it.
    QCOMPARE(requests.last().headers.value("user-agent"), QByteArray("TqvTravune"));
}

void TestShowInfoUpdate::decodesPageText_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QByteArray>("contentType");
    QTest::addColumn<QString>("text");

    // The page of the report: UTF-8 and no charset anywhere.
    const QString turkish =
        QStringLiteral("Deneme Aracı 1.0.7 - Yeni sürümde şu hatalar düzeltildi");
    // In Windows-1254 the byte FD is ı, FC is ü and FE is ş. None of these bytes can occur in
    // valid UTF-8, so the text can be told apart from UTF-8 without any declaration.
    const QByteArray cp1254 =
        "Deneme Arac\xFD 1.0.7 - Yeni s\xFCr\xFCmde \xFEu hatalar d\xFCzeltildi";
    QTest::addRow("utf-8, undeclared")
        << "<p>" + turkish.toUtf8() + "</p>" << QByteArray("text/html") << turkish;
    // The empty content type leaves out the header as well, so the bytes themselves are the only
    // hint.
    QTest::addRow("windows-1254, undeclared") << "<p>" + cp1254 + "</p>" << QByteArray() << turkish;
    // "Ã¼" in Windows-1254 is also valid UTF-8 ("ü"): only the declaration can tell.
    QTest::addRow("charset from Content-Type")
        << QByteArray("<p>\xC3\xBC</p>") << QByteArray("text/html; charset=windows-1254")
        << QStringLiteral("Ã¼");
    // ISO-8859-9 gives C3 and BC the same characters as Windows-1254, Ã and ¼, so the expected
    // text matches the row above while the charset now comes from the page itself.
    QTest::addRow("charset from META")
        << QByteArray("<meta http-equiv=\"Content-Type\" content=\"text/html; "
                      "charset=iso-8859-9\"><p>\xC3\xBC</p>")
        << QByteArray("text/html") << QStringLiteral("Ã¼");
}

void TestShowInfoUpdate::decodesPageText()
{
    QFETCH(QByteArray, body);
    QFETCH(QByteArray, contentType);
    QFETCH(QString, text);

    // Each row gets its own path from its tag, as routes stay on the shared server. The tag
    // "charset from META", for example, becomes /text-charset-from-META.
    const QByteArray path = "/text-" + QByteArray(QTest::currentDataTag()).replace(' ', '-');
    m_server.route(path, html(body, contentType));
    Tfrm_ShowInfoUpdate dialog;
    QVERIFY(loadAndWait(dialog, m_server.url(path)));
    QCOMPARE(dialog.webBrowser()->toPlainText().trimmed(), text);
}

void TestShowInfoUpdate::scriptsAreNotRun()
{
    // The script would act while the page loads and the onclick handler only on a click, so the
    // title is checked once after each.
    m_server.route(
        "/script.html",
        html(page("önce", "<script>document.title = 'sonra'; document.write('yazıldı');</script>"
                          "<p onclick=\"document.title='tık'\">metin</p>")));
    Tfrm_ShowInfoUpdate dialog;
    QVERIFY(loadAndWait(dialog, m_server.url("/script.html")));
    InfoPageView *view = dialog.webBrowser();
    QCOMPARE(view->documentTitle(), QStringLiteral("önce"));
    // The word also stands in the source of the script, so this shows both that the script did not
    // write it and that its source is not displayed as text.
    QVERIFY(!view->toPlainText().contains(QStringLiteral("yazıldı")));
    clickText(view, QStringLiteral("metin"));
    QCOMPARE(view->documentTitle(), QStringLiteral("önce"));
}

void TestShowInfoUpdate::pageThatCannotBeShown_data()
{
    QTest::addColumn<QByteArray>("path");
    QTest::addColumn<QString>("reason");

    // No test routes this path, so the server has nothing to serve for it.
    QTest::addRow("not found") << QByteArray("/missing.html") << QStringLiteral("HTTP 404");
    // One byte over the limit is the smallest page that must be refused. The 2 MiB of the row name
    // are the 2048 KiB expected in the message.
    TestHttpServer::Response big = html(QByteArray(InfoPageView::MaxPageSize + 1, 'a'));
    m_server.route("/big.html", big);
    QTest::addRow("over 2 MiB, length given")
        << QByteArray("/big.html") << QStringLiteral("2048 KiB");
    // With no length announced, the size can be noticed only by counting the bytes as they come
    // in, so this row covers a different check from the one above.
    big.length = TestHttpServer::Response::Length::Omit;
    m_server.route("/big-unsized.html", big);
    QTest::addRow("over 2 MiB, no length")
        << QByteArray("/big-unsized.html") << QStringLiteral("2048 KiB");
    TestHttpServer::Response cut = html(page("kesik", QByteArray(10000, 'k')));
    // A body that ends early must produce the failure line and not the part that did arrive.
    cut.length = TestHttpServer::Response::Length::OneShort;
    m_server.route("/cut.html", cut);
    QTest::addRow("cut short") << QByteArray("/cut.html") << QStringLiteral("Sunucu");
    TestHttpServer::Response dropped;
    dropped.dropWithoutAnswer = true;
    m_server.route("/dropped.html", dropped);
    QTest::addRow("connection dropped") << QByteArray("/dropped.html") << QStringLiteral("Sunucu");
    // A byte every half second: cut once ten seconds have shown the pace.
    TestHttpServer::Response trickling = html(page("yavaş", QByteArray(20000, 'y')));
    trickling.chunkSize = 1;
    // One byte per half second is two bytes a second, so more than 20000 bytes would take over
    // 10000 seconds. loadAndWait gives up after 20, so the expected reason can appear in time only
    // if the view ends the load itself.
    trickling.chunkIntervalMs = 500;
    m_server.route("/trickling.html", trickling);
    QTest::addRow("trickling") << QByteArray("/trickling.html")
                               << QStringLiteral("Sunucu veriyi çok yavaş gönderiyor");
}

void TestShowInfoUpdate::pageThatCannotBeShown()
{
    QFETCH(QByteArray, path);
    QFETCH(QString, reason);

    Tfrm_ShowInfoUpdate dialog;
    // This is also true after a mere timeout; the check of the text below is what shows that the
    // view reported the expected failure.
    QVERIFY(!loadAndWait(dialog, m_server.url(path)));
    const QString shown = dialog.webBrowser()->toPlainText();
    QVERIFY2(shown.startsWith(FailureStart) && shown.contains(reason), qPrintable(shown));
    // Blocks are separated by a newline in plain text, so this demands a single line without a
    // trace of the page.
    QVERIFY(!shown.contains(QLatin1Char('\n')));
}

void TestShowInfoUpdate::failedPageLeavesButtonsWorking()
{
    QTemporaryDir nothing;
    Tfrm_ShowInfoUpdate dialog;
    QSignalSpy finished(dialog.webBrowser(), &InfoPageView::loadFinished);
    // A port that nothing listens on any more.
    QUrl closed;
    {
        TestHttpServer gone;
        closed = gone.url("/info.html");
    }
    dialog.navigate(closed);
    // A zero timer fires once showModalInfo() runs its event loop, which is the only way to act
    // while that call blocks. The click waits for the failed load too, so that it tests the
    // buttons in that state.
    QTimer::singleShot(0, &dialog, [&] {
        if (QTest::qWaitFor([&] { return dialog.isVisible() && !finished.isEmpty(); }, 20000))
            dialog.findChild<QPushButton *>("btn_OK")->click();
    });
    // Ends the modal call if the click above did not. It comes later than the 20 second wait, so
    // it does not cut that short, and it is dropped with the dialog, which is its context object.
    QTimer::singleShot(30000, &dialog, [&] { dialog.done(42); });
    QVERIFY(dialog.showModalInfo());
    QCOMPARE(finished.first().first().toBool(), false);
    QVERIFY(dialog.webBrowser()->toPlainText().startsWith(FailureStart));

    // Not a web address at all: nothing is fetched, the line says so.
    QSignalSpy again(dialog.webBrowser(), &InfoPageView::loadFinished);
    dialog.navigate(QUrl::fromLocalFile(nothing.path()));
    // Compared without waiting: a refused address must report its failure before navigate()
    // returns.
    QCOMPARE(again.size(), 1);
    QCOMPARE(again.first().first().toBool(), false);
    QVERIFY(
        dialog.webBrowser()->toPlainText().startsWith(QStringLiteral("Bilgi sayfası açılamadı")));
}

void TestShowInfoUpdate::credentialsOnlyToThePageOrigin()
{
    TestHttpServer elsewhere; // another port: another origin
    TestHttpServer::Response picture = TestHttpServer::ok(png(4, 4));
    // Both servers ask for the same user and password, so whether a picture arrives tells which
    // server was given them.
    picture.basicAuth = "ali:gizli";
    elsewhere.route("/resim.png", picture);
    m_server.route("/resim.png", picture);

    TestHttpServer::Response guarded =
        html(page("korumalı", "<img src=\"/resim.png\"><img src=\""
                                  + elsewhere.url("/resim.png").toEncoded() + "\">"));
    guarded.basicAuth = "ali:gizli";
    m_server.route("/guarded.html", guarded);

    Tfrm_ShowInfoUpdate dialog;
    InfoPageView *view = dialog.webBrowser();
    QSignalSpy images(view, &InfoPageView::imageFinished);
    dialog.navigate(m_server.url("/guarded.html"), QStringLiteral("ali"), QStringLiteral("gizli"));
    dialog.show();
    // A picture that failed is reported as well, so two signals are expected although only one
    // picture can be shown.
    QTRY_COMPARE_WITH_TIMEOUT(images.size(), 2, 20000);
    QCOMPARE(view->documentTitle(), QStringLiteral("korumalı"));
    QVERIFY(hasImage(view, m_server.url("/resim.png")));
    QVERIFY(!hasImage(view, elsewhere.url("/resim.png")));
    // The missing picture alone could have other causes. The request headers show directly that
    // the other server was not sent any credentials.
    for (const TestHttpServer::Request &request : elsewhere.requests())
        QVERIFY(!request.headers.contains("authorization"));
}

void TestShowInfoUpdate::imagesOnlyOverHttpAndCapped()
{
    QTemporaryDir dir;
    // The file is a real, readable picture, so it cannot be absent from the page merely because it
    // does not exist.
    const QString localImage = dir.filePath(QStringLiteral("yerel.png"));
    {
        QFile file(localImage);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(png(8, 8));
    }
    const QByteArray localUrl = QUrl::fromLocalFile(localImage).toEncoded();
    // Starts with a complete 8 by 8 PNG and is padded with zeros beyond the limit. The total
    // exceeds MaxImageSize by the length of that PNG, so it has to be refused for its size and not
    // because its start is unreadable.
    TestHttpServer::Response huge =
        TestHttpServer::ok(png(8, 8) + QByteArray(InfoPageView::MaxImageSize, '\0'));
    m_server.route("/kucuk.png", TestHttpServer::ok(png(40, 120)));
    m_server.route("/buyuk.png", huge);
    m_server.route("/resimler.html",
                   html(page("resimler", "<img src=\"kucuk.png\"><img src=\"/buyuk.png\">"
                                         "<img src=\""
                                             + localUrl + "\"><img src=\"data:image/png;base64,"
                                             + png(8, 8).toBase64() + "\">")));

    Tfrm_ShowInfoUpdate dialog;
    InfoPageView *view = dialog.webBrowser();
    QSignalSpy images(view, &InfoPageView::imageFinished);
    dialog.show();
    QVERIFY(loadAndWait(dialog, m_server.url("/resimler.html")));
    // Taken before the wait for the pictures, as the base for the growth check. The small picture
    // is 120 pixels high and 60 more are demanded, which leaves room for the height its line
    // already had.
    const qreal heightWithout = view->document()->size().height();
    QTRY_COMPARE_WITH_TIMEOUT(images.size(), 2, 20000);

    QHash<QUrl, bool> shown;
    for (const QList<QVariant> &image : std::as_const(images))
        shown.insert(image.at(0).toUrl(), image.at(1).toBool());
    QCOMPARE(shown.value(m_server.url("/kucuk.png")), true);
    // The default is the opposite of the expected value, so an address that was not reported at
    // all fails here too. The line above gets the same effect from the plain default of false.
    QCOMPARE(shown.value(m_server.url("/buyuk.png"), true), false);
    QVERIFY(hasImage(view, m_server.url("/kucuk.png")));
    QVERIFY(!hasImage(view, m_server.url("/buyuk.png")));
    QVERIFY(!hasImage(view, QUrl::fromEncoded(localUrl)));
    // The picture that came takes its room in the page.
    QTRY_VERIFY2(view->document()->size().height() >= heightWithout + 60,
                 qPrintable(QString::number(view->document()->size().height() - heightWithout)));
    // Neither the lookups in hasImage nor the new layout may cause a second fetch.
    QCOMPARE(m_server.count("/kucuk.png"), 1);
    QCOMPARE(images.size(), 2); // neither the file nor the data: image was ever fetched
}

void TestShowInfoUpdate::slowImageIsLeftOut()
{
    TestHttpServer::Response silent;
    silent.neverAnswer = true;
    m_server.route("/sessiz.png", silent);
    m_server.route("/yavas.html", html(page("yavaş", "<img src=\"/sessiz.png\">")));

    Tfrm_ShowInfoUpdate dialog;
    InfoPageView *view = dialog.webBrowser();
    QSignalSpy images(view, &InfoPageView::imageFinished);
    dialog.show();
    // The page must count as loaded while its picture is still outstanding; otherwise a silent
    // picture server could hold back the text.
    QVERIFY(loadAndWait(dialog, m_server.url("/yavas.html")));
    // The view has to give up on the picture by itself. The 10 seconds on top allow for a slow
    // machine.
    QVERIFY(images.wait(InfoPageView::ImageTimeLimitMs + 10000));
    QCOMPARE(images.first().at(1).toBool(), false);
    QCOMPARE(view->documentTitle(), QStringLiteral("yavaş"));
}

void TestShowInfoUpdate::linksGoToTheDesktop_data()
{
    QTest::addColumn<QByteArray>("href");
    QTest::addColumn<QUrl>("opened"); // empty: nothing is opened
    // A relative link must reach the desktop as a full address, resolved against the page that
    // holds it.
    QTest::addRow("http, relative") << QByteArray("/other.html") << m_server.url("/other.html");
    QTest::addRow("https") << QByteArray("https://example.org/notlar")
                           << QUrl("https://example.org/notlar");
    QTest::addRow("mailto") << QByteArray("mailto:yazar@example.org")
                            << QUrl("mailto:yazar@example.org");
    QTest::addRow("file") << QByteArray("file:///etc/hostname") << QUrl();
    QTest::addRow("ftp") << QByteArray("ftp://127.0.0.1/x") << QUrl();
    QTest::addRow("javascript") << QByteArray("javascript:alert(1)") << QUrl();
}

void TestShowInfoUpdate::linksGoToTheDesktop()
{
    QFETCH(QByteArray, href);
    QFETCH(QUrl, opened);

    // Schemes that must not be opened are caught as well; a link handed over by mistake then shows
    // up in urls instead of passing unnoticed.
    UrlCatcher desktop({"http", "https", "mailto", "file", "ftp", "javascript"});

    // Commas are replaced along with spaces, so the tag "http, relative" gives
    // /link-http--relative.
    const QByteArray path =
        "/link-" + QByteArray(QTest::currentDataTag()).replace(' ', '-').replace(',', '-');
    m_server.route(path,
                   html(page("bağlantı", "<p><a href=\"" + href + "\">bağlantıya tıkla</a></p>")));
    Tfrm_ShowInfoUpdate dialog;
    dialog.resize(522, 426);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QVERIFY(loadAndWait(dialog, m_server.url(path)));
    InfoPageView *view = dialog.webBrowser();
    QSignalSpy clicked(view, &QTextBrowser::anchorClicked);
    const int requests = m_server.requests().size();

    clickText(view, QStringLiteral("bağlantıya tıkla"));
    // Proves that the click hit the link. Without it, the rows that expect nothing to be opened
    // would also pass after a click beside it.
    QCOMPARE(clicked.size(), 1);
    QCOMPARE(desktop.urls, opened.isEmpty() ? QList<QUrl>() : QList<QUrl>{opened});
    // The view stays on its page and fetches nothing for the click.
    QCOMPARE(view->documentTitle(), QStringLiteral("bağlantı"));
    QCOMPARE(view->pageUrl(), m_server.url(path));
    // QTextBrowser sets its source when it follows a link on its own, so an empty one shows that
    // it did not navigate.
    QVERIFY(view->source().isEmpty());
    QCOMPARE(m_server.requests().size(), requests);
    // The dialog must still be the sole top-level widget, so no message box or second window was
    // made for the link.
    QCOMPARE(QApplication::topLevelWidgets().size(), 1);
}

void TestShowInfoUpdate::keysCloseTheDialog_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("focusOnPage");
    // The page rows expect the same results as the others: the view must not keep Enter or Esc to
    // itself when it has the focus.
    QTest::addColumn<bool>("accepted");
    QTest::addRow("Enter") << int(Qt::Key_Return) << false << true;
    QTest::addRow("keypad Enter") << int(Qt::Key_Enter) << false << true;
    QTest::addRow("Esc") << int(Qt::Key_Escape) << false << false;
    QTest::addRow("Enter in the page") << int(Qt::Key_Return) << true << true;
    QTest::addRow("Esc in the page") << int(Qt::Key_Escape) << true << false;
}

void TestShowInfoUpdate::keysCloseTheDialog()
{
    QFETCH(int, key);
    QFETCH(bool, focusOnPage);
    QFETCH(bool, accepted);

    Tfrm_ShowInfoUpdate dialog;
    QSignalSpy finished(dialog.webBrowser(), &InfoPageView::loadFinished);
    dialog.navigate(m_server.url("/info.html"));

    bool keySent = false;
    QTimer::singleShot(0, &dialog, [&] {
        if (QTest::qWaitFor([&] { return dialog.isVisible() && !finished.isEmpty(); }, 20000)) {
            QWidget *target = QApplication::focusWidget();
            if (focusOnPage) {
                target = dialog.webBrowser();
                target->setFocus();
            }
            // There may be no focus widget, for example when the window is not active; the key
            // then goes to the dialog itself.
            if (!target)
                target = &dialog;
            QTest::keyClick(target, Qt::Key(key));
            keySent = true;
        }
    });
    // Ends a dialog that the key did not close, so a failure cannot hang the test.
    QTimer::singleShot(30000, &dialog, [&] { dialog.done(42); });

    const int result = dialog.exec();
    // Separates a key that had the wrong effect from one that was not sent because the page or the
    // window did not come in time.
    QVERIFY(keySent);
    // The 42 of the emergency exit equals neither Accepted (1) nor Rejected (0), so a dialog that
    // ignored the key fails here.
    QCOMPARE(result, accepted ? int(QDialog::Accepted) : int(QDialog::Rejected));
}

void TestShowInfoUpdate::secondUseReusesView()
{
    Tfrm_ShowInfoUpdate dialog;
    dialog.setCaptions("&Tamam", "&Vazgeç", "Gelecekte de yeni sürüm kontrolü yap");
    dialog.setFutureUpdate(true);
    QVERIFY(loadAndWait(dialog, m_server.url("/info.html")));
    InfoPageView *first = dialog.webBrowser();

    // The page is already loaded at this point, so the click has to wait only for the dialog to
    // appear. The timer must be queued before the modal call below, which blocks.
    QTimer::singleShot(0, &dialog, [&] {
        if (QTest::qWaitFor([&] { return dialog.isVisible(); }, 20000))
            dialog.findChild<QPushButton *>("btn_Cancel")->click();
    });
    QVERIFY(!dialog.showModalInfo());

    dialog.setCaptions("&Evet", "&Hayır", "Bir daha sorma");
    dialog.setFutureUpdate(false);
    QVERIFY(loadAndWait(dialog, m_server.url("/other.html")));
    // The same pointer together with a single view among the children shows that the second load
    // neither replaced the view nor added another.
    QCOMPARE(dialog.webBrowser(), first);
    QCOMPARE(dialog.findChildren<InfoPageView *>().size(), 1);
    QCOMPARE(first->documentTitle(), QStringLiteral("Başka sayfa"));
    QVERIFY(!first->toPlainText().contains(QStringLiteral("Yeni sürüm")));

    QTimer::singleShot(0, &dialog, [&] {
        if (QTest::qWaitFor([&] { return dialog.isVisible(); }, 20000))
            dialog.findChild<QPushButton *>("btn_OK")->click();
    });
    QVERIFY(dialog.showModalInfo());
    QCOMPARE(dialog.findChild<QPushButton *>("btn_OK")->text(), QStringLiteral("&Evet"));
    QCOMPARE(dialog.findChild<QPushButton *>("btn_Cancel")->text(), QStringLiteral("&Hayır"));
    QCOMPARE(dialog.findChild<QCheckBox *>("chk_FutureUpdate")->text(),
             QStringLiteral("Bir daha sorma"));
    // The state set before the dialog was shown must survive it, as the test closes it without
    // touching the check box.
    QVERIFY(!dialog.futureUpdate());
}

QTEST_MAIN(TestShowInfoUpdate)
#include "tst_showinfoupdate.moc"
