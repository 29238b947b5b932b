// The sounds of a version 2 school schedule file: a follower fetches each from beside the file,
// checks its SHA-256 and keeps it in the data folder before the revision is taken; a sound that
// is missing, differs or is too big refuses the whole revision and the last schedule stays. An
// export names the sounds it uses (its events' and, when chosen, its own bell sounds) and puts
// them beside the file, and stays version 1 while the school uses nothing of version 2.
#include "core/events/EventStore.h"
#include "core/schedule/ScheduleStore.h"
#include "core/school/ScheduleFile.h"
#include "core/school/SchoolScheduleFollower.h"
#include "core/school/SchoolSchedulePublisher.h"
#include "core/school/SchoolScheduleSettings.h"
#include "core/school/SchoolSounds.h"
#include "support/FileContents.h"
#include "support/MinisignTool.h"
#include "support/TestHttpServer.h"
#include "support/bell/DrivenClock.h"
#include "support/bell/TestDatabase.h"

#include <QCryptographicHash>
#include <QDir>
#include <QSignalSpy>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

using namespace bell;
using testsupport::FullTestDatabase;
using testsupport::TestHttpServer;

namespace {

// Neither array is real audio; the tests only compare and hash bytes. The contents differ, so a
// mix-up of the two sounds shows in a comparison.
const QByteArray Signal = QByteArray("RIFF-siren-") + QByteArray(4000, 's');
const QByteArray BellSound = QByteArray("RIFF-zil-") + QByteArray(3000, 'z');

// The digest comes out as 64 lower-case hex digits. The same text serves as the hash in the
// schedule and as the name of the kept file.
QString sha256(const QByteArray &bytes)
{
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex());
}

// Revision 200 with the drill at 11:00 on 12 November 2027 and the school's sound for type 2.
SchoolSchedule withSounds(const QString &signalHash)
{
    // The caller supplies the signal's hash, so a test can sign a schedule whose hash does not
    // match the bytes it serves.
    SchoolSchedule s;
    s.revision = 200;
    s.bells = {{1, QTime(8, 30), 1}, {1, QTime(9, 10), 2}};
    Event drill;
    drill.name = "Deprem Tatbikatı";
    drill.kind = Event::KindDrill;
    // The sound is given by bare file name, without a folder, since the follower looks for it
    // beside the schedule.
    drill.steps = {EventStep{EventStep::Type::File, "deprem-sinyali.ogg", signalHash, {}, {}, 10},
                   EventStep{EventStep::Type::Silence, {}, {}, {}, {}, 45}};
    EventTime time;
    time.date = "2027-11-12";
    time.time = QTime(11, 0);
    drill.times = {time};
    s.events = {drill};
    // The array counts from zero, so index 1 holds the sound of bell type 2. Its hash is the right
    // one in every test, which leaves the drill's signal as the only sound that can be at fault.
    s.sounds[1] = SchoolSchedule::SoundFile{"teneffus.ogg", sha256(BellSound)};
    return s;
}

} // namespace

// Most tests here sign a schedule, offer it with its sounds from a local server or a folder, store
// the address and key with follow(), and run one fetch(). They then check the follower, the
// database and the kept files. init() builds a new database, server and follower for each test, so
// no revision carries over; the signing key is made once for the whole run. follow() must come
// before fetch(), because the follower takes its source from the settings in the database.
class tst_SchoolSounds : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void revisionTakenWithItsSounds_data();
    void revisionTakenWithItsSounds();
    void soundFaultRefusesTheRevision_data();
    void soundFaultRefusesTheRevision();
    void exportNamesItsSoundsBesideTheFile();
    void chosenBellSoundsArePublished();

private:
    // Returns the contents of the .minisig file, or an empty array if writing or signing failed.
    QByteArray sign(const QByteArray &file);
    bool fetch();
    void follow(const QString &address);
    // Revision 100 (version 1) taken, the schedule that must stay in force after a refusal.
    void takeFirst();

    // Holds the key pair for the whole run and is also where sign() writes its working copy.
    QTemporaryDir m_keys;
    QString m_key;
    std::unique_ptr<FullTestDatabase> m_db;
    std::unique_ptr<TestHttpServer> m_server;
    testsupport::DrivenClock m_clock;
    // Declared after the database and clock it is built on, so it is destroyed before them.
    std::unique_ptr<SchoolScheduleFollower> m_follower;
};

// Proxy variables are removed first, since a proxy set on the machine could otherwise receive the
// requests meant for the local test server.
void tst_SchoolSounds::initTestCase()
{
    for (const char *name :
         {"http_proxy", "https_proxy", "HTTP_PROXY", "HTTPS_PROXY", "all_proxy", "ALL_PROXY"})
        qunsetenv(name);
    QVERIFY(m_keys.isValid());
    // The -W option makes a key without a password, so the later signing runs do not stop to ask
    // for one.
    QCOMPARE(testsupport::runMinisign({"-G", "-W", "-p", m_keys.filePath("okul.pub"), "-s",
                                       m_keys.filePath("okul.key")}),
             0);
    // The second line of the .pub file is the key itself; trimmed() drops a carriage return that
    // would otherwise become part of it.
    m_key = QString::fromLatin1(
        testsupport::readAll(m_keys.filePath("okul.pub")).split('\n').value(1).trimmed());
}

void tst_SchoolSounds::init()
{
    m_db = std::make_unique<FullTestDatabase>();
    QVERIFY(m_db->open());
    m_server = std::make_unique<TestHttpServer>();
    QVERIFY(m_server->isListening());
    // The follower reads this driven clock, so it is set to the present before the follower is
    // built.
    m_clock.set(QDateTime::currentDateTime());
    m_follower = std::make_unique<SchoolScheduleFollower>(m_db->db.database(), m_clock);
}

// The follower goes first because it was built on the database that is released last.
void tst_SchoolSounds::cleanup()
{
    m_follower.reset();
    m_server.reset();
    m_db.reset();
}

// Each call overwrites the same working file and its signature, so the returned bytes must be
// served or stored by the caller before they are of use.
QByteArray tst_SchoolSounds::sign(const QByteArray &file)
{
    const QString path = m_keys.filePath("cizelge.json");
    if (!testsupport::writeAll(path, file)
        || testsupport::runMinisign({"-S", "-s", m_keys.filePath("okul.key"), "-m", path}) != 0)
        return {};
    return testsupport::readAll(path + ".minisig");
}

bool tst_SchoolSounds::fetch()
{
    // The spy is attached before the fetch starts because the signal may arrive while fetchNow()
    // is still running. In that case wait() would sit out its 30 seconds for a second signal, so
    // the spy is checked first.
    QSignalSpy finished(m_follower.get(), &SchoolScheduleFollower::fetchFinished);
    m_follower->fetchNow();
    return !finished.isEmpty() || finished.wait(30000);
}

// A QVERIFY2 failure returns only from this helper; the calling test is marked failed but carries
// on.
void tst_SchoolSounds::follow(const QString &address)
{
    SchoolScheduleSettingsStore store(m_db->db.database());
    QVERIFY2(store.saveSource(address, m_key), qPrintable(store.errorString()));
}

void tst_SchoolSounds::takeFirst()
{
    SchoolSchedule first;
    first.revision = 100;
    // One bell on day 2 at 08:00 is easy to recognise later: after a refusal the table must still
    // read "2 08:00:00".
    first.bells = {{2, QTime(8, 0), 1}};
    const QByteArray file = ScheduleFile::write(first);
    m_server->route("/okul/cizelge.json", TestHttpServer::ok(file));
    m_server->route("/okul/cizelge.json.minisig", TestHttpServer::ok(sign(file)));
    follow(m_server->url("/okul/cizelge.json").toString());
    QVERIFY(fetch());
    // Without this check a failed first fetch could pass for a schedule that survived the refusal.
    QCOMPARE(m_follower->settings().revision, 100);
}

void tst_SchoolSounds::revisionTakenWithItsSounds_data()
{
    QTest::addColumn<bool>("local");
    QTest::addRow("fetched over http") << false;
    QTest::addRow("read from a folder") << true;
}

void tst_SchoolSounds::revisionTakenWithItsSounds()
{
    QFETCH(bool, local);
    const QByteArray file = ScheduleFile::write(withSounds(sha256(Signal)));
    // Makes sure that the sounds really put the file in version 2, or the rest would test the
    // wrong format.
    QVERIFY(file.contains("\"bicim_surumu\": 2"));
    const QByteArray signature = sign(file);
    QString address;
    if (local) {
        // The shared folder holds the same four files that the server would offer, and the address
        // is then a plain path instead of a URL.
        QVERIFY(QDir(m_db->dir.path()).mkpath("paylasim"));
        address = m_db->dir.filePath("paylasim/cizelge.json");
        QVERIFY(testsupport::writeAll(address, file));
        QVERIFY(testsupport::writeAll(address + ".minisig", signature));
        QVERIFY(testsupport::writeAll(m_db->dir.filePath("paylasim/deprem-sinyali.ogg"), Signal));
        QVERIFY(testsupport::writeAll(m_db->dir.filePath("paylasim/teneffus.ogg"), BellSound));
    } else {
        m_server->route("/okul/cizelge.json", TestHttpServer::ok(file));
        m_server->route("/okul/cizelge.json.minisig", TestHttpServer::ok(signature));
        m_server->route("/okul/deprem-sinyali.ogg", TestHttpServer::ok(Signal));
        m_server->route("/okul/teneffus.ogg", TestHttpServer::ok(BellSound));
        address = m_server->url("/okul/cizelge.json").toString();
    }
    follow(address);
    QSignalSpy applied(m_follower.get(), &SchoolScheduleFollower::applied);
    QVERIFY(fetch());
    QCOMPARE(m_follower->problem(), QString());
    // Two sounds are fetched for the revision, yet the schedule is announced once.
    QCOMPARE(applied.size(), 1);

    // The kept file is named after its hash plus the original extension, so deprem-sinyali.ogg
    // does not keep its published name.
    const QString kept = m_db->dir.filePath("okul-sesleri/" + sha256(Signal) + ".ogg");
    QCOMPARE(testsupport::readAll(kept), Signal);
    QList<Event> events;
    EventStore store(m_db->db.database());
    QVERIFY(store.load(events));
    const auto drill = std::find_if(events.cbegin(), events.cend(),
                                    [](const Event &e) { return e.name == "Deprem Tatbikatı"; });
    QVERIFY(drill != events.cend());
    // The published bare name has been replaced by the full path of the kept copy.
    QCOMPARE(drill->steps.first().file, kept);
    QCOMPARE(drill->times.size(), 1);
    QCOMPARE(drill->times.first().date, QString("2027-11-12"));
    // The school's bell sound rings type 2 while the file is followed; the others stay the PC's.
    const auto bells = m_follower->schoolBellFiles();
    QCOMPARE(bells[0], QString());
    QCOMPARE(testsupport::readAll(bells[1]), BellSound);

    // Fetched again, nothing is fetched twice: the revision is the one taken.
    if (!local) {
        // Requests of the first fetch are cleared, so a .ogg path in the list can only come from
        // the second one.
        m_server->clearRequests();
        QVERIFY(fetch());
        for (const auto &request : m_server->requests())
            QVERIFY2(!request.path.endsWith(".ogg"), request.path.constData());
    }
}

void tst_SchoolSounds::soundFaultRefusesTheRevision_data()
{
    QTest::addColumn<QString>("fault");
    QTest::addColumn<QString>("reason");
    QTest::addRow("wrong hash")
        << "hash"
        << "Okul çizelgesi alınmadı: deprem-sinyali.ogg sesinin SHA-256 özeti çizelgedekiyle "
           "uyuşmuyor.";
    QTest::addRow("missing file") << "missing"
                                  << "Okul çizelgesi alınmadı: deprem-sinyali.ogg sesi alınamadı "
                                     "(%1): sunucu 404 ile yanıt verdi.";
    QTest::addRow("too big") << "big"
                             << "Okul çizelgesi alınmadı: deprem-sinyali.ogg sesi 20 MiB'tan "
                                "büyük.";
}

void tst_SchoolSounds::soundFaultRefusesTheRevision()
{
    QFETCH(QString, fault);
    QFETCH(QString, reason);
    takeFirst();
    QSignalSpy applied(m_follower.get(), &SchoolScheduleFollower::applied);

    // The published sound is copied so that one row can spoil the served bytes and leave the
    // constant intact.
    QByteArray signal = Signal;
    // Position 20 lies in the run of s after the 11-byte prefix. The length stays 4011 bytes, so
    // only the hash can reveal the change.
    if (fault == "hash")
        signal[20] = 'X';
    // One byte over the limit is the smallest size that must be refused.
    if (fault == "big")
        signal = QByteArray(SchoolSounds::MaxFileSize + 1, 'b');
    // For the oversized sound the schedule carries that sound's own hash, so size is the only
    // fault. The other rows carry the hash of the proper signal.
    const QByteArray file =
        ScheduleFile::write(withSounds(sha256(fault == "big" ? signal : Signal)));
    m_server->route("/okul/cizelge.json", TestHttpServer::ok(file));
    m_server->route("/okul/cizelge.json.minisig", TestHttpServer::ok(sign(file)));
    m_server->route("/okul/teneffus.ogg", TestHttpServer::ok(BellSound));
    // Leaving the route out makes the server answer 404, the status quoted in the expected reason.
    if (fault != "missing")
        m_server->route("/okul/deprem-sinyali.ogg", TestHttpServer::ok(signal));
    QVERIFY(fetch());

    // The server's address is known only at run time, so the full URL is put into the expected
    // text here.
    if (reason.contains("%1"))
        reason = reason.arg(m_server->url("/okul/deprem-sinyali.ogg").toString());
    QCOMPARE(m_follower->problem(), reason);
    QCOMPARE(applied.size(), 0);
    // The last schedule stays in force, and the history says why.
    QCOMPARE(m_db->scalar("SELECT group_concat(GUN || ' ' || SAAT) FROM SAATLER").toString(),
             QString("2 08:00:00"));
    QCOMPARE(m_follower->settings().revision, 100);
    // The refused revision has an event and the first one has none, so a single row would mean
    // that part of revision 200 was stored.
    QCOMPARE(m_db->scalar("SELECT count(*) FROM OLAY_ZAMANLARI").toInt(), 0);
    // The highest REF is the newest entry, and its text must equal what the follower reports as
    // its problem.
    QCOMPARE(m_db->scalar("SELECT MESAJ FROM ZIL_GECMISI WHERE SONUC = 'CIZELGE' ORDER BY REF "
                          "DESC LIMIT 1")
                 .toString(),
             m_follower->problem());
    // The name is built from the bytes that were served, so for the wrong hash this looks for the
    // altered sound under its own digest.
    QVERIFY(!QFileInfo::exists(m_db->dir.filePath("okul-sesleri/" + sha256(signal) + ".ogg")));

    // Put right on the server, the same file is taken at the next fetch.
    if (fault != "big") {
        // Only the sound changes; the signed schedule is still revision 200. Taking it now shows
        // that a refusal does not mark the revision as done. The oversized row is left out because
        // its schedule names another hash, which this signal would not match.
        m_server->route("/okul/deprem-sinyali.ogg", TestHttpServer::ok(Signal));
        QVERIFY(fetch());
        QCOMPARE(m_follower->problem(), QString());
        QCOMPARE(m_follower->settings().revision, 200);
    }
}

void tst_SchoolSounds::exportNamesItsSoundsBesideTheFile()
{
    QTemporaryDir target;
    QVERIFY(target.isValid());
    ScheduleStore store(m_db->db.database());
    SchoolSchedule schedule;
    // The ready events are off: nothing of version 2 is used.
    QVERIFY(store.load(schedule));
    QVERIFY(schedule.events.isEmpty());
    QVERIFY(ScheduleFile::write(schedule).contains("\"bicim_surumu\": 1"));

    // Turned on with the school's anthem chosen, the event travels with its file.
    const QString anthem = m_db->dir.filePath("istiklal-marsi.ogg");
    QVERIFY(testsupport::writeAll(anthem, Signal));
    EventStore events(m_db->db.database());
    QList<Event> all;
    QVERIFY(events.load(all));
    // The event is picked by position, so the name check below stops the test if the order of the
    // ready events changes.
    Event flag = all.at(1);
    QCOMPARE(flag.name, QString("Bayrak Töreni"));
    QString error;
    QVERIFY(events.turnOn(flag.ref));
    SchoolSchedule unchosen;
    QVERIFY(store.load(unchosen));
    // A file step without a chosen file refuses the export, and the message counts steps from 1
    // for the reader.
    QVERIFY(!SchoolSounds::publishBeside(unchosen, target.path(), &error));
    QCOMPARE(error,
             QString("Bayrak Töreni etkinliğinin 1. adımı için bir ses dosyası seçilmemiş."));

    // This copy of the event was read before turnOn(). Saving it must not turn the event off
    // again, which the count of one exported event below confirms.
    flag.steps.first().file = anthem;
    QVERIFY(events.save(flag));
    QVERIFY(store.load(schedule));
    // publishBeside() also changes the schedule it is given: the full path becomes a bare file
    // name, the SHA-256 is filled in and the sound is copied into the target folder.
    QVERIFY2(SchoolSounds::publishBeside(schedule, target.path(), &error), qPrintable(error));
    QCOMPARE(schedule.events.size(), 1);
    QCOMPARE(schedule.events.first().steps.first().file, QString("istiklal-marsi.ogg"));
    QCOMPARE(schedule.events.first().steps.first().sha256, sha256(Signal));
    QCOMPARE(testsupport::readAll(target.filePath("istiklal-marsi.ogg")), Signal);
    // No publisher takes part here to choose a revision, so the test sets one before the file is
    // written and read back.
    schedule.revision = 1;
    const ScheduleFileResult read = ScheduleFile::read(ScheduleFile::write(schedule));
    QVERIFY2(read.ok(), qPrintable(read.errorString()));
    QCOMPARE(read.schedule().events, schedule.events);
}

// The school chose to publish its own bell sounds: the published file names them by name and
// SHA-256 under "sesler", the files lie beside it, and a follower rings them. Without the choice
// the file stays version 1.
void tst_SchoolSounds::chosenBellSoundsArePublished()
{
    QTemporaryDir school;
    QVERIFY(school.isValid());
    // The schedule goes into a subfolder, apart from the original bell file, so a sound found
    // there later must be a copy.
    QVERIFY(QDir(school.path()).mkpath("yayin"));
    const QString ownBell = school.filePath("ogrenci-zili.ogg");
    QVERIFY(testsupport::writeAll(ownBell, BellSound));
    SchoolSchedulePublisher publisher(school.path());
    QVERIFY2(publisher.loadOrCreateKey(), qPrintable(publisher.errorString()));
    SchoolSchedule schedule;
    schedule.bells = {{1, QTime(8, 30), 1}};
    const QString path = school.filePath("yayin/cizelge.json");

    QVERIFY2(publisher.publish(schedule, path, QDateTime::currentDateTime()),
             qPrintable(publisher.errorString()));
    QVERIFY(testsupport::readAll(path).contains("\"bicim_surumu\": 1"));

    // The three paths belong to bells 1 to 3 in order, and an empty one means that no sound is
    // published for that bell.
    SchoolSounds::chooseBellSounds(schedule, {ownBell, QString(), QString()});
    QVERIFY2(publisher.publish(schedule, path, QDateTime::currentDateTime()),
             qPrintable(publisher.errorString()));
    const ScheduleFileResult published = ScheduleFile::readFile(path);
    QVERIFY2(published.ok(), qPrintable(published.errorString()));
    QVERIFY(testsupport::readAll(path).contains("\"bicim_surumu\": 2"));
    // The file names only the bare name and the hash; the path on the school's computer is not in
    // it.
    QCOMPARE(published.schedule().sounds[0],
             (SchoolSchedule::SoundFile{"ogrenci-zili.ogg", sha256(BellSound)}));
    QVERIFY(!published.schedule().sounds[1] && !published.schedule().sounds[2]);
    QCOMPARE(testsupport::readAll(school.filePath("yayin/ogrenci-zili.ogg")), BellSound);

    SchoolScheduleSettingsStore store(m_db->db.database());
    // The source is saved with the publisher's own key instead of through follow(), which would
    // store the key that sign() uses.
    QVERIFY(store.saveSource(path, publisher.publicKeyLine()));
    QVERIFY(fetch());
    QCOMPARE(m_follower->problem(), QString());
    QCOMPARE(testsupport::readAll(m_follower->schoolBellFiles()[0]), BellSound);

    // A chosen bell file that cannot be read refuses the publish, naming the bell.
    const QString gone = school.filePath("silindi.ogg");
    // This choice replaces the earlier one, and the third place is the one the message calls bell
    // 3. The file was not created, so reading it fails.
    SchoolSounds::chooseBellSounds(schedule, {QString(), QString(), gone});
    QVERIFY(!publisher.publish(schedule, path, QDateTime::currentDateTime()));
    // The comparison stops at the opening bracket, as the reason that follows is not fixed by this
    // test.
    QVERIFY2(
        publisher.errorString().startsWith(
            QStringLiteral("3. zilin sesi okunamadı: %1 (").arg(QDir::toNativeSeparators(gone))),
        qPrintable(publisher.errorString()));
}

QTEST_GUILESS_MAIN(tst_SchoolSounds)
#include "tst_SchoolSounds.moc"
