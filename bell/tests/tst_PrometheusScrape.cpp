// Debian's own Prometheus scraping two real Belvanes on loopback, as a district's monitoring
// does: both targets up with the school's figures, the endpoint's text passing promtool's check,
// and the alert rules the README gives passing promtool's check of rules.
#include "SchoolPcs.h"
#include "support/FileContents.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QProcess>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTest>
#include <QUrlQuery>

using belltest::BellPc;

namespace {

// The body of a GET on loopback; empty when it failed.
QByteArray fetch(QNetworkAccessManager &network, const QUrl &url)
{
    // The wait below runs the event loop, which the transfer needs to make progress. A transfer
    // that stalls for 5 seconds is aborted, and an abort finishes the reply too, so a dead
    // endpoint ends the wait before its 10 seconds are up.
    QNetworkRequest request(url);
    request.setTransferTimeout(5000);
    QNetworkReply *reply = network.get(request);
    QSignalSpy finished(reply, &QNetworkReply::finished);
    if (!reply->isFinished())
        finished.wait(10000);
    // An HTTP error status also sets error(), so the body of an error page is dropped. Callers can
    // therefore poll until the result is no longer empty.
    const QByteArray body =
        reply->error() == QNetworkReply::NoError ? reply->readAll() : QByteArray();
    reply->deleteLater();
    return body;
}

// Runs promtool with the input; its exit code and what it said.
int promtool(const QStringList &arguments, const QByteArray &input, QString &said)
{
    QProcess run;
    // Complaints on standard error end up in said together with the normal output.
    run.setProcessChannelMode(QProcess::MergedChannels);
    run.start(QStringLiteral("promtool"), arguments);
    if (!run.waitForStarted(10000))
        return -1;
    run.write(input);
    // Closing the channel gives promtool its end of input. "check metrics" reads standard input to
    // the end and would otherwise sit there until the 30 seconds ran out.
    run.closeWriteChannel();
    // A run that hangs is killed and then waited for, so that no process outlives the call. On
    // this path, as when promtool does not start, said keeps what the caller had in it.
    if (!run.waitForFinished(30000)) {
        run.kill();
        run.waitForFinished();
        return -1;
    }
    said = QString::fromUtf8(run.readAll());
    // exitCode() means something only after a normal exit, so a crash is reported as -1, like a
    // failed start.
    return run.exitStatus() == QProcess::NormalExit ? run.exitCode() : -1;
}

} // namespace

// Both tests use the processes that initTestCase starts once: the two BellPc instances and the
// Prometheus that scrapes them. QTest calls the slots in the order declared, with cleanupTestCase
// at the end.
class tst_PrometheusScrape : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void scrapesBothBelvanes();
    void rulesPassPromtool();
    void cleanupTestCase();

private:
    QJsonArray query(const QString &expression);

    QNetworkAccessManager m_network;
    BellPc m_pcs[2];
    // Declared before the process that stores its data here: members are destroyed in reverse
    // order, so the QProcess goes before its directory is removed.
    QTemporaryDir m_prometheusDir;
    QProcess m_prometheus;
    quint16 m_prometheusPort = 0;
};

// Runs an instant query through Prometheus's HTTP API and returns its result array, one element
// for each matching series. A failed request, text that is not JSON or a missing key all collapse
// to an empty array, which lets callers poll while Prometheus is still starting.
QJsonArray tst_PrometheusScrape::query(const QString &expression)
{
    QUrl url(QStringLiteral("http://127.0.0.1:%1/api/v1/query").arg(m_prometheusPort));
    QUrlQuery parameters;
    parameters.addQueryItem(QStringLiteral("query"), expression);
    url.setQuery(parameters);
    const QJsonObject answer = QJsonDocument::fromJson(fetch(m_network, url)).object();
    return answer.value("data").toObject().value("result").toArray();
}

void tst_PrometheusScrape::initTestCase()
{
    // Done before any process is started, because children inherit this environment and loopback
    // requests must not go through a proxy.
    for (const char *name :
         {"http_proxy", "https_proxy", "HTTP_PROXY", "HTTPS_PROXY", "all_proxy", "ALL_PROXY"})
        qunsetenv(name);
    for (const char *tool : {"prometheus", "promtool"})
        QVERIFY2(!QStandardPaths::findExecutable(tool).isEmpty(),
                 "Debian's prometheus package is needed; scripts/deps.sh --test installs it");
    // Two PCs that follow no school yet: their endpoints answer all the same.
    QVERIFY(m_pcs[0].prepare(QString(), QString(), QStringLiteral("Bina A")));
    // The names must differ: the scrape test tells the two targets apart by them.
    QVERIFY(m_pcs[1].prepare(QString(), QString(), QStringLiteral("Bina B")));
    for (BellPc &pc : m_pcs)
        QVERIFY(pc.start());
    // Prometheus is started after both endpoints have given a body, so its first scrapes find them
    // answering.
    for (const BellPc &pc : m_pcs) {
        const QUrl metrics(QStringLiteral("http://%1/metrics").arg(pc.address()));
        QTRY_VERIFY_WITH_TIMEOUT(!fetch(m_network, metrics).isEmpty(), 20000);
    }

    QVERIFY(m_prometheusDir.isValid());
    m_prometheusPort = belltest::freePort();
    QVERIFY(m_prometheusPort != 0);
    // The one-second interval lets several scrapes fit into the test's waits; Prometheus's default
    // of a minute would use up the longest of them. The job name is the one the up query selects
    // by. The alert rules are loaded as well, so rules that Prometheus cannot parse would keep it
    // from starting.
    const QString config = m_prometheusDir.filePath("prometheus.yml");
    QVERIFY(testsupport::writeAll(
        config,
        QStringLiteral("global:\n  scrape_interval: 1s\n"
                       "rule_files:\n  - %1\n"
                       "scrape_configs:\n  - job_name: okul\n    static_configs:\n"
                       "      - targets: ['%2', '%3']\n")
            .arg(QStringLiteral(BELVANE_ALERT_RULES), m_pcs[0].address(), m_pcs[1].address())
            .toUtf8()));
    m_prometheus.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_prometheus.setStandardOutputFile(QProcess::nullDevice());
    m_prometheus.start(QStringLiteral("prometheus"),
                       {"--config.file=" + config,
                        "--storage.tsdb.path=" + m_prometheusDir.filePath("data"),
                        QStringLiteral("--web.listen-address=127.0.0.1:%1").arg(m_prometheusPort),
                        "--log.level=warn"});
    // This shows that the process exists, not that it serves yet; the polling in the first test
    // covers the time until it does.
    QVERIFY(m_prometheus.waitForStarted(10000));
}

void tst_PrometheusScrape::cleanupTestCase()
{
    // QTest calls this after a failed initTestCase too, when Prometheus may never have been
    // started. It first gets the chance to shut down by itself and is killed if that takes over 15
    // seconds.
    if (m_prometheus.state() != QProcess::NotRunning) {
        m_prometheus.terminate();
        if (!m_prometheus.waitForFinished(15000)) {
            m_prometheus.kill();
            m_prometheus.waitForFinished();
        }
    }
    for (BellPc &pc : m_pcs)
        pc.stop();
}

void tst_PrometheusScrape::scrapesBothBelvanes()
{
    // up is 1 for a target whose last scrape worked and 0 otherwise, so the sum is 2 when both are
    // up and 1 when one is down. A sample's value is a pair of timestamp and text, hence the
    // string "2" at index 1. An empty result yields an empty string and the poll goes on.
    QTRY_COMPARE_WITH_TIMEOUT(query(QStringLiteral("sum(up{job=\"okul\"})"))
                                  .at(0)
                                  .toObject()
                                  .value("value")
                                  .toArray()
                                  .at(1)
                                  .toString(),
                              QStringLiteral("2"), 60000);
    const auto names = [this] {
        QStringList found;
        for (const QJsonValue &series : query(QStringLiteral("belvane_info")))
            found << series.toObject().value("metric").toObject().value("name").toString();
        // The order of series in a result is not something to rely on, so the names are sorted
        // before they are compared.
        found.sort();
        return found;
    };
    QTRY_COMPARE_WITH_TIMEOUT(names(), QStringList({"Bina A", "Bina B"}), 30000);
    // No wait is needed here: the samples of one scrape are stored together, and both names have
    // already arrived. size() counts series, not their values, so the 8 below is the number of
    // series over both targets.
    QCOMPARE(query(QStringLiteral("belvane_schedule_revision")).size(), 2);
    QCOMPARE(query(QStringLiteral("belvane_bells_today")).size(), 8);

    for (const BellPc &pc : m_pcs) {
        const QByteArray metrics =
            fetch(m_network, QUrl(QStringLiteral("http://%1/metrics").arg(pc.address())));
        QString said;
        QCOMPARE(promtool({"check", "metrics"}, metrics, said), 0);
        // "check metrics" prints nothing when it has no remark to make, so any output is a
        // complaint and becomes the failure message.
        QVERIFY2(said.trimmed().isEmpty(), qPrintable(said));
    }
}

void tst_PrometheusScrape::rulesPassPromtool()
{
    QString said;
    QCOMPARE(promtool({"check", "rules", QStringLiteral(BELVANE_ALERT_RULES)}, {}, said), 0);
    // The number is fixed here, so a rule added to or taken from the file needs a change in this
    // line.
    QVERIFY2(said.contains("SUCCESS: 2 rules found"), qPrintable(said));
    // The README shows these very rules and the scrape configuration to copy.
    const QByteArray readme = testsupport::readAll(QStringLiteral(PROJECT_README));
    // A comparison byte by byte: indentation, line ends and the final newline count, so an edit to
    // either file has to be repeated in the README.
    QVERIFY(readme.contains(testsupport::readAll(QStringLiteral(BELVANE_ALERT_RULES))));
    QVERIFY(readme.contains(testsupport::readAll(QStringLiteral(BELVANE_SCRAPE_CONFIG))));
}

QTEST_GUILESS_MAIN(tst_PrometheusScrape)
#include "tst_PrometheusScrape.moc"
