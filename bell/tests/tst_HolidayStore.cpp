/*
 * Checks how holidays are kept in the TATILLER table and found again by date. Each test opens its
 * own FullTestDatabase, puts a HolidayStore on that connection, and compares the store's answers
 * with what plain SQL finds in the same table. Refused input must leave the table untouched, and
 * silencing today must never shorten or duplicate a stored range. The last test reads the rows
 * through HolidayListModel and takes from it the key that the store needs to delete a row.
 */
#include "core/schedule/HolidayListModel.h"
#include "core/schedule/HolidayStore.h"
#include "support/bell/TestDatabase.h"

#include <QTest>

using bell::HolidayStore;
using Outcome = bell::HolidayStore::Outcome;
using testsupport::FullTestDatabase;

class tst_HolidayStore : public QObject
{
    Q_OBJECT

private slots:
    void rangesIncludeBothEnds_data();
    void rangesIncludeBothEnds();
    void invalidRangesAreRefused_data();
    void invalidRangesAreRefused();
    void removeDeletesOneEntry();
    void silenceAndUnsilenceToday_data();
    void silenceAndUnsilenceToday();
    void listShowsDatesInOrder();
};

void tst_HolidayStore::rangesIncludeBothEnds_data()
{
    QTest::addColumn<QDate>("day");
    QTest::addColumn<bool>("holiday");
    // Holidays: 2027-01-18 .. 2027-01-29 and the single day 2027-04-23.
    QTest::addRow("day before the range") << QDate(2027, 1, 17) << false;
    QTest::addRow("first day") << QDate(2027, 1, 18) << true;
    QTest::addRow("inside") << QDate(2027, 1, 22) << true;
    QTest::addRow("last day") << QDate(2027, 1, 29) << true;
    QTest::addRow("day after") << QDate(2027, 1, 30) << false;
    QTest::addRow("single day") << QDate(2027, 4, 23) << true;
    QTest::addRow("day after the single day") << QDate(2027, 4, 24) << false;
    // The year counts: a day stored for 2027 does not come back in 2028.
    QTest::addRow("same day a year later") << QDate(2028, 4, 23) << false;
}

void tst_HolidayStore::rangesIncludeBothEnds()
{
    QFETCH(QDate, day);
    QFETCH(bool, holiday);
    FullTestDatabase t;
    QVERIFY(t.open());
    HolidayStore store(t.db.database());
    QVERIFY2(store.add(QDate(2027, 1, 18), QDate(2027, 1, 29), "Yarıyıl tatili"),
             qPrintable(store.errorString()));
    QVERIFY(store.add(QDate(2027, 4, 23), QDate(2027, 4, 23), "Ulusal Egemenlik ve Çocuk Bayramı"));
    // Expects the range alone: scalar gives one value, and REF order puts the entry added first at
    // the front. Both dates are stored as ISO text.
    QCOMPARE(t.scalar("SELECT BASLANGIC || '..' || BITIS FROM TATILLER ORDER BY REF").toString(),
             QStringLiteral("2027-01-18..2027-01-29"));
    // Starts false, so the check after the lookup passes only if isHoliday itself reported
    // success. Otherwise a failed lookup could pass for an ordinary day in the rows that expect
    // false.
    bool ok = false;
    QCOMPARE(store.isHoliday(day, &ok), holiday);
    QVERIFY(ok);
}

void tst_HolidayStore::invalidRangesAreRefused_data()
{
    QTest::addColumn<QDate>("start");
    QTest::addColumn<QDate>("end");
    QTest::addColumn<QString>("message");
    QTest::addRow("end before start")
        << QDate(2027, 1, 29) << QDate(2027, 1, 18)
        << QStringLiteral("Tatilin bitiş tarihi başlangıç tarihinden önce olamaz.");
    // QDate() is a null date. A missing start and a missing end share one message, distinct from
    // the one for dates in the wrong order.
    QTest::addRow("no start") << QDate() << QDate(2027, 1, 18)
                              << QStringLiteral("Tatilin başlangıç ve bitiş tarihini giriniz.");
    QTest::addRow("no end") << QDate(2027, 1, 18) << QDate()
                            << QStringLiteral("Tatilin başlangıç ve bitiş tarihini giriniz.");
}

void tst_HolidayStore::invalidRangesAreRefused()
{
    QFETCH(QDate, start);
    QFETCH(QDate, end);
    QFETCH(QString, message);
    FullTestDatabase t;
    QVERIFY(t.open());
    HolidayStore store(t.db.database());
    QVERIFY(!store.add(start, end, "x"));
    QCOMPARE(store.errorString(), message);
    // A refusal must leave no row behind, not just return false.
    QCOMPARE(t.scalar("SELECT count(*) FROM TATILLER").toInt(), 0);
}

void tst_HolidayStore::removeDeletesOneEntry()
{
    FullTestDatabase t;
    QVERIFY(t.open());
    HolidayStore store(t.db.database());
    QVERIFY(store.add(QDate(2027, 1, 18), QDate(2027, 1, 29), "a"));
    // 20 January already lies inside the range 18 to 29 January, so this also shows that
    // overlapping entries are accepted and kept as two rows.
    QVERIFY(store.add(QDate(2027, 1, 20), QDate(2027, 1, 20), "b"));
    // remove takes the row's REF, not a date, so the key is looked up by the note given above.
    const qint64 range = t.scalar("SELECT REF FROM TATILLER WHERE ACIKLAMA = 'a'").toLongLong();
    QVERIFY(store.remove(range));
    // 19 January was covered by the range alone and becomes an ordinary day; 20 January stays a
    // holiday through entry b. Deleting by date overlap would have lost both.
    QVERIFY(!store.isHoliday(QDate(2027, 1, 19)));
    QVERIFY(store.isHoliday(QDate(2027, 1, 20)));
}

void tst_HolidayStore::silenceAndUnsilenceToday_data()
{
    // Each string is one holiday already stored, as "start|end|note" with ISO dates; an empty list
    // is a day with no holiday. The outcomes travel as int, which QTest can store and print
    // without anything declared for the enum.
    QTest::addColumn<QStringList>("existing");
    QTest::addColumn<int>("silenced");   // Outcome of silenceToday
    QTest::addColumn<int>("unsilenced"); // Outcome of unsilenceToday after it
    QTest::addColumn<bool>("holidayAfter");
    QTest::addColumn<int>("rowsAfter");
    QTest::addColumn<QString>("messagePart");
    QTest::addRow("an ordinary day")
        << QStringList{} << int(Outcome::Changed) << int(Outcome::Changed) << false << 0
        << QStringLiteral("yeniden çizelgeye göre");
    QTest::addRow("already a one-day holiday")
        << QStringList{"2027-03-10|2027-03-10|Okul gezisi"} << int(Outcome::Unchanged)
        << int(Outcome::Changed) << false << 0 << QStringLiteral("yeniden çizelgeye göre");
    // A range is never cut: today stays a holiday, and the message says which one.
    QTest::addRow("inside a longer range")
        << QStringList{"2027-03-08|2027-03-12|Ara tatil"} << int(Outcome::Unchanged)
        << int(Outcome::Unchanged) << true << 1
        << QStringLiteral("08.03.2027 – 12.03.2027 (Ara tatil)");
    // The last day is the tempting case, since the range could be shortened by one day without
    // splitting it. It must still stay whole: one row, and today still a holiday.
    QTest::addRow("range on its last day")
        << QStringList{"2027-03-01|2027-03-10|Ara tatil"} << int(Outcome::Unchanged)
        << int(Outcome::Unchanged) << true << 1 << QStringLiteral("Ara tatil");
}

void tst_HolidayStore::silenceAndUnsilenceToday()
{
    QFETCH(QStringList, existing);
    QFETCH(int, silenced);
    QFETCH(int, unsilenced);
    QFETCH(bool, holidayAfter);
    QFETCH(int, rowsAfter);
    QFETCH(QString, messagePart);
    FullTestDatabase t;
    QVERIFY(t.open());
    HolidayStore store(t.db.database());
    // A fixed day, passed to both quick actions, so the cases do not depend on the date of the
    // run.
    const QDate today(2027, 3, 10);
    for (const QString &row : existing) {
        // The note is the third field, so a note in the data must not contain the separator
        // itself.
        const QStringList f = row.split('|');
        QVERIFY(store.add(QDate::fromString(f[0], Qt::ISODate),
                          QDate::fromString(f[1], Qt::ISODate), f[2]));
    }

    const HolidayStore::TodayResult on = store.silenceToday(today);
    QCOMPARE(int(on.outcome), silenced);
    QVERIFY(!on.message.isEmpty());
    // Holds for every case: whether silenceToday added a row or found one, today is a holiday
    // afterwards.
    QVERIFY(store.isHoliday(today));
    // Ten days earlier is 28 February, one day before the earliest start in the data (1 March), so
    // no case may make it a holiday.
    QVERIFY(!store.isHoliday(today.addDays(-10)));
    // Pressed twice, the quick action adds nothing more.
    QCOMPARE(int(store.silenceToday(today).outcome), int(Outcome::Unchanged));
    // With nothing stored before, the first press adds one row: max(0, 1) = 1. With one holiday
    // stored, the count stays max(1, 1) = 1.
    QCOMPARE(t.scalar("SELECT count(*) FROM TATILLER").toInt(), qMax(existing.size(), 1));

    const HolidayStore::TodayResult off = store.unsilenceToday(today);
    QCOMPARE(int(off.outcome), unsilenced);
    // The wording is checked on the undo only: either the day follows the timetable again, or the
    // range that keeps it silent is named.
    QVERIFY2(off.message.contains(messagePart), qPrintable(off.message));
    QCOMPARE(store.isHoliday(today), holidayAfter);
    QCOMPARE(t.scalar("SELECT count(*) FROM TATILLER").toInt(), rowsAfter);
    // Nothing left to take away.
    if (!holidayAfter)
        QCOMPARE(int(store.unsilenceToday(today).outcome), int(Outcome::Unchanged));
}

void tst_HolidayStore::listShowsDatesInOrder()
{
    FullTestDatabase t;
    QVERIFY(t.open());
    HolidayStore store(t.db.database());
    // The later date goes in first, so the order of insertion and the order of dates differ and
    // the list cannot pass by accident.
    QVERIFY(store.add(QDate(2027, 4, 23), QDate(2027, 4, 23), "b"));
    QVERIFY(store.add(QDate(2027, 1, 18), QDate(2027, 1, 29), "a"));
    // A row of another tool's making with a date it did not write our way is shown as it is.
    QVERIFY(
        t.exec("INSERT INTO TATILLER (BASLANGIC, BITIS, ACIKLAMA) VALUES ('yarın', 'yarın', 'c')"));
    bell::HolidayListModel model(t.db.database());
    QVERIFY(model.refresh());
    QCOMPARE(model.rowCount(), 3);
    QCOMPARE(model.index(0, bell::HolidayListModel::ColumnStart).data().toString(),
             QStringLiteral("18.01.2027"));
    QCOMPARE(model.index(0, bell::HolidayListModel::ColumnEnd).data().toString(),
             QStringLiteral("29.01.2027"));
    QCOMPARE(model.index(1, bell::HolidayListModel::ColumnNote).data().toString(),
             QStringLiteral("b"));
    // The unparsed text comes last; compared as text, "yarın" sorts after the ISO dates, which
    // begin with a digit.
    QCOMPARE(model.index(2, bell::HolidayListModel::ColumnStart).data().toString(),
             QStringLiteral("yarın"));
    // A row number is not a key: list row 1 is the 23 April entry, although it was inserted first.
    // refAt turns the position into the REF that remove expects.
    QVERIFY(store.remove(model.refAt(1)));
    // The store was given no link to the model, so the list is read again before its rows are
    // counted.
    QVERIFY(model.refresh());
    QCOMPARE(model.rowCount(), 2);
    QVERIFY(!store.isHoliday(QDate(2027, 4, 23)));
}

QTEST_GUILESS_MAIN(tst_HolidayStore)
#include "tst_HolidayStore.moc"
