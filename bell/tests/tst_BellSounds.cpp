// The ring service on the real sound desk, its output pulled by the test: a bell file that cannot
// be played is told hours ahead (the check's text and one history row) and at its bell the
// bundled bell of its type rings in its place, written down as 'YEDEK'; a drill keeps the bell
// out; "Müziği Durdur" stops what sounds.

#include "core/ring/BellService.h"
#include "core/ring/RingHistory.h"
#include "core/schedule/TodaySchedule.h"
#include "core/store/SettingsStore.h"
#include "player/BellPlayer.h"
#include "player/DeskMediaDevice.h"
#include "player/SoundDesk.h"
#include "support/bell/DrivenClock.h"
#include "support/bell/FakePanel.h"
#include "support/bell/RecordingOutput.h"
#include "support/bell/TestDatabase.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace bell;
using testsupport::OutputLog;

namespace {

// A Tuesday; its one bell, type 1, at 10:00.
const QDate Tuesday(2026, 9, 15);
const QTime BellTime(10, 0);
// Each test file holds one constant level throughout, so a recorded sample names its source by
// value alone: 3000 is the bell's own file, 1234 a bundled one. heard() compares exactly, so
// samples scaled on their way to the output would come back as "other".
constexpr qint16 OwnLevel = 3000;
constexpr qint16 BundledLevel = 1234;

// How the first second after the bell sounded: the bell's own file, the bundled one, or nothing.
QString heard(const QList<qint16> &left)
{
    // An empty recording counts as mixed, which also keeps first() off an empty list. One stray
    // sample is enough: a few zeros before a run of 3000 give "mixed", not "own", so a late start
    // fails the comparison as well.
    if (left.isEmpty() || left.count(left.first()) != left.size())
        return QStringLiteral("mixed");
    switch (left.first()) {
    case OwnLevel:
        return QStringLiteral("own");
    case BundledLevel:
        return QStringLiteral("bundled");
    case 0:
        return QStringLiteral("silence");
    }
    return QStringLiteral("other");
}

} // namespace

// Qt Test runs all rows on one object, with init() before and cleanup() after each. The folder,
// clock and panel therefore live on from row to row, while database, player and service are built
// anew by startService(). Time moves only when a test sets m_clock, and sound only when it calls
// pull() on m_output, so no test waits for a bell to play out.
class tst_BellSounds : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void unplayableFile_data();
    void unplayableFile();
    void checkedAhead_data();
    void checkedAhead();
    void toldWhenItsConversionFails();
    void bellDuringDrill();
    void stopMusicStopsWhatSounds();

private:
    void startService(const QString &bellFile);
    QStringList history();

    // Shared by all rows: a file that one row leaves here is still there for the next.
    QTemporaryDir m_dir;
    QString m_bundled;
    QString m_own;
    std::unique_ptr<testsupport::FullTestDatabase> m_db;
    std::unique_ptr<TodaySchedule> m_schedule;
    std::unique_ptr<SettingsStore> m_store;
    testsupport::DrivenClock m_clock;
    testsupport::FakePanel m_panel;
    // Held jointly with the RecordingOutput inside the desk, so the test can pull and read samples
    // after the output itself has been moved away.
    std::shared_ptr<OutputLog> m_output;
    std::unique_ptr<BellPlayer> m_player;
    std::unique_ptr<BellService> m_service;
};

void tst_BellSounds::init()
{
    QVERIFY(m_dir.isValid());
    // The bundled bells as Belvane finds them; libsndfile goes by content, not by name.
    m_bundled = m_dir.filePath(QStringLiteral("sounds"));
    QVERIFY(QDir().mkpath(m_bundled));
    // All three bundled names get the same level, so heard() tells that a bundled bell rang but
    // not which one; the file name in the history row shows that.
    for (const char *name : {"okul-zili.ogg", "ding-dong.ogg", "cikis-melodisi.ogg"})
        QVERIFY(testsupport::writeLevelWav(QDir(m_bundled).filePath(QLatin1String(name)),
                                           BundledLevel, 5000));
    m_own = m_dir.filePath(QStringLiteral("zil.wav"));
    // Written again before every row, because checkedAhead() replaces this file with text.
    QVERIFY(testsupport::writeLevelWav(m_own, OwnLevel, 5000));
}

void tst_BellSounds::cleanup()
{
    // Users go before what they use: the service holds references to the player and pointers to
    // the store and schedule, and those two read through the database's connection.
    m_service.reset();
    m_player.reset();
    m_store.reset();
    m_schedule.reset();
    m_db.reset();
}

// Builds the service on a fresh database whose type 1 bell is bellFile. Callers set m_clock first,
// so that the service never starts on the time the previous row left behind.
void tst_BellSounds::startService(const QString &bellFile)
{
    m_db = std::make_unique<testsupport::FullTestDatabase>();
    QVERIFY(m_db->open());
    // Types 2 and 3 get the good file, so a fault in bellFile is type 1's alone. The two-argument
    // arg() fills both places in one pass, so a percent sign in a path is not taken for a
    // placeholder.
    QVERIFY(m_db->exec(QStringLiteral("INSERT INTO PARAM (FILE1, FILE2, FILE3, ACILISTABASLA, "
                                      "CALMASURESI1, CALMASURESI2, CALMASURESI3) VALUES ('%1', "
                                      "'%2', '%2', 1, 5, 5, 5)")
                           .arg(bellFile, m_own)));
    QVERIFY(m_db->exec(QStringLiteral("INSERT INTO SAATLER (GUN, SAAT, TIP) VALUES (2, '%1', 1)")
                           .arg(BellTime.toString(QStringLiteral("HH:mm:ss")))));
    m_schedule = std::make_unique<TodaySchedule>(m_db->db.database());
    m_store = std::make_unique<SettingsStore>(m_db->db.database());
    m_output = std::make_shared<OutputLog>();
    m_player = std::make_unique<BellPlayer>(std::make_unique<DeskMediaDevice>(
        std::make_unique<SoundDesk>(std::make_unique<testsupport::RecordingOutput>(m_output))));
    m_service = std::make_unique<BellService>(m_clock, *m_player, m_panel, [](bool) {});
    m_service->setBundledSoundsDirectory(m_bundled);
    m_service->attach(m_schedule.get(), m_store.get());
    m_service->attachExtraTables(m_db->db.database());
    // Needs the store from attach(). It puts PARAM into the panel's values, replacing what an
    // earlier row left in them, and these are the values the tests hand to checkSounds().
    QVERIFY(m_service->loadSettings(m_panel.values));
    m_service->setRinging(true);
}

QStringList tst_BellSounds::history()
{
    QStringList rows;
    QSqlQuery query(m_db->db.database());
    // Ordered by REF so that last() in the tests is the newest row. A failed query returns its
    // error text as the only row, which then shows up in the failed comparison.
    if (!query.exec(
            QStringLiteral("SELECT SONUC, TIP, DOSYA, MESAJ FROM ZIL_GECMISI ORDER BY REF")))
        return {query.lastError().text()};
    while (query.next())
        rows << QStringLiteral("%1|%2|%3|%4")
                    .arg(query.value(0).toString(), query.value(1).toString(),
                         query.value(2).toString(), query.value(3).toString());
    return rows;
}

void tst_BellSounds::unplayableFile_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("content"); // empty: the file is not there
    QTest::addColumn<QString>("checkReason");
    QTest::addColumn<QString>("bellReason");

    QTest::addRow("missing") << "yok.ogg" << QByteArray() << "Dosya bulunamadı"
                             << "Zil dosyası bulunamadı: %1";
    // The content "truncate" is a marker, not file content: unplayableFile() swaps it for the
    // opening bytes of the good bell.
    QTest::addRow("truncated") << "kesik.wav" << QByteArray("truncate") << "Dosya bozuk ya da eksik"
                               << "Zil dosyası açılamadı: %1\nDosya bozuk ya da eksik";
    QTest::addRow("text renamed to .mp3")
        << "liste.mp3" << QByteArray("Bu bir zil değil, bir alışveriş listesi.\n")
        << "Dosya bozuk ya da eksik"
        << "Zil dosyası açılamadı: %1\nDosya bozuk ya da eksik";
}

void tst_BellSounds::unplayableFile()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, content);
    QFETCH(QString, checkReason);
    QFETCH(QString, bellReason);

    const QString file = m_dir.filePath(name);
    // Clears what an earlier run of the row may have left; for "missing" nothing is written
    // afterwards, so the file stays absent.
    QFile::remove(file);
    if (content == "truncate") {
        QFile whole(m_own);
        QVERIFY(whole.open(QIODevice::ReadOnly));
        // The start of the WAV keeps its header, which promises more sound than the 20000 bytes
        // hold.
        content = whole.read(20000);
    }
    if (!content.isEmpty()) {
        QFile out(file);
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(content);
    }
    m_clock.set(QDateTime(Tuesday, QTime(7, 0)));
    startService(file);

    // Told at start, hours before its bell, once however often it is checked.
    const QString told = QStringLiteral("1. zilin dosyası çalınamıyor (%1): %2. Zil vaktinde "
                                        "Belvane'nin kendi zili çalacak; dosyayı ayarlardan "
                                        "düzeltiniz.")
                             .arg(file, checkReason);
    QCOMPARE(m_service->checkSounds(m_panel.values), told);
    // The second check must give the same text again without adding a history row, which the
    // single HATA row below proves.
    QCOMPARE(m_service->checkSounds(m_panel.values), told);
    QCOMPARE(m_service->soundProblems(), told);
    QCOMPARE(history(), QStringList{QStringLiteral("HATA|1|%1|%2").arg(file, told)});

    // At the bell the bundled bell rings in its place.
    m_clock.set(QDateTime(Tuesday, BellTime));
    const TickResult result = m_service->tick();
    QCOMPARE(result.outcome, TickResult::Outcome::Rang);
    QVERIFY(result.attempt && result.attempt->played);
    QVERIFY2(result.error.isEmpty(), qPrintable(result.error));
    m_output->pull(1000);
    QCOMPARE(heard(m_output->left), QStringLiteral("bundled"));
    const QString written = QStringLiteral("1. zilin dosyası çalınamadı; yerine Belvane'nin kendi "
                                           "zili (okul-zili.ogg) çaldı. Neden: ")
                            + bellReason.arg(file);
    // Only the last row is compared, since the HATA row of the early check stands before it.
    QCOMPARE(history().last(), QStringLiteral("YEDEK|1|%1|%2").arg(file, written));

    // Mended: the next check clears the warning, and the bell rings its own file.
    QVERIFY(QFile::remove(file) || !QFile::exists(file));
    // QFile::copy() refuses to overwrite, hence the removal first. In the "missing" row remove()
    // fails, and the test accepts that because the file is not there.
    QVERIFY(QFile::copy(m_own, file));
    QVERIFY(m_service->checkSounds(m_panel.values).isEmpty());
}

void tst_BellSounds::checkedAhead_data()
{
    QTest::addColumn<QTime>("brokenAt");
    QTest::addColumn<QString>("change");
    QTest::addColumn<QTime>("tickAt");
    QTest::addColumn<bool>("told");

    // The file breaks after the start's check; a tick tells it when the day's first bell is
    // 30 minutes away, or when the file setting changes.
    QTest::addRow("31 minutes before the first bell") << QTime(8, 0) << "" << QTime(9, 29) << false;
    // The limit itself counts: 10:00 less 30 minutes is 09:30, and the tick at 09:29 above must
    // still say nothing.
    QTest::addRow("30 minutes before the first bell") << QTime(8, 0) << "" << QTime(9, 30) << true;
    QTest::addRow("setting changed to a broken file")
        << QTime(8, 0) << "setting" << QTime(8, 1) << true;
    // Same tick time as the row before, so the changed setting is the only thing that can make
    // that one tell.
    QTest::addRow("unchanged setting, hours ahead") << QTime(8, 0) << "" << QTime(8, 1) << false;
}

void tst_BellSounds::checkedAhead()
{
    QFETCH(QTime, brokenAt);
    QFETCH(QString, change);
    QFETCH(QTime, tickAt);
    QFETCH(bool, told);

    const QString file = m_dir.filePath(QStringLiteral("bozulacak.wav"));
    QVERIFY(QFile::copy(m_own, file) || QFile::exists(file));
    m_clock.set(QDateTime(Tuesday, QTime(7, 0)));
    startService(m_own);
    // The start's check finds nothing wrong, so whatever is told later comes from the tick.
    QVERIFY(m_service->checkSounds(m_panel.values).isEmpty());
    m_clock.set(QDateTime(Tuesday, brokenAt));
    const QString broken = m_dir.filePath(QStringLiteral("bozuk.wav"));
    QFile text(broken);
    QVERIFY(text.open(QIODevice::WriteOnly));
    text.write("bozuk");
    // Closed before the copy below, or the text could still sit in the buffer and an empty file be
    // copied.
    text.close();
    if (change == QLatin1String("setting"))
        m_panel.values.files[0] = broken;
    else
        QVERIFY(QFile::remove(m_own) && QFile::copy(broken, m_own));

    m_clock.set(QDateTime(Tuesday, tickAt));
    // Quiet means that no bell was due; the look at the files happens within the same tick.
    QCOMPARE(m_service->tick().outcome, TickResult::Outcome::Quiet);
    QCOMPARE(!m_service->soundProblems().isEmpty(), told);
    // When m_own itself is broken, all three types name it, yet one history row is expected.
    QCOMPARE(history().size(), told ? 1 : 0);
}

// A file only Qt's decoders might read is converted in the background: not a fault while that
// runs, told once it has failed, and the bundled bell rings at its bell.
void tst_BellSounds::toldWhenItsConversionFails()
{
    const QString file = m_dir.filePath(QStringLiteral("zil.m4a"));
    QFile out(file);
    QVERIFY(out.open(QIODevice::WriteOnly));
    // The length is given because the data holds NUL bytes, at which a plain string would end. The
    // literal is split after \x18 because the "f" that follows is a hex digit and would be read
    // into the escape.
    out.write(QByteArray("\x00\x00\x00\x18"
                         "ftypM4A "
                         "\x00\x00\x00\x00"
                         "M4A isom",
                         24)
              + QByteArray("Bu bir zil değil.").repeated(100));
    out.close();
    m_clock.set(QDateTime(Tuesday, QTime(7, 0)));
    startService(file);
    QSignalSpy decoded(m_player->desk(), &SoundDesk::decodedAhead);
    QCOMPARE(m_service->checkSounds(m_panel.values), QString());
    QCOMPARE(history(), QStringList());

    QVERIFY(decoded.wait(20000));
    // No check or tick runs between the signal and this line, so the service must take up the
    // failed conversion by itself.
    const QString problem = m_service->soundProblems();
    // Only the start is compared; the reason after the colon is left open.
    QVERIFY2(problem.startsWith(QStringLiteral("1. zilin dosyası çalınamıyor (%1): ").arg(file)),
             qPrintable(problem));
    QCOMPARE(history(), QStringList{QStringLiteral("HATA|1|%1|%2").arg(file, problem)});

    m_clock.set(QDateTime(Tuesday, BellTime));
    QCOMPARE(m_service->tick().outcome, TickResult::Outcome::Rang);
    m_output->pull(1000);
    QCOMPARE(heard(m_output->left), QStringLiteral("bundled"));
    QVERIFY2(history().last().startsWith(QStringLiteral("YEDEK|1|")), qPrintable(history().last()));
}

void tst_BellSounds::bellDuringDrill()
{
    m_clock.set(QDateTime(Tuesday, QTime(9, 59, 50)));
    startService(m_own);
    SoundDesk *desk = m_player->desk();
    QVERIFY(desk);
    QVERIFY(desk->play({SoundKind::Drill,
                        QStringLiteral("TATBIKAT: Deprem"),
                        {SoundStep::ofTone(QStringLiteral("uyari"), 60)}})
                .accepted);
    // Gets the drill sounding before the bell falls due.
    m_output->pull(500);
    m_clock.set(QDateTime(Tuesday, BellTime));
    const TickResult result = m_service->tick();
    // Rang tells that the due bell was dealt with; whether it sounded is in attempt->played.
    QCOMPARE(result.outcome, TickResult::Outcome::Rang);
    QVERIFY(result.attempt && !result.attempt->played);
    // Not a fault to show: the history says the bell was missed for the drill.
    QVERIFY2(result.error.isEmpty(), qPrintable(result.error));
    QCOMPARE(history(), QStringList{QStringLiteral("KACIRILDI|1|%1|Tatbikat sürüyordu; zil "
                                                   "çalınmadı.")
                                        .arg(m_own)});
    // The log keeps growing, so it is emptied to judge only what follows the bell. The drill's
    // tone goes on here, so the test looks for the bell's level instead of silence.
    m_output->left.clear();
    m_output->pull(1000);
    QVERIFY(!m_output->left.contains(OwnLevel));
}

void tst_BellSounds::stopMusicStopsWhatSounds()
{
    m_clock.set(QDateTime(Tuesday, QTime(9, 0)));
    startService(m_own);
    SoundDesk *desk = m_player->desk();
    QSignalSpy finished(desk, &SoundDesk::finished);
    QVERIFY(desk->play({SoundKind::Ceremony,
                        QStringLiteral("TOREN: İstiklal Marşı"),
                        {SoundStep::ofFile(m_own)}})
                .accepted);
    m_output->pull(700);
    m_service->stopMusic();
    // The report may arrive through the event loop, which QTRY_COMPARE keeps running.
    QTRY_COMPARE(finished.size(), 1);
    const auto report = finished.at(0).at(0).value<SoundDesk::Report>();
    QCOMPARE(report.outcome, SoundDesk::Outcome::Stopped);
    // Played time follows the sound pulled, 700 ms before the stop, and not the clock, which stood
    // still.
    QCOMPARE(report.playedMs, 700);
    // Without this the 700 ms of level 3000 would make heard() say "mixed". What is pulled next
    // must be zero from its first sample, with no remainder of the ceremony.
    m_output->left.clear();
    m_output->pull(500);
    QCOMPARE(heard(m_output->left), QStringLiteral("silence"));
}

QTEST_GUILESS_MAIN(tst_BellSounds)
#include "tst_BellSounds.moc"
