// The status endpoint as a client on the school network meets it: the two GETs answered from the
// last snapshot, everything else refused with 4xx or closed, and the limits Qt HTTP Server 6.4
// lacks (connections, request size, time) held by the listening socket under it.
#include "RawHttpClient.h"
#include "status/StatusDocuments.h"
#include "status/StatusServer.h"

#include <QElapsedTimer>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <memory>
#include <vector>

using bell::LimitedTcpServer;
using bell::StatusServer;
using statustest::RawHttpClient;

namespace {

constexpr int Closed = 0;

LimitedTcpServer::Limits testLimits()
{
    LimitedTcpServer::Limits limits;
    limits.maxConnections = 4;
    limits.maxRequestBytes = 8 * 1024;
    limits.lifetimeMs = 1500;
    return limits;
}

bell::StatusSnapshot named(const QString &name)
{
    bell::StatusSnapshot snapshot;
    snapshot.name = name;
    snapshot.revision = 1765792800;
    return snapshot;
}

} // namespace

class tst_StatusServer : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void answers_data();
    void answers();
    void answersTheLatestSnapshot();
    void connectionsAreCapped();
    void slowClientHoldsNobody();
    void portInUseIsTold();

private:
    std::unique_ptr<StatusServer> m_server;
};

void tst_StatusServer::init()
{
    m_server = std::make_unique<StatusServer>(testLimits());
    QVERIFY2(m_server->listen(0), qPrintable(m_server->errorString()));
    m_server->setSnapshot(named(QStringLiteral("Bina A")));
}

void tst_StatusServer::cleanup()
{
    m_server.reset();
}

void tst_StatusServer::answers_data()
{
    QTest::addColumn<QByteArray>("request");
    // The status expected; Closed: no answer, the connection closed.
    QTest::addColumn<QList<int>>("accepted");

    const QByteArray end = "Host: pc\r\n\r\n";
    QTest::addRow("status") << "GET /durum HTTP/1.1\r\n" + end << QList<int>{200};
    QTest::addRow("metrics") << "GET /metrics HTTP/1.1\r\n" + end << QList<int>{200};
    for (const char *method : {"POST", "PUT", "DELETE", "PATCH", "HEAD", "OPTIONS"}) {
        QTest::addRow("%s /durum", method)
            << QByteArray(method) + " /durum HTTP/1.1\r\nContent-Length: 0\r\n" + end
            << QList<int>{405};
    }
    QTest::addRow("POST with a body")
        << "POST /metrics HTTP/1.1\r\nContent-Length: 5\r\n" + end + "x=1&y" << QList<int>{405};
    QTest::addRow("other path") << "GET / HTTP/1.1\r\n" + end << QList<int>{404};
    QTest::addRow("path below") << "GET /durum/ayar HTTP/1.1\r\n" + end << QList<int>{404};
    QTest::addRow("path climbing")
        << "GET /../durum HTTP/1.1\r\n" + end << QList<int>{400, 404, Closed};
    QTest::addRow("long path") << "GET /" + QByteArray(20000, 'a') + " HTTP/1.1\r\n" + end
                               << QList<int>{414, Closed};
    QTest::addRow("huge header") << "GET /durum HTTP/1.1\r\nX-Pad: " + QByteArray(100000, 'b')
                                        + "\r\n" + end
                                 << QList<int>{431, Closed};
    QTest::addRow("many headers") << "GET /durum HTTP/1.1\r\n"
                                         + QByteArray("X-A: 1\r\n").repeated(3000) + end
                                  << QList<int>{431, Closed};
    QTest::addRow("huge body") << "POST /durum HTTP/1.1\r\nContent-Length: 1000000\r\n" + end
                                      + QByteArray(100000, 'c')
                               << QList<int>{405, 413, Closed};
    QTest::addRow("not HTTP") << QByteArray("\x16\x03\x01\x02\x00\x01\x00\x01\xfc\x03\x03", 11)
                              << QList<int>{400, Closed};
    QTest::addRow("no method") << "/durum HTTP/1.1\r\n" + end << QList<int>{400, Closed};
}

void tst_StatusServer::answers()
{
    QFETCH(QByteArray, request);
    QFETCH(QList<int>, accepted);
    RawHttpClient client(m_server->port());
    QVERIFY(client.waitConnected());
    client.send(request);
    // A request the server cannot parse is closed at the end of the connection's life at most.
    QVERIFY(client.waitDone(testLimits().lifetimeMs + 3000));
    QVERIFY2(accepted.contains(client.status()), qPrintable(QString::number(client.status())));
    if (client.status() == 200) {
        const QByteArray type = client.header("Content-Type");
        if (request.contains("/durum")) {
            QCOMPARE(type, QByteArray("application/json"));
            const auto read = bell::StatusDocuments::readJson(client.body());
            QVERIFY(read);
            QCOMPARE(read->name, QStringLiteral("Bina A"));
        } else {
            QVERIFY2(type.startsWith("text/plain; version=0.0.4"), type.constData());
            QVERIFY(client.body().contains("belvane_schedule_revision 1765792800\n"));
        }
    } else {
        // Nothing of the status in a refusal.
        QVERIFY(!client.body().contains("Bina A"));
    }
    // No connection outlives its time, refused or not.
    QTRY_COMPARE_WITH_TIMEOUT(m_server->openConnections(), 0, testLimits().lifetimeMs + 3000);
}

void tst_StatusServer::answersTheLatestSnapshot()
{
    for (const QString &name : {QStringLiteral("Bina A"), QStringLiteral("Bina \"B\"\n\\")}) {
        m_server->setSnapshot(named(name));
        RawHttpClient client(m_server->port());
        QVERIFY(client.waitConnected());
        client.send("GET /durum HTTP/1.1\r\nHost: pc\r\n\r\n");
        QVERIFY(client.waitDone());
        const auto read = bell::StatusDocuments::readJson(client.body());
        QVERIFY(read);
        QCOMPARE(read->name, name);
    }
}

// Past the cap a connection is closed at once; those within it end with their time, and the
// endpoint answers again.
void tst_StatusServer::connectionsAreCapped()
{
    const int cap = testLimits().maxConnections;
    std::vector<std::unique_ptr<RawHttpClient>> idle;
    for (int i = 0; i < cap + 6; ++i) {
        idle.push_back(std::make_unique<RawHttpClient>(m_server->port()));
        idle.back()->waitConnected();
    }
    QTRY_COMPARE(m_server->openConnections(), cap);
    const auto closed = [&idle] {
        return std::count_if(idle.cbegin(), idle.cend(),
                             [](const auto &client) { return client->isClosed(); });
    };
    // Well before the others' time is up.
    QTRY_VERIFY_WITH_TIMEOUT(closed() >= 6, testLimits().lifetimeMs / 2);
    QCOMPARE(m_server->openConnections(), cap);

    QTRY_COMPARE_WITH_TIMEOUT(m_server->openConnections(), 0, testLimits().lifetimeMs + 3000);
    for (const auto &client : idle)
        QTRY_VERIFY(client->isClosed());
    RawHttpClient after(m_server->port());
    QVERIFY(after.waitConnected());
    after.send("GET /durum HTTP/1.1\r\nHost: pc\r\n\r\n");
    QVERIFY(after.waitDone());
    QCOMPARE(after.status(), 200);
}

// A client that sends a byte now and then keeps its own connection for its time, no longer, and
// others are answered meanwhile.
void tst_StatusServer::slowClientHoldsNobody()
{
    RawHttpClient slow(m_server->port());
    QVERIFY(slow.waitConnected());
    const QByteArray request = "GET /durum HTTP/1.1\r\nHost: pc\r\n\r\n";
    QElapsedTimer since;
    since.start();
    int sent = 0;
    QTimer drip;
    connect(&drip, &QTimer::timeout, this, [&] {
        if (sent < request.size())
            slow.send(request.mid(sent++, 1));
    });
    drip.start(200);

    RawHttpClient quick(m_server->port());
    QVERIFY(quick.waitConnected());
    quick.send(request);
    QVERIFY(quick.waitDone(1000));
    QCOMPARE(quick.status(), 200);

    QVERIFY(slow.waitDone(testLimits().lifetimeMs + 3000));
    QCOMPARE(slow.status(), Closed);
    QVERIFY2(since.elapsed() < testLimits().lifetimeMs + 1000,
             qPrintable(QString::number(since.elapsed())));
}

void tst_StatusServer::portInUseIsTold()
{
    StatusServer second(testLimits());
    QVERIFY(!second.listen(m_server->port()));
    QCOMPARE(second.errorString(),
             QStringLiteral("Durum bildirimi %1 numaralı kapıda açılamadı: kapıyı başka bir "
                            "program kullanıyor")
                 .arg(m_server->port()));
}

QTEST_GUILESS_MAIN(tst_StatusServer)
#include "tst_StatusServer.moc"
