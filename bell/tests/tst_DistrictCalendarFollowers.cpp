// A district publishes a snow day in the evening with its own Belvane's publishing; two real
// Belvanes follow its calendar from a loopback HTTP server, one of them also following its
// school's schedule. Both stay silent on the day, writing the bell down as skipped with the
// district's reason; a tampered calendar changes nothing. A user's start has no test switch, so
// a follower is made to fetch again by starting it again.
#include "BelvaneProcess.h"
#include "ProgramFiles.h"
#include "core/school/SchoolSchedulePublisher.h"
#include "core/store/BellDatabase.h"
#include "core/store/DateTimeValue.h"
#include "support/FileContents.h"
#include "support/ProgramRun.h"
#include "support/SqliteFile.h"
#include "support/TestHttpServer.h"

#include <QDateTime>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

using testsupport::TestHttpServer;

namespace {

// One following Belvane: its data folder and the process running on it. Members are destroyed in
// reverse order, so the process object goes before the folder it works in is removed.
struct Follower
{
    QTemporaryDir folder;
    std::unique_ptr<belltest::BelvaneProcess> program;

    QString dbPath() const
    {
        return folder.filePath(QString::fromLatin1(bell::BellDatabase::FileName));
    }
    // Opens the database anew for each call, so a polling check sees the rows the running program
    // has written since the last look.
    QStringList query(const QString &statement) const
    {
        return belltest::ProgramDatabase(dbPath()).column(statement);
    }
    // Empty while no calendar has been taken, since value(0) of an empty list is an empty string;
    // the tests wait on that.
    QString revision() const
    {
        return query("SELECT DEGER FROM AYARLAR WHERE ANAHTAR = 'ILCE_TAKVIMI_REVIZYON'").value(0);
    }
    QStringList told() const
    {
        return query("SELECT MESAJ FROM ZIL_GECMISI WHERE SONUC = 'CIZELGE' ORDER BY REF");
    }
    // The rows for one bell time as "SONUC MESAJ". In SQLite joining with NULL gives NULL, so
    // without ifnull a row with no message would lose its result too.
    QStringList bellsAt(const QTime &time) const
    {
        return query("SELECT SONUC || ' ' || ifnull(MESAJ, '') FROM ZIL_GECMISI WHERE SAAT = '"
                     + bell::formatStoredTime(time) + "' ORDER BY REF");
    }
    // Starts on the same folder every time, so settings, history and a calendar taken earlier
    // carry over from one start to the next.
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

} // namespace

// Qt Test runs the slots in the order declared here, and the order matters: the tampering test
// needs the revision that the snow day test leaves in m_revision.
class tst_DistrictCalendarFollowers : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void snowDaySilencesBoth();
    void tamperedCalendarChangesNothing();
    void cleanupTestCase();

private:
    bool prepare(Follower &follower, bool school);
    // A time this far ahead of now, to the second; invalid past midnight.
    static QTime ahead(int seconds);
    // The first of the followers' bells at least this far ahead of now.
    QTime nextBell(int seconds) const;
    void restartBoth();

    QTemporaryDir m_district; // the district office's data folder, where it publishes
    QTemporaryDir m_school;
    std::unique_ptr<TestHttpServer> m_server;
    // Index 0 has the bells in its own SAATLER table, index 1 takes them from the school's
    // published schedule.
    Follower m_followers[2];
    // The calendar as published. The tampering test alters a copy of it while the served signature
    // stays the same.
    QByteArray m_calendar;
    QByteArray m_signature;
    QString m_revision;
    // In ascending order, which nextBell relies on.
    QList<QTime> m_bells;
};

// Writes the addresses and public keys into the settings before the program first starts. It needs
// the running server and both .pub files, so initTestCase publishes first and calls this last.
bool tst_DistrictCalendarFollowers::prepare(Follower &follower, bool school)
{
    if (!follower.folder.isValid() || !belltest::prepareProgramFolder(follower.folder.path()))
        return false;
    belltest::ProgramDatabase db(follower.dbPath());
    QSqlQuery query(db.db());
    if (!query.prepare("INSERT INTO AYARLAR (ANAHTAR, DEGER) VALUES "
                       "('ILCE_TAKVIMI_ADRESI', ?), ('ILCE_TAKVIMI_ANAHTARI', ?)"))
        return false;
    query.addBindValue(m_server->url("/ilce/ilce-takvimi.json").toString());
    query.addBindValue(
        QString::fromLatin1(testsupport::readAll(m_district.filePath("ilce.pub"))).trimmed());
    if (!query.exec())
        return false;
    if (!school)
        return true;
    QSqlQuery schoolQuery(db.db());
    if (!schoolQuery.prepare("INSERT INTO AYARLAR (ANAHTAR, DEGER) VALUES "
                             "('OKUL_CIZELGESI_ADRESI', ?), ('OKUL_CIZELGESI_ANAHTARI', ?)"))
        return false;
    // A plain file path, where the district's address is an HTTP one: the schedule is followed
    // from a folder.
    schoolQuery.addBindValue(m_school.filePath("okul-cizelgesi.json"));
    schoolQuery.addBindValue(
        QString::fromLatin1(testsupport::readAll(m_school.filePath("okul.pub"))).trimmed());
    return schoolQuery.exec();
}

// Returns an invalid time when the moment falls past midnight or the list has run out, so callers
// check it. With bells at 10:00:31 and 10:00:41 and the clock at 10:00:33.200, nextBell(5) looks
// from 10:00:39 and gives 10:00:41.
QTime tst_DistrictCalendarFollowers::nextBell(int seconds) const
{
    const QTime from = ahead(seconds);
    for (const QTime &bell : m_bells) {
        if (from.isValid() && bell >= from)
            return bell;
    }
    return {};
}

QTime tst_DistrictCalendarFollowers::ahead(int seconds)
{
    const QDateTime now = QDateTime::currentDateTime();
    // Goes up to the next whole second before adding, so the result is never nearer than asked:
    // 10:00:33.200 with 30 seconds gives 10:01:04.
    const QDateTime due = now.addMSecs(1000 - now.time().msec()).addSecs(seconds);
    if (due.date() != now.date())
        return {};
    return QTime(due.time().hour(), due.time().minute(), due.time().second());
}

void tst_DistrictCalendarFollowers::initTestCase()
{
    // A proxy set in the environment could draw the requests for the loopback server away from it.
    for (const char *name :
         {"http_proxy", "https_proxy", "HTTP_PROXY", "HTTPS_PROXY", "all_proxy", "ALL_PROXY"})
        qunsetenv(name);
    QVERIFY(m_district.isValid() && m_school.isValid());
    // The last bell lies five minutes ahead, and a QTime carries no date, so ahead() gives no
    // valid time beyond midnight.
    if (QTime::currentTime() > QTime(23, 55))
        QSKIP("the bells would fall on the next day");
    m_server = std::make_unique<TestHttpServer>();
    QVERIFY(m_server->isListening());

    // The district office's Belvane: its holidays table holds today's snow day, and it
    // publishes with a key it is allowed to make.
    QVERIFY(belltest::prepareProgramFolder(m_district.path()));
    // Both %1 take the same date, making a holiday of one day. Its text is the reason the
    // followers are later expected to write down.
    QVERIFY(testsupport::runStatements(
        m_district.filePath("belvane.db"),
        {QStringLiteral("INSERT INTO TATILLER (BASLANGIC, BITIS, ACIKLAMA) VALUES ('%1', '%1', "
                        "'Kar tatili')")
             .arg(QDate::currentDate().toString("yyyy-MM-dd"))}));
    const QString published = m_district.filePath("ilce-takvimi.json");
    const programtest::Run run = programtest::run(
        QStringLiteral(BELVANE_PROGRAM),
        {"--data-dir", m_district.path(), "--publish-calendar", published, "--evet"},
        QProcessEnvironment::systemEnvironment());
    QVERIFY2(run.exitCode == 0, qPrintable(run.err));
    // Takes the rest of the line after the marker. Without the marker this is empty, and the next
    // check fails showing the program's output. Minisign public keys begin with "RW".
    const QString key = run.out.section("Yeni açık anahtar: ", 1).section('\n', 0, 0).trimmed();
    QVERIFY2(key.startsWith("RW"), qPrintable(run.out));
    QVERIFY(testsupport::writeAll(m_district.filePath("ilce.pub"), key.toLatin1()));
    m_calendar = testsupport::readAll(published);
    m_signature = testsupport::readAll(published + ".minisig");
    m_server->route("/ilce/ilce-takvimi.json", TestHttpServer::ok(m_calendar));
    m_server->route("/ilce/ilce-takvimi.json.minisig", TestHttpServer::ok(m_signature));

    // The school of the second PC publishes its week, with a bell every ten seconds for the
    // next minutes.
    bell::SchoolSchedulePublisher school(m_school.path());
    QVERIFY(school.loadOrCreateKey());
    QVERIFY(
        testsupport::writeAll(m_school.filePath("okul.pub"), school.publicKeyLine().toLatin1()));
    bell::SchoolSchedule week;
    week.durations = {1, 1, 1};
    // Gives 28 bells. The first is half a minute off, which leaves the followers time to start and
    // take the calendar before any bell is due.
    for (int seconds = 30; seconds <= 300; seconds += 10) {
        m_bells << ahead(seconds);
        week.bells.append({bell::isoWeekday(QDate::currentDate()), m_bells.last(), 1});
    }
    QVERIFY(school.publish(week, m_school.filePath("okul-cizelgesi.json"),
                           QDateTime::currentDateTime()));
    for (int i = 0; i < 2; ++i) {
        QVERIFY(prepare(m_followers[i], i == 1));
        // Gives the first follower the same bell times in its own table, so that one due time can
        // be checked on both.
        if (i == 0) {
            QStringList bells;
            for (const auto &bell : std::as_const(week.bells))
                bells << QStringLiteral("INSERT INTO SAATLER (GUN, SAAT, TIP) VALUES (%1, '%2', 1)")
                             .arg(bell.weekday)
                             .arg(bell::formatStoredTime(bell.time));
            QVERIFY(testsupport::runStatements(m_followers[i].dbPath(), bells));
        }
    }
}

// The followers stop first, so none is still running when the server goes away.
void tst_DistrictCalendarFollowers::cleanupTestCase()
{
    for (Follower &follower : m_followers)
        follower.stop();
    m_server.reset();
}

void tst_DistrictCalendarFollowers::restartBoth()
{
    for (Follower &follower : m_followers) {
        follower.stop();
        QVERIFY(follower.start());
    }
}

void tst_DistrictCalendarFollowers::snowDaySilencesBoth()
{
    // Serves as the first start too, because stop() does nothing for a follower without a process.
    restartBoth();
    for (Follower &follower : m_followers)
        QTRY_VERIFY_WITH_TIMEOUT(!follower.revision().isEmpty(), 25000);
    m_revision = m_followers[0].revision();
    QCOMPARE(m_followers[1].revision(), m_revision);
    // The next bell after both took the calendar is written down as skipped, by the district.
    const QTime due = nextBell(5);
    QVERIFY(due.isValid());
    for (Follower &follower : m_followers) {
        QTRY_VERIFY_WITH_TIMEOUT(!follower.bellsAt(due).isEmpty(), 40000);
        const QStringList rows = follower.bellsAt(due);
        QCOMPARE(rows.size(), 1);
        // Only the beginning is compared; what follows the bracket is left open.
        QVERIFY2(rows.first().startsWith("ATLANDI İlçe: Kar tatili ("), qPrintable(rows.first()));
        // Counts the whole history, so a bell that rang before the calendar was taken would fail
        // this as well.
        QCOMPARE(follower.query("SELECT count(*) FROM ZIL_GECMISI WHERE SONUC = 'CALDI'").value(0),
                 "0");
        // The district's calendar stays out of the school's tables.
        QCOMPARE(follower.query("SELECT count(*) FROM TATILLER").value(0), "0");
    }
}

void tst_DistrictCalendarFollowers::tamperedCalendarChangesNothing()
{
    if (m_revision.isEmpty())
        QSKIP("needs the calendar taken by snowDaySilencesBoth");
    QByteArray tampered = m_calendar;
    tampered.replace("Kar tatili", "Okul açık");
    m_server->route("/ilce/ilce-takvimi.json", TestHttpServer::ok(tampered));
    // Each follower's newest message before the restart. With no message yet, value(-1) gives an
    // empty string, so the wait below ends at the first new one.
    QStringList told;
    for (Follower &follower : m_followers)
        told << follower.told().value(follower.told().size() - 1);
    restartBoth();
    for (int i = 0; i < 2; ++i) {
        Follower &follower = m_followers[i];
        QTRY_VERIFY_WITH_TIMEOUT(follower.told().value(follower.told().size() - 1) != told[i],
                                 25000);
        QVERIFY2(follower.told().last().contains("değiştirilmiş"),
                 qPrintable(follower.told().last()));
        // The refused calendar has not replaced the one taken before.
        QCOMPARE(follower.revision(), m_revision);
    }
    // Restarted offline from the kept, verified calendar: still silent.
    const QTime due = nextBell(5);
    QVERIFY(due.isValid());
    for (Follower &follower : m_followers) {
        QTRY_VERIFY_WITH_TIMEOUT(!follower.bellsAt(due).isEmpty(), 40000);
        QVERIFY2(follower.bellsAt(due).first().startsWith("ATLANDI İlçe: Kar tatili ("),
                 qPrintable(follower.bellsAt(due).first()));
        QCOMPARE(follower.query("SELECT count(*) FROM ZIL_GECMISI WHERE SONUC = 'CALDI'").value(0),
                 "0");
    }
}

QTEST_GUILESS_MAIN(tst_DistrictCalendarFollowers)
#include "tst_DistrictCalendarFollowers.moc"
