// One answer to "what rings next": the timer the ring clock aims, the status line and the copy
// of the day that the bells ring from while another program holds belvane.db all name the same
// bell at the same moment, on the days where "next" has more than one reading.
#include "OtherProgram.h"
#include "ServiceTestFixture.h"

#include "core/ring/NextBell.h"
#include "core/ring/RingClock.h"
#include "core/ring/RingTimer.h"
#include "core/schedule/DayPlanStore.h"

#include <QTest>

using namespace bell;

namespace {

const QDate Tuesday(2026, 9, 15);

// "HH:mm:ss.zzz" on Tuesday, or "yyyy-MM-dd HH:mm:ss.zzz".
QDateTime moment(const QString &text)
{
    return text.size() > 12 ? QDateTime::fromString(text, "yyyy-MM-dd HH:mm:ss.zzz")
                            : QDateTime(Tuesday, QTime::fromString(text, "HH:mm:ss.zzz"));
}

// A read error ends in the driver's own words, in brackets: SQLite's, not the program's.
bool tells(const QString &told, const QString &expected)
{
    return told == expected || told.startsWith(expected + " (");
}

} // namespace

class tst_NextRing : public ServiceTestFixture
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void aimStatusAndHeldCopyAgree_data();
    void aimStatusAndHeldCopyAgree();

private:
    // The aimed timer's wait after the clock aims it; -1 when it is stopped.
    int aimedWait(RingClock &clock);
};

void tst_NextRing::init()
{
    QVERIFY(setUpService(BellDatabase::Tables::All));
    m_service->attachExtraTables(m_db->db.database());
}

void tst_NextRing::cleanup()
{
    tearDownService();
}

int tst_NextRing::aimedWait(RingClock &clock)
{
    clock.aim();
    return clock.aimed().isActive() ? clock.aimed().interval() : -1;
}

void tst_NextRing::aimStatusAndHeldCopyAgree_data()
{
    QTest::addColumn<QString>("rows");     // SAATLER: GUN, SAAT, TIP
    QTest::addColumn<QString>("plan");     // today's special day: its plan's name, "" for none
    QTest::addColumn<QString>("planRows"); // its bells: "HH:mm:ss tip" separated by commas
    // The ticks before, in order; " held" after one: another program held the file meanwhile.
    QTest::addColumn<QStringList>("ticks");
    QTest::addColumn<QString>("added"); // SAATLER rows written after the ticks
    QTest::addColumn<QString>("now");
    // The aimed timer's wait: the next bell, or midnight when none is left.
    QTest::addColumn<int>("wait");
    QTest::addColumn<QString>("status");
    // Once another program holds the file: what the status line tells, and whether the timer
    // is aimed at all (without a copy of today the bells are left to the ten-second net).
    QTest::addColumn<QString>("heldStatus");
    QTest::addColumn<bool>("heldAims");

    const QString none = "Bugün başka zil yok";
    QTest::addRow("by time, not by the order rows were made")
        << "(2, '10:40:00', 1), (2, '10:35:00', 2)"
        << ""
        << "" << QStringList{"10:20:00.000"} << ""
        << "10:28:00.000" << 7 * 60 * 1000 << "Sonraki zil: 10:35:00 (Çeşit 2), 7 dk sonra"
        << "Sonraki zil: 10:35:00 (Çeşit 2), 7 dk sonra" << true;
    // The last tick found the file held: the bells ring from the copy, which does not know the
    // row written since, and all three tell the copy's bell.
    QTest::addRow("a held file") << "(2, '10:35:00', 1), (2, '10:40:00', 2)"
                                 << ""
                                 << "" << QStringList{"10:20:00.000", "10:25:00.000 held"}
                                 << "(2, '10:30:00', 3)"
                                 << "10:28:00.000" << 7 * 60 * 1000
                                 << "Sonraki zil: 10:35:00 (Çeşit 1), 7 dk sonra"
                                 << "Sonraki zil: 10:35:00 (Çeşit 1), 7 dk sonra" << true;
    // The plan's bells, not the weekday's; its name is not read while the file is held.
    QTest::addRow("a special day")
        << "(2, '10:35:00', 2)"
        << "Sınav Günü"
        << "10:50:00 3" << QStringList{"10:20:00.000"} << ""
        << "10:28:00.000" << 22 * 60 * 1000
        << "Bugün: Sınav Günü planı · Sonraki zil: 10:50:00 (Çeşit 3), 22 dk sonra"
        << "Sonraki zil: 10:50:00 (Çeşit 3), 22 dk sonra" << true;
    // A day whose bells end at noon, written as a special day with a plan of the morning's
    // bells: the weekday's afternoon bell is not next, and the timer waits for midnight.
    QTest::addRow("a half day") << "(2, '13:00:00', 2)"
                                << "Yarım Gün"
                                << "12:30:00 3" << QStringList{"12:20:00.000"} << ""
                                << "12:40:00.000" << (24 * 60 - (12 * 60 + 40)) * 60 * 1000
                                << "Bugün: Yarım Gün planı · " + none << none << true;
    // Still in its due window, but this run rang it: the next one, 28 s on.
    QTest::addRow("a bell rung recently")
        << "(2, '10:00:00', 1), (2, '10:00:30', 2)"
        << ""
        << "" << QStringList{"10:00:00.000"} << ""
        << "10:00:02.000" << 28000 << "Sonraki zil: 10:00:30 (Çeşit 2), 1 dk sonra"
        << "Sonraki zil: 10:00:30 (Çeşit 2), 1 dk sonra" << true;
    // The 10:00 bell rang, then the clock went back five minutes: it does not ring again.
    QTest::addRow("a clock set back")
        << "(2, '10:00:00', 1), (2, '10:20:00', 2)"
        << ""
        << "" << QStringList{"10:00:00.000"} << ""
        << "09:55:00.000" << 25 * 60 * 1000 << "Sonraki zil: 10:20:00 (Çeşit 2), 25 dk sonra"
        << "Sonraki zil: 10:20:00 (Çeşit 2), 25 dk sonra" << true;
    QTest::addRow("before midnight, none left") << "(2, '23:00:00', 1)"
                                                << ""
                                                << "" << QStringList{"23:00:00.000"} << ""
                                                << "23:59:50.000" << 10000 << none << none << true;
    // Wednesday's midnight bell, due now, seen by no tick: the last one was yesterday's. The
    // copy in memory is yesterday's too, so a held file leaves it to the ten-second net.
    QTest::addRow("just after midnight")
        << "(3, '00:00:00', 1), (3, '08:30:00', 2)"
        << ""
        << "" << QStringList{"23:59:58.000"} << ""
        << "2026-09-16 00:00:03.000" << 0 << "Sonraki zil: 00:00:00 (Çeşit 1), 1 dk sonra"
        << "Sonraki zil bulunamadı: Zil saatleri okunamadı: Özel günler okunamadı: veritabanı "
           "dosyasını şu anda başka bir program kullanıyor"
        << false;
}

void tst_NextRing::aimStatusAndHeldCopyAgree()
{
    QFETCH(QString, rows);
    QFETCH(QString, plan);
    QFETCH(QString, planRows);
    QFETCH(QStringList, ticks);
    QFETCH(QString, added);
    QFETCH(QString, now);
    QFETCH(int, wait);
    QFETCH(QString, status);
    QFETCH(QString, heldStatus);
    QFETCH(bool, heldAims);

    QVERIFY(m_db->exec("INSERT INTO SAATLER (GUN, SAAT, TIP) VALUES " + rows));
    if (!plan.isEmpty()) {
        DayPlanStore plans(m_db->db.database());
        qint64 ref = 0;
        QVERIFY(plans.addPlan(plan, &ref));
        for (const QString &bell : planRows.split(',')) {
            const QStringList parts = bell.trimmed().split(' ');
            QVERIFY(plans.addBell(ref, QTime::fromString(parts[0], "HH:mm:ss"), parts[1].toInt()));
        }
        QVERIFY(plans.addSpecialDay(Tuesday, Tuesday, ref, QString()));
    }
    m_clock.set(moment(ticks.first().section(' ', 0, 0)));
    QVERIFY(m_service->loadSettings(m_panel.values));
    m_service->setRinging(true);
    for (const QString &tick : ticks) {
        m_clock.set(moment(tick.section(' ', 0, 0)));
        OtherProgram other(m_db->path());
        if (tick.endsWith(" held"))
            QVERIFY(other.hold("BEGIN EXCLUSIVE"));
        QVERIFY(m_service->tick().outcome != TickResult::Outcome::Failed);
    }
    if (!added.isEmpty())
        QVERIFY(m_db->exec("INSERT INTO SAATLER (GUN, SAAT, TIP) VALUES " + added));

    RingClock clock(m_clock, *m_service);
    m_clock.set(moment(now));
    QCOMPARE(aimedWait(clock), wait);
    const QString told = NextBell::statusText(m_service->today());
    QVERIFY2(told == status, qPrintable(told));

    OtherProgram other(m_db->path());
    QVERIFY(other.hold("BEGIN EXCLUSIVE"));
    QCOMPARE(aimedWait(clock), heldAims ? wait : -1);
    const QString toldHeld = NextBell::statusText(m_service->today());
    QVERIFY2(tells(toldHeld, heldStatus), qPrintable(toldHeld));
}

QTEST_GUILESS_MAIN(tst_NextRing)
#include "tst_NextRing.moc"
