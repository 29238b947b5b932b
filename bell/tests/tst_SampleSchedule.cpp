/*
 * Checks the sample timetable twice: as rows that fill() writes to SAATLER, and as the plain bell
 * list from dayBells(), which needs no database. Tests that touch the table open their own
 * FullTestDatabase first and hand its connection to SampleSchedule, so no rows carry over. The
 * last test puts one row in beforehand and expects fill() to fail and leave the table as it was.
 */
#include "core/schedule/SampleSchedule.h"
#include "support/bell/TestDatabase.h"

#include <QSqlQuery>
#include <QTest>

using bell::SampleSchedule;
using testsupport::FullTestDatabase;

class tst_SampleSchedule : public QObject
{
    Q_OBJECT

private slots:
    void fillsTheSchoolWeek();
    void dayFollowsTheLessons();
    void refusesAScheduleThatHasRows_data();
    void refusesAScheduleThatHasRows();
};

void tst_SampleSchedule::fillsTheSchoolWeek()
{
    FullTestDatabase t;
    QVERIFY(t.open());
    SampleSchedule sample(t.db.database());
    QVERIFY2(sample.fill(), qPrintable(sample.errorString()));

    // Monday to Friday alike, nothing at the weekend, never rung.
    QSqlQuery query(t.db.database());
    // The inner sort makes group_concat join each day's bells in time order; zero-padded times
    // sort correctly as text.
    QVERIFY(query.exec("SELECT GUN, count(*), group_concat(SAAT || '/' || TIP, ' ') "
                       "FROM (SELECT * FROM SAATLER ORDER BY SAAT) GROUP BY GUN ORDER BY GUN"));
    QStringList days;
    QString monday;
    while (query.next()) {
        days << query.value(0).toString();
        QCOMPARE(query.value(1).toInt(), 21);
        // GUN order brings the first day up first, and its joined text becomes the pattern for the
        // rest.
        if (monday.isEmpty())
            monday = query.value(2).toString();
        QCOMPARE(query.value(2).toString(), monday);
    }
    // A day without rows forms no group, so this list also proves that 6 and 7 are empty.
    QCOMPARE(days, (QStringList{"1", "2", "3", "4", "5"}));
    QVERIFY2(monday.startsWith("08:27:00/1 08:30:00/2 09:10:00/3 09:17:00/1 09:20:00/2"),
             qPrintable(monday));
    QVERIFY2(monday.endsWith("14:07:00/1 14:10:00/2 14:50:00/3"), qPrintable(monday));
    QCOMPARE(t.scalar("SELECT count(*) FROM SAATLER WHERE SONCALMA IS NOT NULL").toInt(), 0);
}

void tst_SampleSchedule::dayFollowsTheLessons()
{
    // Every lesson is a warning, a start and an end 40 minutes later; between lessons a 10-minute
    // break, and once a longer lunch break.
    const QList<SampleSchedule::Bell> bells = SampleSchedule::dayBells();
    // Whole triples keep the i + 1 and i + 2 reads below inside the list.
    QCOMPARE(bells.size() % 3, 0);
    int lunchBreaks = 0;
    for (qsizetype i = 0; i < bells.size(); i += 3) {
        QCOMPARE(bells[i].bellType, 1);
        QCOMPARE(bells[i + 1].bellType, 2);
        QCOMPARE(bells[i + 2].bellType, 3);
        const int warning = bells[i].time.secsTo(bells[i + 1].time);
        QVERIFY(warning > 0 && warning <= 5 * 60);
        QCOMPARE(bells[i + 1].time.secsTo(bells[i + 2].time), 40 * 60);
        if (i + 3 < bells.size()) {
            // Measured from a lesson's end to the next start, skipping the warning between: 09:10
            // to 09:20 gives 600 s, an ordinary break.
            const int gap = bells[i + 2].time.secsTo(bells[i + 4].time);
            if (gap > 10 * 60)
                ++lunchBreaks;
            else
                QCOMPARE(gap, 10 * 60);
            // The next warning must not sound before the current lesson has ended.
            QVERIFY(bells[i + 2].time < bells[i + 3].time);
        }
    }
    QCOMPARE(bells[1].time, QTime(8, 30));
    QCOMPARE(lunchBreaks, 1);
}

void tst_SampleSchedule::refusesAScheduleThatHasRows_data()
{
    QTest::addColumn<QString>("row");
    QTest::addRow("a weekday") << QStringLiteral(
        "INSERT INTO SAATLER (GUN, SAAT, TIP) VALUES (3, '12:00:00', 1)");
    // fill() writes no Sunday bells, yet a Sunday row alone must block it.
    QTest::addRow("only Sunday") << QStringLiteral(
        "INSERT INTO SAATLER (GUN, SAAT, TIP) VALUES (7, '08:30:00', 2)");
}

void tst_SampleSchedule::refusesAScheduleThatHasRows()
{
    QFETCH(QString, row);
    FullTestDatabase t;
    QVERIFY(t.open());
    QVERIFY(t.exec(row));
    SampleSchedule sample(t.db.database());
    QVERIFY(!sample.fill());
    QCOMPARE(sample.errorString(), SampleSchedule::notEmptyMessage());
    QCOMPARE(t.scalar("SELECT count(*) FROM SAATLER").toInt(), 1);
    // The refusal leaves no transaction open behind it.
    QVERIFY(t.db.database().transaction());
    // SQLite does not nest transactions, so the begin above succeeds only if none was open; this
    // ends that probe.
    QVERIFY(t.db.database().rollback());
}

QTEST_GUILESS_MAIN(tst_SampleSchedule)
#include "tst_SampleSchedule.moc"
