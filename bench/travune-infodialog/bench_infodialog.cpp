// Prints how long the information dialog takes to show a page from a local server: the first
// page of a new dialog (its web view is created then) and the next page in the same dialog.
#include "LocalHttpServer.h"
#include "qvTravuneInfo.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <QWebEngineView>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

bool loadTimed(Tfrm_ShowInfoUpdate &dialog, const QUrl &url, double &ms)
{
    QElapsedTimer timer;
    timer.start();
    dialog.navigate(url);
    QEventLoop loop;
    bool ok = false;
    QObject::connect(dialog.webBrowser(), &QWebEngineView::loadFinished, &loop, [&](bool done) {
        ok = done;
        ms = timer.nsecsElapsed() / 1e6;
        loop.quit();
    });
    QTimer::singleShot(30000, &loop, &QEventLoop::quit);
    loop.exec();
    return ok;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, atoi(argv[1])) : 10;

    LocalHttpServer server;
    if (!server.start())
        return 1;
    QByteArray body;
    for (int i = 0; i < 200; ++i)
        body += "<p>Bu sürümde düzeltilen hata " + QByteArray::number(i) + ".</p>";
    server.setPage("/a.html", "<html><head><title>a</title></head><body>" + body + "</body></html>");
    server.setPage("/b.html", "<html><head><title>b</title></head><body>" + body + "</body></html>");

    double engineStart = 0;
    std::vector<double> first;
    std::vector<double> again;
    for (int i = 0; i <= runs; ++i) {
        Tfrm_ShowInfoUpdate dialog;
        dialog.show();
        double a = 0;
        double b = 0;
        if (!loadTimed(dialog, server.url("/a.html"), a) || !loadTimed(dialog, server.url("/b.html"), b))
            return 2;
        if (i == 0) {
            engineStart = a; // includes starting the web engine in this process
            continue;
        }
        first.push_back(a);
        again.push_back(b);
    }

    std::printf("| case | median ms | min ms | max ms |\n|---|---|---|---|\n");
    std::printf("| first page in the process (web engine starts) | %.1f | - | - |\n", engineStart);
    std::printf("| first page of a new dialog (view created) | %.1f | %.1f | %.1f |\n", median(first),
                *std::min_element(first.begin(), first.end()),
                *std::max_element(first.begin(), first.end()));
    std::printf("| next page in the same dialog (view reused) | %.1f | %.1f | %.1f |\n", median(again),
                *std::min_element(again.begin(), again.end()),
                *std::max_element(again.begin(), again.end()));
    std::printf("\n%d runs, %s platform\n", runs, qPrintable(QGuiApplication::platformName()));
    return 0;
}
