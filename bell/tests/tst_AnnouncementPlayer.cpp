// Announcements made by hand, through the sound desk on a driven output: a text spoken, a clip
// played; each waits for a bell that sounds, and each writes one history row with what was said.
#include "SchoolDay.h"
#include "core/announce/AnnouncementPlayer.h"
#include "core/announce/SpeechRenderer.h"
#include "core/ring/BellSession.h"
#include "player/BellPlayer.h"
#include "player/DeskMediaDevice.h"
#include "player/SoundDesk.h"
#include "support/FileContents.h"
#include "support/bell/DrivenClock.h"
#include "support/bell/FakePanel.h"
#include "support/bell/RecordingOutput.h"

#include <QDeadlineTimer>
#include <QSignalSpy>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <memory>

using namespace bell;
using testsupport::OutputLog;

namespace {

// The two levels differ, and each WAV holds its level throughout, so a sample's value alone tells
// which sound it came from. Tests count exact matches, so a sound that was scaled or mixed on its
// way to the output would not be counted.
constexpr qint16 BellLevel = 6000;
constexpr qint16 ClipLevel = 3000;
// Sound is counted in frames of one channel at 48000 a second: a bell of 2000 ms must give 2000 *
// 48 = 96000 samples on the left.
constexpr int FramesPerMs = 48;

// A session whose player is a sound desk on an output the test pulls, as a sound server would.
class DeskSession
{
public:
    // The output goes into the desk, the desk into the device and the device into the player, each
    // owned by the next. The log is shared, so the test can still pull sound and read it after the
    // output has been handed over.
    DeskSession(const QString &folder, const QDateTime &now)
        : m_log(std::make_shared<OutputLog>())
        , m_player(std::make_unique<DeskMediaDevice>(
              std::make_unique<SoundDesk>(std::make_unique<testsupport::RecordingOutput>(m_log))))
        , m_session(m_clock, m_player, m_panel)
    {
        // The time is set before open(), so the session opens its folder at the test's own moment.
        m_clock.set(now);
        // A constructor returns nothing, so the result is kept and each test checks opened()
        // before anything else.
        m_opened = m_session.open(folder);
    }

    bool opened() const { return m_opened; }
    BellSession &session() { return m_session; }
    AnnouncementPlayer &announcements() { return m_session.announcements(); }
    SoundDesk &desk() { return *m_player.desk(); }
    OutputLog &log() { return *m_log; }

    // Pulls the output until done() holds, at most maxMs of sound.
    bool pullUntil(const std::function<bool()> &done, int maxMs = 20000)
    {
        // pulled counts milliseconds of sound, not real time. done() is asked before each pull, so
        // a condition that already holds pulls nothing.
        for (int pulled = 0; !done(); pulled += 20) {
            if (pulled > maxMs)
                return false;
            m_log->pull(20);
            // No event loop runs during a pull, so queued signals are delivered here; without
            // this, done() could wait for a signal that never arrives.
            QCoreApplication::processEvents();
        }
        return true;
    }

private:
    // Members are built in this order and destroyed in reverse. m_player's initializer uses m_log,
    // and m_session is built from the clock, the player and the panel, so these must stay above
    // it.
    testsupport::DrivenClock m_clock;
    std::shared_ptr<OutputLog> m_log;
    BellPlayer m_player;
    testsupport::FakePanel m_panel;
    BellSession m_session;
    bool m_opened = false;
};

// The announcements' rows: "SONUC|MESAJ|DOSYA|GUN|SAAT|TIP".
QStringList announcementRows(const QSqlDatabase &db)
{
    QSqlQuery query(db);
    // The prefix in MESAJ keeps other history rows out, and REF gives a fixed order. A failed
    // query comes back as one row with the database's message, so the comparison in the test shows
    // the cause.
    if (!query.exec("SELECT SONUC, MESAJ, DOSYA, GUN, SAAT, TIP, SAAT_REF FROM ZIL_GECMISI "
                    "WHERE MESAJ LIKE 'ANONS:%' ORDER BY REF"))
        return {"unreadable: " + query.lastError().text()};
    QStringList rows;
    while (query.next()) {
        QStringList fields;
        // SAAT_REF is the seventh field. NULL is spelled out, since toString() would make it look
        // the same as an empty text.
        for (int i = 0; i < 7; ++i)
            fields << (query.value(i).isNull() ? QStringLiteral("NULL")
                                               : query.value(i).toString());
        rows << fields.join('|');
    }
    return rows;
}

// Counts exact matches only; silence and other levels are left out.
qsizetype countOf(const QList<qint16> &left, qint16 level)
{
    return std::count(left.cbegin(), left.cend(), level);
}

} // namespace

class tst_AnnouncementPlayer : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void waitsForTheBellSounding();
    void outcomes_data();
    void outcomes();
    void speaksTypedText();
    void refusedAtOnce_data();
    void refusedAtOnce();

private:
    // m_bell and m_clip are paths inside this folder, so they hold only as long as it does.
    std::unique_ptr<QTemporaryDir> m_data;
    QString m_bell;
    QString m_clip;
};

void tst_AnnouncementPlayer::init()
{
    // QTest calls init() before each test and each data row. Replacing the pointer deletes the
    // earlier folder with its database, so each run starts with an empty history.
    m_data = std::make_unique<QTemporaryDir>();
    QVERIFY(m_data->isValid());
    m_bell = m_data->filePath("zil.wav");
    m_clip = m_data->filePath("klip.wav");
    QVERIFY(testsupport::writeLevelWav(m_bell, BellLevel, 2000));
    QVERIFY(testsupport::writeLevelWav(m_clip, ClipLevel, 3000));
}

// An announcement asked while a bell rings waits, and the bell is heard whole before it.
void tst_AnnouncementPlayer::waitsForTheBellSounding()
{
    DeskSession desk(m_data->path(), belltest::at("08:40:00"));
    QVERIFY(desk.opened());
    // A spy records only what is emitted after it is connected, so it has to exist before the clip
    // is asked for.
    QSignalSpy ended(&desk.announcements(), &AnnouncementPlayer::ended);
    // The bell goes straight to the desk, so the announcement meets a sound that it did not start
    // itself.
    desk.desk().play({SoundKind::Bell, "zil.wav", {SoundStep::ofFile(m_bell)}});
    // 500 of the bell's 2000 ms are taken, which leaves 1500 ms still to sound when the clip is
    // asked for.
    desk.log().pull(500);
    QString why;
    // True means the clip was accepted, not that it has begun; a refusal would put its reason in
    // why.
    QVERIFY2(desk.announcements().playClip(m_clip, why), qPrintable(why));
    QVERIFY(desk.pullUntil([&] { return !ended.isEmpty(); }));

    const QList<qint16> &heard = desk.log().left;
    // Exact counts, 96000 for the bell and 144000 for the clip, show that no frame was lost,
    // repeated or mixed with the other sound.
    QCOMPARE(countOf(heard, BellLevel), 2000 * FramesPerMs);
    QCOMPARE(countOf(heard, ClipLevel), 3000 * FramesPerMs);
    // The first clip sample comes after the last bell sample, so the two never overlap.
    QVERIFY(heard.indexOf(ClipLevel) > heard.lastIndexOf(BellLevel));
    QCOMPARE(ended.first().at(0).toBool(), true);
    // The day and time come from the clock set above. TIP and SAAT_REF are NULL, as the
    // announcement belongs to no bell of the timetable.
    QCOMPARE(announcementRows(desk.session().database()),
             QStringList{"CALDI|ANONS: klip.wav|" + m_clip + "|2|08:40:00|NULL|NULL"});
}

void tst_AnnouncementPlayer::outcomes_data()
{
    // meanwhile names what happens part way through the clip, and is empty for nothing; result and
    // message are the SONUC and MESAJ expected in the row.
    QTest::addColumn<QString>("meanwhile");
    QTest::addColumn<QString>("result");
    QTest::addColumn<QString>("message");

    QTest::addRow("played whole") << ""
                                  << "CALDI"
                                  << "ANONS: klip.wav";
    // The stop comes after 1500 ms, which the message gives as 1 second: the part second is
    // dropped, not rounded up.
    QTest::addRow("stopped by hand") << "stop"
                                     << "DURDURULDU"
                                     << "ANONS: klip.wav — 1 saniye sonra elle durduruldu.";
    QTest::addRow("cut by a drill")
        << "drill"
        << "HATA"
        << "ANONS: klip.wav — Daha öncelikli bir ses (zil, tören ya da tatbikat) başladığı için "
           "yarıda kesildi.";
}

void tst_AnnouncementPlayer::outcomes()
{
    QFETCH(QString, meanwhile);
    QFETCH(QString, result);
    QFETCH(QString, message);

    DeskSession desk(m_data->path(), belltest::at("10:15:00"));
    QVERIFY(desk.opened());
    QSignalSpy ended(&desk.announcements(), &AnnouncementPlayer::ended);
    QString why;
    QVERIFY2(desk.announcements().playClip(m_clip, why), qPrintable(why));
    // Half of the clip's 3000 ms is pulled, so it is still sounding when the stop or the drill
    // comes.
    desk.log().pull(1500);
    if (meanwhile == "stop")
        desk.desk().stopByHand();
    else if (meanwhile == "drill")
        desk.desk().play({SoundKind::Drill, "TATBIKAT: Deprem", {SoundStep::ofTone("siren", 1)}});
    // An end already reported by the stop or the drill needs no more sound, while the untouched
    // clip is pulled to its end here.
    QVERIFY(desk.pullUntil([&] { return !ended.isEmpty(); }));
    // The signal's first argument is true only for a clip played whole; a stop and a cut both give
    // false.
    QCOMPARE(ended.first().at(0).toBool(), result == "CALDI");
    QCOMPARE(announcementRows(desk.session().database()),
             QStringList{result + "|" + message + "|" + m_clip + "|2|10:15:00|NULL|NULL"});
}

// A typed text is rendered off the GUI thread, then read through the desk whole; its row holds
// the text.
void tst_AnnouncementPlayer::speaksTypedText()
{
    // This is the cleaned form of what is passed below: outer blanks are gone and the line break
    // has become one blank. Both the row and the sound file's path are expected to follow this
    // form.
    const QString text = "Sayın öğretmenlerimiz, toplantı 10 dakika sonra başlayacaktır.";
    DeskSession desk(m_data->path(), belltest::at("12:00:00"));
    QVERIFY(desk.opened());
    QSignalSpy ended(&desk.announcements(), &AnnouncementPlayer::ended);
    QSignalSpy state(&desk.announcements(), &AnnouncementPlayer::stateChanged);
    QString why;
    QVERIFY2(desk.announcements().speak("  Sayın öğretmenlerimiz,\ntoplantı 10 dakika sonra "
                                        "başlayacaktır. ",
                                        why),
             qPrintable(why));
    // No events have been processed since speak(), so this first state must have been emitted
    // inside the call.
    QCOMPARE(state.first().at(0).toString(), QString("Metin sese çevriliyor…"));
    // Rendering takes real time; only then is there anything to pull.
    QTRY_VERIFY_WITH_TIMEOUT(desk.log().source != nullptr, 60000);
    QVERIFY(desk.pullUntil([&] { return !ended.isEmpty(); }));

    const QList<qint16> &heard = desk.log().left;
    // Speech has no fixed level, so samples above 500 in either direction count as sound and
    // quieter ones as silence.
    const auto loud = [](qint16 v) { return std::abs(int(v)) > 500; };
    const auto first = std::find_if(heard.cbegin(), heard.cend(), loud);
    // This search runs backwards; base() of its result stands one past the last loud sample, so
    // the distance below includes that sample.
    const auto last = std::find_if(heard.crbegin(), heard.crend(), loud);
    QVERIFY(first != heard.cend());
    const double seconds = double(std::distance(first, last.base())) / (FramesPerMs * 1000);
    // The text has 62 characters, so the speech must last between about 2.5 and 7.4 seconds. This
    // catches speech cut short or drawn out without tying the test to one exact length.
    QVERIFY2(seconds > 0.04 * text.size() && seconds < 0.12 * text.size(),
             qPrintable(QString::number(seconds)));
    QCOMPARE(ended.first().at(0).toBool(), true);
    QCOMPARE(state.last().at(0).toString(), QString("Anons okundu."));
    // A second renderer on the same folder must give the same path for the same text, or this
    // comparison fails.
    QCOMPARE(announcementRows(desk.session().database()),
             QStringList{"CALDI|ANONS: " + text + "|" + SpeechRenderer(m_data->path()).pathFor(text)
                         + "|2|12:00:00|NULL|NULL"});
}

void tst_AnnouncementPlayer::refusedAtOnce_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("clip");
    QTest::addColumn<QString>("error");
    // Blanks, a line break and a tab count as no text at all. The null clip sends this row to
    // speak() in the test.
    QTest::addRow("empty text") << " \n\t " << QString() << "Okunacak bir metin yazınız.";
    QTest::addRow("clip not there") << QString() << "yok.wav"
                                    << "Ses dosyası bulunamadı: ";
}

void tst_AnnouncementPlayer::refusedAtOnce()
{
    QFETCH(QString, text);
    QFETCH(QString, clip);
    QFETCH(QString, error);

    DeskSession desk(m_data->path(), belltest::at("12:00:00"));
    QVERIFY(desk.opened());
    QString why;
    if (clip.isEmpty()) {
        QVERIFY(!desk.announcements().speak(text, why));
    } else {
        QVERIFY(!desk.announcements().playClip(m_data->filePath(clip), why));
        // The message ends with the full path, which is known only now because each row has a new
        // temporary folder.
        error += m_data->filePath(clip);
    }
    QCOMPARE(why, error);
    // A refused request must leave nothing waiting and, as checked next, no row in the history.
    QCOMPARE(desk.announcements().pending(), 0);
    QVERIFY(announcementRows(desk.session().database()).isEmpty());
}

QTEST_GUILESS_MAIN(tst_AnnouncementPlayer)
#include "tst_AnnouncementPlayer.moc"
