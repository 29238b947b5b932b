// Break music as the session plays it: a data folder opened by the session, its ring clock's
// tick run on a driven clock, and the sound desk's output pulled second by second in step with
// it, so that what was heard when is read off the recording. Each sound is told apart by its
// level: the bells' file, the music's files and the announcement's clip each have one of their
// own.
#include "SchoolDay.h"
#include "core/calendar/HalfDayStore.h"
#include "core/music/BreakMusic.h"
#include "core/ring/BellSession.h"
#include "core/ring/RingClock.h"
#include "core/schedule/SampleSchedule.h"
#include "player/BellPlayer.h"
#include "player/DeskMediaDevice.h"
#include "player/SoundDesk.h"
#include "support/LogCapture.h"
#include "support/SqliteFile.h"
#include "support/bell/DrivenClock.h"
#include "support/bell/FakePanel.h"
#include "support/bell/RecordingOutput.h"

#include <QDir>
#include <QFile>
#include <QMap>
#include <QTemporaryDir>
#include <QTest>

using namespace bell;
using testsupport::OutputLog;

namespace {

constexpr qint16 BellLevel = 3000;
constexpr qint16 MusicLevel = 9000;
// Above the music's level, so that no step of a music fade can pass for it.
constexpr qint16 AnnouncementLevel = 12345;
constexpr int AnnouncementSeconds = 4;
constexpr int BellSeconds = 5;
// Short tracks, so that a break plays several one after another and cuts the last at its end.
const QList<int> TrackSeconds{70, 110, 150};

// What one second held, and where in it the last frame of music was.
struct Second
{
    bool bell = false;
    bool music = false;
    bool announcement = false;
    qint64 announcementFrames = 0;
    qint64 lastMusicFrame = -1;
};

// "HH:mm:ss-HH:mm:ss what" for each run of seconds that held the same sounds; silence is left
// out, and "bell+music" would be a second that held both.
QStringList runsOf(const QMap<QDateTime, Second> &heard)
{
    QStringList runs;
    QString last;
    QDateTime from;
    QDateTime previous;
    const auto close = [&] {
        if (!last.isEmpty())
            runs << QStringLiteral("%1-%2 %3")
                        .arg(from.time().toString(QStringLiteral("HH:mm:ss")),
                             previous.addSecs(1).time().toString(QStringLiteral("HH:mm:ss")), last);
    };
    for (auto it = heard.cbegin(); it != heard.cend(); ++it) {
        QStringList what;
        if (it->bell)
            what << QStringLiteral("bell");
        if (it->music)
            what << QStringLiteral("music");
        if (it->announcement)
            what << QStringLiteral("announcement");
        const QString name = what.join(QLatin1Char('+'));
        if (name != last || previous.secsTo(it.key()) != 1) {
            close();
            last = name;
            from = it.key();
        }
        previous = it.key();
    }
    close();
    return runs;
}

QString hms(const QTime &time)
{
    return time.toString(QStringLiteral("HH:mm:ss"));
}

// The sample day's bells as "HH:mm:ss/type".
QStringList sampleDay()
{
    QStringList bells;
    for (const SampleSchedule::Bell &bell : SampleSchedule::dayBells())
        bells << hms(bell.time) + QStringLiteral("/") + QString::number(bell.bellType);
    return bells;
}

} // namespace

class tst_BreakMusic : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void whenMusicPlays_data();
    void whenMusicPlays();
    void unplayableTrackIsSkippedAndToldOnce();
    void schoolDayWithMusicInEveryBreak();

private:
    // A session on a new data folder whose Tuesday rings the bells given ("HH:mm:ss/type"), with
    // the music's folder and the AYARLAR rows given ("KEY=value").
    void openSession(const QStringList &bells, const QStringList &settings = {});
    void setAyar(const QString &key, const QString &value);
    // Runs the driven clock from..to, second by second while the output sounds, ten seconds at
    // a time while it is closed (nothing can be heard then); what each second held goes into
    // m_heard. The ring clock ticks every ten seconds on the minute's grid, where these days'
    // bells and music windows lie, as its net and aimed timers would; what was queued runs every
    // second, as the event loop would.
    void run(const QDateTime &from, const QDateTime &to);
    QString database() const;

    QTemporaryDir m_dir;
    QString m_bellFile;
    QString m_musicFolder;
    std::unique_ptr<QTemporaryDir> m_data;
    testsupport::DrivenClock m_clock;
    testsupport::FakePanel m_panel;
    std::shared_ptr<OutputLog> m_output;
    std::unique_ptr<BellPlayer> m_player;
    std::unique_ptr<BellSession> m_session;
    QMap<QDateTime, Second> m_heard;
};

void tst_BreakMusic::initTestCase()
{
    QVERIFY(m_dir.isValid());
    m_bellFile = m_dir.filePath(QStringLiteral("zil.wav"));
    QVERIFY(testsupport::writeLevelWav(m_bellFile, BellLevel, 10000, 8000, 1));
    m_musicFolder = m_dir.filePath(QStringLiteral("müzik"));
    QVERIFY(QDir().mkpath(m_musicFolder));
    for (int seconds : TrackSeconds)
        QVERIFY(testsupport::writeLevelWav(
            QDir(m_musicFolder).filePath(QStringLiteral("parça-%1.wav").arg(seconds)), MusicLevel,
            seconds * 1000, 8000, 1));
}

void tst_BreakMusic::init()
{
    m_heard.clear();
    m_clock.set(belltest::at(QStringLiteral("07:00:00")));
    m_output = std::make_shared<OutputLog>();
    m_player = std::make_unique<BellPlayer>(std::make_unique<DeskMediaDevice>(
        std::make_unique<SoundDesk>(std::make_unique<testsupport::RecordingOutput>(m_output))));
    m_session = std::make_unique<BellSession>(m_clock, *m_player, m_panel);
}

void tst_BreakMusic::cleanup()
{
    m_session.reset();
    m_player.reset();
    m_data.reset();
}

QString tst_BreakMusic::database() const
{
    return QDir(m_data->path()).filePath(QStringLiteral("belvane.db"));
}

void tst_BreakMusic::openSession(const QStringList &bells, const QStringList &settings)
{
    m_data = std::make_unique<QTemporaryDir>();
    QVERIFY(m_data->isValid());
    QVERIFY2(m_session->open(m_data->path()), qPrintable(m_session->errorString()));
    QStringList statements;
    for (const QString &bell : bells)
        statements << QStringLiteral("INSERT INTO SAATLER (GUN, SAAT, TIP) VALUES (%1, '%2', %3)")
                          .arg(belltest::Tuesday.dayOfWeek())
                          .arg(bell.section(QLatin1Char('/'), 0, 0),
                               bell.section(QLatin1Char('/'), 1, 1));
    QVERIFY(testsupport::runStatements(database(), statements));
    setAyar(QStringLiteral("MUZIK_KLASORU"), m_musicFolder);
    for (const QString &setting : settings)
        setAyar(setting.section(QLatin1Char('='), 0, 0), setting.section(QLatin1Char('='), 1));
    m_panel.values = m_session->settings();
    for (int type = 0; type < BellTypeCount; ++type) {
        m_panel.values.files[type] = m_bellFile;
        m_panel.values.durations[type] = BellSeconds;
    }
}

void tst_BreakMusic::setAyar(const QString &key, const QString &value)
{
    QVERIFY(testsupport::runStatements(
        database(), {QStringLiteral("INSERT OR REPLACE INTO AYARLAR (ANAHTAR, DEGER) VALUES "
                                    "('%1', '%2')")
                         .arg(key, value)}));
}

void tst_BreakMusic::run(const QDateTime &from, const QDateTime &to)
{
    QDateTime now = from;
    while (now < to) {
        m_clock.set(now);
        if (now.time().second() % 10 == 0)
            m_session->ringClock().tick();
        QCoreApplication::processEvents();
        if (!m_output->source) {
            now = now.addSecs(10 - now.time().second() % 10);
            continue;
        }
        // Pulled in 10 ms blocks as OutputLog::pull does, read here without keeping it.
        Second second;
        const qint64 block = PcmFormat::framesForMs(10);
        for (qint64 at = 0; at < PcmFormat::SampleRate && m_output->source; at += block) {
            const QByteArray bytes = m_output->source->read(block * PcmFormat::BytesPerFrame);
            const auto *samples = reinterpret_cast<const qint16 *>(bytes.constData());
            for (qint64 i = 0; i < bytes.size() / PcmFormat::BytesPerFrame; ++i) {
                const qint16 left = samples[i * PcmFormat::Channels];
                if (left == BellLevel) {
                    second.bell = true;
                } else if (left == AnnouncementLevel) {
                    second.announcement = true;
                    ++second.announcementFrames;
                } else if (left != 0) {
                    second.music = true;
                    second.lastMusicFrame = at + i;
                }
            }
        }
        if (second.bell || second.music || second.announcement)
            m_heard.insert(now, second);
        now = now.addSecs(1);
    }
}

// Each row: the Tuesday's bells, a special day's plan in their place ("plan:" bells), the
// AYARLAR rows, what happens on the way ("HH:mm:ss what"), the span run, and what was heard.
void tst_BreakMusic::whenMusicPlays_data()
{
    QTest::addColumn<QStringList>("bells");
    QTest::addColumn<QStringList>("settings");
    QTest::addColumn<QStringList>("actions");
    QTest::addColumn<QString>("span");
    QTest::addColumn<QStringList>("heard");

    // The sample day's first break: the 09:10 bell ends the lesson, the 09:17 bell calls the
    // next one; the music from 30 s after the first until it has faded 60 s before the second.
    const QStringList firstBreak{"09:10:00-09:10:05 bell", "09:10:30-09:16:00 music",
                                 "09:17:00-09:17:05 bell"};
    QTest::addRow("sample day") << sampleDay() << QStringList{} << QStringList{}
                                << "09:09:50-09:17:10" << firstBreak;
    QTest::addRow("day plan in place of the weekday")
        << QStringList{"09:00:00/2", "09:45:00/3", "plan:09:00:00/2", "plan:09:40:00/3",
                       "plan:10:00:00/2"}
        << QStringList{} << QStringList{} << "09:39:50-10:00:10"
        << QStringList{"09:40:00-09:40:05 bell", "09:40:30-09:59:00 music",
                       "10:00:00-10:00:05 bell"};
    // From 12:00 the day is over: the 11:40 bell is its last, and the lunch break is silent.
    QTest::addRow("half day") << sampleDay() << QStringList{}
                              << QStringList{"07:00:00 half day 12:00"} << "11:39:50-12:31:00"
                              << QStringList{"11:40:00-11:40:05 bell"};
    QTest::addRow("holiday") << sampleDay() << QStringList{} << QStringList{"07:00:00 holiday"}
                             << "09:09:50-09:17:10" << QStringList{};
    // Paused, the music ends at once and no bell rings; ringing again, the break goes on.
    QTest::addRow("paused and ringing again")
        << sampleDay() << QStringList{} << QStringList{"09:12:00 pause", "09:14:00 ring"}
        << "09:09:50-09:17:10"
        << QStringList{"09:10:00-09:10:05 bell", "09:10:30-09:12:00 music",
                       "09:14:00-09:16:00 music", "09:17:00-09:17:05 bell"};
    QTest::addRow("after the last bell")
        << sampleDay() << QStringList{} << QStringList{} << "14:49:50-15:20:00"
        << QStringList{"14:50:00-14:50:05 bell"};
    QTest::addRow("break shorter than start plus stop")
        << QStringList{"10:00:00/3", "10:01:20/1"} << QStringList{} << QStringList{}
        << "09:59:50-10:01:30" << QStringList{"10:00:00-10:00:05 bell", "10:01:20-10:01:25 bell"};
    QTest::addRow("break just long enough, other start and stop")
        << QStringList{"10:00:00/3", "10:01:20/1"}
        << QStringList{"MUZIK_BASLA=10", "MUZIK_BITIR=20"} << QStringList{} << "09:59:50-10:01:30"
        << QStringList{"10:00:00-10:00:05 bell", "10:00:10-10:01:00 music",
                       "10:01:20-10:01:25 bell"};
    // Another bell type starts the break: the lesson-start bell here.
    QTest::addRow("music after another bell type")
        << QStringList{"10:00:00/3", "10:05:00/2", "10:15:00/3"} << QStringList{"MUZIK_ZIL_TIPI=2"}
        << QStringList{} << "09:59:50-10:15:10"
        << QStringList{"10:00:00-10:00:05 bell", "10:05:00-10:05:05 bell",
                       "10:05:30-10:14:00 music", "10:15:00-10:15:05 bell"};
    // "Müziği Durdur" ends this break's music; the next break plays again.
    QTest::addRow("stopped by hand, then the next break")
        << sampleDay() << QStringList{} << QStringList{"09:12:00 stop"} << "09:09:50-10:01:00"
        << QStringList{"09:10:00-09:10:05 bell", "09:10:30-09:12:00 music",
                       "09:17:00-09:17:05 bell", "09:20:00-09:20:05 bell",
                       "10:00:00-10:00:05 bell", "10:00:30-10:01:00 music"};
    // Settings apply at once: an earlier stop ends the track under way, a volume of 0 silences
    // it, a folder without music stops it.
    QTest::addRow("stop moved earlier during the break")
        << sampleDay() << QStringList{} << QStringList{"09:12:00 set MUZIK_BITIR=300"}
        << "09:09:50-09:17:10"
        << QStringList{"09:10:00-09:10:05 bell", "09:10:30-09:12:00 music",
                       "09:17:00-09:17:05 bell"};
    QTest::addRow("volume 0 during the break")
        << sampleDay() << QStringList{} << QStringList{"09:12:00 set MUZIK_SES_DUZEYI=0"}
        << "09:09:50-09:17:10"
        << QStringList{"09:10:00-09:10:05 bell", "09:10:30-09:12:00 music",
                       "09:17:00-09:17:05 bell"};
    QTest::addRow("no music folder")
        << sampleDay() << QStringList{"MUZIK_KLASORU="} << QStringList{} << "09:09:50-09:17:10"
        << QStringList{"09:10:00-09:10:05 bell", "09:17:00-09:17:05 bell"};
    // A test ring during the break cuts the music; it goes on a second after the bell.
    QTest::addRow("test ring during the break")
        << sampleDay() << QStringList{} << QStringList{"09:12:00 test ring"} << "09:09:50-09:17:10"
        << QStringList{"09:10:00-09:10:05 bell", "09:10:30-09:12:00 music",
                       "09:12:00-09:12:05 bell", "09:12:06-09:16:00 music",
                       "09:17:00-09:17:05 bell"};
}

void tst_BreakMusic::whenMusicPlays()
{
    QFETCH(QStringList, bells);
    QFETCH(QStringList, settings);
    QFETCH(QStringList, actions);
    QFETCH(QString, span);
    QFETCH(QStringList, heard);

    QStringList weekday;
    QStringList plan;
    for (const QString &bell : std::as_const(bells)) {
        if (bell.startsWith(QStringLiteral("plan:")))
            plan << bell.mid(5);
        else
            weekday << bell;
    }
    openSession(weekday, settings);
    if (!plan.isEmpty()) {
        QStringList statements{
            QStringLiteral("INSERT INTO GUN_PLANLARI (REF, AD) VALUES (1, 'Kısa Gün')"),
            QStringLiteral("INSERT INTO OZEL_GUNLER (BASLANGIC, BITIS, PLAN_REF, ACIKLAMA) VALUES "
                           "('%1', '%1', 1, 'Veli toplantısı')")
                .arg(belltest::Tuesday.toString(Qt::ISODate))};
        for (const QString &bell : std::as_const(plan))
            statements
                << QStringLiteral(
                       "INSERT INTO PLAN_SAATLERI (PLAN_REF, SAAT, TIP) VALUES (1, '%1', %2)")
                       .arg(bell.section(QLatin1Char('/'), 0, 0),
                            bell.section(QLatin1Char('/'), 1, 1));
        QVERIFY(testsupport::runStatements(database(), statements));
    }

    QDateTime now = belltest::at(span.section(QLatin1Char('-'), 0, 0));
    m_clock.set(now);
    m_session->service().setRinging(true);
    for (const QString &action : std::as_const(actions)) {
        const QDateTime at = belltest::at(action.section(QLatin1Char(' '), 0, 0));
        const QString what = action.section(QLatin1Char(' '), 1);
        if (at > now) {
            run(now, at);
            now = at;
        }
        m_clock.set(at);
        if (what == QLatin1String("pause")) {
            m_session->service().setRinging(false);
        } else if (what == QLatin1String("ring")) {
            m_session->service().setRinging(true);
        } else if (what == QLatin1String("stop")) {
            m_session->stopMusic();
        } else if (what == QLatin1String("test ring")) {
            QVERIFY(m_session->service().tryBell(1).played);
        } else if (what == QLatin1String("holiday")) {
            QCOMPARE(m_session->silenceToday().outcome, HolidayStore::Outcome::Changed);
        } else if (what.startsWith(QLatin1String("half day "))) {
            QVERIFY(m_session->halfDays()->add(
                {0, belltest::Tuesday, QTime::fromString(what.mid(9), QStringLiteral("HH:mm")),
                 QStringLiteral("Arife")}));
        } else if (what.startsWith(QLatin1String("set "))) {
            MusicSettings music;
            QVERIFY(m_session->musicSettings(music));
            const QString key = what.mid(4).section(QLatin1Char('='), 0, 0);
            const QString value = what.section(QLatin1Char('='), 1);
            if (key == QLatin1String("MUZIK_BITIR"))
                music.stopSeconds = value.toInt();
            else if (key == QLatin1String("MUZIK_SES_DUZEYI"))
                music.volume = value.toInt();
            QVERIFY2(m_session->setMusicSettings(music), qPrintable(m_session->errorString()));
        } else {
            QFAIL(qPrintable(QStringLiteral("unknown action: ") + what));
        }
    }
    run(now, belltest::at(span.section(QLatin1Char('-'), 1, 1)));
    QCOMPARE(runsOf(m_heard), heard);
}

// A file with a sound file's name and header that cannot be decoded is skipped: the other
// tracks play, the status line names it, and the log tells it once however often it comes up.
void tst_BreakMusic::unplayableTrackIsSkippedAndToldOnce()
{
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    QVERIFY(QFile::copy(QDir(m_musicFolder).filePath(QStringLiteral("parça-70.wav")),
                        folder.filePath(QStringLiteral("iyi.wav"))));
    QFile broken(folder.filePath(QStringLiteral("bozuk.wav")));
    QVERIFY(broken.open(QIODevice::WriteOnly));
    broken.write(QByteArray("RIFF\x24\x00\x00\x00WAVEfmt ", 16) + QByteArray(64, '\x7f'));
    broken.close();

    testsupport::LogCapture log("belvane.music");
    openSession(sampleDay(), {QStringLiteral("MUZIK_KLASORU=") + folder.path()});
    m_clock.set(belltest::at(QStringLiteral("09:09:50")));
    m_session->service().setRinging(true);
    run(belltest::at(QStringLiteral("09:09:50")), belltest::at(QStringLiteral("10:01:00")));

    QCOMPARE(runsOf(m_heard), (QStringList{"09:10:00-09:10:05 bell", "09:10:30-09:16:00 music",
                                           "09:17:00-09:17:05 bell", "09:20:00-09:20:05 bell",
                                           "10:00:00-10:00:05 bell", "10:00:30-10:01:00 music"}));
    const QStringList told = log.texts().filter(QStringLiteral("bozuk.wav"));
    QCOMPARE(told.size(), 1);
    QVERIFY2(told.first().startsWith(QStringLiteral("Müzik dosyası çalınamadı, atlanıyor: "
                                                    "bozuk.wav (")),
             qPrintable(told.first()));
    QVERIFY2(m_session->statusText().endsWith(QLatin1Char('\n') + told.first()),
             qPrintable(m_session->statusText()));
}

// The whole sample day with music in every break: each bell sounds whole on its second, the
// music fills every break from MUZIK_BASLA after the lesson's end until it has faded MUZIK_BITIR
// before the next bell (its fade ending as far ahead of that as the speaker's buffer holds), and
// no second of music falls in a lesson or on a bell.
void tst_BreakMusic::schoolDayWithMusicInEveryBreak()
{
    openSession(sampleDay());
    // An announcement after each lesson-start bell: due on the bell's second, it waits for it.
    const QString clip = m_dir.filePath(QStringLiteral("anons.wav"));
    QVERIFY(
        testsupport::writeLevelWav(clip, AnnouncementLevel, AnnouncementSeconds * 1000, 8000, 1));
    QVERIFY(testsupport::runStatements(
        database(),
        {QStringLiteral("INSERT INTO OLAYLAR (AD, TUR, ADIMLAR) VALUES ('Ders Başı', 'ANONS', "
                        "'[{\"dosya\": \"%1\"}]')")
             .arg(clip),
         QStringLiteral("INSERT INTO OLAY_ZAMANLARI (OLAY_REF, GORE, KAYMA, TIP) SELECT REF, "
                        "'HER_ZIL', 0, 2 FROM OLAYLAR WHERE AD = 'Ders Başı'")}));
    m_clock.set(belltest::at(QStringLiteral("07:30:00")));
    m_session->service().setRinging(true);
    run(belltest::at(QStringLiteral("07:30:00")), belltest::at(QStringLiteral("16:00:00")));

    QList<std::pair<QTime, QTime>> lessons;
    QList<QTime> windowEnds;
    QStringList expected;
    const QList<SampleSchedule::Bell> bells = SampleSchedule::dayBells();
    for (qsizetype i = 0; i < bells.size(); ++i) {
        const QTime time = bells[i].time;
        expected << QStringLiteral("%1-%2 bell").arg(hms(time), hms(time.addSecs(BellSeconds)));
        // A lesson runs from its start bell (type 2) to its end bell (type 3), and its
        // announcement follows the bell within the second it ends in, so its last frames fall
        // in one second more.
        if (bells[i].bellType == 2) {
            lessons.append({time, bells[i + 1].time});
            const QTime spoken = time.addSecs(BellSeconds);
            expected << QStringLiteral("%1-%2 announcement")
                            .arg(hms(spoken), hms(spoken.addSecs(AnnouncementSeconds + 1)));
        }
        if (bells[i].bellType == MusicSettings::DefaultBellType && i + 1 < bells.size()) {
            windowEnds << bells[i + 1].time.addSecs(-MusicSettings::DefaultStopSeconds);
            expected << QStringLiteral("%1-%2 music")
                            .arg(hms(time.addSecs(MusicSettings::DefaultStartSeconds)),
                                 hms(windowEnds.last()));
        }
    }
    expected.sort();
    QCOMPARE(runsOf(m_heard), expected);

    for (auto it = m_heard.cbegin(); it != m_heard.cend(); ++it) {
        if (!it->music)
            continue;
        QVERIFY2(!it->bell, qPrintable(it.key().toString()));
        for (const auto &[start, end] : std::as_const(lessons))
            QVERIFY2(it.key().time() < start || it.key().time() >= end,
                     qPrintable(it.key().toString()));
    }
    QCOMPARE(windowEnds.size(), 6);
    for (const QTime &end : std::as_const(windowEnds)) {
        const Second last = m_heard.value(belltest::at(hms(end.addSecs(-1))));
        const qint64 aheadMs = 1000 - PcmFormat::msForFrames(last.lastMusicFrame);
        // The fade's last frames round to silence: a few milliseconds more.
        QVERIFY2(last.music && aheadMs >= BreakMusic::HeardLateMs
                     && aheadMs <= BreakMusic::HeardLateMs + 10,
                 qPrintable(QStringLiteral("%1: %2 ms").arg(hms(end)).arg(aheadMs)));
    }
    // Each announcement heard whole: every frame of its clip.
    for (const auto &[start, end] : std::as_const(lessons)) {
        qint64 frames = 0;
        for (int second = 0; second <= AnnouncementSeconds; ++second)
            frames += m_heard.value(belltest::at(hms(start.addSecs(BellSeconds + second))))
                          .announcementFrames;
        // The clip's 8 kHz converted to the desk's rate may end on one frame more.
        const qint64 whole = PcmFormat::framesForMs(AnnouncementSeconds * 1000);
        QVERIFY2(frames >= whole && frames <= whole + 1,
                 qPrintable(QStringLiteral("%1: %2 frames").arg(hms(start)).arg(frames)));
    }
    // Each announcement in the history, at its bell's time, played.
    QStringList written;
    for (const auto &[start, end] : std::as_const(lessons))
        written << hms(start) + QStringLiteral(" CALDI ANONS: Ders Başı");
    QCOMPARE(testsupport::queryValue(
                 database(), QStringLiteral("SELECT group_concat(SAAT || ' ' || SONUC || ' ' "
                                            "|| MESAJ, '|') FROM ZIL_GECMISI WHERE MESAJ "
                                            "LIKE 'ANONS:%' ORDER BY REF"))
                 .toString()
                 .split(QLatin1Char('|')),
             written);
}

QTEST_GUILESS_MAIN(tst_BreakMusic)
#include "tst_BreakMusic.moc"
