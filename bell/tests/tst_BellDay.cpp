// What the tick and the operator's commands leave in belvane.db beyond the stamp: the ring
// history, holidays that keep bells silent, test rings, and the next bell.
#include "SchoolDay.h"
#include "ServiceTestFixture.h"

#include <QSqlQuery>
#include <QTest>

using namespace bell;
using belltest::at;
using belltest::Tuesday;

// Qt Test calls init() and cleanup() around each data row, so rows never share a schedule, a
// history or a clock. The tests set m_clock, call tick() or tryBell(), then read the tables and
// the fake device.
class tst_BellDay : public ServiceTestFixture
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void everyScheduledRingIsRecorded_data();
    void everyScheduledRingIsRecorded();
    void historyThatCannotBeWrittenNeverHoldsABell();
    void holidayKeepsDueBellsSilent();
    void silencingTodayTakesEffectAtOnce();
    void testRing_data();
    void testRing();
    void statusLine_data();
    void statusLine();

private:
    void start();
    // The history rows, oldest first, as "SAAT_REF|GUN|SAAT|TIP|DOSYA|SONUC|MESAJ".
    QStringList history();
};

void tst_BellDay::init()
{
    // The history and holiday tables have to exist before attachExtraTables() hands their
    // connection to the service.
    QVERIFY(setUpService(BellDatabase::Tables::All));
    m_service->attachExtraTables(m_db->db.database());
}

void tst_BellDay::cleanup()
{
    tearDownService();
}

// Settings come first: as the service's own tests show, setRinging(true) has no effect when they
// could not be loaded.
void tst_BellDay::start()
{
    QVERIFY(m_service->loadSettings(m_panel.values));
    m_service->setRinging(true);
}

QStringList tst_BellDay::history()
{
    QSqlQuery query(m_db->db.database());
    QStringList rows;
    // ifnull() turns a NULL into the text "NULL", so it can be told from an empty string. A
    // failing query returns a list that matches no expected row, where an empty list would pass
    // for "nothing rang".
    if (!query.exec("SELECT ifnull(SAAT_REF, 'NULL'), ifnull(GUN, 'NULL'), ifnull(SAAT, 'NULL'), "
                    "TIP, DOSYA, "
                    "SONUC, MESAJ, ZAMAN FROM ZIL_GECMISI ORDER BY REF"))
        return {"unreadable"};
    while (query.next()) {
        QStringList fields;
        // Seven of the eight columns are joined. ZAMAN is left out because it depends on the
        // moment of the tick; everyScheduledRingIsRecorded checks it separately. An empty MESAJ
        // leaves a trailing "|".
        for (int i = 0; i < 7; ++i)
            fields << query.value(i).toString();
        rows << fields.join('|');
    }
    return rows;
}

void tst_BellDay::everyScheduledRingIsRecorded_data()
{
    QTest::addColumn<QString>("refuse");
    QTest::addColumn<QByteArray>("output");
    QTest::addColumn<bool>("outputGone");
    QTest::addColumn<int>("volume");
    QTest::addColumn<QString>("row");
    QTest::addRow("played") << "" << QByteArray() << false << 80
                            << "1|2|10:00:00|2|/zil/iki.wav|CALDI|";
    // A refused file still leaves a row, with HATA and the player's message in place of CALDI.
    QTest::addRow("could not play") << "/zil/iki.wav" << QByteArray() << false << 80
                                    << "1|2|10:00:00|2|/zil/iki.wav|HATA|Kaynak bulunamadı.";
    // Together with the next row this shows that the warning comes from the output being gone, not
    // from one having been chosen.
    QTest::addRow("chosen output still there")
        << "" << QByteArray("usb-hoparlor") << false << 80 << "1|2|10:00:00|2|/zil/iki.wav|CALDI|";
    QTest::addRow("chosen output gone")
        << "" << QByteArray("usb-hoparlor") << true << 80
        << "1|2|10:00:00|2|/zil/iki.wav|CALDI|" + BellPlayer::defaultOutputWarning();
    // Played, but nobody heard it.
    QTest::addRow("volume 0") << "" << QByteArray() << false << 0
                              << "1|2|10:00:00|2|/zil/iki.wav|CALDI|" + BellPlayer::mutedWarning();
    // Both warnings go into one message, the output first and the volume second, separated by a
    // blank.
    QTest::addRow("volume 0, chosen output gone")
        << "" << QByteArray("usb-hoparlor") << true << 0
        << "1|2|10:00:00|2|/zil/iki.wav|CALDI|" + BellPlayer::defaultOutputWarning() + " "
               + BellPlayer::mutedWarning();
    // The lowest volume that is not treated as muted, next to the 0 above.
    QTest::addRow("volume 1") << "" << QByteArray() << false << 1
                              << "1|2|10:00:00|2|/zil/iki.wav|CALDI|";
}

void tst_BellDay::everyScheduledRingIsRecorded()
{
    QFETCH(QString, refuse);
    QFETCH(QByteArray, output);
    QFETCH(bool, outputGone);
    QFETCH(int, volume);
    QFETCH(QString, row);
    start();
    m_device->refuse = refuse;
    m_device->outputGone = outputGone;
    m_player->setVolume(volume);
    m_player->setOutputId(output);
    // GUN 2 is the Tuesday that at() uses, and TIP 2 selects /zil/iki.wav.
    QVERIFY(m_db->exec("INSERT INTO SAATLER (GUN, SAAT, TIP) VALUES (2, '10:00:00', 2)"));

    // One second late on purpose: SAAT keeps the planned 10:00:00 while ZAMAN holds the actual
    // 10:00:01.000.
    m_clock.set(at("10:00:01"));
    // Rang is also the outcome when the file could not be played. Whether it was heard is told by
    // the attempt and the history row.
    QCOMPARE(m_service->tick().outcome, TickResult::Outcome::Rang);
    QCOMPARE(history(), QStringList{row});
    QCOMPARE(m_db->scalar("SELECT ZAMAN FROM ZIL_GECMISI").toString(), "2026-09-15 10:00:01.000");
    // A quiet tick writes nothing.
    m_clock.set(at("10:00:05"));
    QCOMPARE(m_service->tick().outcome, TickResult::Outcome::Quiet);
    QCOMPARE(history().size(), 1);
}

void tst_BellDay::historyThatCannotBeWrittenNeverHoldsABell()
{
    start();
    QVERIFY(m_db->exec("INSERT INTO SAATLER (GUN, SAAT, TIP) VALUES (2, '10:00:00', 1)"));
    // The trigger aborts each insert into the history while the table stays readable, which
    // imitates a full disk for this one table.
    QVERIFY(m_db->exec("CREATE TRIGGER full BEFORE INSERT ON ZIL_GECMISI BEGIN SELECT RAISE(ABORT, "
                       "'disk dolu'); END"));
    m_clock.set(at("10:00:00"));
    const TickResult result = m_service->tick();
    QCOMPARE(result.outcome, TickResult::Outcome::Rang);
    // The failed history write must not undo the stamp; without it the bell would ring again at
    // the next tick in its window.
    QVERIFY(result.attempt->played && result.attempt->stamped);
    QCOMPARE(m_device->opened, QStringList{"/zil/bir.wav"});
    // The error carries both the sentence for the user and the database's own text.
    QVERIFY2(result.error.contains("Zil geçmişine yazılamadı")
                 && result.error.contains("disk dolu"),
             qPrintable(result.error));
    QVERIFY(m_service->isRinging());
}

void tst_BellDay::holidayKeepsDueBellsSilent()
{
    start();
    // Two bells whose due windows overlap, a bell of another weekday, and a holiday range that
    // ends on the Tuesday.
    QVERIFY(m_db->exec(
        "INSERT INTO SAATLER (GUN, SAAT, TIP) VALUES (2, '10:00:00', 1), (2, '10:00:08', 3), "
        "(3, '10:00:00', 2)"));
    // BITIS is inclusive: the range ends on the very Tuesday being tested, and that day is still
    // silent.
    QVERIFY(m_db->exec("INSERT INTO TATILLER (BASLANGIC, BITIS, ACIKLAMA) VALUES ('2026-09-14', "
                       "'2026-09-15', 'Ara tatil')"));

    // Ticks inside one window or both: each bell is recorded once, nothing is stamped or played.
    for (const char *time : {"10:00:02", "10:00:09", "10:00:12"}) {
        // At 10:00:09 the two bells are 9 s and 1 s past their times. Three ticks return Skipped
        // but two rows result, so a skip already recorded keeps the outcome without adding a row.
        m_clock.set(at(time));
        QCOMPARE(m_service->tick().outcome, TickResult::Outcome::Skipped);
    }
    QCOMPARE(history(), (QStringList{"1|2|10:00:00|1|/zil/bir.wav|ATLANDI|",
                                     "2|2|10:00:08|3|/zil/uc.wav|ATLANDI|"}));
    // No bell is stamped on a holiday, so the stamp cannot be what prevents duplicate rows here.
    QCOMPARE(m_db->scalar("SELECT count(*) FROM SAATLER WHERE SONCALMA IS NOT NULL").toInt(), 0);
    QVERIFY(m_device->opened.isEmpty());
    QCOMPARE(NextBell::statusText(m_service->today()),
             "Bugün tatil, zil çalmayacak: 14.09.2026 – 15.09.2026 (Ara tatil)");

    // The day after the holiday rings again.
    m_clock.set(at("10:00:00", Tuesday.addDays(1)));
    // Tuesday plus one day is weekday 3, whose bell of type 2 adds the third history row.
    QCOMPARE(m_service->tick().outcome, TickResult::Outcome::Rang);
    QCOMPARE(m_device->opened, QStringList{"/zil/iki.wav"});
    QCOMPARE(history().size(), 3);
}

void tst_BellDay::silencingTodayTakesEffectAtOnce()
{
    start();
    QVERIFY(m_db->exec(
        "INSERT INTO SAATLER (GUN, SAAT, TIP) VALUES (2, '10:00:00', 1), (2, '11:00:00', 2)"));
    // The holidays of the day are read (and kept) before the change.
    m_clock.set(at("09:00:00"));
    // Exists because init() attached the extra tables.
    HolidayStore *holidays = m_service->holidays();
    QVERIFY(holidays);
    QString holiday;
    // This read puts "no holiday" into the cache. Without it the checks below would pass even if
    // silenceToday() forgot to refresh the cached answer.
    QVERIFY(holidays->holidayOn(Tuesday, holiday) && holiday.isEmpty());

    QCOMPARE(holidays->silenceToday(Tuesday).outcome, HolidayStore::Outcome::Changed);
    QVERIFY(holidays->holidayOn(Tuesday, holiday) && !holiday.isEmpty());
    m_clock.set(at("10:00:00"));
    QCOMPARE(m_service->tick().outcome, TickResult::Outcome::Skipped);
    QVERIFY(m_device->opened.isEmpty());

    // Its pair gives the rest of the day back.
    QCOMPARE(holidays->unsilenceToday(Tuesday).outcome, HolidayStore::Outcome::Changed);
    // The clock still stands at 10:00:00, yet the bell of that time is not offered again, because
    // it was already skipped. The next one is exactly an hour away, so no minutes are shown.
    QCOMPARE(NextBell::statusText(m_service->today()),
             "Sonraki zil: 11:00:00 (Çeşit 2), 1 sa sonra");
    m_clock.set(at("11:00:00"));
    QCOMPARE(m_service->tick().outcome, TickResult::Outcome::Rang);

    // A holiday added past the store (another program, a schedule import) counts once the
    // store is told; one added through it (the holidays window's) at once.
    QVERIFY(
        m_db->exec("INSERT INTO TATILLER (BASLANGIC, BITIS) VALUES ('2026-09-15', '2026-09-15')"));
    // The row is in the table, but the cached answer still says no holiday. Code that writes
    // TATILLER directly must call dropCache() afterwards.
    QVERIFY(holidays->holidayOn(Tuesday, holiday) && holiday.isEmpty());
    holidays->dropCache();
    QVERIFY(holidays->holidayOn(Tuesday, holiday) && !holiday.isEmpty());
    // Deleting needs the same notice as inserting.
    QVERIFY(m_db->exec("DELETE FROM TATILLER"));
    holidays->dropCache();
    QVERIFY(holidays->holidayOn(Tuesday, holiday) && holiday.isEmpty());
    // add() refreshes the answer itself, so no dropCache() follows.
    QVERIFY(holidays->add(Tuesday, Tuesday, QString()));
    QVERIFY(holidays->holidayOn(Tuesday, holiday) && !holiday.isEmpty());
    m_clock.set(at("11:00:20"));
    // The first 16 characters end after "zil", which is enough to recognise the holiday text
    // without repeating its dates.
    QCOMPARE(NextBell::statusText(m_service->today()).left(16), QStringLiteral("Bugün tatil, zil"));
}

void tst_BellDay::testRing_data()
{
    QTest::addColumn<bool>("ringing");
    QTest::addColumn<QString>("refuse");
    QTest::addColumn<QString>("row");
    // A test ring belongs to no schedule row, so its reference, weekday and time are NULL.
    QTest::addRow("ringing on") << true << ""
                                << "NULL|NULL|NULL|3|/zil/uc.wav|DENEME|";
    // A test ring is allowed while ringing is paused, and it must not switch ringing back on.
    QTest::addRow("paused") << false << ""
                            << "NULL|NULL|NULL|3|/zil/uc.wav|DENEME|";
    // A failed test ring is stored as HATA, not as DENEME.
    QTest::addRow("file missing") << true << "/zil/uc.wav"
                                  << "NULL|NULL|NULL|3|/zil/uc.wav|HATA|Kaynak bulunamadı.";
}

void tst_BellDay::testRing()
{
    QFETCH(bool, ringing);
    QFETCH(QString, refuse);
    QFETCH(QString, row);
    start();
    m_service->setRinging(ringing);
    m_device->refuse = refuse;
    // A scheduled bell of the same type is due at the same moment, so a test ring that wrongly
    // stamped it would be noticed.
    QVERIFY(m_db->exec("INSERT INTO SAATLER (GUN, SAAT, TIP) VALUES (2, '10:00:00', 3)"));
    m_clock.set(at("10:00:00"));

    const RingAttempt attempt = m_service->tryBell(3);
    QCOMPARE(attempt.played, refuse.isEmpty());
    QCOMPARE(history(), QStringList{row});
    QCOMPARE(m_db->scalar("SELECT count(*) FROM SAATLER WHERE SONCALMA IS NOT NULL").toInt(), 0);
    QCOMPARE(m_service->isRinging(), ringing);
    // With a refused file there is no playback to check.
    if (!attempt.played)
        return;
    // The type's own file for its own duration; "Müziği Durdur" stops it.
    QCOMPARE(m_device->played, (QList<QPair<qint64, qint64>>{{0, 3000}}));
    QVERIFY(m_player->isPlaying());
    m_service->stopMusic();
    QVERIFY(!m_player->isPlaying());
    // The scheduled bell at the same moment still rings: the test stamped nothing.
    if (ringing)
        QCOMPARE(m_service->tick().outcome, TickResult::Outcome::Rang);
}

// Each "rows" text is a list of SQL tuples in the order GUN, SAAT, TIP, SONCALMA.
void tst_BellDay::statusLine_data()
{
    QTest::addColumn<QString>("rows");
    QTest::addColumn<QString>("now");
    QTest::addColumn<bool>("ringing");
    QTest::addColumn<QString>("status");
    // The last tuple is a Wednesday bell at 10:30:00. Seen from 10:28:00 it comes before 10:40:00,
    // so a lookup that ignored the weekday would pick it.
    const QString day =
        "(2, '08:30:00', 2, NULL), (2, '10:40:00', 2, NULL), (2, '12:30:00', 3, NULL), "
        "(3, '10:30:00', 1, NULL)";
    QTest::addRow("next of the day")
        << day << "10:28:00" << true << "Sonraki zil: 10:40:00 (Çeşit 2), 12 dk sonra";
    // 11 minutes 50 seconds remain, shown as 12.
    QTest::addRow("minutes rounded up")
        << day << "10:28:10" << true << "Sonraki zil: 10:40:00 (Çeşit 2), 12 dk sonra";
    QTest::addRow("under a minute")
        << day << "10:39:30" << true << "Sonraki zil: 10:40:00 (Çeşit 2), 1 dk sonra";
    QTest::addRow("hours and minutes")
        << day << "08:35:00" << true << "Sonraki zil: 10:40:00 (Çeşit 2), 2 sa 5 dk sonra";
    // No tick has seen the bell at now: the timer aimed at it rings it at once, and the line
    // names the bell the timer rings. Once its window has closed, it is past.
    QTest::addRow("a bell at now, not yet seen by a tick")
        << day << "10:40:00" << true << "Sonraki zil: 10:40:00 (Çeşit 2), 1 dk sonra";
    // The bell is one second past, but the line still says 1 minute: the display does not go down
    // to 0.
    QTest::addRow("the last bell in its window, not yet seen by a tick")
        << day << "12:30:01" << true << "Sonraki zil: 12:30:00 (Çeşit 3), 1 dk sonra";
    // Ten seconds after its time the bell's window counts as closed.
    QTest::addRow("last bell gone") << day << "12:30:10" << true << "Bugün başka zil yok";
    QTest::addRow("paused")
        << day << "10:28:00" << false
        << "Zil çalma duraklatıldı. Sonraki zil: 10:40:00 (Çeşit 2), 12 dk sonra";
    // With no bell left the pause is stated alone, without "Bugün başka zil yok".
    QTest::addRow("paused, none left") << day << "13:00:00" << false << "Zil çalma duraklatıldı";
    // The one row is for Wednesday. A day without bells gets a different text from a day whose
    // bells are over.
    QTest::addRow("empty day") << "(3, '10:30:00', 1, NULL)"
                               << "07:00:00" << true << "Çizelgede bugün için zil yok";
    // The stamp is 9 seconds before the planned 10:40:05. At 10:40:00 that time is still ahead,
    // but the stamp marks the bell as rung, so 11:00:00 is next.
    QTest::addRow("rung early, not next any more")
        << "(2, '10:40:05', 1, '2026-09-15 10:39:56.000'), (2, '11:00:00', 2, NULL)"
        << "10:40:00" << true << "Sonraki zil: 11:00:00 (Çeşit 2), 20 dk sonra";
    // Type 7 has no bell file, so its row is passed over although it comes first.
    QTest::addRow("unknown type never rings")
        << "(2, '10:40:00', 7, NULL), (2, '11:00:00', 1, NULL)"
        << "10:30:00" << true << "Sonraki zil: 11:00:00 (Çeşit 1), 30 dk sonra";
    // Times have to be compared as times: as text "9:05:00" sorts after "09:30:00" and the wrong
    // bell would be named. The line shows the hour with two digits.
    QTest::addRow("single-digit hour of another tool")
        << "(2, '9:05:00', 1, NULL), (2, '09:30:00', 2, NULL)"
        << "08:50:00" << true << "Sonraki zil: 09:05:00 (Çeşit 1), 15 dk sonra";
}

void tst_BellDay::statusLine()
{
    QFETCH(QString, rows);
    QFETCH(QString, now);
    QFETCH(bool, ringing);
    QFETCH(QString, status);
    start();
    m_service->setRinging(ringing);
    // The row text is joined into the statement because it holds whole tuples, which cannot be
    // bound as values.
    QVERIFY(m_db->exec("INSERT INTO SAATLER (GUN, SAAT, TIP, SONCALMA) VALUES " + rows));
    m_clock.set(at(now));
    // No tick runs before this, so the text comes from the stored rows, the clock and the ringing
    // state alone.
    QCOMPARE(NextBell::statusText(m_service->today()), status);
}

QTEST_GUILESS_MAIN(tst_BellDay)
#include "tst_BellDay.moc"
