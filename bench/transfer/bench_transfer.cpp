// Downloads one address to a file through TqvTravune::Transfer, with a handler on every
// OnDownload as a progress bar would have, and prints bytes, seconds, MiB/s, OnDownload events
// and how often a 2 ms timer fired meanwhile (at most 500 a second): how live the windows stay.
#include "core/qvTravune.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTextStream>
#include <QTimer>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 3) {
        QTextStream(stderr) << "usage: bench_transfer URL FILE\n";
        return 2;
    }

    TqvTravune component;
    qint64 events = 0;
    qint32 lastPercent = -1;
    QObject::connect(&component, &TqvTravune::OnDownload, &component,
                     [&](TqvTravune *, qint32 total, qint32 downloaded) {
                         ++events;
                         // What a progress display does per block.
                         const qint32 percent =
                             total > 0 ? qint32(qint64(downloaded) * 100 / total) : 0;
                         if (percent != lastPercent)
                             lastPercent = percent;
                     });
    // Fires only when the transfer lets the application handle its events.
    qint64 ticks = 0;
    QTimer tick;
    tick.setTimerType(Qt::PreciseTimer);
    QObject::connect(&tick, &QTimer::timeout, &tick, [&ticks] { ++ticks; });
    tick.start(2);

    QElapsedTimer timer;
    timer.start();
    component.Transfer(args.at(1), QString(), QString(), true, true, args.at(2));
    const double seconds = timer.nsecsElapsed() / 1e9;
    if (!component.Succeeded()) {
        QTextStream(stderr) << "transfer failed: " << component.ErrorString() << "\n";
        return 1;
    }
    QTextStream(stdout) << component.Downloaded() << ' ' << seconds << ' '
                        << component.Downloaded() / seconds / (1024.0 * 1024.0) << ' ' << events
                        << ' ' << ticks << '\n';
    return 0;
}
