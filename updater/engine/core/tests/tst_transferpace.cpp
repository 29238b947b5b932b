#include "core/TransferPace.h"

#include <QList>
#include <QTest>

using travune::TransferPace;

// An arrival: when (ms after the body began) and how many bytes.
using Arrival = std::pair<qint64, qint64>;
using Arrivals = QList<Arrival>;

Q_DECLARE_METATYPE(Arrivals)

namespace {

// `bytes` every `intervalMs`, from `fromMs` up to and including `toMs`.
Arrivals steady(qint64 fromMs, qint64 toMs, qint64 intervalMs, qint64 bytes)
{
    Arrivals arrivals;
    for (qint64 at = fromMs; at <= toMs; at += intervalMs)
        arrivals.append({at, bytes});
    return arrivals;
}

} // namespace

// The floor that tells a trickling server from a slow or stalled line, judged as the engine
// judges it: right after an arrival has been read.
class tst_TransferPace : public QObject
{
    Q_OBJECT

private slots:
    void judgedAfterLastArrival_data();
    void judgedAfterLastArrival();
};

void tst_TransferPace::judgedAfterLastArrival_data()
{
    QTest::addColumn<Arrivals>("arrivals");
    QTest::addColumn<bool>("tooSlow");

    // The server: a byte every 2 s.
    QTest::addRow("a byte every 2 s, 12 s in") << steady(0, 12'000, 2000, 1) << true;
    QTest::addRow("a byte every 100 ms, 10 s in") << steady(100, 10'000, 100, 1) << true;
    QTest::addRow("a byte every 100 ms, still in the first window")
        << steady(100, 9'900, 100, 1) << false;
    // 60 bytes a second, just above the floor, for minutes.
    QTest::addRow("slow but steady line") << steady(0, 300'000, 1000, 60) << false;
    QTest::addRow("a segment every 10 s") << steady(0, 300'000, 9'500, 536) << false;
    // A line that stalls for most of a minute (below the idle limit) and resumes with one
    // segment is judged only once that segment has come, and passes.
    QTest::addRow("one segment after a 50 s stall")
        << (steady(0, 5'000, 100, 1460) + Arrivals{{55'000, 536}}) << false;
    QTest::addRow("a byte after a 50 s stall")
        << (steady(0, 5'000, 100, 1460) + Arrivals{{55'000, 1}}) << true;
    // A fast start does not buy a later trickle: the window slides.
    QTest::addRow("fast, then a byte a second for 11 s")
        << (steady(0, 5'000, 10, 16'384) + steady(6'000, 16'000, 1000, 1)) << true;
    QTest::addRow("fast, then a byte a second for 4 s")
        << (steady(0, 5'000, 10, 16'384) + steady(6'000, 9'000, 1000, 1)) << false;
}

void tst_TransferPace::judgedAfterLastArrival()
{
    QFETCH(Arrivals, arrivals);
    QFETCH(bool, tooSlow);

    TransferPace pace(1'000'000);
    for (const auto &[at, bytes] : arrivals)
        pace.received(1'000'000 + at, bytes);
    QCOMPARE(pace.tooSlow(1'000'000 + arrivals.last().first), tooSlow);
}

QTEST_GUILESS_MAIN(tst_TransferPace)
#include "tst_transferpace.moc"
