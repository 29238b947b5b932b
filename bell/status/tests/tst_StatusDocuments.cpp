// The two answers of the status endpoint: the metrics as Debian's promtool checks them, the JSON
// read back by the administrator's view, nothing secret in either, and a reader that refuses
// what is not a status.
#include "status/StatusDocuments.h"
#include "status/StatusGatherer.h"

#include <QProcess>
#include <QStandardPaths>
#include <QTest>
#include <QTimeZone>

using bell::StatusDocuments;
using bell::StatusSnapshot;

Q_DECLARE_METATYPE(bell::StatusSnapshot)

namespace {

StatusSnapshot full()
{
    StatusSnapshot s;
    s.name = QStringLiteral("Bina A, 1. kat");
    s.version = QStringLiteral("1.4.0.0");
    s.revision = 1765792800;
    s.revisionAppliedAt = QDateTime(QDate(2026, 12, 15), QTime(8, 1, 2));
    s.followedAddress = QStringLiteral("https://okul.example/zil/okul-cizelgesi.json");
    s.lastBellTime = QDateTime(QDate(2026, 12, 15), QTime(8, 30, 0, 40));
    s.lastBellResult = QStringLiteral("CALDI");
    s.rangToday = 4;
    s.fallbackToday = 1;
    s.failedToday = 2;
    s.missedToday = 3;
    s.nextBell = QDateTime(QDate(2026, 12, 15), QTime(9, 10));
    s.outputOk = false;
    s.outputProblem = QStringLiteral("seçilen ses çıkışı takılı değil");
    s.filesOk = true;
    s.clockOffsetSecs = -121;
    s.clockCheckedAt = QDateTime(QDate(2026, 12, 15), QTime(8, 25));
    s.uptimeSecs = 86400 * 3 + 5;
    s.takenAt = QDateTime(QDate(2026, 12, 15), QTime(8, 31));
    return s;
}

// promtool's verdict on the text; empty when it passes.
QString promtoolRefusal(const QByteArray &metrics)
{
    QProcess promtool;
    promtool.start(QStringLiteral("promtool"),
                   {QStringLiteral("check"), QStringLiteral("metrics")});
    if (!promtool.waitForStarted(10000))
        return QStringLiteral("promtool did not start");
    promtool.write(metrics);
    promtool.closeWriteChannel();
    if (!promtool.waitForFinished(20000)) {
        promtool.kill();
        promtool.waitForFinished();
        return QStringLiteral("promtool did not end");
    }
    if (promtool.exitStatus() == QProcess::NormalExit && promtool.exitCode() == 0)
        return {};
    return QString::fromUtf8(promtool.readAllStandardOutput() + promtool.readAllStandardError());
}

} // namespace

class tst_StatusDocuments : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void metricsPassPromtool_data();
    void metricsPassPromtool();
    void jsonReadsBack_data();
    void jsonReadsBack();
    void readRefuses_data();
    void readRefuses();
    void shownAddress_data();
    void shownAddress();
};

void tst_StatusDocuments::initTestCase()
{
    QVERIFY2(!QStandardPaths::findExecutable(QStringLiteral("promtool")).isEmpty(),
             "promtool (Debian package prometheus) is needed; scripts/deps.sh --test installs it");
}

void tst_StatusDocuments::metricsPassPromtool_data()
{
    QTest::addColumn<StatusSnapshot>("snapshot");
    QTest::addColumn<QByteArray>("expected");
    QTest::addRow("full") << full() << QByteArray("belvane_bells_today{result=\"missed\"} 3\n");
    QTest::addRow("just started") << StatusSnapshot()
                                  << QByteArray("belvane_schedule_revision 0\n");
    StatusSnapshot quoted = full();
    quoted.name = QStringLiteral("Bina \"B\" \\ arka\nbahçe");
    QTest::addRow("name to escape")
        << quoted << QByteArray("name=\"Bina \\\"B\\\" \\\\ arka\\nbahçe\"");
    QTest::addRow("clock offset") << full() << QByteArray("belvane_clock_offset_seconds -121\n");
}

void tst_StatusDocuments::metricsPassPromtool()
{
    QFETCH(StatusSnapshot, snapshot);
    QFETCH(QByteArray, expected);
    const QByteArray metrics = StatusDocuments::metrics(snapshot);
    QVERIFY2(metrics.contains(expected), metrics.constData());
    const QString refusal = promtoolRefusal(metrics);
    QVERIFY2(refusal.isEmpty(), qPrintable(refusal + QLatin1Char('\n') + metrics));
}

void tst_StatusDocuments::jsonReadsBack_data()
{
    QTest::addColumn<StatusSnapshot>("snapshot");
    QTest::addRow("full") << full();
    QTest::addRow("just started") << StatusSnapshot();
    StatusSnapshot utc = full();
    utc.lastBellTime = QDateTime(QDate(2026, 12, 15), QTime(5, 30), QTimeZone::utc());
    QTest::addRow("another zone's moment") << utc;
}

void tst_StatusDocuments::jsonReadsBack()
{
    QFETCH(StatusSnapshot, snapshot);
    const auto read = StatusDocuments::readJson(StatusDocuments::json(snapshot));
    QVERIFY(read);
    QCOMPARE(read->name, snapshot.name);
    QCOMPARE(read->version, snapshot.version);
    QCOMPARE(read->revision, snapshot.revision);
    QCOMPARE(read->revisionAppliedAt, snapshot.revisionAppliedAt);
    QCOMPARE(read->followedAddress, snapshot.followedAddress);
    // The same moment, whatever zone it is told in.
    QCOMPARE(read->lastBellTime.toMSecsSinceEpoch(), snapshot.lastBellTime.toMSecsSinceEpoch());
    QCOMPARE(read->lastBellResult, snapshot.lastBellResult);
    QCOMPARE(
        QList<int>({read->rangToday, read->fallbackToday, read->failedToday, read->missedToday}),
        QList<int>({snapshot.rangToday, snapshot.fallbackToday, snapshot.failedToday,
                    snapshot.missedToday}));
    QCOMPARE(read->nextBell, snapshot.nextBell);
    QCOMPARE(read->outputOk, snapshot.outputOk);
    QCOMPARE(read->outputProblem, snapshot.outputProblem);
    QCOMPARE(read->filesOk, snapshot.filesOk);
    QCOMPARE(read->clockOffsetSecs, snapshot.clockOffsetSecs);
    QCOMPARE(read->uptimeSecs, snapshot.uptimeSecs);
    QVERIFY(StatusDocuments::json(snapshot).size() < StatusDocuments::MaxJsonSize / 4);
}

void tst_StatusDocuments::readRefuses_data()
{
    QTest::addColumn<QByteArray>("bytes");
    const QByteArray good = StatusDocuments::json(full());
    QTest::addRow("empty") << QByteArray();
    QTest::addRow("not JSON") << QByteArray("<html>403</html>");
    QTest::addRow("an array") << QByteArray("[{\"ad\": \"x\", \"revizyon\": 1}]");
    QTest::addRow("no name") << QByteArray("{\"revizyon\": 1}");
    QTest::addRow("revision as text") << QByteArray("{\"ad\": \"x\", \"revizyon\": \"1\"}");
    QTest::addRow("cut short") << good.left(good.size() / 2);
    QByteArray padded = good;
    padded.insert(1, "\"dolgu\": \"" + QByteArray(StatusDocuments::MaxJsonSize, 'x') + "\", ");
    QTest::addRow("too large") << padded;
}

void tst_StatusDocuments::readRefuses()
{
    QFETCH(QByteArray, bytes);
    QVERIFY(!StatusDocuments::readJson(bytes));
}

void tst_StatusDocuments::shownAddress_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("shown");
    QTest::addRow("plain") << "https://okul.example/zil/c.json"
                           << "https://okul.example/zil/c.json";
    QTest::addRow("user and password") << "https://mudur:Gizli-123@okul.example:8443/zil/c.json"
                                       << "https://okul.example:8443/zil/c.json";
    QTest::addRow("user only") << "http://mudur@10.0.0.2/c.json"
                               << "http://10.0.0.2/c.json";
    QTest::addRow("local path") << "/srv/ortak/zil/c.json"
                                << "/srv/ortak/zil/c.json";
    QTest::addRow("not an address") << "http://mudur:Gizli-123@[okul/c.json"
                                    << "";
}

void tst_StatusDocuments::shownAddress()
{
    QFETCH(QString, address);
    QFETCH(QString, shown);
    QCOMPARE(bell::StatusGatherer::shownAddress(address), shown);
    StatusSnapshot snapshot = full();
    snapshot.followedAddress = bell::StatusGatherer::shownAddress(address);
    QVERIFY(!StatusDocuments::json(snapshot).contains("Gizli"));
    QVERIFY(!StatusDocuments::metrics(snapshot).contains("Gizli"));
}

QTEST_GUILESS_MAIN(tst_StatusDocuments)
#include "tst_StatusDocuments.moc"
