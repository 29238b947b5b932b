// Two real Belvanes, each in a data folder of its own, follow one school schedule from a real
// HTTP server on loopback, as the bell PCs of two buildings do: both take a new revision and
// ring its bell; a tampered file, a file signed by another key, an older revision and a server
// that is down leave both schedules as they were, with the reason in their history. A user's
// start has no test switch, so a follower is made to fetch again by starting it again.
#include "BelvaneProcess.h"
#include "ProgramFiles.h"
#include "core/school/ScheduleFile.h"
#include "core/school/SchoolSchedulePublisher.h"
#include "core/store/BellDatabase.h"
#include "core/store/DateTimeValue.h"
#include "support/FileContents.h"
#include "support/MinisignTool.h"
#include "support/TestHttpServer.h"
#include "support/bell/RecordingOutput.h"

#include <QCryptographicHash>
#include <QDataStream>
#include <QDateTime>
#include <QLocale>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <QUuid>

using testsupport::TestHttpServer;

namespace {

struct Follower
{
    QTemporaryDir folder;
    std::unique_ptr<belltest::BelvaneProcess> program;

    QString dbPath() const
    {
        return folder.filePath(QString::fromLatin1(bell::BellDatabase::FileName));
    }
    QStringList query(const QString &statement) const
    {
        return belltest::ProgramDatabase(dbPath()).column(statement);
    }
    QStringList week() const
    {
        return query("SELECT GUN || ' ' || SAAT || ' ' || TIP FROM SAATLER ORDER BY GUN, SAAT");
    }
    QString revision() const
    {
        return query("SELECT DEGER FROM AYARLAR WHERE ANAHTAR = 'OKUL_CIZELGESI_REVIZYON'")
            .value(0);
    }
    QStringList told() const
    {
        return query("SELECT MESAJ FROM ZIL_GECMISI WHERE SONUC = 'CIZELGE' ORDER BY REF");
    }
    bool start()
    {
        program = std::make_unique<belltest::BelvaneProcess>(folder.path());
        return program->start({"--data-dir", folder.path(), "--minimized"});
    }
    void stop()
    {
        if (program)
            program->kill();
        program.reset();
    }
};

QString httpDate(const QDateTime &when)
{
    return QLocale::c().toString(when.toUTC(), QStringLiteral("ddd, dd MMM yyyy HH:mm:ss"))
           + QStringLiteral(" GMT");
}

} // namespace

class tst_SchoolScheduleFollowers : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void bothFollowAndRing();
    void bothPlayAPublishedDrill();
    void refusalsLeaveBothUnchanged_data();
    void refusalsLeaveBothUnchanged();
    void cleanupTestCase();

private:
    void serve(const QByteArray &file, const QByteArray &signature);
    bool prepare(Follower &follower);
    // Starts both again and waits until each has told one more CIZELGE row.
    void restartAndWaitForWord(QStringList &last);

    QTemporaryDir m_admin; // the administrator's data folder and published folder
    QTemporaryDir m_other; // a key that is not the school's
    std::unique_ptr<TestHttpServer> m_server;
    std::unique_ptr<bell::SchoolSchedulePublisher> m_publisher;
    Follower m_followers[2];
    QByteArray m_lastFile;
    QByteArray m_lastSignature;
    qint64 m_revision = 0;
};

void tst_SchoolScheduleFollowers::serve(const QByteArray &file, const QByteArray &signature)
{
    TestHttpServer::Response response = TestHttpServer::ok(file);
    response.headers = {{"Date", httpDate(QDateTime::currentDateTimeUtc()).toLatin1()}};
    m_server->route("/zil/okul-cizelgesi.json", response);
    m_server->route("/zil/okul-cizelgesi.json.minisig", TestHttpServer::ok(signature));
}

bool tst_SchoolScheduleFollowers::prepare(Follower &follower)
{
    // Ringing on at start; the bells are this PC's own files.
    if (!follower.folder.isValid() || !belltest::prepareProgramFolder(follower.folder.path()))
        return false;
    belltest::ProgramDatabase db(follower.dbPath());
    QSqlQuery query(db.db());
    if (!query.prepare("INSERT INTO AYARLAR (ANAHTAR, DEGER) VALUES "
                       "('OKUL_CIZELGESI_ADRESI', ?), ('OKUL_CIZELGESI_ANAHTARI', ?)"))
        return false;
    query.addBindValue(m_server->url("/zil/okul-cizelgesi.json").toString());
    query.addBindValue(m_publisher->publicKeyLine());
    return query.exec();
}

void tst_SchoolScheduleFollowers::initTestCase()
{
    for (const char *name :
         {"http_proxy", "https_proxy", "HTTP_PROXY", "HTTPS_PROXY", "all_proxy", "ALL_PROXY"})
        qunsetenv(name);
    QVERIFY(m_admin.isValid() && m_other.isValid());
    m_server = std::make_unique<TestHttpServer>();
    QVERIFY(m_server->isListening());
    m_publisher = std::make_unique<bell::SchoolSchedulePublisher>(m_admin.path());
    QVERIFY2(m_publisher->loadOrCreateKey(), qPrintable(m_publisher->errorString()));
    QCOMPARE(testsupport::runMinisign({"-G", "-W", "-p", m_other.filePath("baska.pub"), "-s",
                                       m_other.filePath("baska.key")}),
             0);
    for (Follower &follower : m_followers)
        QVERIFY(prepare(follower));
}

void tst_SchoolScheduleFollowers::cleanupTestCase()
{
    for (Follower &follower : m_followers)
        follower.stop();
    m_server.reset();
}

// The administrator publishes a bell half a minute ahead; both followers take it at start and
// ring it on its second.
void tst_SchoolScheduleFollowers::bothFollowAndRing()
{
    const QDateTime now = QDateTime::currentDateTime();
    if (now.time() > QTime(23, 58))
        QSKIP("the bell would fall on the next day");
    const QDateTime due = now.addMSecs(1000 - now.time().msec()).addSecs(35);
    bell::SchoolSchedule schedule;
    schedule.school = QStringLiteral("Atatürk Ortaokulu");
    schedule.durations = {1, 1, 1};
    schedule.bells = {{bell::isoWeekday(due.date()),
                       QTime(due.time().hour(), due.time().minute(), due.time().second()), 1}};
    const QString published = m_admin.filePath("okul-cizelgesi.json");
    QVERIFY2(m_publisher->publish(schedule, published, now, &m_revision),
             qPrintable(m_publisher->errorString()));
    m_lastFile = testsupport::readAll(published);
    m_lastSignature = testsupport::readAll(published + ".minisig");
    serve(m_lastFile, m_lastSignature);

    for (Follower &follower : m_followers)
        QVERIFY(follower.start());
    for (Follower &follower : m_followers)
        QTRY_COMPARE_WITH_TIMEOUT(follower.revision(), QString::number(m_revision), 25000);
    const QString dueText = bell::formatStoredTime(due.time());
    for (Follower &follower : m_followers) {
        QCOMPARE(follower.week(),
                 QStringList(QString::number(bell::isoWeekday(due.date())) + ' ' + dueText + " 1"));
        QVERIFY(follower.told().last().contains(QString::number(m_revision)));
    }
    QList<QDateTime> rang;
    for (Follower &follower : m_followers) {
        const QString sql =
            "SELECT ZAMAN FROM ZIL_GECMISI WHERE SONUC = 'CALDI' AND SAAT = '" + dueText + "'";
        QTRY_VERIFY_WITH_TIMEOUT(!follower.query(sql).isEmpty(), 60000);
        const auto when = bell::parseStoredDateTime(follower.query(sql).first());
        QVERIFY(when);
        rang << *when;
    }
    // Both on the bell's second: never before it, within 0.2 s of it and of each other.
    for (int i = 0; i < 2; ++i) {
        const qint64 late = due.msecsTo(rang[i]);
        qInfo("follower %d rang %lld ms after the bell's time", i + 1, late);
        QVERIFY2(late >= 0 && late <= 200, qPrintable(QString::number(late)));
    }
    const qint64 apart = qAbs(rang[0].msecsTo(rang[1]));
    qInfo("the two followers rang %lld ms apart", apart);
    QVERIFY2(apart <= 200, qPrintable(QString::number(apart)));
}

// The school publishes a drill half a minute ahead, its signal a file beside the schedule: both
// followers fetch the signal by its hash and play the drill on its second.
void tst_SchoolScheduleFollowers::bothPlayAPublishedDrill()
{
    const QDateTime now = QDateTime::currentDateTime();
    if (now.time() > QTime(23, 58))
        QSKIP("the drill would fall on the next day");
    const QDateTime due = now.addMSecs(1000 - now.time().msec()).addSecs(35);
    const QString signal = m_admin.filePath("deprem-sinyali.wav");
    QVERIFY(testsupport::writeLevelWav(signal, 8000, 2000));
    bell::SchoolSchedule schedule;
    schedule.school = QStringLiteral("Atatürk Ortaokulu");
    schedule.durations = {1, 1, 1};
    // A bell on another day, so that the drill's minute has nothing but the drill.
    schedule.bells = {{bell::isoWeekday(due.date()) % 7 + 1, QTime(7, 0), 1}};
    bell::Event drill;
    drill.name = QStringLiteral("Deprem Tatbikatı");
    drill.kind = bell::Event::KindDrill;
    drill.steps = {bell::EventStep{bell::EventStep::Type::File, signal, {}, {}, {}, 0},
                   bell::EventStep{bell::EventStep::Type::Tone, {}, {}, "uyari", {}, 1}};
    bell::EventTime time;
    time.date = due.date().toString(Qt::ISODate);
    time.time = QTime(due.time().hour(), due.time().minute(), due.time().second());
    drill.times = {time};
    schedule.events = {drill};
    const QString published = m_admin.filePath("okul-cizelgesi.json");
    QVERIFY2(m_publisher->publish(schedule, published, now, &m_revision),
             qPrintable(m_publisher->errorString()));
    m_lastFile = testsupport::readAll(published);
    m_lastSignature = testsupport::readAll(published + ".minisig");
    const QByteArray bytes = testsupport::readAll(signal);
    m_server->route("/zil/deprem-sinyali.wav", TestHttpServer::ok(bytes));
    serve(m_lastFile, m_lastSignature);

    for (Follower &follower : m_followers) {
        follower.stop();
        QVERIFY(follower.start());
    }
    const QString hash =
        QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex());
    const QString sql = "SELECT ZAMAN || '|' || SAAT || '|' || DOSYA FROM ZIL_GECMISI WHERE "
                        "SONUC = 'CALDI' AND MESAJ = 'TATBIKAT: Deprem Tatbikatı'";
    QList<QDateTime> played;
    for (Follower &follower : m_followers) {
        QTRY_COMPARE_WITH_TIMEOUT(follower.revision(), QString::number(m_revision), 25000);
        QTRY_VERIFY_WITH_TIMEOUT(!follower.query(sql).isEmpty(), 60000);
        const QStringList row = follower.query(sql).first().split('|');
        // The signal it played is the one fetched and checked by its hash.
        QCOMPARE(row.value(2), follower.folder.filePath("okul-sesleri/" + hash + ".wav"));
        QCOMPARE(testsupport::readAll(row.value(2)), bytes);
        QCOMPARE(row.value(1), bell::formatStoredTime(time.time.value()));
        const auto when = bell::parseStoredDateTime(row.value(0));
        QVERIFY(when);
        played << *when;
    }
    for (int i = 0; i < 2; ++i) {
        const qint64 late = due.msecsTo(played[i]);
        qInfo("follower %d started the drill %lld ms after its time", i + 1, late);
        QVERIFY2(late >= 0 && late <= 200, qPrintable(QString::number(late)));
    }
    const qint64 apart = qAbs(played[0].msecsTo(played[1]));
    qInfo("the two followers started the drill %lld ms apart", apart);
    QVERIFY2(apart <= 200, qPrintable(QString::number(apart)));
}

void tst_SchoolScheduleFollowers::refusalsLeaveBothUnchanged_data()
{
    QTest::addColumn<QString>("fault");
    QTest::addColumn<QString>("reason");
    QTest::addRow("tampered file") << "tampered"
                                   << "değiştirilmiş";
    QTest::addRow("signed by another key") << "other-key"
                                           << "başka bir anahtarla";
    QTest::addRow("older revision") << "older"
                                    << "eski";
    QTest::addRow("server down") << "down"
                                 << "ulaşılamadı";
}

void tst_SchoolScheduleFollowers::refusalsLeaveBothUnchanged()
{
    QFETCH(QString, fault);
    QFETCH(QString, reason);
    if (m_revision == 0)
        QSKIP("needs the revision taken by bothFollowAndRing");
    QStringList weeks;
    QStringList told;
    for (Follower &follower : m_followers) {
        weeks << follower.week().join(',');
        told << follower.told().value(follower.told().size() - 1);
    }

    bell::SchoolSchedule changed = bell::ScheduleFile::read(m_lastFile).schedule();
    changed.bells.append({7, QTime(23, 59, 59), 3});
    // The last file's drill names its signal as a follower fetches it, which cannot be published
    // again from here; what is refused is the file itself.
    changed.events.clear();
    QByteArray file = bell::ScheduleFile::write(changed);
    QByteArray signature;
    const QString path = m_other.filePath("cizelge.json");
    if (fault == "tampered") {
        file = m_lastFile;
        file.replace("\"tip\": 1", "\"tip\": 2");
        signature = m_lastSignature;
    } else if (fault == "other-key") {
        changed.revision = m_revision + 100;
        file = bell::ScheduleFile::write(changed);
        QVERIFY(testsupport::writeAll(path, file));
        QCOMPARE(testsupport::runMinisign({"-S", "-s", m_other.filePath("baska.key"), "-m", path}),
                 0);
        signature = testsupport::readAll(path + ".minisig");
    } else if (fault == "older") {
        bell::SchoolSchedulePublisher publisher(m_admin.path());
        QVERIFY(publisher.loadOrCreateKey());
        const QString older = m_other.filePath("eski.json");
        // A file of a revision below the one taken, signed by the school, served again.
        QVERIFY(
            publisher.publish(changed, older, QDateTime::fromSecsSinceEpoch(m_revision - 3600)));
        file = testsupport::readAll(older);
        signature = testsupport::readAll(older + ".minisig");
        QVERIFY(bell::ScheduleFile::read(file).schedule().revision < m_revision);
    }
    if (fault == "down")
        m_server->close();
    else
        serve(file, signature);

    for (Follower &follower : m_followers) {
        follower.stop();
        QVERIFY(follower.start());
    }
    for (int i = 0; i < 2; ++i) {
        Follower &follower = m_followers[i];
        QTRY_VERIFY_WITH_TIMEOUT(follower.told().value(follower.told().size() - 1) != told[i],
                                 25000);
        const QString said = follower.told().last();
        QVERIFY2(said.contains(reason), qPrintable(said));
        QCOMPARE(follower.week().join(','), weeks[i]);
        QCOMPARE(follower.revision(), QString::number(m_revision));
    }
}

QTEST_GUILESS_MAIN(tst_SchoolScheduleFollowers)
#include "tst_SchoolScheduleFollowers.moc"
