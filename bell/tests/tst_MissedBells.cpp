// Bells whose window passed with no ring attempt are written down once, with why, and counted
// in the status line until the operator opens the history; nothing is rung late.
#include "ServiceTestFixture.h"
#include "core/schedule/DayPlanStore.h"

#include <QSqlQuery>
#include <QTest>

using namespace bell;

namespace {

// A Tuesday with bells at 08:30 (type 2), 09:10 (type 3) and 10:00 (type 1).
const QDate Day(2026, 9, 15);

// Picks the parse format by whether the time holds a dot, so "09:10:12.500" keeps its half second
// while "09:10:00" is read without milliseconds. QTime::fromString gives an invalid time for text
// that does not fit its format.
QDateTime at(const QString &time, const QDate &date = Day)
{
    return QDateTime(date,
                     QTime::fromString(time, time.contains('.') ? "HH:mm:ss.zzz" : "HH:mm:ss"));
}

// What a test does to the service, one step a word: "start HH:mm:ss", "tick HH:mm:ss",
// "pause HH:mm:ss", "resume HH:mm:ss", or days later: "tick+7 HH:mm:ss"; "add HH:mm:ss BELL"
// adds a Tuesday bell at BELL then, as the grid or the sample day does.
using Steps = QStringList;

} // namespace

// Each test drives the service through run() on a clock that is set by hand, then compares what
// history() reads back from the database. No real time has to pass, so the ticks stand exactly as
// far apart as the steps say, and those gaps are what the service judges lateness by.
class tst_MissedBells : public ServiceTestFixture
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void missedBellsAreWrittenOnce_data();
    void missedBellsAreWrittenOnce();
    void aSecondStartOfTheDayWritesNothingAgain();
    void aStartCountsOnlyAfterTheDaysLastWork_data();
    void aStartCountsOnlyAfterTheDaysLastWork();
    void aPlanBellMissedNamesThePlan();
    void statusCountsUntilTheHistoryIsOpened();

private:
    void run(const Steps &steps);
    // The history, oldest first, as "SAAT|SONUC|MESAJ".
    QStringList history();
};

// Qt Test calls this before each test function and before each data row, so every row starts with
// the three Tuesday bells and no step taken. The service is not started here: a test may first put
// holidays, plans or earlier work into the tables.
void tst_MissedBells::init()
{
    QVERIFY(setUpService(BellDatabase::Tables::All));
    m_service->attachExtraTables(m_db->db.database());
    QVERIFY(m_db->exec("INSERT INTO SAATLER (GUN, SAAT, TIP) VALUES (2, '08:30:00', 2), "
                       "(2, '09:10:00', 3), (2, '10:00:00', 1)"));
}

void tst_MissedBells::cleanup()
{
    tearDownService();
}

// The steps run strictly in the order given, and the clock may jump forward or back between two of
// them.
void tst_MissedBells::run(const Steps &steps)
{
    for (const QString &step : steps) {
        const QStringList words = step.split(' ');
        // "tick+7" splits into the action "tick" and 7 days. A word without a plus has an empty
        // second section, which toInt() turns into 0, the day itself. Seven days on is a Tuesday
        // again, so the same three bells apply.
        const QString what = words.at(0).section('+', 0, 0);
        // The clock must be set before the action, because the service acts on the time it finds
        // when called.
        m_clock.set(at(words.at(1), Day.addDays(words.at(0).section('+', 1, 1).toInt())));
        if (what == "start") {
            // A start is two calls: the settings are loaded first, then ringing is switched on.
            // Missed bells can be written at this point already, before any tick.
            QVERIFY(m_service->loadSettings(m_panel.values));
            m_service->setRinging(true);
        } else if (what == "tick") {
            m_service->tick();
        } else if (what == "pause") {
            m_service->setRinging(false);
        } else if (what == "resume") {
            m_service->setRinging(true);
        } else if (what == "add") {
            // The row goes straight into the table and the service gets no call about it, so it
            // meets the bell at a later step. The clock's time is when the bell was added, the
            // third word when it should ring: "add 09:20:10 09:20:00" is ten seconds too late.
            QVERIFY(m_db->exec("INSERT INTO SAATLER (GUN, SAAT, TIP) VALUES (2, '" + words.at(2)
                               + "', 1)"));
        } else {
            // A misspelt step fails the test instead of being passed over, which could leave a row
            // passing for the wrong reason.
            QFAIL(qPrintable("unknown step " + step));
        }
    }
}

// A bell that rang has no message, so its line ends in a bare bar, as in "10:00:00|CALDI|".
QStringList tst_MissedBells::history()
{
    QSqlQuery query(m_db->db.database());
    QStringList rows;
    // A failed query gives a line that no test expects, so it cannot pass for an empty history.
    if (!query.exec("SELECT SAAT, SONUC, MESAJ FROM ZIL_GECMISI ORDER BY REF"))
        return {"unreadable"};
    while (query.next())
        rows << QStringList{query.value(0).toString(), query.value(1).toString(),
                            query.value(2).toString()}
                    .join('|');
    return rows;
}

// The expected rows are in the order they were written. The delay in the sleep message is the gap
// between two looks less 10 s: from 08:00:00 to 09:08:55 is 4135 s, told as 4125.
void tst_MissedBells::missedBellsAreWrittenOnce_data()
{
    QTest::addColumn<Steps>("steps");
    QTest::addColumn<QStringList>("rows");
    QTest::addRow("started after two windows")
        << Steps{"start 09:30:00", "tick 09:30:10", "tick 10:00:00"}
        << QStringList{"08:30:00|KACIRILDI|Belvane çalışmıyordu",
                       "09:10:00|KACIRILDI|Belvane çalışmıyordu", "10:00:00|CALDI|"};
    QTest::addRow("started inside a window rings it")
        << Steps{"start 08:29:58", "tick 08:30:01"} << QStringList{"08:30:00|CALDI|"};
    QTest::addRow("paused across a bell")
        << Steps{"start 08:00:00", "tick 08:30:00", "pause 09:00:00", "resume 09:20:00",
                 "tick 09:20:10"}
        << QStringList{"08:30:00|CALDI|", "09:10:00|KACIRILDI|Zil çalma duraklatılmıştı"};
    // A pause matters only if a bell falls inside it. This one ends at 09:00, so the 09:10 bell
    // rings as usual, and 08:30 is put down to the late start at 08:35.
    QTest::addRow("paused between bells")
        << Steps{"start 08:35:00", "pause 08:40:00", "resume 09:00:00", "tick 09:10:00"}
        << QStringList{"08:30:00|KACIRILDI|Belvane çalışmıyordu", "09:10:00|CALDI|"};
    QTest::addRow("asleep three minutes across a bell")
        << Steps{"start 08:00:00", "tick 09:08:55", "tick 09:11:55"}
        << QStringList{"08:30:00|KACIRILDI|Bilgisayar uykudaydı ya da saati ileri alındı "
                       "(zamanlayıcı 4125 sn gecikti)",
                       "09:10:00|KACIRILDI|Bilgisayar uykudaydı ya da saati ileri alındı "
                       "(zamanlayıcı 170 sn gecikti)"};
    // The step from 09:09:30 to 09:11:10 is 100 s, told as 90. A clock set forward and a computer
    // asleep look the same from here, so one message names both.
    QTest::addRow("clock set 90 s forward across a bell")
        << Steps{"start 09:09:00", "tick 09:09:30", "tick 09:11:10"}
        << QStringList{"08:30:00|KACIRILDI|Belvane çalışmıyordu",
                       "09:10:00|KACIRILDI|Bilgisayar uykudaydı ya da saati ileri alındı "
                       "(zamanlayıcı 90 sn gecikti)"};
    // The bell rings at 09:10:00, then the clock goes back from 09:10:30 to 09:09:00 and reaches
    // 09:10:00 a second time. The bell already rung must neither play again nor be written as
    // missed.
    QTest::addRow("clock set 90 s back across a bell rings it once")
        << Steps{"start 09:09:00", "tick 09:10:00", "tick 09:10:30", "tick 09:09:00",
                 "tick 09:09:50",  "tick 09:10:00", "tick 09:10:10", "tick 09:10:20"}
        << QStringList{"08:30:00|KACIRILDI|Belvane çalışmıyordu", "09:10:00|CALDI|"};
    // The gap is 14 s, but at 09:10:05 the bell is only 5 s old and still inside its window, so it
    // rings. Lateness of a tick alone is no miss.
    QTest::addRow("a tick a little late misses nothing")
        << Steps{"start 09:00:00", "tick 09:09:51", "tick 09:10:05"}
        << QStringList{"08:30:00|KACIRILDI|Belvane çalışmıyordu", "09:10:00|CALDI|"};
    // The three bells of the first Tuesday passed unseen during the gap, yet none is written: only
    // the current day counts, and at 08:00 none of its bells is due yet.
    QTest::addRow("off for a week writes no backlog")
        << Steps{"start 07:00:00", "tick 07:00:10", "tick+7 08:00:00"} << QStringList{};
    // Seven days and 1 h 59 min 50 s make 611990 s, told as 611980. Of the new day only 08:30 has
    // passed by 09:00.
    QTest::addRow("asleep overnight: only today's bells")
        << Steps{"start 07:00:00", "tick 07:00:10", "tick+7 09:00:00"}
        << QStringList{"08:30:00|KACIRILDI|Bilgisayar uykudaydı ya da saati ileri alındı "
                       "(zamanlayıcı 611980 sn gecikti)"};
    // From 09:09:55 to 09:10:12.500 is 17.5 s, and the bell is then 12.5 s old, past its window.
    // Both numbers are cut to whole seconds, giving 17 and 12. This shorter gap has its own
    // message, with the full gap and no 10 s taken off.
    QTest::addRow("a 17 s freeze tells how late the bell was looked at")
        << Steps{"start 09:09:00", "tick 09:09:55", "tick 09:10:12.500"}
        << QStringList{"08:30:00|KACIRILDI|Belvane çalışmıyordu",
                       "09:10:00|KACIRILDI|Zil denetimi 17 sn yapılamadı; bu zile vaktinden 12 "
                       "sn sonra bakılabildi"};
    // The sample day added at 13:17:10 with a bell at 13:17:00: that bell was never in force.
    QTest::addRow("a bell added just after its time")
        << Steps{"start 09:15:00", "tick 09:19:55", "add 09:20:10 09:20:00", "tick 09:20:15"}
        << QStringList{"08:30:00|KACIRILDI|Belvane çalışmıyordu",
                       "09:10:00|KACIRILDI|Belvane çalışmıyordu"};
    // The tick at 09:16:10 falls after the bell was added and before the pause, so the bell was in
    // force when its time came. The resume alone writes the row; no tick follows it.
    QTest::addRow("a bell added before its time, then paused across")
        << Steps{"start 09:15:00", "add 09:16:00 09:40:00", "tick 09:16:10", "pause 09:30:00",
                 "resume 09:50:00"}
        << QStringList{"08:30:00|KACIRILDI|Belvane çalışmıyordu",
                       "09:10:00|KACIRILDI|Belvane çalışmıyordu",
                       "09:40:00|KACIRILDI|Zil çalma duraklatılmıştı"};
    // The counterpart of the row above: at 09:40 the schedule did not hold this bell, so the
    // resume must not blame the pause for it.
    QTest::addRow("a bell added during a pause after its time")
        << Steps{"start 09:15:00", "tick 09:15:10", "pause 09:30:00", "add 09:45:00 09:40:00",
                 "resume 09:50:00"}
        << QStringList{"08:30:00|KACIRILDI|Belvane çalışmıyordu",
                       "09:10:00|KACIRILDI|Belvane çalışmıyordu"};
    QTest::addRow("on a holiday nothing is missed")
        << Steps{"start 11:00:00", "tick 11:00:10"} << QStringList{};
}

void tst_MissedBells::missedBellsAreWrittenOnce()
{
    QFETCH(Steps, steps);
    QFETCH(QStringList, rows);
    // The word "holiday" in the row's name switches this on, so renaming that row changes what it
    // tests. The holiday has to be in the table before the start, which would otherwise write all
    // three bells as missed.
    if (QByteArray(QTest::currentDataTag()).contains("holiday"))
        QVERIFY(m_db->exec("INSERT INTO TATILLER (BASLANGIC, BITIS) VALUES ('2026-09-15', "
                           "'2026-09-15')"));
    run(steps);
    QCOMPARE(history(), rows);
    // Nothing is caught up: only a bell inside its window plays.
    QCOMPARE(m_device->opened.size(), rows.filter("CALDI").size());
}

// Restarted later the same day: what the first start wrote stands, and only the bells missed
// since are added.
void tst_MissedBells::aSecondStartOfTheDayWritesNothingAgain()
{
    run({"start 09:00:00", "tick 09:00:10"});
    QCOMPARE(history(), QStringList{"08:30:00|KACIRILDI|Belvane çalışmıyordu"});
    // Belvane closed and started again on the same database.
    m_service = std::make_unique<BellService>(m_clock, *m_player, m_panel, [](bool) {});
    // The new service knows nothing of the old one's memory. It needs the schedule, the store and
    // the extra tables attached again before its start, and can learn what was already written
    // only from the database.
    m_service->attach(m_schedule.get(), m_store.get());
    m_service->attachExtraTables(m_db->db.database());
    run({"start 10:30:00", "tick 10:30:10"});
    QCOMPARE(history(), (QStringList{"08:30:00|KACIRILDI|Belvane çalışmıyordu",
                                     "09:10:00|KACIRILDI|Belvane çalışmıyordu",
                                     "10:00:00|KACIRILDI|Belvane çalışmıyordu"}));
}

// belvane.db shows when Belvane last worked that day: a history row (a bell rung, a school's file
// taken) or the school's file's time. Before it a run watched, or the schedule may not have
// held the bell yet (taken in later), so only the bells after it count as missed at a start.
void tst_MissedBells::aStartCountsOnlyAfterTheDaysLastWork_data()
{
    QTest::addColumn<QString>("before"); // a statement run before the start at 10:30
    QTest::addColumn<QStringList>("missed");

    const QStringList all{"08:30:00", "09:10:00", "10:00:00"};
    QTest::addRow("nothing of today") << QString() << all;
    QTest::addRow("a school's file taken at 09:05, in the history")
        << "INSERT INTO ZIL_GECMISI (ZAMAN, SONUC, MESAJ) VALUES ('2026-09-15 09:05:00.000', "
           "'CIZELGE', 'Okul çizelgesinin 7 revizyonu alındı.')"
        << QStringList{"09:10:00", "10:00:00"};
    QTest::addRow("a school's file taken at 09:05, in the settings only")
        << "INSERT INTO AYARLAR (ANAHTAR, DEGER) VALUES ('OKUL_CIZELGESI_ZAMAN', "
           "'2026-09-15 09:05:00')"
        << QStringList{"09:10:00", "10:00:00"};
    // The ring was noted 20 ms after 09:10:00, so that bell lies before the last work too and only
    // 10:00 is left.
    QTest::addRow("a bell rung by the run before")
        << "INSERT INTO ZIL_GECMISI (ZAMAN, GUN, SAAT, TIP, SONUC) VALUES "
           "('2026-09-15 09:10:00.020', 2, '09:10:00', 3, 'CALDI')"
        << QStringList{"10:00:00"};
    QTest::addRow("a school's file taken yesterday")
        << "INSERT INTO AYARLAR (ANAHTAR, DEGER) VALUES ('OKUL_CIZELGESI_ZAMAN', "
           "'2026-09-14 17:00:00')"
        << all;
    // A trace from 11:00 lies in the future of a start at 10:30. Taken as the last work it would
    // hide every missed bell, so it must not count.
    QTest::addRow("a row dated after the start (the clock set back)")
        << "INSERT INTO ZIL_GECMISI (ZAMAN, SONUC, MESAJ) VALUES ('2026-09-15 11:00:00.000', "
           "'CIZELGE', 'Okul çizelgesinin 7 revizyonu alındı.')"
        << all;
}

void tst_MissedBells::aStartCountsOnlyAfterTheDaysLastWork()
{
    QFETCH(QString, before);
    QFETCH(QStringList, missed);
    if (!before.isEmpty())
        QVERIFY(m_db->exec(before));
    run({"start 10:30:00", "tick 10:30:10"});
    QStringList written;
    // The row put in beforehand may be in the history too, so only missed bells are picked out.
    // The bars tie the match to the whole result column.
    for (const QString &row : history().filter("|KACIRILDI|")) {
        QVERIFY2(row.endsWith("|Belvane çalışmıyordu"), qPrintable(row));
        written << row.section('|', 0, 0);
    }
    QCOMPARE(written, missed);
}

void tst_MissedBells::aPlanBellMissedNamesThePlan()
{
    DayPlanStore plans(m_db->db.database());
    qint64 plan = 0;
    QVERIFY(plans.addPlan("Kısa Gün", &plan));
    QVERIFY(plans.addBell(plan, QTime(8, 45), 2));
    // The special day runs from Day to Day, a single date. On it the plan's bells replace the
    // weekly ones, which is why 08:45 is the only miss and 08:30 is not written.
    QVERIFY(plans.addSpecialDay(Day, Day, plan, QString()));
    run({"start 09:00:00"});
    QCOMPARE(history(), QStringList{"08:45:00|KACIRILDI|Kısa Gün: Belvane çalışmıyordu"});
    // A plan's bell has no row in SAATLER, so its history row must leave that reference null.
    QVERIFY(m_db->scalar("SELECT SAAT_REF IS NULL FROM ZIL_GECMISI").toBool());
}

void tst_MissedBells::statusCountsUntilTheHistoryIsOpened()
{
    run({"start 09:30:00"});
    // At 09:30 the bells of 08:30 and 09:10 are behind and 10:00 is 30 minutes ahead.
    QCOMPARE(NextBell::statusText(m_service->today()),
             "Sonraki zil: 10:00:00 (Çeşit 1), 30 dk sonra · Bugün 2 zil kaçırıldı");
    m_service->missedBellsSeen();
    QCOMPARE(NextBell::statusText(m_service->today()),
             "Sonraki zil: 10:00:00 (Çeşit 1), 30 dk sonra");
    // The 10:00 bell falls into this pause. The count then shows 1, not 3, because the two seen
    // before stay seen.
    run({"pause 09:40:00", "resume 10:05:00"});
    QCOMPARE(NextBell::statusText(m_service->today()),
             "Bugün başka zil yok · Bugün 1 zil kaçırıldı");
    // A new day starts from none.
    run({"tick+7 07:00:00"});
    QCOMPARE(NextBell::statusText(m_service->today()),
             "Sonraki zil: 08:30:00 (Çeşit 2), 1 sa 30 dk sonra");
}

// The tests need no window, so a QCoreApplication is enough. The moc output is included below
// because the Q_OBJECT class is declared in this source file.
QTEST_GUILESS_MAIN(tst_MissedBells)
#include "tst_MissedBells.moc"
