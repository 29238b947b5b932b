// Downloads one address to a file through TqvTravune::Transfer, with a handler on every
// OnDownload as a progress bar would have, and prints bytes, seconds and MiB/s.
#include "qvTravune.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTextStream>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() == 3 && args.at(1) == QLatin1String("--event-passes")) {
        // The per-block pass of event processing alone, in an otherwise idle application.
        const int passes = args.at(2).toInt();
        QElapsedTimer timer;
        timer.start();
        for (int i = 0; i < passes; ++i)
            QCoreApplication::processEvents();
        QTextStream(stdout) << passes << ' ' << timer.nsecsElapsed() / 1e9 << '\n';
        return 0;
    }
    if (args.size() != 3) {
        QTextStream(stderr) << "usage: bench_transfer URL FILE | bench_transfer --event-passes N\n";
        return 2;
    }

    TqvTravune component;
    qint64 events = 0;
    qint32 lastPercent = -1;
    QObject::connect(&component, &TqvTravune::OnDownload, &component,
                     [&](TqvTravune *, qint32 total, qint32 downloaded) {
                         ++events;
                         // What a progress display does per block.
                         const qint32 percent = total > 0 ? qint32(qint64(downloaded) * 100 / total) : 0;
                         if (percent != lastPercent)
                             lastPercent = percent;
                     });

    QElapsedTimer timer;
    timer.start();
    component.Transfer(args.at(1), QString(), QString(), true, true, args.at(2));
    const double seconds = timer.nsecsElapsed() / 1e9;
    if (!component.Succeeded()) {
        QTextStream(stderr) << "transfer failed: " << component.ErrorString() << "\n";
        return 1;
    }
    QTextStream(stdout) << component.Downloaded() << ' ' << seconds << ' '
                        << component.Downloaded() / seconds / (1024.0 * 1024.0) << ' ' << events << '\n';
    return 0;
}
