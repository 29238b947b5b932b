// The text spoken after a bell: the lesson's number that day and the bell's time put in, from
// the day's bells as the ring path reads them.
#include "SchoolDay.h"
#include "core/announce/AnnouncementText.h"
#include "core/schedule/DayPlanStore.h"
#include "core/schedule/SampleSchedule.h"
#include "core/store/DateTimeValue.h"
#include "support/bell/TestDatabase.h"

#include <QTest>

#include <cmath>

using namespace bell;
using testsupport::FullTestDatabase;

// Each data row gets a database of its own, filled with the sample week and changed where the row
// asks for it. The Tuesday is then read through TodaySchedule, and the bell at the given time is
// passed to AnnouncementText::fill() together with the whole day, which it needs for counting.
class tst_AnnouncementText : public QObject
{
    Q_OBJECT

private slots:
    void fill_data();
    void fill();
};

// day: "sample" (the sample week in SAATLER), "late row" (the sample week and an earlier lesson
// start added after it), "plan" (a special day's plan over the sample week).
void tst_AnnouncementText::fill_data()
{
    // bell is the time that picks the row of the day, pattern the text with its placeholders and
    // expected the text to be spoken.
    QTest::addColumn<QString>("day");
    QTest::addColumn<QString>("bell");
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QString>("expected");

    const QString started = "Sayın öğretmenlerimiz, {ders}. ders başlamıştır.";
    QTest::addRow("first lesson") << "sample"
                                  << "08:30:00" << started
                                  << "Sayın öğretmenlerimiz, 1. ders başlamıştır.";
    QTest::addRow("third lesson") << "sample"
                                  << "10:10:00" << started
                                  << "Sayın öğretmenlerimiz, 3. ders başlamıştır.";
    // The count runs on across the lunch break and does not start again in the afternoon.
    QTest::addRow("after the lunch break") << "sample"
                                           << "12:30:00"
                                           << "{ders}. ders"
                                           << "5. ders";
    QTest::addRow("last lesson") << "sample"
                                 << "14:10:00"
                                 << "{ders}. ders"
                                 << "7. ders";
    // 10:50 ends a lesson, so it is counted among the bells that end lessons, where it is the
    // third. Counting bells of every type would give a higher number.
    QTest::addRow("counted by the bell's own type") << "sample"
                                                    << "10:50:00"
                                                    << "{ders}. ders bitmiştir"
                                                    << "3. ders bitmiştir";
    // The time is put in as hours and minutes, without the seconds.
    QTest::addRow("time") << "sample"
                          << "10:10:00"
                          << "Saat {saat}, {ders}. ders"
                          << "Saat 10:10, 3. ders";
    QTest::addRow("placeholders twice") << "sample"
                                        << "09:20:00"
                                        << "{ders}/{ders} {saat} {saat}"
                                        << "2/2 09:20 09:20";
    // A placeholder must match exactly: a capital letter, inner blanks or a lacking closing brace
    // leave the text as it was, while {ders} in the same pattern is still filled in.
    QTest::addRow("unknown placeholders stay")
        << "sample"
        << "09:20:00"
        << "{sinif} sınıfı, {ders}. ders {Ders} { ders } {saat"
        << "{sinif} sınıfı, 2. ders {Ders} { ders } {saat";
    QTest::addRow("no placeholder") << "sample"
                                    << "09:20:00"
                                    << "Teneffüs bitti."
                                    << "Teneffüs bitti.";
    // Rows are read in the order they were made; the lesson is counted in time order.
    QTest::addRow("lesson added after the others") << "late row"
                                                   << "08:30:00"
                                                   << "{ders}. ders"
                                                   << "2. ders";
    // The plan's lessons start at 09:00 and 10:00, so the bell at 10:00 is the second.
    QTest::addRow("day plan counts its own bells") << "plan"
                                                   << "10:00:00"
                                                   << "{ders}. ders, saat {saat}"
                                                   << "2. ders, saat 10:00";
}

void tst_AnnouncementText::fill()
{
    QFETCH(QString, day);
    QFETCH(QString, bell);
    QFETCH(QString, pattern);
    QFETCH(QString, expected);

    FullTestDatabase t;
    QVERIFY(t.open());
    SampleSchedule sample(t.db.database());
    QVERIFY2(sample.fill(), qPrintable(sample.errorString()));
    // The row goes in after the sample, so it is read last though it rings first. With 07:50 as
    // the first start, 08:30 becomes lesson 2. Type 2 marks a lesson's start.
    if (day == "late row")
        QVERIFY(t.exec(QString("INSERT INTO SAATLER (GUN, SAAT, TIP) VALUES (%1, '07:50:00', 2)")
                           .arg(belltest::Tuesday.dayOfWeek())));
    if (day == "plan") {
        DayPlanStore plans(t.db.database());
        // addPlan() writes the new plan's key here, and the bells and the special day below refer
        // to it.
        qint64 plan = 0;
        QVERIFY(plans.addPlan("Kısa Gün", &plan));
        for (const auto &[time, type] :
             {std::pair{QTime(9, 0), 2}, {QTime(9, 40), 3}, {QTime(10, 0), 2}, {QTime(10, 40), 3}})
            QVERIFY(plans.addBell(plan, time, type));
        // The first and last day are the same, so the plan holds for this one Tuesday.
        QVERIFY(plans.addSpecialDay(belltest::Tuesday, belltest::Tuesday, plan, QString()));
    }

    TodaySchedule schedule(t.db.database());
    // Plans are turned on for all rows; a Tuesday without a special day still reads the week's
    // bells.
    schedule.setDayPlans(true);
    QList<ScheduleRow> rows;
    QVERIFY2(schedule.selectDay(belltest::Tuesday, rows), qPrintable(schedule.errorString()));
    const int bellMs = QTime::fromString(bell, "HH:mm:ss").msecsSinceStartOfDay();
    const auto found = std::find_if(rows.cbegin(), rows.cend(), [&](const ScheduleRow &row) {
        // row.time is a fraction of a day, so 08:30 is about 0.354167, or 30600000 ms. The product
        // of doubles may land just beside the whole number, so it is rounded before the
        // comparison.
        return std::lround(row.time * MsecsPerDay) == bellMs;
    });
    // Without a match, found would be the end of the list and must not be dereferenced below.
    QVERIFY(found != rows.cend());
    QCOMPARE(AnnouncementText::fill(pattern, rows, *found), expected);
}

QTEST_GUILESS_MAIN(tst_AnnouncementText)
#include "tst_AnnouncementText.moc"
