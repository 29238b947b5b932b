// A real Belvane follows a school that publishes a drill in its schedule file (version 2): the
// drill's signal travels by name and SHA-256, is fetched from beside the file on a loopback HTTP
// server and kept in the data folder, and the drill's time is stored. A later revision whose
// signal on the server differs from its hash is refused whole: the last schedule stays in force
// and the history says why. A user's start has no test switch, so the program is started again
// to fetch again.
#include "BelvaneProcess.h"
#include "ProgramFiles.h"
#include "core/school/SchoolSchedulePublisher.h"
#include "core/store/BellDatabase.h"
#include "support/FileContents.h"
#include "support/TestHttpServer.h"

#include <QCryptographicHash>
#include <QDir>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

using testsupport::TestHttpServer;

namespace {

QString sha256(const QByteArray &bytes)
{
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex());
}

} // namespace

class tst_BelvaneEvents : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void followerTakesAPublishedDrillWithItsSignal();

private:
    // Publishes the schedule with a drill whose signal is the given bytes, and serves the
    // published folder.
    qint64 publish(const QByteArray &signal, const QTime &drillAt);
    void serveFile(const QString &name);
    QStringList query(const QString &statement) const
    {
        return belltest::ProgramDatabase(
                   m_follower.filePath(QString::fromLatin1(bell::BellDatabase::FileName)))
            .column(statement);
    }
    bool start()
    {
        m_program = std::make_unique<belltest::BelvaneProcess>(m_follower.path());
        return m_program->start({"--data-dir", m_follower.path(), "--minimized"});
    }
    void stop()
    {
        if (m_program)
            m_program->kill();
        m_program.reset();
    }

    QTemporaryDir m_admin;     // the administrator's data folder
    QTemporaryDir m_published; // the folder the web server serves
    QTemporaryDir m_follower;  // the bell PC's data folder
    std::unique_ptr<TestHttpServer> m_server;
    std::unique_ptr<bell::SchoolSchedulePublisher> m_publisher;
    std::unique_ptr<belltest::BelvaneProcess> m_program;
};

void tst_BelvaneEvents::initTestCase()
{
    for (const char *name :
         {"http_proxy", "https_proxy", "HTTP_PROXY", "HTTPS_PROXY", "all_proxy", "ALL_PROXY"})
        qunsetenv(name);
    QVERIFY(m_admin.isValid() && m_published.isValid() && m_follower.isValid());
    m_server = std::make_unique<TestHttpServer>();
    QVERIFY(m_server->isListening());
    m_publisher = std::make_unique<bell::SchoolSchedulePublisher>(m_admin.path());
    QVERIFY2(m_publisher->loadOrCreateKey(), qPrintable(m_publisher->errorString()));
    QVERIFY(belltest::prepareProgramFolder(m_follower.path()));
    belltest::ProgramDatabase db(
        m_follower.filePath(QString::fromLatin1(bell::BellDatabase::FileName)));
    QSqlQuery follow(db.db());
    QVERIFY(follow.prepare("INSERT INTO AYARLAR (ANAHTAR, DEGER) VALUES "
                           "('OKUL_CIZELGESI_ADRESI', ?), ('OKUL_CIZELGESI_ANAHTARI', ?)"));
    follow.addBindValue(m_server->url("/zil/okul-cizelgesi.json").toString());
    follow.addBindValue(m_publisher->publicKeyLine());
    QVERIFY(follow.exec());
}

void tst_BelvaneEvents::cleanup()
{
    stop();
}

void tst_BelvaneEvents::serveFile(const QString &name)
{
    m_server->route("/zil/" + name.toUtf8(),
                    TestHttpServer::ok(testsupport::readAll(m_published.filePath(name))));
}

qint64 tst_BelvaneEvents::publish(const QByteArray &signal, const QTime &drillAt)
{
    const QString signalPath = m_admin.filePath("deprem-sinyali.ogg");
    if (!testsupport::writeAll(signalPath, signal))
        return 0;
    bell::SchoolSchedule schedule;
    schedule.school = QStringLiteral("Atatürk Ortaokulu");
    schedule.bells = {{1, QTime(8, 30), 1}, {5, QTime(15, 0), 3}};
    bell::Event drill;
    drill.name = QStringLiteral("Deprem Tatbikatı");
    drill.kind = bell::Event::KindDrill;
    drill.steps = {bell::EventStep{bell::EventStep::Type::File, signalPath, {}, {}, {}, 10},
                   bell::EventStep{bell::EventStep::Type::Silence, {}, {}, {}, {}, 45},
                   bell::EventStep{bell::EventStep::Type::Tone, {}, {}, "uyari", {}, 30}};
    bell::EventTime time;
    time.date = QStringLiteral("2027-11-12");
    time.time = drillAt;
    drill.times = {time};
    schedule.events = {drill};
    qint64 revision = 0;
    if (!m_publisher->publish(schedule, m_published.filePath("okul-cizelgesi.json"),
                              QDateTime::currentDateTime(), &revision)) {
        qWarning() << m_publisher->errorString();
        return 0;
    }
    for (const QString &name :
         {QStringLiteral("okul-cizelgesi.json"), QStringLiteral("okul-cizelgesi.json.minisig"),
          QStringLiteral("deprem-sinyali.ogg")})
        serveFile(name);
    return revision;
}

void tst_BelvaneEvents::followerTakesAPublishedDrillWithItsSignal()
{
    const QByteArray signal = QByteArray("RIFF-deprem-") + QByteArray(5000, 'd');
    const qint64 first = publish(signal, QTime(11, 0));
    QVERIFY(first > 0);
    // The publisher put the signal beside the file, by its plain name.
    QCOMPARE(testsupport::readAll(m_published.filePath("deprem-sinyali.ogg")), signal);

    QVERIFY(start());
    const QString revisionSql =
        "SELECT DEGER FROM AYARLAR WHERE ANAHTAR = 'OKUL_CIZELGESI_REVIZYON'";
    QTRY_COMPARE_WITH_TIMEOUT(query(revisionSql).value(0), QString::number(first), 25000);
    const QString kept = m_follower.filePath("okul-sesleri/" + sha256(signal) + ".ogg");
    QCOMPARE(testsupport::readAll(kept), signal);
    QCOMPARE(query("SELECT O.TUR || ' ' || Z.TARIH || ' ' || Z.SAAT FROM OLAYLAR O JOIN "
                   "OLAY_ZAMANLARI Z ON Z.OLAY_REF = O.REF"),
             QStringList("TATBIKAT 2027-11-12 11:00:00"));
    QVERIFY2(
        query("SELECT ADIMLAR FROM OLAYLAR WHERE AD = 'Deprem Tatbikatı'").value(0).contains(kept),
        qPrintable(query("SELECT ADIMLAR FROM OLAYLAR").join('\n')));
    stop();

    // A new revision moves the drill, but the signal on the server is not the one signed for.
    const qint64 second = publish(QByteArray("RIFF-yeni-") + QByteArray(5000, 'y'), QTime(11, 30));
    QVERIFY(second > first);
    m_server->route("/zil/deprem-sinyali.ogg", TestHttpServer::ok(signal));
    const QStringList told =
        query("SELECT MESAJ FROM ZIL_GECMISI WHERE SONUC = 'CIZELGE' ORDER BY REF");
    QVERIFY(start());
    QTRY_VERIFY_WITH_TIMEOUT(
        query("SELECT MESAJ FROM ZIL_GECMISI WHERE SONUC = 'CIZELGE' ORDER BY REF").size()
            > told.size(),
        25000);
    const QString said =
        query("SELECT MESAJ FROM ZIL_GECMISI WHERE SONUC = 'CIZELGE' ORDER BY REF").last();
    QCOMPARE(said, QString("Okul çizelgesi alınmadı: deprem-sinyali.ogg sesinin SHA-256 özeti "
                           "çizelgedekiyle uyuşmuyor."));
    QCOMPARE(query(revisionSql).value(0), QString::number(first));
    QCOMPARE(query("SELECT SAAT FROM OLAY_ZAMANLARI"), QStringList("11:00:00"));
}

QTEST_GUILESS_MAIN(tst_BelvaneEvents)
#include "tst_BelvaneEvents.moc"
