// The status line as NextBell words it from the ring service's view of today, over a real
// belvane.db that is free, held by another program or unreadable, with or without the
// scheduler's copy of the day in memory.
#include "OtherProgram.h"
#include "SchoolDay.h"

#include "core/ring/NextBell.h"
#include "core/ring/RingScheduler.h"
#include "core/schedule/DayPlanStore.h"
#include "core/schedule/TodaySchedule.h"
#include "support/bell/TestDatabase.h"

#include <QTest>

#include <optional>

using namespace bell;
using belltest::at;
using belltest::Tuesday;

class tst_NextBell : public QObject
{
    Q_OBJECT

private slots:
    void statusText_data();
    void statusText();
    void eventInStatusText_data();
    void eventInStatusText();
};

void tst_NextBell::statusText_data()
{
    QTest::addColumn<QString>("now");
    QTest::addColumn<bool>("attached");
    QTest::addColumn<bool>("ringing");
    QTest::addColumn<QString>("holiday");
    // Today is a special day with the plan "Kısa Gün": one bell, 10:50:00 of type 3.
    QTest::addColumn<bool>("plan");
    // The scheduler read the day before the 10:35:00 bell was added: its copy does not know it.
    QTest::addColumn<bool>("memory");
    // The last tick found the file held.
    QTest::addColumn<bool>("held");
    // "free", "locked" (another program's exclusive lock) or "unreadable" (SAATLER gone).
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("missed");
    QTest::addColumn<QString>("status");

    const QString fromFile = "Sonraki zil: 10:35:00 (Çeşit 1), 7 dk sonra";
    const QString fromMemory = "Sonraki zil: 10:40:00 (Çeşit 2), 12 dk sonra";
    const QString paused = "Zil çalma duraklatıldı";
    QTest::addRow("not attached, on a special day")
        << "10:28:00" << false << true << "" << true << false << false << "free" << 0 << paused;
    QTest::addRow("ringing") << "10:28:00" << true << true << "" << false << true << false << "free"
                             << 0 << fromFile;
    QTest::addRow("paused") << "10:28:00" << true << false << "" << false << true << false << "free"
                            << 0 << paused + ". " + fromFile;
    QTest::addRow("holiday, ringing")
        << "10:28:00" << true << true << "Ara tatil" << false << true << false << "free" << 0
        << "Bugün tatil, zil çalmayacak: Ara tatil";
    // No next bell is told while paused on a holiday.
    QTest::addRow("holiday, paused") << "10:28:00" << true << false << "Ara tatil" << false << true
                                     << false << "free" << 0 << paused;
    // Held at the last tick: the copy is told without waiting for the file.
    QTest::addRow("held") << "10:28:00" << true << true << "" << false << true << true << "free"
                          << 0 << fromMemory;
    QTest::addRow("held, paused") << "10:28:00" << true << false << "" << false << true << true
                                  << "free" << 0 << paused + ". " + fromMemory;
    QTest::addRow("held, none left in the copy")
        << "10:41:00" << true << true << "" << false << true << true << "free" << 0
        << "Bugün başka zil yok";
    QTest::addRow("held, no copy of today")
        << "10:28:00" << true << true << "" << false << false << true << "free" << 0 << fromFile;
    // Held since the last tick: reading the file meets the lock and turns to the copy.
    QTest::addRow("locked") << "10:28:00" << true << true << "" << false << true << false
                            << "locked" << 0 << fromMemory;
    QTest::addRow("locked, no copy of today")
        << "10:28:00" << true << true << "" << false << false << false << "locked" << 0
        << "Sonraki zil bulunamadı: Zil saatleri okunamadı: Özel günler okunamadı: veritabanı "
           "dosyasını şu anda başka bir program kullanıyor";
    // Only a lock falls back to the copy: any other failure is told.
    QTest::addRow("unreadable") << "10:28:00" << true << true << "" << false << true << false
                                << "unreadable" << 0
                                << "Sonraki zil bulunamadı: Zil saatleri okunamadı: "
                                   "veritabanı hatası";
    QTest::addRow("special day") << "10:28:00" << true << true << "" << true << false << false
                                 << "free" << 0
                                 << "Bugün: Kısa Gün planı · Sonraki zil: 10:50:00 (Çeşit 3), "
                                    "22 dk sonra";
    QTest::addRow("special day, holiday")
        << "10:28:00" << true << true << "Ara tatil" << true << false << false << "free" << 0
        << "Bugün: Kısa Gün planı · Bugün tatil, zil çalmayacak: Ara tatil";
    QTest::addRow("missed") << "10:28:00" << true << true << "" << false << false << false << "free"
                            << 2 << fromFile + " · Bugün 2 zil kaçırıldı";
    QTest::addRow("special day, paused, missed")
        << "10:28:00" << true << false << "" << true << false << false << "free" << 1
        << "Bugün: Kısa Gün planı · Zil çalma duraklatıldı. Sonraki zil: 10:50:00 (Çeşit 3), 22 "
           "dk sonra · Bugün 1 zil kaçırıldı";
    // The plan's name is not waited for while the file is held; its bells ring from the copy.
    QTest::addRow("special day, held and locked")
        << "10:28:00" << true << true << "" << true << true << true << "locked" << 0
        << "Sonraki zil: 10:50:00 (Çeşit 3), 22 dk sonra";
    QTest::addRow("special day, locked")
        << "10:28:00" << true << true << "" << true << true << false << "locked" << 0
        << "Sonraki zil: 10:50:00 (Çeşit 3), 22 dk sonra";
    QTest::addRow("locked, missed") << "10:28:00" << true << true << "" << false << true << false
                                    << "locked" << 3 << fromMemory + " · Bugün 3 zil kaçırıldı";
}

void tst_NextBell::statusText()
{
    QFETCH(QString, now);
    QFETCH(bool, attached);
    QFETCH(bool, ringing);
    QFETCH(QString, holiday);
    QFETCH(bool, plan);
    QFETCH(bool, memory);
    QFETCH(bool, held);
    QFETCH(QString, file);
    QFETCH(int, missed);
    QFETCH(QString, status);

    testsupport::TestDatabase db(BellDatabase::Tables::All);
    QVERIFY(db.open());
    QVERIFY(db.exec("INSERT INTO SAATLER (GUN, SAAT, TIP) VALUES (2, '08:30:00', 2), "
                    "(2, '10:40:00', 2), (3, '10:30:00', 1)"));
    if (plan) {
        DayPlanStore plans(db.db.database());
        qint64 ref = 0;
        QVERIFY(plans.addPlan("Kısa Gün", &ref));
        QVERIFY(plans.addBell(ref, QTime(10, 50), 3));
        QVERIFY(plans.addSpecialDay(Tuesday, Tuesday, ref, QString()));
    }
    TodaySchedule schedule(db.db.database());
    schedule.setDayPlans(true);
    RingScheduler scheduler(schedule);
    if (memory) {
        std::optional<ScheduleRow> due;
        QVERIFY2(scheduler.findDue(at(now), due), qPrintable(scheduler.errorString()));
    }
    QVERIFY(db.exec("INSERT INTO SAATLER (GUN, SAAT, TIP) VALUES (2, '10:35:00', 1)"));
    OtherProgram other(db.path());
    if (file == "locked")
        QVERIFY(other.hold("BEGIN EXCLUSIVE"));
    else if (file == "unreadable")
        QVERIFY(db.exec("ALTER TABLE SAATLER RENAME TO SAATLER_ESKI"));

    NextBell::Today today;
    today.now = at(now);
    today.ringing = ringing;
    today.holiday = holiday;
    today.missed = missed;
    if (attached) {
        today.attached = true;
        NextBell::readBells(schedule, scheduler, QDateTime(), held, today);
    }
    const QString told = NextBell::statusText(today);
    // A read error ends in the driver's own words, in brackets: SQLite's, not the program's.
    QVERIFY2(told == status || told.startsWith(status + " ("), qPrintable(told));
}

void tst_NextBell::eventInStatusText_data()
{
    // Today's next bell is at 10:35:00, of type 1, unless "bell" is empty.
    QTest::addColumn<QString>("bell");
    QTest::addColumn<bool>("ringing");
    QTest::addColumn<QString>("holiday");
    // The runner's next event, "<name>@<HH:mm:ss>", or empty.
    QTest::addColumn<QString>("next");
    // What sounds now, "<TUR>:<name>", or empty.
    QTest::addColumn<QString>("playing");
    QTest::addColumn<QString>("status");

    const QString bell = "Sonraki zil: 10:35:00 (Çeşit 1), 7 dk sonra";
    QTest::addRow("no event") << "10:35:00" << true << ""
                              << ""
                              << "" << bell;
    QTest::addRow("event before the bell") << "10:35:00" << true << ""
                                           << "Bayrak Töreni@10:30:00"
                                           << ""
                                           << "Sonraki etkinlik: Bayrak Töreni 10:30 · " + bell;
    // The bell waits for the event that shares its second.
    QTest::addRow("event on the bell's second")
        << "10:35:00" << true << ""
        << "Deprem Tatbikatı@10:35:00"
        << ""
        << "Sonraki etkinlik: Deprem Tatbikatı 10:35 · " + bell;
    QTest::addRow("event after the bell") << "10:35:00" << true << ""
                                          << "Bayrak Töreni@10:36:00"
                                          << "" << bell;
    QTest::addRow("event after the last bell, seconds told")
        << "" << true << ""
        << "Bayrak Töreni@15:01:30"
        << ""
        << "Sonraki etkinlik: Bayrak Töreni 15:01:30 · Bugün başka zil yok";
    QTest::addRow("ceremony playing") << "10:35:00" << true << ""
                                      << "Bayrak Töreni@10:30:00"
                                      << "TOREN:İstiklal Marşı"
                                      << "Tören sürüyor: İstiklal Marşı · " + bell;
    QTest::addRow("drill playing") << "10:35:00" << true << ""
                                   << ""
                                   << "TATBIKAT:Deprem Tatbikatı"
                                   << "Tatbikat sürüyor: Deprem Tatbikatı · " + bell;
    QTest::addRow("announcement playing") << "10:35:00" << true << ""
                                          << ""
                                          << "ANONS:Öğle arası"
                                          << "Anons okunuyor: Öğle arası · " + bell;
    QTest::addRow("paused, event before the bell")
        << "10:35:00" << false << ""
        << "Bayrak Töreni@10:30:00"
        << ""
        << "Sonraki etkinlik: Bayrak Töreni 10:30 · Zil çalma duraklatıldı. " + bell;
    QTest::addRow("holiday") << "" << true << "Ara tatil"
                             << "Bayrak Töreni@10:30:00"
                             << ""
                             << "Bugün tatil, zil çalmayacak: Ara tatil";
}

void tst_NextBell::eventInStatusText()
{
    QFETCH(QString, bell);
    QFETCH(bool, ringing);
    QFETCH(QString, holiday);
    QFETCH(QString, next);
    QFETCH(QString, playing);
    QFETCH(QString, status);

    NextBell::Today today;
    today.attached = true;
    today.now = at("10:28:00");
    today.ringing = ringing;
    today.holiday = holiday;
    if (!bell.isEmpty()) {
        NextRing ring;
        ring.at = at(bell);
        ring.inMs = today.now.msecsTo(ring.at);
        ring.bellType = 1;
        today.next = ring;
    }
    if (!next.isEmpty()) {
        const QStringList parts = next.split('@');
        today.nextEvent =
            NextBell::Upcoming{parts.at(0), QTime::fromString(parts.at(1), "HH:mm:ss")};
    }
    if (!playing.isEmpty()) {
        today.playingKind = playing.section(':', 0, 0);
        today.playingName = playing.section(':', 1);
    }
    QCOMPARE(NextBell::statusText(today), status);
}

QTEST_GUILESS_MAIN(tst_NextBell)
#include "tst_NextBell.moc"
