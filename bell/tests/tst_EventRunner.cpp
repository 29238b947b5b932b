// The session's event runner on a driven clock and the sound desk on a recording output: the test
// moves the clock and pulls the sound in step, ten milliseconds at a time, ticking the ring clock
// at every second as its aimed timers would, so an event's second and its sound's first frame
// can be compared exactly. Every row it writes is read back from ZIL_GECMISI.

#include "OtherProgram.h"
#include "core/announce/SpeechAhead.h"
#include "core/announce/SpeechRenderer.h"
#include "core/calendar/DistrictCalendar.h"
#include "core/events/EventPlayback.h"
#include "core/events/EventSteps.h"
#include "core/events/EventStore.h"
#include "core/events/EventTimes.h"
#include "core/ring/BellSession.h"
#include "core/ring/RingClock.h"
#include "core/schedule/HolidayStore.h"
#include "core/school/SchoolSounds.h"
#include "player/BellPlayer.h"
#include "player/DeskMediaDevice.h"
#include "player/SoundDesk.h"
#include "support/SqliteFile.h"
#include "support/bell/DrivenClock.h"
#include "support/bell/FakePanel.h"
#include "support/bell/RecordingOutput.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace bell;
using testsupport::OutputLog;

namespace {

// Each sound's constant level, so that a pulled block names who sounded.
constexpr qint16 AnthemLevel = 3000;
// The levels must differ from each other and from zero, because blockName knows a sound by its
// value alone and reads zero as silence.
constexpr qint16 SpeechLevel = 4000;
// Indexed by bell type less one: type 1 sounds at 5000.
constexpr qint16 BellLevels[] = {5000, 6000, 7000};

// Names one pulled block. Silence is tested first, and an empty block counts as silence too, so
// first() below is never called on an empty list. A block whose samples differ is taken for a
// generated tone, "sinyal"; a constant level nobody owns becomes "?" and so shows up in a
// comparison.
QString blockName(const QList<qint16> &block)
{
    if (std::all_of(block.cbegin(), block.cend(), [](qint16 v) { return v == 0; }))
        return QStringLiteral("-");
    const qint16 first = block.first();
    if (!std::all_of(block.cbegin(), block.cend(), [first](qint16 v) { return v == first; }))
        return QStringLiteral("sinyal");
    if (first == AnthemLevel)
        return QStringLiteral("marş");
    if (first == SpeechLevel)
        return QStringLiteral("anons");
    for (int type = 0; type < 3; ++type) {
        if (first == BellLevels[type])
            return QStringLiteral("zil%1").arg(type + 1);
    }
    return QStringLiteral("?");
}

// One Belvane on a data folder: the session over the desk, the clock driven by the test.
struct Run
{
    explicit Run(const QString &folder)
        : folder(folder)
    {
        // The bell files last five seconds but start() sets their duration to three, so a bell
        // heard for three seconds shows that the setting cut it. The anthem has no such setting
        // and is heard for its full six.
        for (int type = 0; type < 3; ++type)
            writeLevel(bellFile(type + 1), BellLevels[type], 5000);
        writeLevel(anthem(), AnthemLevel, 6000);
    }
    // Closes the session while the clock, player and panel it was built on still exist.
    ~Run() { close(); }

    static void writeLevel(const QString &path, qint16 level, int ms)
    {
        QVERIFY(testsupport::writeLevelWav(path, level, ms));
    }
    QString bellFile(int type) const
    {
        return QDir(folder).filePath(QString("zil%1.wav").arg(type));
    }
    QString anthem() const { return QDir(folder).filePath("istiklal-marsi.wav"); }

    bool open(const QDateTime &at)
    {
        // The database made the day before with these bells, so the start's ahead check of the
        // sounds finds nothing to write down.
        if (!QFile::exists(QDir(folder).filePath("belvane.db"))) {
            // The first open of a folder runs a session on the previous day just to make the
            // database, then empties the history, so rows() holds only what the test itself
            // causes. A later open on the same folder finds the file and starts directly, keeping
            // the history.
            if (!start(at.addDays(-1)))
                return false;
            close();
            if (!testsupport::runStatements(QDir(folder).filePath("belvane.db"),
                                            {"DELETE FROM ZIL_GECMISI"}))
                return false;
        }
        return start(at);
    }
    bool start(const QDateTime &at)
    {
        // The clock is set before the session exists, so nothing in its opening sees an earlier
        // time.
        clock.set(at);
        session = std::make_unique<BellSession>(clock, player, panel);
        if (!session->open(folder)) {
            qWarning() << session->errorString();
            return false;
        }
        // Begins with the stored settings and overrides only the sounds and durations. Ringing is
        // switched on last, when the sounds and any district calendar are in place.
        panel.values = session->settings();
        for (int type = 1; type <= 3; ++type) {
            panel.values.files[type - 1] = bellFile(type);
            panel.values.durations[type - 1] = 3;
        }
        // Given again at every start, as each session is a new object. A test must therefore fill
        // in district before it calls open().
        if (district)
            session->service().setDistrictCalendar(district);
        session->service().setRinging(true);
        return true;
    }
    // Does nothing when no session is open. After it, rows(), exec(), jump() and play() have no
    // session to work on until the next open().
    void close()
    {
        if (session)
            session->close();
        session.reset();
    }

    // The clock set (a jump: nothing sounds in between) and one tick there.
    void jump(const QDateTime &to)
    {
        clock.set(to);
        session->ringClock().tick();
    }
    // The clock and the sound moved together up to a moment, a tick at every whole second.
    void play(const QDateTime &until)
    {
        // Each round pulls the ten milliseconds that begin at the present time, then moves the
        // clock, and ticks if that lands on a whole second. The tick for 10:00:00 thus runs before
        // the block starting at 10:00:00 is pulled, so an event begun by it is heard from that
        // exact moment. The end is exclusive for sound, but its tick is run. The clock must stand
        // on a multiple of ten milliseconds, or no step would meet a whole second.
        while (clock.now() < until) {
            log->pull(10);
            const QString name = blockName(log->left);
            // Emptied each round, so the next name describes only the newly pulled block.
            log->left.clear();
            if (name != QLatin1String("-")) {
                // A block continues the last sound only if it has the same name and begins where
                // that one ended; six seconds of anthem are 600 blocks in one entry. A gap of even
                // one silent block starts a new entry.
                if (!sounds.isEmpty() && sounds.last().first == name
                    && sounds.last().second.second == clock.now())
                    sounds.last().second.second = clock.now().addMSecs(10);
                else
                    sounds.append({name, {clock.now(), clock.now().addMSecs(10)}});
            }
            clock.set(clock.now().addMSecs(10));
            QCoreApplication::processEvents();
            if (clock.now().time().msec() == 0)
                session->ringClock().tick();
        }
    }
    // What sounded, as "Mon 08:20:00-08:20:06 marş".
    QStringList heard() const
    {
        QStringList out;
        // The end printed is the first moment after the sound, so six seconds from 08:20:00 read
        // as 08:20:00-08:20:06.
        for (const auto &[name, span] : sounds)
            out << QStringLiteral("%1-%2 %3")
                       .arg(span.first.toString("ddd HH:mm:ss"), span.second.toString("HH:mm:ss"),
                            name);
        return out;
    }
    // Every history row in order: "ZAMAN SONUC MESAJ", ZAMAN from the day's time on.
    QStringList rows(const QString &from = "ddd HH:mm:ss.zzz") const
    {
        QStringList out;
        // Ordered by REF, the order of writing, which can differ from the order of ZAMAN: a
        // drill's row may follow that of a bell that came due while it ran.
        QSqlQuery query(session->database());
        query.exec("SELECT ZAMAN, SONUC, MESAJ, GUN, SAAT, TIP, DOSYA FROM ZIL_GECMISI "
                   "ORDER BY REF");
        while (query.next()) {
            const QDateTime when =
                QDateTime::fromString(query.value(0).toString(), "yyyy-MM-dd HH:mm:ss.zzz");
            // An empty message would leave a space at the end; trimmed() removes it, so a bell on
            // time reads "10:00:00.000 CALDI".
            out << QStringLiteral("%1 %2 %3")
                       .arg(when.toString(from), query.value(1).toString(),
                            query.value(2).toString())
                       .trimmed();
        }
        return out;
    }

    QString folder;
    // Shared by the test and the recording output. It is declared before the player because
    // members are initialised in this order and the player's output is built with it.
    std::shared_ptr<OutputLog> log = std::make_shared<OutputLog>();
    BellPlayer player{std::make_unique<DeskMediaDevice>(
        std::make_unique<SoundDesk>(std::make_unique<testsupport::RecordingOutput>(log)))};
    testsupport::FakePanel panel;
    testsupport::DrivenClock clock;
    // Declared after the clock, player and panel it is built on, so it is destroyed before them.
    std::unique_ptr<BellSession> session;
    std::optional<DistrictCalendar> district;
    // Name, start and exclusive end of each sound, gathered over the whole run, across closing and
    // opening again.
    QList<std::pair<QString, std::pair<QDateTime, QDateTime>>> sounds;
};

// Works on the session's own connection, so a session must be open. A failure is logged with its
// statement and returned for the caller to check.
bool exec(Run &run, const QString &statement)
{
    QSqlQuery query(run.session->database());
    if (!query.exec(statement)) {
        qWarning() << statement << query.lastError().text();
        return false;
    }
    return true;
}

// An event as a school schedule file or a district calendar names it, put into OLAYLAR.
bool addSchoolEvent(Run &run, const QJsonObject &entry)
{
    Event event;
    event.name = entry.value("ad").toString();
    event.kind = entry.value("tur").toString();
    QList<EventTime> times;
    // A read that returns something true has failed. An entry without "zamanlar" is accepted and
    // gets no times, which is how the events started by hand are made.
    if (EventSteps::read(entry.value("adimlar"), EventSteps::Names::Paths, event.steps)
        || (entry.contains("zamanlar") && EventTimes::read(entry.value("zamanlar"), times)))
        return false;
    // A ready event of that name is changed in place.
    QSqlQuery existing(run.session->database());
    existing.prepare("SELECT REF FROM OLAYLAR WHERE AD = ?");
    existing.addBindValue(event.name);
    if (existing.exec() && existing.next())
        event.ref = existing.value(0).toLongLong();
    EventStore store(run.session->database());
    // The times are set only after the save, under the event's ref, and the ref of a new event is
    // not known before then.
    if (!store.save(event) || !store.setTimes(event.ref, times)) {
        qWarning() << store.errorString();
        return false;
    }
    return true;
}

// Text that is not valid JSON gives an empty object and no error.
QJsonObject entryOf(const QByteArray &json)
{
    return QJsonDocument::fromJson(json).object();
}

// Weekday 2, matching "gun":2 in the ceremony and GUN 2 in the bells the scripts insert.
const QDate Tuesday(2026, 9, 15);

// The length selects the format: "10:00:00" has eight characters, anything longer is read with
// milliseconds.
QDateTime on(const QDate &date, const QString &time)
{
    return QDateTime(date, QTime::fromString(time, time.size() > 8 ? "HH:mm:ss.zzz" : "HH:mm:ss"));
}

} // namespace

// The tests share no state: each makes its own temporary folder and its own Run on it.
class tst_EventRunner : public QObject
{
    Q_OBJECT

private slots:
    void whenTheRunnerPlays_data();
    void whenTheRunnerPlays();
    void byHand();
    void schoolWeek();
    void districtSoundPlaysOnceKept_data();
    void districtSoundPlaysOnceKept();
};

void tst_EventRunner::whenTheRunnerPlays_data()
{
    QTest::addColumn<QByteArray>("event");
    QTest::addColumn<bool>("district");
    // "open T", "close", "play T" (clock and sound to T), "pause T", "resume T", "holiday",
    // "speech TEXT" (its rendering made), "unspeakable" (no rendering can be made), "render"
    // (the day's texts rendered ahead now), "hold" and "release" (another program's lock).
    QTest::addColumn<QStringList>("script");
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<QString>("stamp"); // the time's SONCALMA; empty: none

    // A two second tone each Tuesday at 10:00:00. The first five rows below use it, so they differ
    // only in what happens around that moment.
    const QByteArray ceremony(R"({"ad":"Tören","tur":"TOREN","adimlar":[{"ton":"uyari","sure":2}],)"
                              R"("zamanlar":[{"gun":2,"saat":"10:00:00"}]})");
    QTest::addRow("on its second, once, stamped before it sounds")
        << ceremony << false << QStringList{"open 09:59:50", "play 10:00:30"}
        << QStringList{"10:00:00.000 CALDI TOREN: Tören"} << "2026-09-15 10:00:00.000";
    // The lock lasts from 09:59:55 to 10:00:30, across the event's second. The row must still
    // carry 10:00:00.000, not the moment at which the file became free.
    QTest::addRow("a file another program holds: on its second all the same, written once free")
        << ceremony << false << QStringList{"open 09:59:50", "play 09:59:55", "hold",
                                            "play 10:00:30", "release",       "play 10:00:45"}
        << QStringList{"10:00:00.000 CALDI TOREN: Tören"} << "2026-09-15 10:00:00.000";
    // The row carries the time of the new start, 10:30:00, and the event's time gets no stamp
    // because it did not play.
    QTest::addRow("missed while Belvane was closed: written at the next start")
        << ceremony << false
        << QStringList{"open 09:00:00", "play 09:00:05", "close", "open 10:30:00", "play 10:30:05"}
        << QStringList{"10:30:00.000 KACIRILDI TOREN: Tören — Belvane çalışmıyordu"} << "";
    // Here the row carries the time of resuming, 10:00:30, with the pause as its reason.
    QTest::addRow("missed while paused: written when ringing resumes")
        << ceremony << false
        << QStringList{"open 09:59:50", "pause 09:59:55", "resume 10:00:30", "play 10:00:35"}
        << QStringList{"10:00:30.000 KACIRILDI TOREN: Tören — Zil çalma duraklatılmıştı"} << "";
    QTest::addRow("a holiday is silent and writes nothing")
        << ceremony << false << QStringList{"open 09:59:50", "holiday", "play 10:00:30"}
        << QStringList{} << "";
    QTest::addRow("a district's event: on its second, once across a restart, no stamp")
        << QByteArray(R"({"ad":"İl Tatbikatı","tur":"TATBIKAT","adimlar":[{"ton":"uyari",)"
                      R"("sure":2}],"zamanlar":[{"tarih":"2026-09-15","saat":"10:00:00"}]})")
        << true
        << QStringList{"open 09:59:50", "play 10:00:30", "close", "open 10:00:40", "play 10:00:45"}
        << QStringList{"10:00:00.000 CALDI TATBIKAT: İl Tatbikatı"} << "";
    // Tied to every bell of type 2 with an offset of five seconds: the 15:00:00 bell puts it at
    // 15:00:05. The 16:00 bell is of type 3 and does not match.
    const QByteArray announcement(
        R"({"ad":"Ders","tur":"ANONS","adimlar":[{"metin":"{ders}. ders başladı, saat {saat}."}],)"
        R"("zamanlar":[{"gore":"HER_ZIL","tip":2,"kayma":5}]})");
    // The rendering is made for the text with its values already filled in, since that is the text
    // the runner looks up.
    QTest::addRow("an announcement after each lesson bell, its values filled in")
        << announcement << false
        << QStringList{"speech 1. ders başladı, saat 15:00.", "open 14:59:50", "play 15:00:20"}
        << QStringList{"15:00:00.000 CALDI",
                       "15:00:05.000 CALDI ANONS: Ders — 1. ders başladı, saat 15:00."}
        << "2026-09-15 15:00:05.000";
    // The renderings' folder cannot be made: told when the day is rendered ahead, an error at
    // its second.
    QTest::addRow("an announcement that could not be rendered is an error")
        << announcement << false
        << QStringList{"unspeakable", "open 14:59:50", "render", "play 15:00:20"}
        << QStringList{"14:59:50.000 HATA ANONS: Ders: \"1. ders başladı, saat 15:00.\" metni sese "
                       "çevrilemedi (Anons klasörü oluşturulamadı: {folder}/anonslar). Vakti "
                       "gelince bu metin okunamayacak.",
                       "15:00:00.000 CALDI",
                       "15:00:05.000 HATA ANONS: Ders — 1. ders başladı, saat 15:00. — Ders "
                       "etkinliği çalınamaz: 1. adımın metni sese çevrilmemiş."}
        << "2026-09-15 15:00:05.000";
}

// Plays one script of steps on a fresh folder, then compares the whole history and the stamp.
// Checking everything written, not just the expected row, also catches a row written twice.
void tst_EventRunner::whenTheRunnerPlays()
{
    QFETCH(QByteArray, event);
    QFETCH(bool, district);
    QFETCH(QStringList, script);
    QFETCH(QStringList, rows);
    QFETCH(QString, stamp);

    QTemporaryDir dir;
    Run run(dir.path());
    if (district) {
        DistrictCalendar calendar;
        calendar.revision = 1;
        const QJsonObject entry = entryOf(event);
        calendar.events.append(
            {entry.value("ad").toString(), entry.value("tur").toString(), entry});
        // Set before the first "open", since start() hands it to the session.
        run.district = calendar;
    }
    bool added = false;
    std::unique_ptr<OtherProgram> other;
    for (const QString &step : std::as_const(script)) {
        const QString verb = step.section(' ', 0, 0);
        const QString rest = step.section(' ', 1);
        if (verb == "open") {
            QVERIFY(run.open(on(Tuesday, rest)));
            // Bells and event go in at the first opening only; after a "close" they are still in
            // the database, and inserting the bells again would double them.
            if (!added) {
                // The day's lesson bells: 15:00 (type 2) and 16:00 (type 3).
                QVERIFY(exec(run, "INSERT INTO SAATLER (GUN, SAAT, TIP) VALUES (2, '15:00:00', "
                                  "2), (2, '16:00:00', 3)"));
                // A district's event stays out of OLAYLAR and comes to the session through its
                // calendar alone.
                QVERIFY(district || addSchoolEvent(run, entryOf(event)));
                added = true;
            }
            // Runs one tick at the opening moment itself, which play() would not do.
            run.jump(on(Tuesday, rest));
        } else if (verb == "close") {
            run.close();
        } else if (verb == "play") {
            run.play(on(Tuesday, rest));
        } else if (verb == "pause" || verb == "resume") {
            // The clock is moved without a tick or sound, so whatever fell in between is found
            // only when ringing is switched on again.
            run.clock.set(on(Tuesday, rest));
            run.session->service().setRinging(verb == "resume");
        } else if (verb == "hold") {
            other = std::make_unique<OtherProgram>(dir.filePath("belvane.db"));
            // An exclusive transaction keeps other connections from writing to the database until
            // it ends.
            QVERIFY(other->hold("BEGIN EXCLUSIVE"));
        } else if (verb == "release") {
            other.reset();
        } else if (verb == "holiday") {
            QVERIFY(run.session->holidays()->add(Tuesday, Tuesday, "Tatil"));
        } else if (verb == "unspeakable") {
            // A plain file under the folder's name makes it impossible to create that folder.
            QFile blocker(dir.filePath(SpeechRenderer::FolderName));
            QVERIFY(blocker.open(QIODevice::WriteOnly));
        } else if (verb == "render") {
            // Rendering finishes through the event loop, so the script waits for the signal before
            // the clock goes on; the clock itself stands still meanwhile.
            QSignalSpy rounds(&run.session->speechAhead(), &SpeechAhead::finished);
            run.session->eventsChanged();
            QVERIFY(rounds.wait(30000));
        } else if (verb == "speech") {
            QVERIFY(QDir(dir.path()).mkpath(SpeechRenderer::FolderName));
            // Puts a constant level where the renderer would keep this exact text, so no speech
            // engine is needed and the announcement can be told from the bells.
            Run::writeLevel(SpeechRenderer(dir.path()).pathFor(rest), SpeechLevel, 2000);
        } else {
            // A misspelt step fails the test instead of being passed over.
            QFAIL(qPrintable("unknown step " + step));
        }
    }
    // The temporary folder is known only at run time, so the expected error message carries a
    // placeholder for it.
    QCOMPARE(run.rows("HH:mm:ss.zzz"), rows.replaceInStrings("{folder}", dir.path()));
    // group_concat leaves out NULL and is itself NULL when nothing remains, which reads as the
    // empty stamp. Covering all the times, it also shows that no other one was stamped.
    QCOMPARE(testsupport::queryValue(dir.filePath("belvane.db"),
                                     "SELECT group_concat(SONCALMA) FROM OLAY_ZAMANLARI")
                 .toString(),
             stamp);
}

// Events without times, started and stopped by hand. The signal count is followed throughout: one
// change at each start and one at each end, whether the event ran out or was stopped.
void tst_EventRunner::byHand()
{
    QTemporaryDir dir;
    Run run(dir.path());
    QVERIFY(run.open(on(Tuesday, "11:00:00")));
    QVERIFY(addSchoolEvent(
        run, entryOf(QByteArray(
                 R"({"ad":"Tören","tur":"TOREN","adimlar":[{"ton":"uyari","sure":3}]})"))));
    QVERIFY(addSchoolEvent(
        run, entryOf(QByteArray(R"({"ad":"Tatbikat","tur":"TATBIKAT","adimlar":[{"ton":"siren",)"
                                R"("sure":60}]})"))));
    QVERIFY(addSchoolEvent(
        run, entryOf(QByteArray(R"({"ad":"Anons","tur":"ANONS","adimlar":[{"metin":"x"}]})"))));
    // Gives 0 when no event has the name.
    const auto refOf = [&](const QString &name) {
        QSqlQuery query(run.session->database());
        query.exec("SELECT REF FROM OLAYLAR WHERE AD = '" + name + "'");
        return query.next() ? query.value(0).toLongLong() : 0;
    };
    EventPlayback *events = run.session->eventPlayback();
    QVERIFY(events);
    QSignalSpy changed(events, &EventPlayback::playingChanged);

    QString why;
    QVERIFY2(events->startNow(refOf("Tören"), why), qPrintable(why));
    QCOMPARE(changed.size(), 1);
    run.play(on(Tuesday, "11:00:01"));
    QCOMPARE(events->playingEvent().value_or(Event{}).name, QString("Tören"));
    // The tone lasts three seconds, so by 11:00:05 the ceremony has ended by itself.
    run.play(on(Tuesday, "11:00:05"));
    QVERIFY(!events->playingEvent());
    QCOMPARE(changed.size(), 2);

    QVERIFY2(events->startNow(refOf("Tatbikat"), why), qPrintable(why));
    run.play(on(Tuesday, "11:00:17"));
    QCOMPARE(events->playingEvent().value_or(Event{}).name, QString("Tatbikat"));
    // Stopped 12 seconds after its start at 11:00:05, long before the siren's 60 are over. The
    // history row names those 12 seconds yet carries the time of the start.
    events->stopEvent();
    // One more second is pulled to show that the sound ended with the stop: the span heard closes
    // at 11:00:17.
    run.play(on(Tuesday, "11:00:18"));
    QVERIFY(!events->playingEvent());
    QCOMPARE(changed.size(), 4);
    QCOMPARE(run.heard(),
             (QStringList{"Tue 11:00:00-11:00:03 sinyal", "Tue 11:00:05-11:00:17 sinyal"}));

    // Only a ceremony or a drill is started by hand; nothing else sounds or is written.
    QVERIFY(!events->startNow(refOf("Anons"), why));
    QCOMPARE(why, QString("Elle yalnızca bir tören ya da tatbikat başlatılabilir."));
    QVERIFY(!events->startNow(9999, why));
    QCOMPARE(why, QString("Etkinlik bulunamadı."));
    QCOMPARE(run.rows("HH:mm:ss.zzz"),
             (QStringList{"11:00:00.000 CALDI TOREN: Tören — elle başlatıldı",
                          "11:00:05.000 DURDURULDU TATBIKAT: Tatbikat — elle başlatıldı — 12 sn "
                          "sonra elle durduruldu"}));
}

// A whole school week of four bells a day, with a flag ceremony, a ceremony and a drill laid so
// that two of them collide with bells. A ceremony delays the bell behind it; a drill makes it
// missed.
void tst_EventRunner::schoolWeek()
{
    QTemporaryDir dir;
    Run run(dir.path());
    const QDate monday(2027, 1, 11);
    QVERIFY(run.open(on(monday, "08:00:00")));
    for (int day = 1; day <= 5; ++day)
        QVERIFY(exec(run, QString("INSERT INTO SAATLER (GUN, SAAT, TIP) VALUES (%1, '08:30:00', "
                                  "1), (%1, '09:10:00', 2), (%1, '10:00:00', 1), (%1, "
                                  "'15:00:00', 3)")
                              .arg(day)));
    const QString anthem = run.anthem();
    // The flag ceremony opens the week before the first bell and closes it after the last; a
    // ceremony on Thursday runs into the 09:10 bell; Wednesday's drill into the 10:00 bell.
    QVERIFY(addSchoolEvent(
        run, entryOf(QString(R"({"ad":"Bayrak Töreni","tur":"TOREN","adimlar":[{"dosya":"%1"}],)"
                             R"("zamanlar":[{"gun":1,"gore":"ILK_ZIL","kayma":-600},)"
                             R"({"gun":5,"gore":"SON_ZIL","kayma":60}]})")
                         .arg(anthem)
                         .toUtf8())));
    // Thursday's six seconds of anthem from 09:09:57 end at 09:10:03, so the 09:10:00 bell comes
    // three seconds late.
    QVERIFY(addSchoolEvent(
        run, entryOf(QString(R"({"ad":"Anma","tur":"TOREN","adimlar":[{"dosya":"%1"}],)"
                             R"("zamanlar":[{"tarih":"2027-01-14","saat":"09:09:57"}]})")
                         .arg(anthem)
                         .toUtf8())));
    // Wednesday's drill sounds from 09:59:55 to 09:59:58, is silent until 10:00:04 and sounds
    // again until 10:00:07. The 10:00:00 bell falls in the silent step, so the test shows that the
    // drill holds it back even while nothing is heard.
    QVERIFY(addSchoolEvent(
        run, entryOf(QByteArray(R"({"ad":"Deprem Tatbikatı","tur":"TATBIKAT","adimlar":[)"
                                R"({"ton":"uyari","sure":3},{"sessizlik":6},{"ton":"siren",)"
                                R"("sure":3}],"zamanlar":[{"tarih":"2027-01-13",)"
                                R"("saat":"09:59:55"}]})"))));

    // The status line's next event: the ceremony before the first bell.
    run.jump(on(monday, "08:00:10"));
    const std::optional<DueEvent> next =
        run.session->eventPlayback()->nextEvent(on(monday, "08:00:10"));
    QVERIFY(next);
    QCOMPARE(next->event.name + next->moment.toString(" ddd HH:mm:ss"),
             QString("Bayrak Töreni Mon 08:20:00"));

    // Each day only around its moments: the clock jumps over the quiet stretches between them.
    QStringList expectedRows;
    for (int day = 0; day < 5; ++day) {
        const QDate date = monday.addDays(day);
        for (const QString around : {"08:19:55", "08:29:55", "09:09:50", "09:59:50", "14:59:55"}) {
            run.jump(on(date, around));
            // 25 seconds cover each moment and its sound, the delayed bell included. Friday's last
            // stretch needs 85, from 14:59:55 to 15:01:20, to take in the closing ceremony at
            // 15:01:00.
            run.play(on(date, around).addSecs(day == 4 && around == "14:59:55" ? 85 : 25));
        }
        const QString d = date.toString("ddd ");
        if (day == 0)
            expectedRows << d + "08:20:00.000 CALDI TOREN: Bayrak Töreni";
        expectedRows << d + "08:30:00.000 CALDI";
        if (day == 3)
            expectedRows << d + "09:09:57.000 CALDI TOREN: Anma"
                         << d + "09:10:03.000 CALDI Tören nedeniyle 3 sn gecikmeli çaldı.";
        else
            expectedRows << d + "09:10:00.000 CALDI";
        // The missed bell's row stands before the drill's although its time is later, because rows
        // are compared in the order they were written.
        if (day == 2)
            expectedRows << d + "10:00:00.000 KACIRILDI Tatbikat sürüyordu; zil çalınmadı."
                         << d + "09:59:55.000 CALDI TATBIKAT: Deprem Tatbikatı";
        else
            expectedRows << d + "10:00:00.000 CALDI";
        expectedRows << d + "15:00:00.000 CALDI";
        if (day == 4)
            expectedRows << d + "15:01:00.000 CALDI TOREN: Bayrak Töreni";
    }
    QCOMPARE(run.rows(), expectedRows);
    // After Friday's ceremony there is no next event, although the flag ceremony has a time on
    // Monday: the search does not reach that far.
    QVERIFY(!run.session->eventPlayback()->nextEvent(run.clock.now()));
    // Every step on its second; the bell behind the ceremony whole after it, none in the drill.
    QCOMPARE(run.heard(),
             (QStringList{"Mon 08:20:00-08:20:06 marş",   "Mon 08:30:00-08:30:03 zil1",
                          "Mon 09:10:00-09:10:03 zil2",   "Mon 10:00:00-10:00:03 zil1",
                          "Mon 15:00:00-15:00:03 zil3",   "Tue 08:30:00-08:30:03 zil1",
                          "Tue 09:10:00-09:10:03 zil2",   "Tue 10:00:00-10:00:03 zil1",
                          "Tue 15:00:00-15:00:03 zil3",   "Wed 08:30:00-08:30:03 zil1",
                          "Wed 09:10:00-09:10:03 zil2",   "Wed 09:59:55-09:59:58 sinyal",
                          "Wed 10:00:04-10:00:07 sinyal", "Wed 15:00:00-15:00:03 zil3",
                          "Thu 08:30:00-08:30:03 zil1",   "Thu 09:09:57-09:10:03 marş",
                          "Thu 09:10:03-09:10:06 zil2",   "Thu 10:00:00-10:00:03 zil1",
                          "Thu 15:00:00-15:00:03 zil3",   "Fri 08:30:00-08:30:03 zil1",
                          "Fri 09:10:00-09:10:03 zil2",   "Fri 10:00:00-10:00:03 zil1",
                          "Fri 15:00:00-15:00:03 zil3",   "Fri 15:01:00-15:01:06 marş"}));
}

// The same drill with and without its sound in the folder. When it is missing nothing is heard,
// and the row at its second is an error naming the path.
void tst_EventRunner::districtSoundPlaysOnceKept_data()
{
    QTest::addColumn<bool>("kept");
    QTest::addColumn<QStringList>("heard");
    QTest::addColumn<QStringList>("rows");
    QTest::addRow("kept by its hash, as the follower keeps it")
        << true << QStringList{"Tue 10:00:00-10:00:06 marş"}
        << QStringList{"10:00:00.000 CALDI TATBIKAT: İl Tatbikatı"};
    // %1: where the sound would be kept.
    QTest::addRow("not kept") << false << QStringList{}
                              << QStringList{"10:00:00.000 HATA TATBIKAT: İl Tatbikatı — %1 "
                                             "çalınamıyor: Dosya bulunamadı"};
}

// A district drill's file step names its sound by plain name and hash; the runner plays the sound
// the follower kept under that hash.
void tst_EventRunner::districtSoundPlaysOnceKept()
{
    QFETCH(bool, kept);
    QFETCH(QStringList, heard);
    QFETCH(QStringList, rows);
    QTemporaryDir dir;
    Run run(dir.path());
    // Borrows the anthem that Run's constructor wrote as the content of the district's sound, so
    // it is heard as "marş".
    QFile sound(run.anthem());
    QVERIFY(sound.open(QIODevice::ReadOnly));
    const QByteArray bytes = sound.readAll();
    // The hash is taken from the real bytes. The name need not match any file on disk, since the
    // step finds its sound through this name and hash together.
    const SchoolSchedule::SoundFile file{"il-sireni.wav", SchoolSounds::sha256(bytes)};
    QString error;
    if (kept)
        QVERIFY2(SchoolSounds::keep(dir.path(), file, bytes, &error), qPrintable(error));
    DistrictCalendar calendar;
    calendar.revision = 1;
    const QJsonObject entry =
        entryOf(QString(R"({"ad":"İl Tatbikatı","tur":"TATBIKAT","adimlar":[{"dosya":"%1",)"
                        R"("sha256":"%2"}],"zamanlar":[{"tarih":"2026-09-15","saat":"10:00:00"}]})")
                    .arg(file.name, file.sha256)
                    .toUtf8());
    calendar.events.append({"İl Tatbikatı", "TATBIKAT", entry});
    // Must come before open(), which passes the calendar on to the session.
    run.district = calendar;
    QVERIFY(run.open(on(Tuesday, "09:59:50")));
    run.jump(on(Tuesday, "09:59:50"));
    run.play(on(Tuesday, "10:00:10"));
    QCOMPARE(run.heard(), heard);
    // The path depends on the temporary folder and is worked out whether or not the sound was
    // kept; a row without %1 stays as it is.
    for (QString &row : rows)
        row = row.replace("%1", SchoolSounds::keptPath(dir.path(), file));
    QCOMPARE(run.rows("HH:mm:ss.zzz"), rows);
}

// A core application is enough: play() and the signal spies need its event loop, and the sound
// goes to a recording instead of a device.
QTEST_GUILESS_MAIN(tst_EventRunner)
#include "tst_EventRunner.moc"
