#include "core/ring/RingRecord.h"
#include "core/school/ScheduleFile.h"
#include "core/school/SchoolScheduleFollower.h"
#include "core/school/SchoolScheduleSettings.h"
#include "support/FileContents.h"
#include "support/LogCapture.h"
#include "support/MinisignTool.h"
#include "support/TestHttpServer.h"
#include "support/bell/DrivenClock.h"
#include "support/bell/TestDatabase.h"

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QProcess>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QSqlQuery>
#include <QSslCertificate>
#include <QSslKey>
#include <QSslSocket>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimeZone>

using bell::SchoolSchedule;
using bell::SchoolScheduleFollower;
using bell::SchoolScheduleSettingsStore;
using testsupport::FullTestDatabase;
using testsupport::TestHttpServer;

namespace {

SchoolSchedule schedule(qint64 revision, const QTime &firstBell)
{
    SchoolSchedule s;
    s.revision = revision;
    s.school = QStringLiteral("Atatürk Ortaokulu");
    s.durations = {5, 6, 10};
    s.bells = {{1, firstBell, 1}, {1, QTime(8, 30), 2}, {3, QTime(12, 0), 3}};
    s.holidays = {{QDate(2027, 1, 1), QDate(2027, 1, 1), QStringLiteral("Yılbaşı")}};
    return s;
}

QStringList weekRows(const QSqlDatabase &db)
{
    QStringList rows;
    QSqlQuery query(db);
    if (!query.exec(QStringLiteral("SELECT GUN, SAAT, TIP FROM SAATLER ORDER BY GUN, SAAT")))
        qWarning() << "SAATLER unreadable";
    while (query.next())
        rows << QStringLiteral("%1 %2 %3")
                    .arg(query.value(0).toString(), query.value(1).toString(),
                         query.value(2).toString());
    return rows;
}

QStringList scheduleRows(const QSqlDatabase &db)
{
    QStringList rows;
    QSqlQuery query(db);
    if (!query.exec(
            QStringLiteral("SELECT MESAJ FROM ZIL_GECMISI WHERE SONUC = 'CIZELGE' ORDER BY REF")))
        qWarning() << "ZIL_GECMISI unreadable";
    while (query.next())
        rows << query.value(0).toString();
    return rows;
}

TestHttpServer::Response status(int code)
{
    TestHttpServer::Response response = TestHttpServer::ok("yok");
    response.status = code;
    return response;
}

QString httpDate(const QDateTime &when)
{
    return QLocale::c().toString(when.toUTC(), QStringLiteral("ddd, dd MMM yyyy HH:mm:ss"))
           + QStringLiteral(" GMT");
}

} // namespace

class tst_SchoolScheduleFollower : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void takesNewRevision_data();
    void takesNewRevision();
    void refusalKeepsSchedule_data();
    void refusalKeepsSchedule();
    void notModifiedDoesNothing();
    void sameRevisionIsQuiet();
    void reasonToldOnce();
    void waitsForTheTick();
    void endDuringFetchRecordsNothing();
    void httpsNeverFollowedDownToHttp();
    void clockSkew_data();
    void clockSkew();
    void followingAgainTakesTheFileWhole_data();
    void followingAgainTakesTheFileWhole();
    void failedTransferSaysWhatHappened_data();
    void failedTransferSaysWhatHappened();
    void schoolNameKnownAfterARestart_data();
    void schoolNameKnownAfterARestart();
    void eachDecisionIsLoggedWithoutCredentials_data();
    void eachDecisionIsLoggedWithoutCredentials();

private:
    // The file signed with the real minisign tool, as an administrator signs it.
    QByteArray sign(const QByteArray &file, const QString &key, bool legacy = false);
    void serve(const QByteArray &file, const QByteArray &signature,
               QList<std::pair<QByteArray, QByteArray>> headers = {});
    void follow(const QString &address, const QString &publicKey);
    // Fetches once and waits until the fetch ends.
    bool fetch();
    // Revision 100 taken, as the starting point of a refusal.
    void takeFirst();

    QTemporaryDir m_keys;
    QString m_schoolKey;
    QString m_otherKey;
    std::unique_ptr<FullTestDatabase> m_db;
    std::unique_ptr<TestHttpServer> m_server;
    testsupport::DrivenClock m_clock;
    std::unique_ptr<SchoolScheduleFollower> m_follower;
};

QByteArray tst_SchoolScheduleFollower::sign(const QByteArray &file, const QString &key, bool legacy)
{
    const QString path = m_keys.filePath(QStringLiteral("cizelge.json"));
    if (!testsupport::writeAll(path, file))
        return {};
    QStringList arguments{"-S", "-s", m_keys.filePath(key + ".key"), "-m", path};
    if (legacy)
        arguments << "-l";
    if (testsupport::runMinisign(arguments) != 0)
        return {};
    return testsupport::readAll(path + ".minisig");
}

void tst_SchoolScheduleFollower::initTestCase()
{
    for (const char *name :
         {"http_proxy", "https_proxy", "HTTP_PROXY", "HTTPS_PROXY", "all_proxy", "ALL_PROXY"})
        qunsetenv(name);
    QVERIFY(m_keys.isValid());
    for (const QString &name : {QStringLiteral("okul"), QStringLiteral("baska")}) {
        QCOMPARE(testsupport::runMinisign({"-G", "-W", "-p", m_keys.filePath(name + ".pub"), "-s",
                                           m_keys.filePath(name + ".key")}),
                 0);
    }
    m_schoolKey = QString::fromLatin1(
        testsupport::readAll(m_keys.filePath("okul.pub")).split('\n').value(1).trimmed());
    m_otherKey = QString::fromLatin1(
        testsupport::readAll(m_keys.filePath("baska.pub")).split('\n').value(1).trimmed());
    QVERIFY(m_schoolKey.startsWith("RW"));
}

void tst_SchoolScheduleFollower::init()
{
    m_db = std::make_unique<FullTestDatabase>();
    QVERIFY(m_db->open());
    m_server = std::make_unique<TestHttpServer>();
    QVERIFY(m_server->isListening());
    m_clock.set(QDateTime::currentDateTime());
    m_follower = std::make_unique<SchoolScheduleFollower>(m_db->db.database(), m_clock);
}

void tst_SchoolScheduleFollower::cleanup()
{
    m_follower.reset();
    m_server.reset();
    m_db.reset();
}

void tst_SchoolScheduleFollower::serve(const QByteArray &file, const QByteArray &signature,
                                       QList<std::pair<QByteArray, QByteArray>> headers)
{
    TestHttpServer::Response response = TestHttpServer::ok(file);
    response.headers = headers;
    m_server->route("/okul/cizelge.json", response);
    m_server->route("/okul/cizelge.json.minisig", TestHttpServer::ok(signature));
}

void tst_SchoolScheduleFollower::follow(const QString &address, const QString &publicKey)
{
    SchoolScheduleSettingsStore store(m_db->db.database());
    QVERIFY2(store.saveSource(address, publicKey), qPrintable(store.errorString()));
}

bool tst_SchoolScheduleFollower::fetch()
{
    QSignalSpy finished(m_follower.get(), &SchoolScheduleFollower::fetchFinished);
    m_follower->fetchNow();
    return !finished.isEmpty() || finished.wait(20000);
}

void tst_SchoolScheduleFollower::takeFirst()
{
    const QByteArray file = bell::ScheduleFile::write(schedule(100, QTime(8, 0)));
    serve(file, sign(file, "okul"));
    follow(m_server->url("/okul/cizelge.json").toString(), m_schoolKey);
    QVERIFY(fetch());
    QCOMPARE(m_follower->settings().revision, 100);
    QCOMPARE(m_follower->problem(), QString());
}

void tst_SchoolScheduleFollower::takesNewRevision_data()
{
    QTest::addColumn<QString>("how");
    QTest::addRow("http, prehashed") << "http";
    QTest::addRow("http, legacy signature") << "legacy";
    QTest::addRow("http, moved by a redirect") << "redirect";
    QTest::addRow("local path") << "path";
    QTest::addRow("file URL") << "file-url";
}

void tst_SchoolScheduleFollower::takesNewRevision()
{
    QFETCH(QString, how);
    const SchoolSchedule wanted = schedule(1765792800, QTime(8, 27));
    const QByteArray file = bell::ScheduleFile::write(wanted);
    const QByteArray signature = sign(file, "okul", how == "legacy");
    QVERIFY(!signature.isEmpty());
    serve(file, signature);
    QString address = m_server->url("/okul/cizelge.json").toString();
    if (how == "redirect") {
        m_server->route("/eski/cizelge.json",
                        TestHttpServer::redirect(
                            301, m_server->url("/okul/cizelge.json").toString().toLatin1()));
        m_server->route(
            "/eski/cizelge.json.minisig",
            TestHttpServer::redirect(
                302, m_server->url("/okul/cizelge.json.minisig").toString().toLatin1()));
        address = m_server->url("/eski/cizelge.json").toString();
    } else if (how == "path" || how == "file-url") {
        const QString path = m_db->dir.filePath("paylasim/cizelge.json");
        QVERIFY(QDir(m_db->dir.path()).mkpath("paylasim"));
        QVERIFY(testsupport::writeAll(path, file));
        QVERIFY(testsupport::writeAll(path + ".minisig", signature));
        address = how == "path" ? path : QUrl::fromLocalFile(path).toString();
    }
    follow(address, m_schoolKey);
    QSignalSpy applied(m_follower.get(), &SchoolScheduleFollower::applied);

    QVERIFY(fetch());
    QCOMPARE(m_follower->problem(), QString());
    QCOMPARE(applied.size(), 1);
    QCOMPARE(weekRows(m_db->db.database()),
             QStringList({"1 08:27:00 1", "1 08:30:00 2", "3 12:00:00 3"}));
    QCOMPARE(m_db->scalar("SELECT CALMASURESI2 FROM PARAM").toInt(), 6);
    QCOMPARE(m_db->scalar("SELECT COUNT(*) FROM TATILLER").toInt(), 1);
    QCOMPARE(m_db->scalar("SELECT DEGER FROM AYARLAR WHERE ANAHTAR = 'OKUL_CIZELGESI_REVIZYON'")
                 .toString(),
             QString("1765792800"));
    QCOMPARE(
        m_db->scalar("SELECT DEGER FROM AYARLAR WHERE ANAHTAR = 'OKUL_CIZELGESI_ZAMAN'").toString(),
        m_clock.now().toString("yyyy-MM-dd HH:mm:ss"));
    QCOMPARE(m_follower->school(), QString("Atatürk Ortaokulu"));
    const QStringList rows = scheduleRows(m_db->db.database());
    QCOMPARE(rows.size(), 1);
    QVERIFY2(rows.first().contains("1765792800"), qPrintable(rows.first()));
}

void tst_SchoolScheduleFollower::refusalKeepsSchedule_data()
{
    QTest::addColumn<QString>("fault");
    QTest::addColumn<QString>("reason"); // a piece of what the user is told

    QTest::addRow("file changed after signing") << "tampered"
                                                << "değiştirilmiş";
    QTest::addRow("signed by another key") << "other-key"
                                           << "başka bir anahtarla";
    QTest::addRow("older revision served again") << "older"
                                                 << "eski";
    QTest::addRow("malformed after a valid signature") << "malformed"
                                                       << "JSON";
    QTest::addRow("unknown format, signed") << "unknown-format"
                                            << "Çizelge dosyası";
    QTest::addRow("file over 1 MiB") << "too-large"
                                     << "bayttan büyük";
    QTest::addRow("signature over 64 KiB") << "signature-too-large"
                                           << "imza dosyası";
    QTest::addRow("signature missing") << "no-signature"
                                       << "404";
    QTest::addRow("signature damaged") << "bad-signature"
                                       << "imza dosyası bozuk";
    QTest::addRow("server down") << "server-down"
                                 << "ulaşılamadı";
    QTest::addRow("server error") << "server-error"
                                  << "500";
    QTest::addRow("no public key") << "no-key"
                                   << "açık anahtarı girilmemiş";
    QTest::addRow("not a public key") << "bad-key"
                                      << "minisign açık anahtarı değil";
    QTest::addRow("unsupported scheme") << "ftp"
                                        << "https://";
}

void tst_SchoolScheduleFollower::refusalKeepsSchedule()
{
    QFETCH(QString, fault);
    QFETCH(QString, reason);
    takeFirst();
    const QStringList before = weekRows(m_db->db.database());
    QSignalSpy applied(m_follower.get(), &SchoolScheduleFollower::applied);

    QByteArray file = bell::ScheduleFile::write(schedule(200, QTime(7, 45)));
    QByteArray signature = sign(file, "okul");
    QString address = m_server->url("/okul/cizelge.json").toString();
    QString key = m_schoolKey;
    if (fault == "tampered") {
        file.replace("07:45:00", "07:46:00");
    } else if (fault == "other-key") {
        signature = sign(file, "baska");
    } else if (fault == "older") {
        file = bell::ScheduleFile::write(schedule(99, QTime(7, 45)));
        signature = sign(file, "okul");
    } else if (fault == "malformed") {
        file = "{\"bicim\": \"belvane-cizelge\", \"bicim_surumu\": 1,\n \"revizyon\": 300 ,,}";
        signature = sign(file, "okul");
    } else if (fault == "unknown-format") {
        file = "{\"bicim\": \"baska-bir-sey\", \"bicim_surumu\": 1, \"revizyon\": 300}";
        signature = sign(file, "okul");
    } else if (fault == "too-large") {
        file = QByteArray(bell::ScheduleFile::MaxSize + 10, ' ');
    } else if (fault == "signature-too-large") {
        signature = QByteArray(SchoolScheduleFollower::MaxSignatureSize + 1, 'A');
    } else if (fault == "bad-signature") {
        signature = "untrusted comment: x\nnot base64!\ntrusted comment: y\nAAAA\n";
    } else if (fault == "no-key") {
        key.clear();
    } else if (fault == "bad-key") {
        key = QStringLiteral("RWQkeinesay");
    } else if (fault == "ftp") {
        address = QStringLiteral("ftp://127.0.0.1/cizelge.json");
    }
    serve(file, signature);
    if (fault == "no-signature")
        m_server->route("/okul/cizelge.json.minisig", status(404));
    if (fault == "server-error")
        m_server->route("/okul/cizelge.json", status(500));
    if (fault == "server-down")
        m_server->close();
    follow(address, key);

    QVERIFY(fetch());
    QVERIFY2(m_follower->problem().contains(reason), qPrintable(m_follower->problem()));
    QCOMPARE(applied.size(), 0);
    QCOMPARE(weekRows(m_db->db.database()), before);
    QCOMPARE(m_db->scalar("SELECT DEGER FROM AYARLAR WHERE ANAHTAR = 'OKUL_CIZELGESI_REVIZYON'")
                 .toString(),
             QString("100"));
    const QStringList rows = scheduleRows(m_db->db.database());
    QCOMPARE(rows.size(), 2);
    QCOMPARE(rows.last(), m_follower->problem());
}

// A 304 answer to the validators of the file already taken changes nothing and tells nothing.
void tst_SchoolScheduleFollower::notModifiedDoesNothing()
{
    const QByteArray file = bell::ScheduleFile::write(schedule(100, QTime(8, 0)));
    serve(file, sign(file, "okul"),
          {{"ETag", "\"v100\""}, {"Last-Modified", "Tue, 15 Dec 2026 08:00:00 GMT"}});
    follow(m_server->url("/okul/cizelge.json").toString(), m_schoolKey);
    QVERIFY(fetch());
    QCOMPARE(m_follower->settings().revision, 100);

    m_server->clearRequests();
    TestHttpServer::Response notModified;
    notModified.status = 304;
    m_server->route("/okul/cizelge.json", notModified);
    QVERIFY(fetch());
    QCOMPARE(m_server->requests().size(), 1);
    QCOMPARE(m_server->requests().first().headers.value("if-none-match"), QByteArray("\"v100\""));
    QCOMPARE(m_server->requests().first().headers.value("if-modified-since"),
             QByteArray("Tue, 15 Dec 2026 08:00:00 GMT"));
    QCOMPARE(m_follower->problem(), QString());
    QCOMPARE(scheduleRows(m_db->db.database()).size(), 1);
}

// A server without validators serves the same file at every poll: taken once, then quiet.
void tst_SchoolScheduleFollower::sameRevisionIsQuiet()
{
    takeFirst();
    QSignalSpy applied(m_follower.get(), &SchoolScheduleFollower::applied);
    QVERIFY(fetch());
    QVERIFY(fetch());
    QCOMPARE(applied.size(), 0);
    QCOMPARE(m_follower->problem(), QString());
    QCOMPARE(scheduleRows(m_db->db.database()).size(), 1);
}

// The same refusal at every poll is one history row; a recovery and a new refusal are told.
void tst_SchoolScheduleFollower::reasonToldOnce()
{
    takeFirst();
    m_server->close();
    QVERIFY(fetch());
    QVERIFY(fetch());
    QCOMPARE(scheduleRows(m_db->db.database()).size(), 2);
    m_server = std::make_unique<TestHttpServer>();
    follow(m_server->url("/okul/cizelge.json").toString(), m_schoolKey);
    const QByteArray file = bell::ScheduleFile::write(schedule(101, QTime(8, 5)));
    serve(file, sign(file, "okul"));
    QVERIFY(fetch());
    QCOMPARE(m_follower->problem(), QString());
    QCOMPARE(scheduleRows(m_db->db.database()).size(), 3);
    QVERIFY(weekRows(m_db->db.database()).contains("1 08:05:00 1"));
}

// A transfer that ends while a tick starts a bell (inside its nested loop) applies the file only
// once the tick is over.
void tst_SchoolScheduleFollower::waitsForTheTick()
{
    bool inTick = true;
    int asked = 0;
    m_follower->setBusyCheck([&] {
        ++asked;
        return inTick;
    });
    const QByteArray file = bell::ScheduleFile::write(schedule(100, QTime(8, 0)));
    serve(file, sign(file, "okul"));
    follow(m_server->url("/okul/cizelge.json").toString(), m_schoolKey);
    QSignalSpy finished(m_follower.get(), &SchoolScheduleFollower::fetchFinished);
    m_follower->fetchNow();
    // Asked again and again while the tick lasts.
    QTRY_VERIFY(asked >= 3);
    QCOMPARE(finished.size(), 0);
    QVERIFY(m_follower->isFetching());
    QCOMPARE(weekRows(m_db->db.database()), QStringList());
    inTick = false;
    QVERIFY(finished.wait(5000));
    QCOMPARE(m_follower->settings().revision, 100);
    QCOMPARE(weekRows(m_db->db.database()).size(), 3);
}

// The program ending while the server has not answered: no refusal is recorded.
void tst_SchoolScheduleFollower::endDuringFetchRecordsNothing()
{
    TestHttpServer::Response silent;
    silent.neverAnswer = true;
    m_server->route("/okul/cizelge.json", silent);
    follow(m_server->url("/okul/cizelge.json").toString(), m_schoolKey);
    m_follower->fetchNow();
    QTRY_COMPARE(m_server->count("/okul/cizelge.json"), 1);
    QVERIFY(m_follower->isFetching());
    m_follower.reset();
    QCOMPARE(scheduleRows(m_db->db.database()), QStringList());
}

// Over https the file is taken from a trusted server, and a redirect down to plain http is not
// followed: the schedule stays, and the reason is told.
void tst_SchoolScheduleFollower::httpsNeverFollowedDownToHttp()
{
    if (!QSslSocket::supportsSsl())
        QSKIP("no TLS backend");
    const QString openssl = QStandardPaths::findExecutable(QStringLiteral("openssl"));
    if (openssl.isEmpty())
        QSKIP("openssl command not available to make a certificate");
    const QString keyFile = m_db->dir.filePath("key.pem");
    const QString certFile = m_db->dir.filePath("cert.pem");
    QProcess process;
    process.start(openssl,
                  {"req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1",
                   "-nodes", "-days", "2", "-subj", "/CN=127.0.0.1", "-addext",
                   "subjectAltName=IP:127.0.0.1", "-keyout", keyFile, "-out", certFile});
    QVERIFY(process.waitForFinished(60000));
    QCOMPARE(process.exitCode(), 0);
    QFile certIn(certFile), keyIn(keyFile);
    QVERIFY(certIn.open(QIODevice::ReadOnly) && keyIn.open(QIODevice::ReadOnly));
    const QSslCertificate certificate(&certIn, QSsl::Pem);
    const QSslKey key(&keyIn, QSsl::Ec, QSsl::Pem);
    QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    tls.setLocalCertificate(certificate);
    tls.setPrivateKey(key);
    TestHttpServer secure(tls);
    QVERIFY(secure.isListening());
    // Trusted by this test process only.
    const QSslConfiguration original = QSslConfiguration::defaultConfiguration();
    QSslConfiguration trusting = original;
    trusting.addCaCertificate(certificate);
    QSslConfiguration::setDefaultConfiguration(trusting);
    auto restore =
        qScopeGuard([&original] { QSslConfiguration::setDefaultConfiguration(original); });

    const QByteArray file = bell::ScheduleFile::write(schedule(100, QTime(8, 0)));
    secure.route("/okul/cizelge.json", TestHttpServer::ok(file));
    secure.route("/okul/cizelge.json.minisig", TestHttpServer::ok(sign(file, "okul")));
    follow(secure.url("/okul/cizelge.json").toString(), m_schoolKey);
    QVERIFY(fetch());
    QCOMPARE(m_follower->problem(), QString());
    QCOMPARE(m_follower->settings().revision, 100);

    const QByteArray newer = bell::ScheduleFile::write(schedule(200, QTime(7, 0)));
    serve(newer, sign(newer, "okul"));
    secure.route("/okul/cizelge.json",
                 TestHttpServer::redirect(302, m_server->url("/okul/cizelge.json").toEncoded()));
    QVERIFY(fetch());
    QCOMPARE(m_server->count("/okul/cizelge.json"), 0);
    QVERIFY2(m_follower->problem().contains("ulaşılamadı"), qPrintable(m_follower->problem()));
    QCOMPARE(m_follower->settings().revision, 100);
}

void tst_SchoolScheduleFollower::clockSkew_data()
{
    QTest::addColumn<int>("computerAhead"); // seconds
    QTest::addColumn<QString>("told");
    QTest::addRow("in step") << 0 << "";
    QTest::addRow("10 s ahead, within the limit") << 10 << "";
    QTest::addRow("45 s ahead") << 45 << "Bilgisayarın saati okul sunucusundan 45 sn ileri";
    QTest::addRow("2 min behind") << -120 << "Bilgisayarın saati okul sunucusundan 120 sn geri";
}

void tst_SchoolScheduleFollower::clockSkew()
{
    QFETCH(int, computerAhead);
    QFETCH(QString, told);
    const QDateTime server = QDateTime::currentDateTimeUtc();
    m_clock.set(server.addSecs(computerAhead).toLocalTime());
    const QByteArray file = bell::ScheduleFile::write(schedule(100, QTime(8, 0)));
    serve(file, sign(file, "okul"), {{"Date", httpDate(server).toLatin1()}});
    follow(m_server->url("/okul/cizelge.json").toString(), m_schoolKey);
    QVERIFY(fetch());
    QCOMPARE(m_follower->statusText(), told);

    // Mended: the next answer in step clears it.
    m_clock.set(server.toLocalTime());
    QVERIFY(fetch());
    QCOMPARE(m_follower->statusText(), QString());
}

// Following turned on again, or another address, takes the school's file whole even at the
// revision taken last: the week edited meanwhile on this PC is the school's again. Only going
// back to an older revision stays refused.
void tst_SchoolScheduleFollower::followingAgainTakesTheFileWhole_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<bool>("taken");
    QTest::addColumn<QString>("problem"); // a piece of it; empty: none

    QTest::addRow("stopped, a bell deleted, followed again") << "again" << true << "";
    QTest::addRow("another address of the same file") << "moved" << true << "";
    QTest::addRow("the same source fetched again") << "same" << false << "";
    QTest::addRow("followed again, but the server went back to an older revision")
        << "older" << false << "eski";
}

void tst_SchoolScheduleFollower::followingAgainTakesTheFileWhole()
{
    QFETCH(QString, how);
    QFETCH(bool, taken);
    QFETCH(QString, problem);
    const QByteArray file = bell::ScheduleFile::write(schedule(100, QTime(8, 0)));
    const QByteArray signature = sign(file, "okul");
    // Validators, so that a conditional request would be answered "not modified".
    serve(file, signature, {{"ETag", "\"v100\""}});
    const QString address = m_server->url("/okul/cizelge.json").toString();
    follow(address, m_schoolKey);
    QVERIFY(fetch());
    QCOMPARE(m_follower->settings().revision, 100);
    if (how == "again" || how == "older") {
        follow(QString(), m_schoolKey);
        QVERIFY(fetch());
        QVERIFY(!m_follower->isFollowing());
    }
    QVERIFY(m_db->exec("DELETE FROM SAATLER WHERE SAAT = '08:30:00'"));
    QString next = address;
    if (how == "moved") {
        m_server->route("/yeni/cizelge.json", TestHttpServer::ok(file));
        m_server->route("/yeni/cizelge.json.minisig", TestHttpServer::ok(signature));
        next = m_server->url("/yeni/cizelge.json").toString();
    } else if (how == "older") {
        const QByteArray older = bell::ScheduleFile::write(schedule(99, QTime(8, 0)));
        serve(older, sign(older, "okul"));
    }
    follow(next, m_schoolKey);
    m_server->clearRequests();
    QSignalSpy applied(m_follower.get(), &SchoolScheduleFollower::applied);

    QVERIFY(fetch());
    QVERIFY2(problem.isEmpty() ? m_follower->problem().isEmpty()
                               : m_follower->problem().contains(problem),
             qPrintable(m_follower->problem()));
    QCOMPARE(applied.size(), taken ? 1 : 0);
    QCOMPARE(weekRows(m_db->db.database()).size(), taken ? 3 : 2);
    const QStringList rows = scheduleRows(m_db->db.database());
    QCOMPARE(rows.size(), taken || !problem.isEmpty() ? 2 : 1);
    if (taken) {
        QVERIFY2(rows.last().contains("100"), qPrintable(rows.last()));
        QVERIFY(m_server->requests().first().headers.value("if-none-match").isEmpty());
    }
}

// A server that answered is quoted, a loop is called a loop, and an address without http:// is
// said to have been looked for as a file. The time of the error is kept for "Son hata".
void tst_SchoolScheduleFollower::failedTransferSaysWhatHappened_data()
{
    QTest::addColumn<QString>("fault");
    QTest::addColumn<QString>("told"); // %1: the address as shown

    QTest::addRow("file not on the server")
        << "404"
        << "Okul çizelgesi alınamadı (%1): sunucu 404 ile yanıt verdi (dosya sunucuda yok).";
    QTest::addRow("server error")
        << "503"
        << "Okul çizelgesi alınamadı (%1): sunucu 503 ile yanıt verdi (sunucuda bir hata oluştu).";
    QTest::addRow("a redirect loop")
        << "loop"
        << "Okul çizelgesi alınamadı (%1): sunucu 10 kereden fazla yönlendirdi; adres bir "
           "yönlendirme döngüsünde.";
    QTest::addRow("nothing listening")
        << "down"
        << "Okul sunucusuna ulaşılamadı (%1): sunucu bağlantıyı reddetti";
    QTest::addRow("an address typed without http://")
        << "no-scheme"
        << "Okul çizelgesi okunamadı: adres http:// ya da https:// ile başlamadığı için bu "
           "bilgisayarda bir dosya olarak arandı: %1 (böyle bir dosya yok). Bir web adresiyse "
           "başına https:// ya da http:// yazınız.";
}

void tst_SchoolScheduleFollower::failedTransferSaysWhatHappened()
{
    QFETCH(QString, fault);
    QFETCH(QString, told);
    const QByteArray path("/okul/cizelge.json");
    QString address = m_server->url(path).toString();
    QString shown = address;
    if (fault == "404" || fault == "503") {
        m_server->route(path, status(fault.toInt()));
    } else if (fault == "loop") {
        m_server->route(path, TestHttpServer::redirect(302, address.toLatin1()));
    } else if (fault == "down") {
        m_server->close();
    } else if (fault == "no-scheme") {
        address = address.mid(QStringLiteral("http://").size());
        shown = QDir::toNativeSeparators(QDir::current().absoluteFilePath(address));
    }
    follow(address, m_schoolKey);
    const QDateTime first = m_clock.now();

    QVERIFY(fetch());
    QCOMPARE(m_follower->problem(), told.arg(shown));
    QCOMPARE(m_follower->problemTime(), first);
    QVERIFY(m_follower->statusText().contains(m_follower->problem()));
    // The same error again keeps the time it was first met.
    m_clock.set(first.addSecs(300));
    QVERIFY(fetch());
    QCOMPARE(m_follower->problemTime(), first);
    QCOMPARE(scheduleRows(m_db->db.database()).size(), 1);
}

// The school's name comes from the file taken, kept beside belvane.db: after a restart it is
// shown at once, not the address, while the file kept is the revision applied.
void tst_SchoolScheduleFollower::schoolNameKnownAfterARestart_data()
{
    QTest::addColumn<QString>("kept");
    QTest::addColumn<QString>("school");
    QTest::addRow("the file taken") << "taken"
                                    << "Atatürk Ortaokulu";
    QTest::addRow("a file of another revision") << "other"
                                                << "";
    QTest::addRow("no file") << "none"
                             << "";
}

void tst_SchoolScheduleFollower::schoolNameKnownAfterARestart()
{
    QFETCH(QString, kept);
    QFETCH(QString, school);
    takeFirst();
    const QString keptPath = m_db->dir.filePath("alinan-okul-cizelgesi.json");
    QVERIFY(QFile::exists(keptPath));
    if (kept == "other")
        QVERIFY(
            testsupport::writeAll(keptPath, bell::ScheduleFile::write(schedule(99, QTime(8, 0)))));
    else if (kept == "none")
        QVERIFY(QFile::remove(keptPath));
    // The program started again, with the school's server out of reach.
    m_server->close();
    m_follower = std::make_unique<SchoolScheduleFollower>(m_db->db.database(), m_clock);
    m_follower->start();
    QCOMPARE(m_follower->school(), school);
}

void tst_SchoolScheduleFollower::eachDecisionIsLoggedWithoutCredentials_data()
{
    QTest::addColumn<QString>("fault");
    QTest::addColumn<QString>("line"); // how the one line begins
    QTest::addRow("taken") << ""
                           << "school schedule taken at revision 200";
    QTest::addRow("same revision") << "same"
                                   << "school schedule unchanged at revision 100";
    // The refusal quotes the signature's address: never with the user and password typed.
    QTest::addRow("refused, address with a password") << "no-signature"
                                                      << "school schedule refused: ";
    QTest::addRow("refused, other scheme with a password") << "ftp"
                                                           << "school schedule refused: ";
}

void tst_SchoolScheduleFollower::eachDecisionIsLoggedWithoutCredentials()
{
    QFETCH(QString, fault);
    QFETCH(QString, line);
    takeFirst();
    const QByteArray file =
        bell::ScheduleFile::write(schedule(fault == "same" ? 100 : 200, QTime(7, 45)));
    serve(file, sign(file, "okul"));
    QString address = m_server->url("/okul/cizelge.json").toString();
    address.replace("http://", "http://okul:gizli@");
    if (fault == "no-signature")
        m_server->route("/okul/cizelge.json.minisig", status(404));
    if (fault == "ftp")
        address = QStringLiteral("ftp://okul:gizli@127.0.0.1/cizelge.json");
    if (fault != "same")
        follow(address, m_schoolKey);

    const testsupport::LogCapture log("belvane.school");
    QVERIFY(fetch());
    const QStringList texts = log.texts();
    QCOMPARE(texts.size(), 1);
    QVERIFY2(texts.first().startsWith(line), qPrintable(texts.first()));
    QCOMPARE(log.lines().first().type, QtInfoMsg);
    for (const QString &told : {texts.first(), m_follower->problem()}) {
        QVERIFY2(!told.contains("gizli") && !told.contains("okul:"), qPrintable(told));
    }
}

QTEST_GUILESS_MAIN(tst_SchoolScheduleFollower)
#include "tst_SchoolScheduleFollower.moc"
