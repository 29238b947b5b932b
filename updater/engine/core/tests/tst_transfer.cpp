/*
 * Exercises TqvTravune end to end against small HTTP servers on loopback. initTestCase registers
 * the shared routes, each of which makes the server behave in one particular way. A test then
 * builds its own component, attaches an EventLog and calls Transfer or GetInfo, which return once
 * the transfer has ended. The result is read from the component's state, the recorded events, the
 * file on disk and the requests the server saw. Routes and request logs live in the shared servers
 * and outlast a test, so a test that counts requests clears the log first.
 */
#include "core/qvTravune.h"
#include "support/TestHttpServer.h"

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QSignalSpy>
#include <QSslCertificate>
#include <QSslKey>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <stdexcept>

using testsupport::TestHttpServer;

namespace {

// Gives repeatable content in which a lost, repeated or shifted block shows up. The multiplier
// alone would repeat every 256 bytes; the i / 251 term breaks that, so byte 0 is 0 while byte 256
// is (1792 + 1) & 0xFF = 1.
QByteArray pattern(qsizetype size)
{
    // Skipping the initial fill is fine only because the loop below writes every byte.
    QByteArray bytes(size, Qt::Uninitialized);
    for (qsizetype i = 0; i < size; ++i)
        bytes[i] = char((i * 7 + i / 251) & 0xFF);
    return bytes;
}

// Long enough for a loaded machine's loopback, short for a test.
constexpr int ShortIdleTimeoutMs = 1500;

// Wraps the tags in a minimal page for GetInfo. The non-ASCII body text sits outside the head, so
// it must not disturb the reading of the tags.
QByteArray page(const QByteArray &tags)
{
    return "<HTML><HEAD>\r\n" + tags + "</HEAD><BODY>Güncelleme</BODY></HTML>\r\n";
}

// Name and value go in unescaped: a double quote inside either would end the attribute early.
QByteArray tag(const QByteArray &name, const QByteArray &value)
{
    return "<META NAME=\"" + name + "\" CONTENT=\"" + value + "\">\r\n";
}

// Records every event of a component with the values it carried.
struct EventLog
{
    // The spies record from construction on, so a log has to be created before the transfer it
    // observes. Arguments of a download event are, by index, 0 the sender, 1 the total size and 2
    // the bytes received so far.
    explicit EventLog(TqvTravune &component)
        : download(&component, &TqvTravune::OnDownload)
        , error(&component, &TqvTravune::OnDownloadError)
    {
    }
    QSignalSpy download;
    QSignalSpy error;
};

} // namespace

// Qt Test runs the private slots in the order they are declared, initTestCase before all others,
// and pairs each function ending in _data with the test of the same name, which then runs once per
// row.
class TransferTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void pageFetch_data();
    void pageFetch();
    void pageEventsAndRequest();
    void fileDownload_data();
    void fileDownload();
    void downloadGoesIdle();
    void cancelFromOnDownload();
    void cancelBeforeTransferHasNoEffect();
    void cancelWhileWaitingForAnswer();
    void errorRaisedInHandler();
    void credentialsOnlyToProductServer();
    void wrongPasswordFails();
    void getInfoFollowsRedirections();
    void getInfoFailedRedirectionTarget();
    void getInfoRedirectionLoop();
    void https();

private:
    // Shared by the tests: a route added in one stays registered for those after it, so a path
    // must not be reused for different content.
    TestHttpServer m_server;
    TestHttpServer m_other; // a second origin: same host, another port
    // Removed with its contents when the test object is destroyed. Tests share it, so each
    // download needs a file name of its own.
    QTemporaryDir m_dir;
    // 307217 bytes, deliberately not a multiple of the 1025-byte read block: 299 full blocks leave
    // 742 bytes, so the final, partly filled block is covered too.
    QByteArray m_big = pattern(300 * 1024 + 17);
};

void TransferTest::initTestCase()
{
    // The transfer follows the system's proxy settings; the test servers are on loopback.
    for (const char *name :
         {"http_proxy", "https_proxy", "HTTP_PROXY", "HTTPS_PROXY", "all_proxy", "ALL_PROXY"})
        qunsetenv(name);
    // If one of these checks fails, Qt Test runs none of the test functions, which would otherwise
    // all fail for the same reason.
    QVERIFY(m_server.isListening());
    QVERIFY(m_other.isListening());
    QVERIFY(m_dir.isValid());

    using R = TestHttpServer::Response;
    // 26 bytes mixing the three line endings, plus an empty line between "four" and "six".
    // pageEventsAndRequest relies on this exact size.
    m_server.route("/page", TestHttpServer::ok("one\r\ntwo\nthree\rfour\r\n\r\nsix"));
    R noLength = TestHttpServer::ok("alpha\nbeta");
    noLength.length = R::Length::Omit;
    m_server.route("/nolength", noLength);
    // 11 bytes are announced but the last one is not sent, so the client gets "alpha\nbeta"
    // without the exclamation mark.
    R shortPage = TestHttpServer::ok("alpha\nbeta!");
    shortPage.length = R::Length::OneShort;
    m_server.route("/short", shortPage);
    m_server.route("/empty", TestHttpServer::ok(QByteArray()));
    R notFound = TestHttpServer::ok("<html>yok</html>");
    notFound.status = 404;
    m_server.route("/404", notFound);
    R serverError = TestHttpServer::ok("<html>patladı</html>");
    serverError.status = 500;
    m_server.route("/500", serverError);
    R dropped;
    dropped.dropWithoutAnswer = true;
    m_server.route("/dropped", dropped);
    // 3000000000 is above 2147483647, the largest value a qint32 can hold, while the body really
    // sent is just 5000 bytes.
    R huge = TestHttpServer::ok(pattern(5000));
    huge.length = R::Length::Given;
    huge.givenLength = "3000000000";
    m_server.route("/huge", huge);
    R badLength = TestHttpServer::ok("abc");
    badLength.length = R::Length::Given;
    // Starts with the correct digit for the three-byte body, so a parser that stops at the first
    // non-digit would wrongly accept it.
    badLength.givenLength = "3x";
    m_server.route("/badlength", badLength);

    m_server.route("/big", TestHttpServer::ok(m_big));
    R bigShort = TestHttpServer::ok(m_big);
    bigShort.length = R::Length::OneShort;
    m_server.route("/bigshort", bigShort);
    R bigNoLength = TestHttpServer::ok(m_big);
    bigNoLength.length = R::Length::Omit;
    m_server.route("/bignolength", bigNoLength);

    // /rN -> ... -> /r0 -> /page takes N + 1 redirects.
    for (int i = 0; i <= 10; ++i) {
        // /r0 leads to /page and /r3 to /r2, so /r9 takes ten redirects and /r10 eleven, one on
        // each side of the limit. Odd numbers answer 301 and even ones 302, so both codes are
        // followed within one chain.
        const QByteArray target = i == 0 ? "/page" : "/r" + QByteArray::number(i - 1);
        m_server.route("/r" + QByteArray::number(i),
                       TestHttpServer::redirect(i % 2 ? 301 : 302, target));
    }
    m_server.route("/loop-a", TestHttpServer::redirect(302, "/loop-b"));
    m_server.route("/loop-b", TestHttpServer::redirect(301, "/loop-a"));
    m_server.route("/tobig", TestHttpServer::redirect(302, "/big"));
    // A 300 answer without a target cannot be followed and has to end as an HTTP error, even with
    // 4 MiB of body attached.
    R choices = TestHttpServer::ok(pattern(4 * 1024 * 1024));
    choices.status = 300;
    m_server.route("/300", choices);

    R silent;
    silent.neverAnswer = true;
    m_server.route("/silent", silent);
    // Announces 614434 bytes, sends 307217 and keeps the connection open, so neither the length
    // nor a close tells the client that the body has ended.
    R stalls = TestHttpServer::ok(m_big);
    stalls.length = R::Length::Given;
    stalls.givenLength = QByteArray::number(m_big.size() * 2);
    stalls.keepOpen = true;
    m_server.route("/stalls", stalls);

    // 100 chunks of 1000 bytes, 10 ms apart, take about a second, which leaves the download
    // unfinished when a handler cancels it after a few blocks.
    R slow = TestHttpServer::ok(pattern(100 * 1000));
    slow.chunkSize = 1000;
    slow.chunkIntervalMs = 10;
    m_server.route("/slow", slow);
}

void TransferTest::pageFetch_data()
{
    QTest::addColumn<QByteArray>("path");
    QTest::addColumn<bool>("succeeded");
    QTest::addColumn<QList<QByteArray>>("lines");
    QTest::addColumn<QString>("errorHint"); // part of the message for the user

    // pageFetch stores this line in the component beforehand. Rows that fail expect it back
    // unchanged: a failed page fetch must not touch the lines from before.
    const QList<QByteArray> earlier{"earlier"};
    // CR LF counts as one line end, not two, so the only empty entry is the real blank line.
    const QList<QByteArray> split{"one", "two", "three", "four", "", "six"};
    QTest::addRow("lines at CR, LF and CR LF")
        << QByteArray("/page") << true << split << QStringLiteral("");
    QTest::addRow("no Content-Length") << QByteArray("/nolength") << true
                                       << QList<QByteArray>{"alpha", "beta"} << QStringLiteral("");
    // A page cut short still counts as fetched: memory mode does not compare lengths.
    QTest::addRow("one byte short")
        << QByteArray("/short") << true << QList<QByteArray>{"alpha", "beta"} << QStringLiteral("");
    QTest::addRow("ten redirects") << QByteArray("/r9") << true << split << QStringLiteral("");
    // An empty body is a failure although the status is a success, so the earlier lines survive
    // here as well.
    QTest::addRow("empty body") << QByteArray("/empty") << false << earlier
                                << QStringLiteral("veri gelmedi");
    QTest::addRow("404 with body")
        << QByteArray("/404") << false << earlier << QStringLiteral("HTTP 404");
    QTest::addRow("500 with body")
        << QByteArray("/500") << false << earlier << QStringLiteral("HTTP 500");
    QTest::addRow("dropped connection")
        << QByteArray("/dropped") << false << earlier << QStringLiteral("kapattı");
    QTest::addRow("eleven redirects")
        << QByteArray("/r10") << false << earlier << QStringLiteral("yönlendir");
    QTest::addRow("redirect loop")
        << QByteArray("/loop-a") << false << earlier << QStringLiteral("yönlendir");
    QTest::addRow("300 without target, large body")
        << QByteArray("/300") << false << earlier << QStringLiteral("HTTP 300");
    QTest::addRow("no such route")
        << QByteArray("/nothing") << false << earlier << QStringLiteral("HTTP 404");
    QTest::addRow("no answer at all")
        << QByteArray("/silent") << false << earlier << QStringLiteral("zamanında");
}

void TransferTest::pageFetch()
{
    // The names and types must match the columns added in pageFetch_data, or the fetch fails at
    // run time.
    QFETCH(QByteArray, path);
    QFETCH(bool, succeeded);
    QFETCH(QList<QByteArray>, lines);
    QFETCH(QString, errorHint);

    TqvTravune component;
    // Without this, the row that gets no answer would wait for the component's much longer default
    // timeout.
    component.SetIdleTimeout(ShortIdleTimeoutMs);
    component.InfoLines() = {"earlier"};
    EventLog log(component);
    // The two false arguments select a fetch into InfoLines; the file tests pass true for both,
    // with a file name after them.
    component.Transfer(m_server.url(path).toString(), QString(), QString(), false, false);

    QVERIFY2(component.Succeeded() == succeeded, qPrintable(component.ErrorString()));
    QCOMPARE(component.InfoLines(), lines);
    // Each failure is reported by exactly one event, whatever its cause, and a success by none.
    QCOMPARE(log.error.count(), succeeded ? 0 : 1);
    QCOMPARE(component.ErrorString().isEmpty(), succeeded);
    QVERIFY2(component.ErrorString().contains(errorHint), qPrintable(component.ErrorString()));
    // Checked on success only, since a failed fetch may have produced no download event and last()
    // needs a non-empty list.
    if (succeeded)
        QCOMPARE(log.download.last().at(2).toInt(), component.Downloaded());
}

// Runs three transfers on one component because the total size carries over from one to the next:
// 0, then 26, then still 26 for a page that announces no length.
void TransferTest::pageEventsAndRequest()
{
    TqvTravune component;
    EventLog log(component);
    // The log must be empty here so that constFirst() below is the request made by this test's
    // first transfer.
    m_server.clearRequests();

    // Without a length the total stays what the previous transfer left: 0 at first.
    component.Transfer(m_server.url("/nolength").toString(), QString(), QString(), false, false);
    QVERIFY(component.Succeeded());
    QCOMPARE(log.download.last().at(1).toInt(), 0);
    QCOMPARE(component.Downloaded(), 10);

    component.Transfer(m_server.url("/page").toString(), QString(), QString(), false, false);
    QVERIFY(component.Succeeded());
    QCOMPARE(component.TotalSize(), 26);
    component.Transfer(m_server.url("/nolength").toString(), QString(), QString(), false, false);
    // The 26 is left over from /page. The body received this time has 10 bytes, so a handler
    // cannot take the total as the size of the current page.
    QCOMPARE(log.download.last().at(1).toInt(), 26);
    QCOMPARE(log.download.last().at(0).value<TqvTravune *>(), &component);

    const TestHttpServer::Request &request = m_server.requests().constFirst();
    QCOMPARE(request.headers.value("user-agent"), QByteArray("TqvTravune"));
    QCOMPARE(request.headers.value("accept"), QByteArray("*/*"));
    QVERIFY(!request.headers.contains("authorization"));
}

void TransferTest::fileDownload_data()
{
    QTest::addColumn<QByteArray>("path");
    QTest::addColumn<bool>("succeeded");
    QTest::addColumn<int>("errorEvents");
    QTest::addColumn<qsizetype>("fileSize"); // -1: no file created

    // Keeps the type qsizetype. Qt Test compares the type of each value with that of its column,
    // which is also why the -1 entries below are converted explicitly.
    const qsizetype big = m_big.size();
    QTest::addRow("exact length") << QByteArray("/big") << true << 0 << big;
    QTest::addRow("after a redirect") << QByteArray("/tobig") << true << 0 << big;
    // The partial file stays on disk.
    QTest::addRow("one byte short") << QByteArray("/bigshort") << false << 1 << big - 1;
    // The same kind of answer succeeds as a page fetch. For a file the length is required, as it
    // is the only way to tell a complete download from a cut one.
    QTest::addRow("no Content-Length") << QByteArray("/bignolength") << false << 1 << qsizetype(-1);
    QTest::addRow("404 with body and length") << QByteArray("/404") << false << 1 << qsizetype(-1);
    QTest::addRow("500 with body and length") << QByteArray("/500") << false << 1 << qsizetype(-1);
    QTest::addRow("dropped connection") << QByteArray("/dropped") << false << 1 << qsizetype(-1);
    QTest::addRow("redirect loop") << QByteArray("/loop-a") << false << 1 << qsizetype(-1);
    // A length beyond 32 bits cannot be stored; the user is told, as for every failure.
    QTest::addRow("length over 2^31") << QByteArray("/huge") << false << 1 << qsizetype(-1);
    QTest::addRow("length not a number") << QByteArray("/badlength") << false << 1 << qsizetype(-1);
}

void TransferTest::fileDownload()
{
    QFETCH(QByteArray, path);
    QFETCH(bool, succeeded);
    QFETCH(int, errorEvents);
    QFETCH(qsizetype, fileSize);

    // Each row gets its own file, "exact length" becoming exact_length. With a shared name, a file
    // left by one row would upset the existence check of the next.
    const QString fileName =
        m_dir.filePath(QString::fromLatin1(QTest::currentDataTag()).replace(u' ', u'_'));
    TqvTravune component;
    component.SetIdleTimeout(ShortIdleTimeoutMs);
    EventLog log(component);
    component.Transfer(m_server.url(path).toString(), QString(), QString(), true, true, fileName);

    QCOMPARE(component.Succeeded(), succeeded);
    QCOMPARE(log.error.count(), errorEvents);
    // Failures known from the answer alone, such as a bad status or an unusable length, must not
    // create the file at all; a body cut short is noticed later and leaves its file.
    QCOMPARE(QFile::exists(fileName), fileSize >= 0);
    if (fileSize < 0) {
        QVERIFY(!component.ErrorString().isEmpty());
        return;
    }
    QFile file(fileName);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray content = file.readAll();
    QCOMPARE(content.size(), fileSize);
    // For the short row this compares with the first 307216 bytes: what did arrive must be intact
    // and in place.
    QVERIFY(content == m_big.left(fileSize));

    // One event per block of at most 1025 bytes, each with the running count.
    qint32 previous = 0;
    for (const QList<QVariant> &event : std::as_const(log.download)) {
        // The total is the announced length, so it is 307217 even in the row where one byte never
        // comes.
        QCOMPARE(event.at(1).toInt(), qint32(m_big.size()));
        const qint32 downloaded = event.at(2).toInt();
        // The strict comparison also rules out events that bring no new bytes.
        QVERIFY(downloaded > previous && downloaded - previous <= TqvTravune::ReadBlockSize);
        previous = downloaded;
    }
    QCOMPARE(previous, qint32(fileSize));
    // Integer division rounded up: (307217 + 1024) / 1025 = 300, the fewest events possible with
    // blocks of at most 1025 bytes. More are allowed, as a read may return less than a full block.
    QVERIFY(log.download.count() >= (fileSize + 1024) / 1025);
}

// Half the announced body, then silence on an open line: the transfer gives up and says so.
void TransferTest::downloadGoesIdle()
{
    const QString fileName = m_dir.filePath(QStringLiteral("idle.bin"));
    TqvTravune component;
    component.SetIdleTimeout(ShortIdleTimeoutMs);
    EventLog log(component);
    component.Transfer(m_server.url("/stalls").toString(), QString(), QString(), true, true,
                       fileName);
    QVERIFY(!component.Succeeded());
    QCOMPARE(log.error.count(), 1);
    // Everything sent before the silence is still counted after the failure: 307217 of the
    // announced 614434 bytes.
    QCOMPARE(component.Downloaded(), qint32(m_big.size()));
    QVERIFY2(component.ErrorString().contains(QStringLiteral("zamanında")),
             qPrintable(component.ErrorString()));
}

void TransferTest::cancelFromOnDownload()
{
    TqvTravune component;
    EventLog log(component);
    // Connected after the spy in the log, and slots run in connection order, so the event that
    // triggers the cancel is already recorded when CancelTransfer is called.
    connect(&component, &TqvTravune::OnDownload, &component,
            [&component](TqvTravune *, qint32, qint32 downloaded) {
                if (downloaded >= 3000)
                    component.CancelTransfer();
            });
    const QString fileName = m_dir.filePath(QStringLiteral("cancelled.bin"));
    component.Transfer(m_server.url("/slow").toString(), QString(), QString(), true, true,
                       fileName);

    QVERIFY(!component.Succeeded());
    // Aborted() is what distinguishes a cancel from a failure: both leave Succeeded() false, but a
    // cancel raises no error event.
    QVERIFY(component.Aborted());
    QCOMPARE(log.error.count(), 0);
    // Nothing is read after the block that asked for the cancel.
    const qint32 downloaded = log.download.last().at(2).toInt();
    // The lower bound shows that the cancel came from the handler, the upper one that the transfer
    // stopped before the end of the 100000 bytes.
    QVERIFY(downloaded >= 3000 && downloaded < 100 * 1000);
    QCOMPARE(component.Downloaded(), downloaded);
    // A cancelled download leaves no partial file behind.
    QVERIFY(!QFile::exists(fileName));
}

// Covers a cancel before any data has arrived, when no download event exists from which a handler
// could cancel.
void TransferTest::cancelWhileWaitingForAnswer()
{
    TqvTravune component;
    EventLog log(component);
    // The user's cancel arrives through the event processing the transfer keeps running.
    QTimer::singleShot(100, &component, &TqvTravune::CancelTransfer);
    QElapsedTimer elapsed;
    elapsed.start();
    component.Transfer(m_server.url("/silent").toString(), QString(), QString(), false, false);
    QVERIFY(!component.Succeeded());
    QVERIFY(component.Aborted());
    QCOMPARE(log.error.count(), 0);
    QCOMPARE(log.download.count(), 0);
    QVERIFY(elapsed.elapsed() < 30000); // well before the idle timeout
}

// A cancel applies to a running transfer only. If the request were remembered, the next Transfer
// would stop at once.
void TransferTest::cancelBeforeTransferHasNoEffect()
{
    TqvTravune component;
    component.CancelTransfer();
    component.Transfer(m_server.url("/page").toString(), QString(), QString(), false, false);
    QVERIFY(component.Succeeded());
    QVERIFY(!component.Aborted());
}

// Follows one component through an error raised in each of the two handlers and then a normal
// transfer, to show that neither leaves it unusable.
void TransferTest::errorRaisedInHandler()
{
    TqvTravune component;
    EventLog log(component);
    const QString fileName = m_dir.filePath(QStringLiteral("raised.bin"));
    // The connection is kept so that it can be removed later; otherwise this handler would also
    // raise in the transfers to /404 and /page.
    auto raising = connect(&component, &TqvTravune::OnDownload, &component,
                           [](TqvTravune *sender, qint32, qint32) {
                               sender->RaiseHandlerError(QStringLiteral("handler failed"));
                           });
    component.Transfer(m_server.url("/big").toString(), QString(), QString(), true, true, fileName);
    QVERIFY(!component.Succeeded());
    // An error raised by a handler ends the transfer without an OnDownloadError event; the caller
    // finds it in HandlerError() and ErrorString(). The single download event shows that reading
    // stops right after the handler that raised.
    QCOMPARE(log.error.count(), 0);
    QCOMPARE(log.download.count(), 1);
    QCOMPARE(component.HandlerError(), std::optional<QString>(QStringLiteral("handler failed")));
    QVERIFY(component.ErrorString().contains(QStringLiteral("handler failed")));
    // The file was closed: it holds the first block and can be replaced.
    QCOMPARE(QFileInfo(fileName).size(), qint64(component.Downloaded()));
    QVERIFY(QFile::remove(fileName));
    disconnect(raising);

    // An OnDownloadError handler that raises leaves the failed transfer as it was.
    connect(&component, &TqvTravune::OnDownloadError, &component,
            [](TqvTravune *sender) { sender->RaiseHandlerError(); });
    component.Transfer(m_server.url("/404").toString(), QString(), QString(), false, false);
    QVERIFY(!component.Succeeded());
    // Still one event: raising inside the error handler must not trigger the error event again.
    // The handler stays connected, but the next transfer succeeds and so does not call it.
    QCOMPARE(log.error.count(), 1);

    // The component works normally afterwards, and the next transfer starts without the error.
    component.Transfer(m_server.url("/page").toString(), QString(), QString(), false, false);
    QVERIFY(component.Succeeded());
    QVERIFY(!component.HandlerError());
}

// Credentials belong to the origin of the product URL, meaning host and port together. The two
// servers differ only in port, which is enough to keep user name and password from the second one.
void TransferTest::credentialsOnlyToProductServer()
{
    using R = TestHttpServer::Response;
    R secret = TestHttpServer::ok("gizli");
    secret.basicAuth = "okul:zil";
    m_server.route("/secret", secret);
    m_other.route("/secret", secret);
    m_server.route("/to-other", TestHttpServer::redirect(302, m_other.url("/secret").toEncoded()));
    m_server.clearRequests();
    m_other.clearRequests();

    TqvTravune component;
    // Makes m_server the product's server. The credentials passed to Transfer are used only
    // because its address matches this URL.
    component.ProductInfo().SetURL(m_server.url("/update.htm").toString());
    EventLog log(component);

    component.Transfer(m_server.url("/secret").toString(), QStringLiteral("okul"),
                       QStringLiteral("zil"), false, false);
    QVERIFY(component.Succeeded());
    QCOMPARE(component.InfoLines(), QList<QByteArray>{"gizli"});

    // Another port is another server: it is asked without credentials, directly ...
    component.Transfer(m_other.url("/secret").toString(), QStringLiteral("okul"),
                       QStringLiteral("zil"), false, false);
    QVERIFY(!component.Succeeded());
    // ... and through a redirect from the product's server.
    component.Transfer(m_server.url("/to-other").toString(), QStringLiteral("okul"),
                       QStringLiteral("zil"), false, false);
    QVERIFY(!component.Succeeded());
    QCOMPARE(log.error.count(), 2);

    // One request from the direct call and one through the redirect. The count also keeps the loop
    // below from passing merely because there was nothing to look at.
    QCOMPARE(m_other.count("/secret"), 2);
    for (const TestHttpServer::Request &request : m_other.requests())
        QVERIFY(!request.headers.contains("authorization"));
}

void TransferTest::wrongPasswordFails()
{
    using R = TestHttpServer::Response;
    R secret = TestHttpServer::ok("gizli");
    secret.basicAuth = "okul:zil";
    m_server.route("/secret2", secret);
    m_server.clearRequests();

    TqvTravune component;
    // Needed for the test to mean anything: with another origin here the password would not be
    // sent at all, and the transfer would fail for that reason.
    component.ProductInfo().SetURL(m_server.url("/").toString());
    EventLog log(component);
    component.Transfer(m_server.url("/secret2").toString(), QStringLiteral("okul"),
                       QStringLiteral("yanlış"), false, false);
    QVERIFY(!component.Succeeded());
    QCOMPARE(log.error.count(), 1);
    QVERIFY(m_server.count("/secret2") <= 2); // asked once, answered once, then given up
}

// GetInfo loads the product page and moves on as long as a page names another in its qvRedirection
// tag. Only the last page counts: the author from the second and the client file name from the
// first must not show up in the result.
void TransferTest::getInfoFollowsRedirections()
{
    m_server.route(
        "/first.htm",
        TestHttpServer::ok(page(tag("qvProduct", "Eski") + tag("qvVersion", "9.9")
                                + tag("qvClientSideName", "eski.exe")
                                + tag("qvRedirection", m_server.url("/second.htm").toEncoded()))));
    // Without a scheme, as some pages write it.
    m_server.route(
        "/second.htm",
        TestHttpServer::ok(
            page(tag("qvProduct", "Zil") + tag("qvAuthor", "Okul")
                 + tag("qvRedirection",
                       "127.0.0.1:" + QByteArray::number(m_server.serverPort()) + "/third.htm"))));
    m_server.route("/third.htm", TestHttpServer::ok(page(tag("qvProduct", "Belvane")
                                                         + tag("qvVersion", "2.1.1"))));

    TqvTravune component;
    component.ProductInfo().SetURL(m_server.url("/first.htm").toString());
    EventLog log(component);
    component.GetInfo();

    QVERIFY(component.Succeeded());
    QCOMPARE(component.WebProductName(), QStringLiteral("Belvane"));
    QCOMPARE(component.WebVersion(), QStringLiteral("2.1.1"));
    QVERIFY(component.WebAuthor().isEmpty());
    QVERIFY(component.WebClientFileName().isEmpty());
    QVERIFY(component.WebRedirection().isEmpty());
    QCOMPARE(log.error.count(), 0);
}

// When the target of a redirection cannot be fetched, product name and version are emptied so that
// the version on the redirecting page is not taken for the real one. The redirection and the
// client file name keep the values read from that page.
void TransferTest::getInfoFailedRedirectionTarget()
{
    const QByteArray target = m_server.url("/404").toEncoded();
    m_server.route("/redirects-to-404",
                   TestHttpServer::ok(page(tag("qvProduct", "Zil") + tag("qvVersion", "3.0")
                                           + tag("qvClientSideName", "zil.exe")
                                           + tag("qvRedirection", target))));
    TqvTravune component;
    component.ProductInfo().SetURL(m_server.url("/redirects-to-404").toString());
    EventLog log(component);
    component.GetInfo();

    QVERIFY(!component.Succeeded());
    QCOMPARE(log.error.count(), 1);
    QVERIFY(component.WebProductName().isEmpty());
    QVERIFY(component.WebVersion().isEmpty());
    QCOMPARE(component.WebRedirection(), QString::fromLatin1(target));
    QCOMPARE(component.WebClientFileName(), QStringLiteral("zil.exe"));
}

void TransferTest::getInfoRedirectionLoop()
{
    m_server.route("/tag-a", TestHttpServer::ok(
                                 page(tag("qvProduct", "A") + tag("qvVersion", "1")
                                      + tag("qvRedirection", m_server.url("/tag-b").toEncoded()))));
    m_server.route("/tag-b", TestHttpServer::ok(
                                 page(tag("qvRedirection", m_server.url("/tag-a").toEncoded()))));
    // The check at the end uses the size of the whole log, so requests from earlier tests have to
    // go.
    m_server.clearRequests();

    TqvTravune component;
    component.ProductInfo().SetURL(m_server.url("/tag-a").toString());
    EventLog log(component);
    component.GetInfo();

    QVERIFY(!component.Succeeded());
    QCOMPARE(log.error.count(), 1);
    // With /tag-a fetched first, the eleventh and last page is /tag-a again, which does carry a
    // product and a version. They must be discarded all the same.
    QVERIFY(component.WebProductName().isEmpty());
    QVERIFY(component.WebVersion().isEmpty());
    // The first page and ten redirections were fetched, no more.
    QCOMPARE(m_server.requests().size(), 1 + TqvTravune::MaxPageRedirections);
}

// Makes a self-signed certificate, starts a TLS server with it and goes through three stages:
// refused while unknown, accepted once added as a CA, then the rule that https may lead to https
// but not to http. The order matters, since the error counts add up on one component.
void TransferTest::https()
{
    if (!QSslSocket::supportsSsl())
        QSKIP("no TLS backend");
    const QString openssl = QStandardPaths::findExecutable(QStringLiteral("openssl"));
    if (openssl.isEmpty())
        QSKIP("openssl command not available to make a certificate");

    const QString keyFile = m_dir.filePath(QStringLiteral("key.pem"));
    const QString certFile = m_dir.filePath(QStringLiteral("cert.pem"));
    QProcess process;
    process.start(openssl,
                  {QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"),
                   QStringLiteral("ec"), QStringLiteral("-pkeyopt"),
                   QStringLiteral("ec_paramgen_curve:prime256v1"), QStringLiteral("-nodes"),
                   QStringLiteral("-days"), QStringLiteral("2"), QStringLiteral("-subj"),
                   QStringLiteral("/CN=127.0.0.1"), QStringLiteral("-addext"),
                   QStringLiteral("subjectAltName=IP:127.0.0.1"), QStringLiteral("-keyout"),
                   keyFile, QStringLiteral("-out"), certFile});
    // Also false if the program could not be started, so the exit code below is that of a real
    // run.
    QVERIFY(process.waitForFinished(60000));
    QCOMPARE(process.exitCode(), 0);

    QFile certIn(certFile), keyIn(keyFile);
    QVERIFY(certIn.open(QIODevice::ReadOnly) && keyIn.open(QIODevice::ReadOnly));
    const QSslCertificate certificate(&certIn, QSsl::Pem);
    // The algorithm has to match the key type requested from openssl; with another one the key
    // would be null.
    const QSslKey key(&keyIn, QSsl::Ec, QSsl::Pem);
    QVERIFY(!certificate.isNull() && !key.isNull());

    // A local copy handed to the server alone. The process-wide default, which the client side
    // uses, stays unchanged until the trusting configuration is set below.
    QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    tls.setLocalCertificate(certificate);
    tls.setPrivateKey(key);
    TestHttpServer secure(tls);
    QVERIFY(secure.isListening());
    secure.route("/page", TestHttpServer::ok("güvenli"));
    secure.route("/down", TestHttpServer::redirect(302, m_server.url("/page").toEncoded()));

    TqvTravune component;
    EventLog log(component);
    // Not yet trusted: the certificate is refused.
    component.Transfer(secure.url("/page").toString(), QString(), QString(), false, false);
    QVERIFY(!component.Succeeded());
    QCOMPARE(log.error.count(), 1);
    QVERIFY2(component.ErrorString().contains(QStringLiteral("sertifika")),
             qPrintable(component.ErrorString()));

    // Trusted by this test process only.
    const QSslConfiguration original = QSslConfiguration::defaultConfiguration();
    QSslConfiguration trusting = original;
    trusting.addCaCertificate(certificate);
    QSslConfiguration::setDefaultConfiguration(trusting);
    // A failing QVERIFY or QCOMPARE returns from the function at once, so the default is restored
    // by a guard and not by a last statement. The captured original is declared earlier and
    // therefore outlives the guard.
    auto restore =
        qScopeGuard([&original] { QSslConfiguration::setDefaultConfiguration(original); });

    // Same component, same address: only the default TLS configuration has changed, so it is the
    // certificate that decided the first result.
    component.Transfer(secure.url("/page").toString(), QString(), QString(), false, false);
    QVERIFY(component.Succeeded());
    QCOMPARE(component.InfoLines(), QList<QByteArray>{"güvenli"});

    // Never from https down to plain http: neither by the server's redirect ...
    m_server.clearRequests();
    component.Transfer(secure.url("/down").toString(), QString(), QString(), false, false);
    QVERIFY(!component.Succeeded());
    QCOMPARE(log.error.count(), 2);
    // Failing is not enough: the plain http server must not even have been asked.
    QCOMPARE(m_server.count("/page"), 0);

    // ... nor by a page's redirection tag; from https to https is followed.
    m_server.route("/plain.htm",
                   TestHttpServer::ok(page(tag("qvProduct", "Düz") + tag("qvVersion", "9.9"))));
    secure.route("/final.htm",
                 TestHttpServer::ok(page(tag("qvProduct", "Güvenli") + tag("qvVersion", "2.0"))));
    secure.route(
        "/tag-down.htm",
        TestHttpServer::ok(page(tag("qvRedirection", m_server.url("/plain.htm").toEncoded()))));
    secure.route("/tag-up.htm", TestHttpServer::ok(page(
                                    tag("qvRedirection", secure.url("/final.htm").toEncoded()))));
    component.ProductInfo().SetURL(secure.url("/tag-down.htm").toString());
    component.GetInfo();
    QVERIFY(!component.Succeeded());
    // One error each from the untrusted certificate, the redirect to http and the tag pointing to
    // http.
    QCOMPARE(log.error.count(), 3);
    QVERIFY(component.WebProductName().isEmpty());
    QCOMPARE(m_server.count("/plain.htm"), 0);
    QVERIFY2(component.ErrorString().contains(QStringLiteral("https")),
             qPrintable(component.ErrorString()));

    // A new component, so that nothing left from the failed attempts can influence the https to
    // https case.
    TqvTravune fresh;
    fresh.ProductInfo().SetURL(secure.url("/tag-up.htm").toString());
    fresh.GetInfo();
    QVERIFY(fresh.Succeeded());
    QCOMPARE(fresh.WebProductName(), QStringLiteral("Güvenli"));
}

// Creates a QCoreApplication before the test object, so the servers held as members start with an
// application in place; no GUI is needed. The moc include below is required because the Q_OBJECT
// class is defined in a source file and not in a header.
QTEST_GUILESS_MAIN(TransferTest)
#include "tst_transfer.moc"
