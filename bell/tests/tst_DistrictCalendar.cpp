// The district calendar: its file read and refused whole, and followed under the school file's
// rules (signature, revision never going back) into memory, never into the school's tables; its
// events' sounds fetched by hash from beside it and kept as a school file's are.
#include "core/calendar/DistrictCalendarFile.h"
#include "core/calendar/DistrictCalendarSource.h"
#include "core/events/DistrictEvents.h"
#include "core/school/ScheduleFile.h"
#include "core/school/SchoolScheduleFollower.h"
#include "core/school/SchoolScheduleSettings.h"
#include "support/FileContents.h"
#include "support/MinisignTool.h"
#include "support/TestHttpServer.h"
#include "support/bell/DrivenClock.h"
#include "support/bell/TestDatabase.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace bell;
using testsupport::TestHttpServer;

namespace {

// The content need not be playable, since these tests only hash, move and compare it. The two
// differ, so they get different hashes and with them different kept file names.
const QByteArray DistrictSiren = QByteArray("RIFF-il-siren-") + QByteArray(5000, 'i');
const QByteArray SchoolSignal = QByteArray("RIFF-okul-sinyali-") + QByteArray(3000, 'o');

// Lower-case hex, the form used both in the "sha256" fields and in the names of kept sounds.
QString sha256(const QByteArray &bytes)
{
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex());
}

// A province-wide drill at 11:00 whose first step is the district's own siren, named by its
// plain file name and hash.
QByteArray calendarWithDrillSound(qint64 revision, const QString &fileName, const QString &hash)
{
    // An event carries its name and kind twice, as fields and inside the raw JSON entry, so both
    // places must be changed together. The hash is the caller's, which lets a test publish a sound
    // that doesn't match it.
    DistrictCalendar calendar;
    calendar.revision = revision;
    calendar.publisher = QStringLiteral("Çankaya İlçe MEM");
    calendar.events = {
        {QStringLiteral("İl geneli deprem tatbikatı"), QStringLiteral("TATBIKAT"),
         QJsonObject{{"ad", "İl geneli deprem tatbikatı"},
                     {"tur", "TATBIKAT"},
                     {"adimlar", QJsonArray{QJsonObject{{"dosya", fileName}, {"sha256", hash}},
                                            QJsonObject{{"sessizlik", 30}}}},
                     {"zamanlar",
                      QJsonArray{QJsonObject{{"tarih", "2027-01-12"}, {"saat", "11:00:00"}}}}}}};
    return DistrictCalendarFile::write(calendar);
}

// A version 2 school file whose ceremony plays the school's own sound.
QByteArray schoolFileWithSound(qint64 revision, const QByteArray &sound)
{
    // School events are built from typed steps and times, unlike the calendar's raw JSON entries.
    // The step's hash is taken from the sound given, so the file is right as long as the same
    // bytes are served as okul-sinyali.ogg.
    SchoolSchedule schedule;
    schedule.revision = revision;
    schedule.bells = {{2, QTime(8, 30), 1}};
    Event ceremony;
    ceremony.name = "Bayrak Töreni";
    ceremony.kind = Event::KindCeremony;
    ceremony.steps = {
        EventStep{EventStep::Type::File, "okul-sinyali.ogg", sha256(sound), {}, {}, 0}};
    EventTime time;
    time.date = "2027-01-11";
    time.time = QTime(8, 0);
    ceremony.times = {time};
    schedule.events = {ceremony};
    return ScheduleFile::write(schedule);
}

// A valid calendar with one holiday, one half day and one event. The event's only step is a tone,
// so no sound has to be published with it. Two calls with the same revision and different holiday
// notes give two valid files that differ in content, which the tampering tests rely on.
QByteArray calendarFile(qint64 revision, const QString &holiday)
{
    DistrictCalendar calendar;
    calendar.revision = revision;
    calendar.publisher = QStringLiteral("Çankaya İlçe MEM");
    calendar.holidays = {{QDate(2027, 1, 7), QDate(2027, 1, 7), holiday}};
    calendar.halfDays = {{0, QDate(2027, 4, 16), QTime(12, 0), QStringLiteral("Tatbikat")}};
    calendar.events = {
        {QStringLiteral("Deprem tatbikatı"), QStringLiteral("TATBIKAT"),
         QJsonObject{{"ad", "Deprem tatbikatı"},
                     {"tur", "TATBIKAT"},
                     {"adimlar", QJsonArray{QJsonObject{{"ton", "siren"}, {"sure", 60}}}},
                     {"zamanlar",
                      QJsonArray{QJsonObject{{"tarih", "2027-01-12"}, {"saat", "11:00:00"}}}}}}};
    return DistrictCalendarFile::write(calendar);
}

// Takes a valid calendar and changes one top-level key, so a refusal can only come from that key.
// An undefined value removes the key: with("revizyon", QJsonValue::Undefined) is a calendar
// without a revision.
QByteArray with(const char *key, const QJsonValue &value)
{
    QJsonObject root = QJsonDocument::fromJson(calendarFile(5, "Kar tatili")).object();
    if (value.isUndefined())
        root.remove(QLatin1String(key));
    else
        root.insert(QLatin1String(key), value);
    return QJsonDocument(root).toJson();
}

} // namespace

class tst_DistrictCalendar : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void refused_data();
    void refused();
    void writtenReadsBack();
    void followed();
    void keptFileReadBackAfterARestart_data();
    void keptFileReadBackAfterARestart();
    void eventSoundsFetchedByHash_data();
    void eventSoundsFetchedByHash();
    void eachSourceKeepsTheOthersSounds();

private:
    // Writes the file and its signature where the district publishes them.
    void publish(const QByteArray &file, const QByteArray &signature);
    QByteArray sign(const QByteArray &file);
    void startFollower();
    bool fetch();

    // The key pair is made once in initTestCase() and signs for every test. The folders live as
    // long as the test object, so files published by one test are still there for the next until
    // overwritten.
    QTemporaryDir m_keys;
    QString m_publicKey;
    QTemporaryDir m_published;
    std::unique_ptr<testsupport::FullTestDatabase> m_db;
    testsupport::DrivenClock m_clock;
    std::unique_ptr<SchoolScheduleFollower> m_follower;
    // Every calendar handed over, in order.
    QList<std::optional<DistrictCalendar>> m_handed;
};

void tst_DistrictCalendar::initTestCase()
{
    // The tests fetch from a server of their own, and a proxy set in the environment could take
    // those requests elsewhere.
    for (const char *name :
         {"http_proxy", "https_proxy", "HTTP_PROXY", "HTTPS_PROXY", "all_proxy", "ALL_PROXY"})
        qunsetenv(name);
    QVERIFY(m_keys.isValid());
    // Makes the pair without a password (-W), so that signing later runs without a prompt.
    QCOMPARE(testsupport::runMinisign({"-G", "-W", "-p", m_keys.filePath("ilce.pub"), "-s",
                                       m_keys.filePath("ilce.key")}),
             0);
    // A minisign public key file has a comment on its first line and the key on its second. If the
    // second line is missing, value(1) is empty and the check below fails.
    m_publicKey = QString::fromLatin1(
        testsupport::readAll(m_keys.filePath("ilce.pub")).split('\n').value(1).trimmed());
    // Base64 minisign keys begin with these two letters, so this catches having picked the comment
    // line.
    QVERIFY(m_publicKey.startsWith("RW"));
}

void tst_DistrictCalendar::init()
{
    m_db = std::make_unique<testsupport::FullTestDatabase>();
    QVERIFY(m_db->open());
    // The evening before the holiday of 7 January that calendarFile() writes.
    m_clock.set(QDateTime(QDate(2027, 1, 6), QTime(19, 0)));
    m_handed.clear();
    // The district's source is saved under its own setting names, apart from those of the school's
    // file in the same table. It must be saved before the follower is made, so that the follower
    // starts out with a source.
    SchoolScheduleSettingsStore store(m_db->db.database(),
                                      SchoolScheduleSettingsStore::districtKeys());
    // A plain file path serves as the address, so tests that use publish() need no server.
    QVERIFY(store.saveSource(m_published.filePath("ilce-takvimi.json"), m_publicKey));
    startFollower();
}

void tst_DistrictCalendar::cleanup()
{
    // The follower goes first: it works on the database, and its callback writes to m_handed
    // through this object.
    m_follower.reset();
    m_db.reset();
}

// Only builds the follower. Nothing is read or fetched until a test calls fetch() or start(),
// which lets each test decide when that happens.
void tst_DistrictCalendar::startFollower()
{
    // Records every hand-over, the empty one included, which stands for no calendar in force.
    // Tests count the entries to see whether a fetch changed anything.
    auto source = std::make_unique<DistrictCalendarSource>(
        [this](std::optional<DistrictCalendar> calendar) { m_handed << calendar; });
    m_follower =
        std::make_unique<SchoolScheduleFollower>(m_db->db.database(), m_clock, std::move(source));
}

// Signs through a scratch file in the key folder, overwritten by each call; minisign puts the
// signature beside it with ".minisig" added. A failure gives an empty signature, which then shows
// up as a problem at the fetch.
QByteArray tst_DistrictCalendar::sign(const QByteArray &file)
{
    const QString path = m_keys.filePath("imzalanan.json");
    if (!testsupport::writeAll(path, file)
        || testsupport::runMinisign({"-S", "-s", m_keys.filePath("ilce.key"), "-m", path}) != 0)
        return {};
    return testsupport::readAll(path + ".minisig");
}

void tst_DistrictCalendar::publish(const QByteArray &file, const QByteArray &signature)
{
    // A failed QVERIFY here leaves only this helper. The test is marked as failed, but the caller
    // goes on.
    QVERIFY(testsupport::writeAll(m_published.filePath("ilce-takvimi.json"), file));
    QVERIFY(testsupport::writeAll(m_published.filePath("ilce-takvimi.json.minisig"), signature));
}

bool tst_DistrictCalendar::fetch()
{
    // The spy is connected before the fetch because the signal may come while fetchNow() is still
    // running. In that case waiting would miss it and run the full 20 seconds, hence the check for
    // a signal already caught. True means finished, not accepted; the outcome is in problem().
    QSignalSpy finished(m_follower.get(), &SchoolScheduleFollower::fetchFinished);
    m_follower->fetchNow();
    return !finished.isEmpty() || finished.wait(20000);
}

void tst_DistrictCalendar::refused_data()
{
    // The second column is a piece of the expected message, enough to show that the refusal names
    // the right key or entry.
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("error");

    QTest::addRow("a school file") << with("bicim", "belvane-cizelge") << "\"bicim\"";
    QTest::addRow("newer format") << with("bicim_surumu", 2) << "sürüm 2";
    QTest::addRow("no revision") << with("revizyon", QJsonValue::Undefined) << "\"revizyon\"";
    QTest::addRow("publisher a number") << with("yayinci", 3) << "\"yayinci\"";
    // Entries are counted from 1 in messages, so the first of the list is "1. kayıt".
    QTest::addRow("holiday ending before it starts") << with(
        "tatiller", QJsonArray{QJsonObject{{"baslangic", "2027-01-08"}, {"bitis", "2027-01-07"}}})
                                                     << "\"tatiller\" içindeki 1. kayıt: \"bitis\"";
    QTest::addRow("half day without its hour")
        << with("yarim_gunler", QJsonArray{QJsonObject{{"tarih", "2027-04-16"}}})
        << "\"yarim_gunler\" içindeki 1. kayıt: \"saat\"";
    // The hour itself is fine; it is refused for lacking its seconds, and the message gives the
    // form wanted.
    QTest::addRow("half day at 13:00 written short")
        << with("yarim_gunler", QJsonArray{QJsonObject{{"tarih", "2027-04-16"}, {"saat", "13:00"}}})
        << "\"saat\" SS:DD:SS";
    // The hours differ but the date is the same: a date may have one half day, whatever its hour.
    QTest::addRow("two half days on one date") << with(
        "yarim_gunler", QJsonArray{QJsonObject{{"tarih", "2027-04-16"}, {"saat", "13:00:00"}},
                                   QJsonObject{{"tarih", "2027-04-16"}, {"saat", "12:00:00"}}})
                                               << "ikinci bir yarım gün";
    QTest::addRow("event of an unknown kind")
        << with("olaylar", QJsonArray{QJsonObject{{"ad", "Tören"}, {"tur", "KONSER"}}})
        << "\"tur\"";
    QTest::addRow("event without a name")
        << with("olaylar", QJsonArray{QJsonObject{{"tur", "ANONS"}}}) << "\"ad\"";
    QTest::addRow("not JSON") << QByteArray("{\"bicim\": belvane-takvim}") << "1. satırda JSON";
    // One byte over the limit of 1048576. The content is only spaces, which is no JSON either, so
    // the expected message also shows that the size is judged first.
    QTest::addRow("over 1 MiB") << QByteArray(DistrictCalendarFile::MaxSize + 1, ' ')
                                << "1048576 bayttan büyük";
}

void tst_DistrictCalendar::refused()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, error);
    QString why;
    QVERIFY(!DistrictCalendarFile::read(bytes, why));
    QVERIFY2(why.startsWith("İlçe takvimi kullanılamaz: ") && why.contains(error), qPrintable(why));
}

void tst_DistrictCalendar::writtenReadsBack()
{
    QString error;
    const auto read = DistrictCalendarFile::read(calendarFile(7, "Kar tatili"), error);
    QVERIFY2(read, qPrintable(error));
    QCOMPARE(read->revision, 7);
    QCOMPARE(read->publisher, "Çankaya İlçe MEM");
    QCOMPARE(read->holidays.size(), 1);
    // value(0) gives a default entry for an empty list, so a lost half day fails the comparison
    // instead of crashing.
    QCOMPARE(read->halfDays.value(0).from, QTime(12, 0));
    // The events are kept whole for the event player.
    QCOMPARE(read->events.size(), 1);
    QCOMPARE(read->events.at(0).kind, "TATBIKAT");
    QCOMPARE(read->events.at(0).entry.value("zamanlar").toArray().size(), 1);
    // Writing what was read gives the same bytes, so reading loses nothing the file held,
    // including the parts not compared above.
    QCOMPARE(DistrictCalendarFile::write(*read), calendarFile(7, "Kar tatili"));
}

// A snow day published in the evening is taken into memory; a tampered or older file changes
// nothing, and the school's tables are never written.
void tst_DistrictCalendar::followed()
{
    const QByteArray first = calendarFile(100, "Kar tatili");
    publish(first, sign(first));
    QVERIFY(fetch());
    QCOMPARE(m_follower->problem(), QString());
    QCOMPARE(m_handed.size(), 1);
    QCOMPARE(m_handed.last()->holidays.value(0).note, "Kar tatili");
    QCOMPARE(m_follower->settings().revision, 100);
    // The holiday and the half day are in the calendar handed over, yet the school's own tables
    // stay empty.
    QCOMPARE(m_db->scalar("SELECT count(*) FROM TATILLER").toInt(), 0);
    QCOMPARE(m_db->scalar("SELECT count(*) FROM YARIM_GUNLER").toInt(), 0);
    // The revision is remembered under the district's setting name, and the next check shows that
    // no setting of the school's file came into being.
    QCOMPARE(m_db->scalar("SELECT DEGER FROM AYARLAR WHERE ANAHTAR = 'ILCE_TAKVIMI_REVIZYON'")
                 .toString(),
             "100");
    QCOMPARE(m_db->scalar("SELECT count(*) FROM AYARLAR WHERE ANAHTAR LIKE 'OKUL_%'").toInt(), 0);

    // The same signature over a changed file.
    QByteArray tampered = calendarFile(101, "Okul açık");
    // Revision 101 is newer than 100, so only the signature can be the reason for refusal.
    publish(tampered, sign(first));
    QVERIFY(fetch());
    QCOMPARE(m_follower->problem(), "İlçe takvimi alınmadı: imza dosyayla uyuşmuyor; dosya "
                                    "imzalandıktan sonra değiştirilmiş.");
    QCOMPARE(m_handed.size(), 1);

    const QByteArray older = calendarFile(99, "Eski");
    // Signed properly, so here only the revision can be the reason: 99 is below the 100 already
    // taken.
    publish(older, sign(older));
    QVERIFY(fetch());
    QCOMPARE(m_follower->problem(),
             "İlçe takvimi alınmadı: dosyanın revizyonu (99) son alınandan (100) eski.");
    QCOMPARE(m_handed.size(), 1);
    // Told once in the history: one row for each reason, one for the revision taken.
    QCOMPARE(m_db->scalar("SELECT count(*) FROM ZIL_GECMISI WHERE SONUC = 'CIZELGE'").toInt(), 3);

    // Following ends: the calendar is no longer in force.
    SchoolScheduleSettingsStore store(m_db->db.database(),
                                      SchoolScheduleSettingsStore::districtKeys());
    // An empty address and key mean no source. start() then hands over an empty optional, so the
    // receiver learns that the calendar is withdrawn instead of keeping the last one.
    QVERIFY(store.saveSource({}, {}));
    m_follower->start();
    QCOMPARE(m_handed.size(), 2);
    QVERIFY(!m_handed.last());
}

void tst_DistrictCalendar::keptFileReadBackAfterARestart_data()
{
    QTest::addColumn<bool>("tamper");
    QTest::addRow("as kept") << false;
    QTest::addRow("kept file changed on the disk") << true;
}

// Offline after a restart, the kept file (verified again) is the calendar in force.
void tst_DistrictCalendar::keptFileReadBackAfterARestart()
{
    QFETCH(bool, tamper);
    const QByteArray file = calendarFile(200, "Kar tatili");
    publish(file, sign(file));
    QVERIFY(fetch());
    QCOMPARE(m_handed.size(), 1);
    // The accepted file is kept beside the database, byte for byte as published, which is what
    // makes checking its signature again possible.
    const QString kept = QFileInfo(m_db->path()).dir().filePath("alinan-ilce-takvimi.json");
    QCOMPARE(testsupport::readAll(kept), file);
    if (tamper)
        QVERIFY(testsupport::writeAll(kept, calendarFile(200, "Okul açık")));
    // The district's server is gone.
    QVERIFY(QFile::remove(m_published.filePath("ilce-takvimi.json")));
    m_handed.clear();
    // The old follower is dropped before the new one is made, as in a real restart.
    // startFollower() alone would build the new one while the old still existed.
    m_follower.reset();
    startFollower();
    m_follower->start();
    if (tamper) {
        QVERIFY(m_handed.isEmpty());
    } else {
        // Checked right after start() without waiting: the kept calendar is in force at once,
        // before any fetch has finished.
        QCOMPARE(m_handed.size(), 1);
        QCOMPARE(m_handed.last()->revision, 200);
        // The publisher's name is restored from the kept file as well.
        QCOMPARE(m_follower->school(), "Çankaya İlçe MEM");
    }
}

void tst_DistrictCalendar::eventSoundsFetchedByHash_data()
{
    QTest::addColumn<bool>("local");
    QTest::addColumn<QString>("fault");
    // The start of the refusal; empty: the revision is taken.
    QTest::addColumn<QString>("reason");
    // The same text is expected over http and from a folder, since the hash is checked on the
    // bytes however they arrived.
    const QString wrongHash("İlçe takvimi alınmadı: il-siren.ogg sesinin SHA-256 özeti "
                            "çizelgedekiyle uyuşmuyor.");
    QTest::addRow("fetched over http") << false << QString() << QString();
    QTest::addRow("read from a folder") << true << QString() << QString();
    QTest::addRow("wrong hash over http") << false << QString("hash") << wrongHash;
    QTest::addRow("wrong hash in a folder") << true << QString("hash") << wrongHash;
    // %1 stands for the sound's address, which is known only once the test's server is running.
    QTest::addRow("missing over http")
        << false << QString("missing")
        << QString("İlçe takvimi alınmadı: il-siren.ogg sesi alınamadı (%1): sunucu 404 ile "
                   "yanıt verdi.");
    // Ends at the colon: what follows is the system's own reason, which the test leaves open.
    QTest::addRow("missing in a folder")
        << true << QString("missing")
        << QString("İlçe takvimi alınmadı: il-siren.ogg sesi okunamadı: ");
}

// A drill's file step is fetched from beside the calendar, checked by its hash and kept where
// the event runner plays it from; a sound that cannot be had refuses the revision, and the last
// calendar stays in force.
void tst_DistrictCalendar::eventSoundsFetchedByHash()
{
    QFETCH(bool, local);
    QFETCH(QString, fault);
    QFETCH(QString, reason);
    TestHttpServer server;
    QVERIFY(server.isListening());
    QTemporaryDir published;
    QVERIFY(published.isValid());
    const QString folder = published.path();
    // Publishes a file the way the row asks, in the folder or as a route of the server. Serving a
    // name again replaces what was there, which is how the second revision is put in place.
    const auto serve = [&](const QByteArray &name, const QByteArray &bytes) {
        if (local)
            QVERIFY(testsupport::writeAll(QDir(folder).filePath(QString::fromUtf8(name)), bytes));
        else
            server.route("/ilce/" + name, TestHttpServer::ok(bytes));
    };
    SchoolScheduleSettingsStore store(m_db->db.database(),
                                      SchoolScheduleSettingsStore::districtKeys());
    // Replaces the source init() saved. The follower already exists, so it has to pick up the new
    // address at its next fetch.
    QVERIFY(store.saveSource(local ? QDir(folder).filePath("ilce-takvimi.json")
                                   : server.url("/ilce/ilce-takvimi.json").toString(),
                             m_publicKey));

    // The calendar in force before: a snow day, no sounds.
    const QByteArray first = calendarFile(100, "Kar tatili");
    // This revision must be accepted first: the refusal rows need a calendar in force to show that
    // it stays.
    serve("ilce-takvimi.json", first);
    serve("ilce-takvimi.json.minisig", sign(first));
    QVERIFY(fetch());
    QCOMPARE(m_follower->settings().revision, 100);
    QCOMPARE(m_handed.size(), 1);

    // The calendar names the hash of the intact siren in every row; the faults are in what is
    // served as the sound.
    const QByteArray drill = calendarWithDrillSound(101, "il-siren.ogg", sha256(DistrictSiren));
    serve("ilce-takvimi.json", drill);
    serve("ilce-takvimi.json.minisig", sign(drill));
    // Byte 20 lies in the run of 'i' after the 14-byte beginning, so the sound stays 5014 bytes
    // long and starts the same, and only the hash can tell. For "missing" nothing is served, which
    // the server answers with 404.
    if (fault == "hash")
        serve("il-siren.ogg", QByteArray(DistrictSiren).replace(20, 1, "X"));
    else if (fault.isEmpty())
        serve("il-siren.ogg", DistrictSiren);
    QVERIFY(fetch());

    const QString dataFolder = QFileInfo(m_db->path()).absolutePath();
    // A kept sound is named by its hash with the extension of the published file, so
    // "il-siren.ogg" itself doesn't appear in the folder.
    const QString kept =
        QDir(dataFolder).filePath("okul-sesleri/" + sha256(DistrictSiren) + ".ogg");
    if (!reason.isEmpty()) {
        // arg() is called only where there is a %1 to fill; without one Qt prints a warning.
        const QString expected = reason.contains("%1")
                                     ? reason.arg(server.url("/ilce/il-siren.ogg").toString())
                                     : reason;
        QVERIFY2(m_follower->problem().startsWith(expected), qPrintable(m_follower->problem()));
        // The refusal is whole: revision 101 is not recorded, nothing new is handed over and no
        // file stands under the expected hash, so the next fetch starts from the same state.
        QCOMPARE(m_follower->settings().revision, 100);
        QCOMPARE(m_handed.size(), 1);
        QCOMPARE(m_handed.last()->revision, 100);
        QVERIFY(!QFileInfo::exists(kept));
        // The newest history row must carry the very text the follower reports as its problem.
        QCOMPARE(m_db->scalar("SELECT MESAJ FROM ZIL_GECMISI WHERE SONUC = 'CIZELGE' "
                              "ORDER BY REF DESC LIMIT 1")
                     .toString(),
                 m_follower->problem());
        return;
    }
    QCOMPARE(m_follower->problem(), QString());
    QCOMPARE(m_follower->settings().revision, 101);
    QCOMPARE(m_handed.size(), 2);
    QCOMPARE(testsupport::readAll(kept), DistrictSiren);
    // The runner's reading of the calendar plays the kept sound.
    QStringList skipped;
    // Reading turns the step's plain file name into the path of the kept sound. Entries that can't
    // be used would be listed in skipped, so it must be empty.
    const QList<Event> events = DistrictEvents::read(*m_handed.last(), dataFolder, skipped);
    QCOMPARE(skipped, QStringList());
    QCOMPARE(events.size(), 1);
    QCOMPARE(events.first().steps.first().file, kept);

    // Fetched again at the same revision, the kept sound is not fetched twice.
    if (!local) {
        // The sound's route is still served, so a count of 0 means it was not asked for. A folder
        // has no requests to count, so only the http rows check this.
        server.clearRequests();
        QVERIFY(fetch());
        QCOMPARE(server.count("/ilce/il-siren.ogg"), 0);
    }
}

// The school's file and the district's calendar keep their sounds in the one folder: a new
// revision of either leaves the other's sounds where its events play them from.
void tst_DistrictCalendar::eachSourceKeepsTheOthersSounds()
{
    TestHttpServer server;
    QVERIFY(server.isListening());
    const QString dataFolder = QFileInfo(m_db->path()).absolutePath();
    // Where the sound must be kept, worked out from its bytes alone: the folder is common to both
    // sources and the name says nothing about which one brought it.
    const auto keptPath = [&](const QByteArray &sound) {
        return QDir(dataFolder).filePath("okul-sesleri/" + sha256(sound) + ".ogg");
    };
    SchoolScheduleSettingsStore district(m_db->db.database(),
                                         SchoolScheduleSettingsStore::districtKeys());
    QVERIFY(district.saveSource(server.url("/ilce/ilce-takvimi.json").toString(), m_publicKey));
    // Without districtKeys() the store uses the school file's settings, so both sources can be set
    // up in one database without touching each other.
    SchoolScheduleSettingsStore school(m_db->db.database());
    // One key signs both here; each source is still checked with the key its settings hold.
    QVERIFY(school.saveSource(server.url("/okul/cizelge.json").toString(), m_publicKey));
    // Made without a source object, it follows the school's file, while m_follower follows the
    // calendar. Both work on the same database and data folder, which is what this test is about.
    SchoolScheduleFollower schoolFollower(m_db->db.database(), m_clock);
    const auto fetchSchool = [&] {
        // As in fetch(), the spy comes before the call, so a signal sent during fetchNow() is not
        // lost.
        QSignalSpy finished(&schoolFollower, &SchoolScheduleFollower::fetchFinished);
        schoolFollower.fetchNow();
        return !finished.isEmpty() || finished.wait(20000);
    };

    const QByteArray calendar = calendarWithDrillSound(100, "il-siren.ogg", sha256(DistrictSiren));
    server.route("/ilce/ilce-takvimi.json", TestHttpServer::ok(calendar));
    server.route("/ilce/ilce-takvimi.json.minisig", TestHttpServer::ok(sign(calendar)));
    server.route("/ilce/il-siren.ogg", TestHttpServer::ok(DistrictSiren));
    QVERIFY(fetch());
    QCOMPARE(m_follower->problem(), QString());

    // The school's file brings its own sound, then a revision that no longer names it.
    const QByteArray withSound = schoolFileWithSound(200, SchoolSignal);
    server.route("/okul/cizelge.json", TestHttpServer::ok(withSound));
    server.route("/okul/cizelge.json.minisig", TestHttpServer::ok(sign(withSound)));
    server.route("/okul/okul-sinyali.ogg", TestHttpServer::ok(SchoolSignal));
    QVERIFY(fetchSchool());
    QCOMPARE(schoolFollower.problem(), QString());
    QCOMPARE(testsupport::readAll(keptPath(SchoolSignal)), SchoolSignal);
    // Revision 201 has a bell and no events, so the school now names no sounds at all. That is
    // when a clean-up going by the school's file alone would also remove the district's siren.
    SchoolSchedule plain;
    plain.revision = 201;
    plain.bells = {{2, QTime(9, 0), 1}};
    const QByteArray withoutSound = ScheduleFile::write(plain);
    server.route("/okul/cizelge.json", TestHttpServer::ok(withoutSound));
    server.route("/okul/cizelge.json.minisig", TestHttpServer::ok(sign(withoutSound)));
    QVERIFY(fetchSchool());
    QCOMPARE(schoolFollower.settings().revision, 201);
    QCOMPARE(testsupport::readAll(keptPath(DistrictSiren)), DistrictSiren);

    // The district's next revision names another sound: the school's stays too.
    const QByteArray other = QByteArray("RIFF-gong-") + QByteArray(2000, 'g');
    // The calendar moves from the siren to the gong, the same situation seen from the district's
    // side.
    const QByteArray next = calendarWithDrillSound(101, "il-gong.ogg", sha256(other));
    server.route("/ilce/ilce-takvimi.json", TestHttpServer::ok(next));
    server.route("/ilce/ilce-takvimi.json.minisig", TestHttpServer::ok(sign(next)));
    server.route("/ilce/il-gong.ogg", TestHttpServer::ok(other));
    QVERIFY(fetch());
    QCOMPARE(m_follower->settings().revision, 101);
    QCOMPARE(testsupport::readAll(keptPath(other)), other);
    // Neither the signal nor the siren is named any longer by the newest file of its own source,
    // and both must still be in place after this fetch.
    QCOMPARE(testsupport::readAll(keptPath(SchoolSignal)), SchoolSignal);
    QCOMPARE(testsupport::readAll(keptPath(DistrictSiren)), DistrictSiren);
}

// No widgets are used here, so the test runs on a core application object and needs no display.
QTEST_GUILESS_MAIN(tst_DistrictCalendar)
#include "tst_DistrictCalendar.moc"
