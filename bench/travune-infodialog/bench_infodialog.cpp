// Prints how long the information dialog takes to show a page from a local server: in a new
// dialog, and again in the same dialog (as a second check does).
#include "info/InfoPageView.h"
#include "info/qvTravuneInfo.h"
#include "support/TestHttpServer.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <vector>

using testsupport::TestHttpServer;

namespace {

// Times of one case in the order measured. median() copies before sorting and gives 0 without any
// runs; min() and max() dereference an iterator and need at least one.
struct Figures
{
    std::vector<double> ms;
    double median() const
    {
        std::vector<double> v = ms;
        std::sort(v.begin(), v.end());
        return v.empty() ? 0 : v[v.size() / 2];
    }
    double min() const { return *std::min_element(ms.begin(), ms.end()); }
    double max() const { return *std::max_element(ms.begin(), ms.end()); }
};

// From the request for the page until it is laid out and painted in the shown dialog.
bool loadTimed(Tfrm_ShowInfoUpdate &dialog, const QUrl &url, const QElapsedTimer &timer,
               Figures &figures)
{
    // Blocks in a local event loop until the page has finished or the time limit has passed. The
    // caller starts the timer, and so decides whether making the dialog counts.
    QEventLoop loop;
    bool ok = false;
    // Connected before navigate(), so that even an immediate finish is caught.
    const auto connection = QObject::connect(
        dialog.webBrowser(), &travune::InfoPageView::loadFinished, &loop, [&](bool done) {
            ok = done;
            // repaint() paints at once, where update() would only queue it, so the painting falls
            // inside the measured time.
            dialog.webBrowser()->viewport()->repaint();
            figures.ms.push_back(timer.nsecsElapsed() / 1e6);
            loop.quit();
        });
    dialog.navigate(url);
    dialog.show();
    // After 30 s the loop ends with ok still false, and main() gives up with exit code 2. With the
    // loop as context, a timer left from an earlier page dies with its loop.
    QTimer::singleShot(30000, &loop, &QEventLoop::quit);
    loop.exec();
    QObject::disconnect(connection);
    return ok;
}

void printRow(const char *name, const Figures &f)
{
    std::printf("| %s | %.1f | %.1f | %.1f |\n", name, f.median(), f.min(), f.max());
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    // Text that is no number reads as 0 and is raised to 1, so the figures are never empty.
    const int runs = argc > 1 ? std::max(1, atoi(argv[1])) : 10;

    TestHttpServer server;
    QByteArray body;
    for (int i = 0; i < 200; ++i)
        body += "<p>Bu sürümde düzeltilen hata " + QByteArray::number(i) + ".</p>\r\n";
    // Two addresses with the same content, so the second load in a dialog goes to a new address.
    for (const char *path : {"/a.html", "/b.html"}) {
        TestHttpServer::Response page = TestHttpServer::ok(
            "<html><head><meta charset=\"utf-8\"><title>Deneme Aracı 1.0.7</title></head><body>"
            + body + "</body></html>");
        page.headers.append(std::pair<QByteArray, QByteArray>("Content-Type", "text/html"));
        server.route(path, page);
    }

    Figures first;
    Figures again;
    for (int i = 0; i < runs; ++i) {
        // Started before the dialog is constructed, so the first figure includes making it.
        QElapsedTimer timer;
        timer.start();
        Tfrm_ShowInfoUpdate dialog;
        if (!loadTimed(dialog, server.url("/a.html"), timer, first))
            return 2;
        // Restarts from zero while the dialog stays open, leaving only the second page's load in
        // the figure.
        timer.start();
        if (!loadTimed(dialog, server.url("/b.html"), timer, again))
            return 2;
    }

    std::printf("| case | median ms | min ms | max ms |\n|---|---|---|---|\n");
    printRow("new dialog: made, page fetched and shown", first);
    printRow("same dialog again: page fetched and shown", again);
    std::printf("\n%d runs, page of %lld bytes, %s platform\n", runs,
                static_cast<long long>(body.size()), qPrintable(QGuiApplication::platformName()));
    return 0;
}
