// The administrator's view of a school's bell PCs against two real Belvanes that follow one
// schedule server on loopback: both seen, one stale after a new publish and then both current,
// one stopped shown unseen; and the status endpoint flooded by hostile clients across a bell,
// which rings on its second while the program's memory stays flat.
#include "SchoolPcs.h"
#include "core/ring/Clock.h"
#include "core/school/SchoolSchedulePublisher.h"
#include "core/store/DateTimeValue.h"
#include "status/SchoolPcPoller.h"
#include "support/FileContents.h"
#include "support/TestHttpServer.h"

#include <QDateTime>
#include <QLocale>
#include <QSignalSpy>
#include <QTcpSocket>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <functional>

using bell::SchoolPc;
using bell::SchoolPcPoller;
using belltest::BellPc;
using testsupport::TestHttpServer;

namespace {

QString httpDate(const QDateTime &when)
{
    return QLocale::c().toString(when.toUTC(), QStringLiteral("ddd, dd MMM yyyy HH:mm:ss"))
           + QStringLiteral(" GMT");
}

std::optional<SchoolPc> pcAt(const SchoolPcPoller &poller, const QString &address)
{
    for (const SchoolPc &pc : poller.pcs()) {
        if (pc.address == address)
            return pc;
    }
    return std::nullopt;
}

// Clients that open connection after connection to one port, each doing something an endpoint
// on a school network must survive, until stopped.
class Flood : public QObject
{
public:
    static constexpr int Concurrent = 64;

    explicit Flood(quint16 port)
        : m_port(port)
    {
        connect(&m_drip, &QTimer::timeout, this, [this] {
            for (QTcpSocket *socket : std::as_const(m_slow))
                socket->write("G");
        });
        m_drip.start(100);
        for (int i = 0; i < Concurrent; ++i)
            open();
    }
    ~Flood() override
    {
        m_running = false;
        for (QTcpSocket *socket : findChildren<QTcpSocket *>()) {
            socket->disconnect(this);
            socket->abort();
        }
    }
    qint64 connections() const { return m_connections; }
    qint64 answered() const { return m_answered; }

private:
    void open()
    {
        auto *socket = new QTcpSocket(this);
        const int kind = int(m_connections++ % 7);
        connect(socket, &QTcpSocket::connected, this, [socket, kind, this] {
            switch (kind) {
            case 0:
                socket->write("GET /durum HTTP/1.1\r\nHost: pc\r\n\r\n");
                break;
            case 1:
                socket->write("GET /metrics HTTP/1.1\r\nHost: pc\r\n\r\n");
                break;
            case 2:
                socket->write("POST /durum HTTP/1.1\r\nContent-Length: 1000000\r\n\r\n"
                              + QByteArray(200000, 'p'));
                break;
            case 3:
                socket->write("GET /" + QByteArray(50000, 'a') + " HTTP/1.1\r\n\r\n");
                break;
            case 4:
                socket->write("GET /durum HTTP/1.1\r\nX-Pad: " + QByteArray(200000, 'h'));
                break;
            case 5:
                socket->write(QByteArray(3000, '\x16'));
                break;
            default:
                m_slow << socket; // a byte every 100 ms
                break;
            }
        });
        connect(socket, &QTcpSocket::readyRead, this, [socket, this] {
            if (socket->readAll().startsWith("HTTP/1.1 200")) {
                ++m_answered;
                socket->abort();
                replace(socket);
            }
        });
        connect(socket, &QTcpSocket::disconnected, this, [socket, this] { replace(socket); });
        connect(socket, &QTcpSocket::errorOccurred, this, [socket, this] { replace(socket); });
        socket->connectToHost(QHostAddress::LocalHost, m_port);
    }
    void replace(QTcpSocket *socket)
    {
        if (socket->property("replaced").toBool())
            return;
        socket->setProperty("replaced", true);
        m_slow.removeAll(socket);
        socket->deleteLater();
        if (m_running)
            QMetaObject::invokeMethod(
                this, [this] { open(); }, Qt::QueuedConnection);
    }

    quint16 m_port;
    bool m_running = true;
    qint64 m_connections = 0;
    qint64 m_answered = 0;
    QTimer m_drip;
    QList<QTcpSocket *> m_slow;
};

} // namespace

class tst_SchoolPcs : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void viewFollowsThePublish();
    void floodAcrossABell();
    void cleanupTestCase();

private:
    // Publishes the schedule and serves it; the revision written.
    qint64 publish(bell::SchoolSchedule schedule, const QDateTime &when);
    // Starts the PC again, as a restart makes it fetch at once, and waits for the revision.
    void restartUntilTaken(BellPc &pc, qint64 revision);
    // Polls until the condition holds; false on the deadline.
    bool pollUntil(const std::function<bool()> &condition, int timeoutMs = 20000);

    QTemporaryDir m_admin;
    std::unique_ptr<TestHttpServer> m_server;
    std::unique_ptr<bell::SchoolSchedulePublisher> m_publisher;
    bell::SystemClock m_clock;
    std::unique_ptr<SchoolPcPoller> m_poller;
    BellPc m_pcs[2];
};

qint64 tst_SchoolPcs::publish(bell::SchoolSchedule schedule, const QDateTime &when)
{
    const QString published = m_admin.filePath("okul-cizelgesi.json");
    qint64 revision = 0;
    schedule.school = QStringLiteral("Atatürk Ortaokulu");
    schedule.durations = {1, 1, 1};
    if (!m_publisher->publish(schedule, published, when, &revision))
        return 0;
    TestHttpServer::Response response = TestHttpServer::ok(testsupport::readAll(published));
    response.headers = {{"Date", httpDate(QDateTime::currentDateTimeUtc()).toLatin1()}};
    m_server->route("/zil/okul-cizelgesi.json", response);
    m_server->route("/zil/okul-cizelgesi.json.minisig",
                    TestHttpServer::ok(testsupport::readAll(published + ".minisig")));
    return revision;
}

void tst_SchoolPcs::restartUntilTaken(BellPc &pc, qint64 revision)
{
    pc.stop();
    QVERIFY(pc.start());
    QTRY_COMPARE_WITH_TIMEOUT(pc.revision(), QString::number(revision), 25000);
}

bool tst_SchoolPcs::pollUntil(const std::function<bool()> &condition, int timeoutMs)
{
    QDeadlineTimer deadline(timeoutMs);
    while (!deadline.hasExpired()) {
        QSignalSpy polled(m_poller.get(), &SchoolPcPoller::updated);
        m_poller->pollNow();
        if (polled.isEmpty())
            polled.wait(SchoolPcPoller::TimeoutMs + 1000);
        if (condition())
            return true;
        QTest::qWait(200);
    }
    return false;
}

void tst_SchoolPcs::initTestCase()
{
    for (const char *name :
         {"http_proxy", "https_proxy", "HTTP_PROXY", "HTTPS_PROXY", "all_proxy", "ALL_PROXY"})
        qunsetenv(name);
    QVERIFY(m_admin.isValid());
    m_server = std::make_unique<TestHttpServer>();
    QVERIFY(m_server->isListening());
    m_publisher = std::make_unique<bell::SchoolSchedulePublisher>(m_admin.path());
    QVERIFY2(m_publisher->loadOrCreateKey(), qPrintable(m_publisher->errorString()));
    const QString address = m_server->url("/zil/okul-cizelgesi.json").toString();
    QVERIFY(m_pcs[0].prepare(address, m_publisher->publicKeyLine(), QStringLiteral("Bina A")));
    QVERIFY(m_pcs[1].prepare(address, m_publisher->publicKeyLine(), QStringLiteral("Bina B")));
    m_poller = std::make_unique<SchoolPcPoller>(m_clock);
}

void tst_SchoolPcs::cleanupTestCase()
{
    m_poller.reset();
    for (BellPc &pc : m_pcs)
        pc.stop();
    m_server.reset();
}

void tst_SchoolPcs::viewFollowsThePublish()
{
    // A week whose only bell is tomorrow's: nothing rings during this test.
    const QDateTime now = QDateTime::currentDateTime();
    bell::SchoolSchedule week;
    week.bells = {{bell::isoWeekday(now.date().addDays(1)), QTime(9, 0), 1}};
    const qint64 first = publish(week, now);
    QVERIFY(first > 0);
    for (BellPc &pc : m_pcs)
        QVERIFY(pc.start());
    for (BellPc &pc : m_pcs)
        QTRY_COMPARE_WITH_TIMEOUT(pc.revision(), QString::number(first), 25000);

    m_poller->setAddresses({m_pcs[0].address(), m_pcs[1].address()});
    QVERIFY2(pollUntil([&] {
                 return std::all_of(std::begin(m_pcs), std::end(m_pcs), [&](const BellPc &bellPc) {
                     const auto pc = pcAt(*m_poller, bellPc.address());
                     return pc && pc->status && pc->status->revision == first;
                 });
             }),
             qPrintable(m_poller->summary()));
    QCOMPARE(m_poller->summary(), QStringLiteral("2/2 PC güncel"));
    for (const BellPc &bellPc : m_pcs) {
        const auto pc = pcAt(*m_poller, bellPc.address());
        QVERIFY(pc && pc->status);
        QCOMPARE(pc->status->name, bellPc.name);
        QCOMPARE(pc->status->revision, first);
        QVERIFY(!pc->status->version.isEmpty());
        QVERIFY(pc->status->followedAddress.endsWith("/zil/okul-cizelgesi.json"));
        // The school server's Date header was read at the fetch.
        QVERIFY(pc->status->clockOffsetSecs);
    }

    // A new publish reaches Bina A first: Bina B is behind, first in the list, and the minute's
    // count says one of two took it.
    week.bells.append({bell::isoWeekday(now.date().addDays(1)), QTime(9, 40), 2});
    const qint64 second = publish(week, now.addSecs(5));
    QVERIFY(second > first);
    m_poller->setPublished(second);
    restartUntilTaken(m_pcs[0], second);
    const auto behindB = [&] {
        const auto b = pcAt(*m_poller, m_pcs[1].address());
        return b && b->reachable && !b->current;
    };
    QVERIFY2(pollUntil([&] {
                 const auto a = pcAt(*m_poller, m_pcs[0].address());
                 return a && a->current && behindB();
             }),
             qPrintable(m_poller->summary()));
    QCOMPARE(m_poller->summary(), QStringLiteral("1/2 PC güncel, 1 PC'de sorun"));
    QCOMPARE(m_poller->pcs().first().address, m_pcs[1].address());
    QVERIFY2(
        m_poller->pcs().first().troubles.contains(
            QStringLiteral("çizelgesi geride (revizyon %1, yayınlanan %2)").arg(first).arg(second)),
        qPrintable(m_poller->pcs().first().troubles.join('|')));
    QCOMPARE(m_poller->progress().last().taken, 1);
    QCOMPARE(m_poller->progress().last().total, 2);

    restartUntilTaken(m_pcs[1], second);
    QVERIFY2(pollUntil([&] { return m_poller->summary() == QStringLiteral("2/2 PC güncel"); }),
             qPrintable(m_poller->summary()));
    QCOMPARE(m_poller->progress().last().taken, 2);

    // Bina A stops: it shows unseen, with when it was last seen, and comes first.
    m_pcs[0].stop();
    QVERIFY(pollUntil([&] {
        const auto a = pcAt(*m_poller, m_pcs[0].address());
        return a && !a->reachable;
    }));
    const SchoolPc unseen = m_poller->pcs().first();
    QCOMPARE(unseen.address, m_pcs[0].address());
    QVERIFY2(unseen.troubles.value(0).startsWith(QStringLiteral("görülmüyor (son görülme ")),
             qPrintable(unseen.troubles.join('|')));
    QCOMPARE(m_poller->summary(), QStringLiteral("1/2 PC güncel, 1 PC'de sorun"));
    QVERIFY(m_pcs[0].start());
}

void tst_SchoolPcs::floodAcrossABell()
{
    const QDateTime now = QDateTime::currentDateTime();
    if (now.time() > QTime(23, 58))
        QSKIP("the bell would fall on the next day");
    const QDateTime due = now.addMSecs(1000 - now.time().msec()).addSecs(40);
    bell::SchoolSchedule week;
    week.bells = {{bell::isoWeekday(due.date()),
                   QTime(due.time().hour(), due.time().minute(), due.time().second()), 1}};
    const qint64 revision = publish(week, now.addSecs(10));
    QVERIFY(revision > 0);
    for (BellPc &pc : m_pcs)
        restartUntilTaken(pc, revision);
    BellPc &flooded = m_pcs[0];
    // Settled: a status answered before the flood.
    m_poller->setAddresses({flooded.address()});
    QVERIFY(pollUntil([&] {
        const auto pc = pcAt(*m_poller, flooded.address());
        return pc && pc->current;
    }));
    const qint64 before = belltest::residentKiB(flooded.program->pid());
    QVERIFY(before > 0);
    QVERIFY2(QDateTime::currentDateTime().msecsTo(due) > 3000, "the start took too long");

    const QString dueText = bell::formatStoredTime(due.time());
    const QString rangSql =
        "SELECT ZAMAN FROM ZIL_GECMISI WHERE SONUC = 'CALDI' AND SAAT = '" + dueText + "'";
    qint64 peak = before;
    qint64 connections = 0;
    {
        Flood flood(flooded.port);
        QTimer watch;
        connect(&watch, &QTimer::timeout, this,
                [&] { peak = std::max(peak, belltest::residentKiB(flooded.program->pid())); });
        watch.start(500);
        // Across the bell, and on until both have written it.
        QTRY_VERIFY_WITH_TIMEOUT(!flooded.query(rangSql).isEmpty(), 90000);
        QTRY_VERIFY_WITH_TIMEOUT(!m_pcs[1].query(rangSql).isEmpty(), 10000);
        QTest::qWait(0);
        connections = flood.connections();
        qInfo("the flood opened %lld connections; %lld statuses answered meanwhile", connections,
              flood.answered());
        QVERIFY(flood.answered() > 0);
    }
    QVERIFY(connections > 1000);
    for (const BellPc &pc : m_pcs) {
        const auto when = bell::parseStoredDateTime(pc.query(rangSql).first());
        QVERIFY(when);
        const qint64 late = due.msecsTo(*when);
        qInfo("%s rang %lld ms after the bell's time", qPrintable(pc.name), late);
        QVERIFY2(late >= 0 && late <= 200, qPrintable(QString::number(late)));
    }
    qInfo("resident memory of the flooded Belvane: %lld KiB before, %lld KiB at most during",
          before, peak);
    QVERIFY2(peak - before < 16 * 1024, qPrintable(QString::number(peak - before)));

    // The endpoint answers after the flood, with the bell the session rang.
    QVERIFY(pollUntil([&] {
        const auto pc = pcAt(*m_poller, flooded.address());
        return pc && pc->reachable && pc->status->rangToday >= 1
               && pc->status->lastBellResult == QLatin1String("CALDI");
    }));
}

QTEST_GUILESS_MAIN(tst_SchoolPcs)
#include "tst_SchoolPcs.moc"
