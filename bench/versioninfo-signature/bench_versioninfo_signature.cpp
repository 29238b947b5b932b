// Times the version reader and the authenticity check on given files.
//   bench_versioninfo_signature version FILE [RUNS]
//   bench_versioninfo_signature verify FILE SIGNATURE PUBLICKEY [RUNS]
// Prints one line: "<median ms> <min ms> <result>".
#include "minisign/MinisignVerifier.h"
#include "versioninfo/VersionReader.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTextStream>

#include <algorithm>
#include <functional>
#include <vector>

namespace {

// The figures for one command; single times are not kept.
struct Timing
{
    double medianMs;
    double minMs;
};

// Needs at least one run, since it indexes the sorted times; both callers raise the count to 1.
// With 101 runs the median is index 50, with 3 runs index 1.
Timing measure(int runs, const std::function<void()> &work)
{
    std::vector<double> ms;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer t;
        t.start();
        work();
        ms.push_back(double(t.nsecsElapsed()) / 1e6);
    }
    std::sort(ms.begin(), ms.end());
    return {ms[ms.size() / 2], ms.front()};
}

} // namespace

// A file that cannot be read or verified still gives exit code 0, with the error text as the
// result; only a wrong command line returns 2.
int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    QTextStream out(stdout);
    QTextStream err(stderr);

    if (args.size() >= 3 && args[1] == QLatin1String("version")) {
        // toInt() gives 0 for text that is no number, which std::max turns into one run.
        const int runs = args.size() > 3 ? args[3].toInt() : 101;
        QString text;
        const Timing t = measure(std::max(runs, 1), [&] {
            const auto r = travune::versioninfo::VersionReader::readFile(args[2]);
            // Making the text is part of the timed work, and each run overwrites it, so the last
            // run's result is printed.
            text = r.ok() ? r.version().fullText() : r.errorString();
        });
        out << QString::asprintf("%.3f %.3f ", t.medianMs, t.minMs) << text << Qt::endl;
        return 0;
    }
    if (args.size() >= 5 && args[1] == QLatin1String("verify")) {
        const int runs = args.size() > 5 ? args[5].toInt() : 3;
        QString text;
        const Timing t = measure(std::max(runs, 1), [&] {
            // Each run verifies from the file paths again, so reading the files is timed too.
            const auto r = minisign::MinisignVerifier::verifyFiles(args[2], args[3], args[4]);
            text = r.ok() ? QStringLiteral("ok") : r.errorString();
        });
        out << QString::asprintf("%.1f %.1f ", t.medianMs, t.minMs) << text << Qt::endl;
        return 0;
    }
    err << "usage: bench_versioninfo_signature version FILE [RUNS]\n"
           "       bench_versioninfo_signature verify FILE SIGNATURE PUBLICKEY [RUNS]"
        << Qt::endl;
    return 2;
}
