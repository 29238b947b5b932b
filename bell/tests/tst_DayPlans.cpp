// Day plans and special days: the store keeps plans and their days whole, and on a special day
// the plan's bells ring in place of the weekday's under every rule a weekday bell follows.
#include "ServiceTestFixture.h"
#include "core/schedule/DayPlanStore.h"

#include <QSqlQuery>
#include <QTest>

using namespace bell;

namespace {

// A Monday, on which SAATLER rings at 08:30 and the exam plan at 09:00.
const QDate ExamDay(2027, 1, 11);

// The text must have the form HH:mm:ss. The date defaults to the exam Monday, and tests pass
// ExamDay.addDays(7) for the ordinary Monday after it.
QDateTime at(const QString &time, const QDate &date = ExamDay)
{
    return QDateTime(date, QTime::fromString(time, "HH:mm:ss"));
}

} // namespace

class tst_DayPlans : public ServiceTestFixture
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void planNames_data();
    void planNames();
    void overlappingSpecialDaysAreRefused_data();
    void overlappingSpecialDaysAreRefused();
    void removingAPlanTakesItsDaysAndBells();
    void copyingAWeekday();
    void planBellsRingInsteadOfTheWeekdays();
    void planBellsRingInOrderOfCreation();
    void holidayWinsOverAPlan();
    void specialDayMadeForTodayTakesEffectAtOnce();
    void statusLineNamesThePlan();

private:
    void start();
    qint64 examPlan();
    QStringList history();

    // Works on the fixture's database connection, so it is made after setUpService and released
    // before tearDownService.
    std::unique_ptr<DayPlanStore> m_plans;
};

void tst_DayPlans::init()
{
    QVERIFY(setUpService(BellDatabase::Tables::All));
    // Attached with no list of missing tables, since all of them were created on the line before.
    m_service->attachExtraTables(m_db->db.database());
    m_plans = std::make_unique<DayPlanStore>(m_db->db.database());
}

void tst_DayPlans::cleanup()
{
    // Released first because the fixture's database, which the store uses, goes away in
    // tearDownService.
    m_plans.reset();
    tearDownService();
}

// Call it after the rows a test needs from the beginning are in place. The clock is put at 07:00,
// before any bell used here, so nothing is due when ringing is switched on.
void tst_DayPlans::start()
{
    m_clock.set(at("07:00:00"));
    QVERIFY(m_service->loadSettings(m_panel.values));
    m_service->setRinging(true);
}

// "Sınav Günü": 09:00 type 1 on 11-15 January 2027, over a Monday of 08:30 type 2.
qint64 tst_DayPlans::examPlan()
{
    // Stays 0 if any of the inserts below fails, which lets callers check the whole setup with
    // QVERIFY(plan).
    qint64 plan = 0;
    if (!m_db->exec("INSERT INTO SAATLER (GUN, SAAT, TIP) VALUES (1, '08:30:00', 2)")
        || !m_plans->addPlan("Sınav Günü", &plan) || !m_plans->addBell(plan, QTime(9, 0), 1)
        || !m_plans->addSpecialDay(ExamDay, ExamDay.addDays(4), plan, "Dönem sonu sınavları"))
        return 0;
    return plan;
}

QStringList tst_DayPlans::history()
{
    QSqlQuery query(m_db->db.database());
    QStringList rows;
    // The missing SAAT_REF is spelled out as NULL so it can be told from an empty text. A row then
    // reads like "NULL|1|09:00:00|1|CALDI|Sınav Günü".
    if (!query.exec("SELECT ifnull(SAAT_REF, 'NULL'), GUN, SAAT, TIP, SONUC, MESAJ FROM "
                    "ZIL_GECMISI ORDER BY REF"))
        return {"unreadable"};
    while (query.next()) {
        QStringList fields;
        for (int i = 0; i < 6; ++i)
            fields << query.value(i).toString();
        rows << fields.join('|');
    }
    return rows;
}

void tst_DayPlans::planNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("rename");
    QTest::addColumn<QString>("error");
    QTest::addColumn<QStringList>("stored");
    // The names are expected in the order plans() gives them: "Kısa Gün" comes before "Sınav Günü"
    // although it is added later, so this is not the order of creation.
    QTest::addRow("new name, trimmed") << " Kısa Gün "
                                       << ""
                                       << "" << QStringList{"Kısa Gün", "Sınav Günü"};
    QTest::addRow("empty") << "  "
                           << ""
                           << "Planın adını yazınız." << QStringList{"Sınav Günü"};
    QTest::addRow("taken") << "Sınav Günü"
                           << ""
                           << "\"Sınav Günü\" adında bir plan zaten var; başka bir ad yazınız."
                           << QStringList{"Sınav Günü"};
    QTest::addRow("renamed") << "Kısa Gün"
                             << "Karne Günü"
                             << "" << QStringList{"Karne Günü", "Sınav Günü"};
    // The refused rename must leave the plan under its old name, so both names are still stored.
    QTest::addRow("renamed to a taken name")
        << "Kısa Gün"
        << "Sınav Günü"
        << "\"Sınav Günü\" adında bir plan zaten var; başka bir ad yazınız."
        << QStringList{"Kısa Gün", "Sınav Günü"};
}

void tst_DayPlans::planNames()
{
    QFETCH(QString, name);
    QFETCH(QString, rename);
    QFETCH(QString, error);
    QFETCH(QStringList, stored);
    // Every row starts with this plan in place, which is the taken name in the two duplicate
    // cases.
    QVERIFY(m_plans->addPlan("Sınav Günü"));
    qint64 ref = 0;
    bool ok = m_plans->addPlan(name, &ref);
    // An empty rename column means that only adding is tested. Otherwise the result and the error
    // text checked below are those of the rename.
    if (ok && !rename.isEmpty())
        ok = m_plans->renamePlan(ref, rename);
    QCOMPARE(ok, error.isEmpty());
    QCOMPARE(m_plans->errorString(), error);
    QList<DayPlan> plans;
    QVERIFY(m_plans->plans(plans));
    QStringList names;
    for (const DayPlan &plan : plans)
        names << plan.name;
    QCOMPARE(names, stored);
}

void tst_DayPlans::overlappingSpecialDaysAreRefused_data()
{
    QTest::addColumn<QDate>("start");
    QTest::addColumn<QDate>("end");
    QTest::addColumn<QString>("error");
    const QString overlap = "Bu tarihler 11.01.2027 – 15.01.2027 (Dönem sonu sınavları) özel "
                            "günüyle çakışıyor (Sınav Günü planı); bir gün yalnız bir plana göre "
                            "çalar.";
    // Both ends of a special day are inclusive. With 11-15 January taken, the 10th and the 16th
    // are free, while touching the 11th or the 15th already overlaps.
    QTest::addRow("the day before") << QDate(2027, 1, 10) << QDate(2027, 1, 10) << "";
    QTest::addRow("the day after") << QDate(2027, 1, 16) << QDate(2027, 1, 20) << "";
    QTest::addRow("ending on its first day") << QDate(2027, 1, 4) << QDate(2027, 1, 11) << overlap;
    QTest::addRow("starting on its last day")
        << QDate(2027, 1, 15) << QDate(2027, 1, 18) << overlap;
    QTest::addRow("inside it") << QDate(2027, 1, 12) << QDate(2027, 1, 12) << overlap;
    // Neither end of this range lies inside the existing one, so a check that looked at the end
    // points alone would miss it.
    QTest::addRow("around it") << QDate(2027, 1, 1) << QDate(2027, 1, 31) << overlap;
    QTest::addRow("end before start")
        << QDate(2027, 2, 2) << QDate(2027, 2, 1)
        << "Özel günün bitiş tarihi başlangıç tarihinden önce olamaz.";
    QTest::addRow("no date") << QDate() << QDate(2027, 2, 1)
                             << "Özel günün başlangıç ve bitiş tarihini giriniz.";
}

void tst_DayPlans::overlappingSpecialDaysAreRefused()
{
    QFETCH(QDate, start);
    QFETCH(QDate, end);
    QFETCH(QString, error);
    const qint64 plan = examPlan();
    QVERIFY(plan);
    QCOMPARE(m_plans->addSpecialDay(start, end, plan, QString()), error.isEmpty());
    QCOMPARE(m_plans->errorString(), error);
    QList<SpecialDay> days;
    QVERIFY(m_plans->specialDays(days));
    // The exam days are there already, so an accepted range makes two and a refused one leaves a
    // single row.
    QCOMPARE(days.size(), error.isEmpty() ? 2 : 1);
}

void tst_DayPlans::removingAPlanTakesItsDaysAndBells()
{
    const qint64 plan = examPlan();
    QVERIFY(plan);
    QVERIFY(m_plans->addSpecialDay(QDate(2027, 6, 7), QDate(2027, 6, 7), plan, QString()));
    qint64 other = 0;
    // A second plan with its own bell and day, to show that removal takes what belongs to the
    // first plan and nothing more.
    QVERIFY(m_plans->addPlan("Kısa Gün", &other));
    QVERIFY(m_plans->addBell(other, QTime(8, 0), 2));
    QVERIFY(m_plans->addSpecialDay(QDate(2027, 3, 1), QDate(2027, 3, 1), other, "Karne"));
    // What the window names before it asks.
    QList<SpecialDay> using_;
    QVERIFY(m_plans->specialDaysUsing(plan, using_));
    QStringList named;
    for (const SpecialDay &day : using_)
        named << DayPlanStore::describe(day);
    // The days come in date order. A single day is written as one date, not as a range, and a day
    // without a note has no parentheses.
    QCOMPARE(named, (QStringList{"11.01.2027 – 15.01.2027 (Dönem sonu sınavları)", "07.06.2027"}));
    QVERIFY(m_plans->removePlan(plan));
    // group_concat joins the remaining values into one text, so a row left over from the removed
    // plan would show up beside the expected one.
    QCOMPARE(m_db->scalar("SELECT group_concat(AD) FROM GUN_PLANLARI").toString(), "Kısa Gün");
    QCOMPARE(m_db->scalar("SELECT group_concat(SAAT) FROM PLAN_SAATLERI").toString(), "08:00:00");
    QCOMPARE(m_db->scalar("SELECT group_concat(ACIKLAMA) FROM OZEL_GUNLER").toString(), "Karne");
}

void tst_DayPlans::copyingAWeekday()
{
    // Of the five rows, two can be copied: the one with GUN 4 is another day's, one has no time,
    // and one has type 7, which a plan cannot hold.
    QVERIFY(m_db->exec("INSERT INTO SAATLER (GUN, SAAT, TIP) VALUES (3, '08:30:00', 2), "
                       "(3, '08:27:00', 1), (4, '09:00:00', 1), (3, NULL, 2), (3, '10:00:00', 7)"));
    qint64 plan = 0;
    QVERIFY(m_plans->addPlan("Kısa Gün", &plan));
    // This bell must be gone afterwards, as copying replaces the plan's bells and does not add to
    // them.
    QVERIFY(m_plans->addBell(plan, QTime(12, 0), 3));
    QVERIFY2(m_plans->copyWeekday(plan, 3), qPrintable(m_plans->errorString()));
    // The weekday's rows in place of the plan's, rows no plan can hold left behind.
    QCOMPARE(m_db->scalar("SELECT group_concat(SAAT || '/' || TIP, ' ') FROM (SELECT * FROM "
                          "PLAN_SAATLERI ORDER BY SAAT)")
                 .toString(),
             "08:27:00/1 08:30:00/2");
}

void tst_DayPlans::planBellsRingInsteadOfTheWeekdays()
{
    QVERIFY(examPlan());
    start();
    m_clock.set(at("08:30:00"));
    // The weekday's bell is not due at all on a plan day, so the outcome is Quiet, not Skipped,
    // and the history below has no row for it.
    QCOMPARE(m_service->tick().outcome, TickResult::Outcome::Quiet);
    m_clock.set(at("09:00:02"));
    // Two seconds late is still inside the bell's window. The stamp keeps the moment of the tick,
    // 09:00:02, while the history keeps the planned time, 09:00:00.
    const TickResult rang = m_service->tick();
    QCOMPARE(rang.outcome, TickResult::Outcome::Rang);
    QVERIFY(rang.attempt->stamped);
    QCOMPARE(m_device->opened, QStringList{"/zil/bir.wav"});
    // Once a window: the stamp is in PLAN_SAATLERI.
    m_clock.set(at("09:00:06"));
    QCOMPARE(m_service->tick().outcome, TickResult::Outcome::Quiet);
    QCOMPARE(m_db->scalar("SELECT SONCALMA FROM PLAN_SAATLERI").toString(),
             "2027-01-11 09:00:02.000");
    QVERIFY(m_db->scalar("SELECT SONCALMA IS NULL FROM SAATLER").toBool());
    // A plan's bell has no row in SAATLER, hence the NULL reference. The plan's name in MESAJ
    // tells where the bell came from.
    QCOMPARE(history(), QStringList{"NULL|1|09:00:00|1|CALDI|Sınav Günü"});

    // The Monday after the exams is the weekday's again.
    m_clock.set(at("08:30:00", ExamDay.addDays(7)));
    QCOMPARE(m_service->tick().outcome, TickResult::Outcome::Rang);
    m_clock.set(at("09:00:00", ExamDay.addDays(7)));
    // The special days end on 15 January, so on the 18th the plan's 09:00 bell is no longer due.
    QCOMPARE(m_service->tick().outcome, TickResult::Outcome::Quiet);
    QCOMPARE(m_device->opened, (QStringList{"/zil/bir.wav", "/zil/iki.wav"}));
}

void tst_DayPlans::planBellsRingInOrderOfCreation()
{
    const qint64 plan = examPlan();
    QVERIFY(plan);
    // Two bells due at one tick: the one made first rings, the other at the next tick.
    QVERIFY(m_plans->addBell(plan, QTime(10, 0, 5), 3));
    // The earlier time is added second, so sorting by time would ring type 2 first. At 10:00:06
    // both are due and type 3 must come first.
    QVERIFY(m_plans->addBell(plan, QTime(10, 0, 0), 2));
    start();
    m_clock.set(at("10:00:06"));
    QCOMPARE(m_service->tick().attempt->bellType, 3);
    m_clock.set(at("10:00:07"));
    // One tick rings one bell. The other is still within its window a second later, and after that
    // nothing is left to ring.
    QCOMPARE(m_service->tick().attempt->bellType, 2);
    m_clock.set(at("10:00:08"));
    QCOMPARE(m_service->tick().outcome, TickResult::Outcome::Quiet);
}

void tst_DayPlans::holidayWinsOverAPlan()
{
    QVERIFY(examPlan());
    // The holiday covers the Monday alone, inside the plan's 11-15 January, so both rules apply to
    // the same bell.
    QVERIFY(m_db->exec("INSERT INTO TATILLER (BASLANGIC, BITIS, ACIKLAMA) VALUES ('2027-01-11', "
                       "'2027-01-11', 'Kar tatili')"));
    start();
    m_clock.set(at("09:00:00"));
    QCOMPARE(m_service->tick().outcome, TickResult::Outcome::Skipped);
    m_clock.set(at("09:00:05"));
    // The bell is reported as skipped at each tick in its window, but the history must hold a
    // single ATLANDI row.
    QCOMPARE(m_service->tick().outcome, TickResult::Outcome::Skipped);
    QVERIFY(m_device->opened.isEmpty());
    QCOMPARE(history(), QStringList{"NULL|1|09:00:00|1|ATLANDI|Sınav Günü"});
    // A skipped bell gets no stamp, since SONCALMA stands for a bell that was rung.
    QVERIFY(m_db->scalar("SELECT SONCALMA IS NULL FROM PLAN_SAATLERI").toBool());
}

void tst_DayPlans::specialDayMadeForTodayTakesEffectAtOnce()
{
    QVERIFY(m_db->exec("INSERT INTO SAATLER (GUN, SAAT, TIP) VALUES (1, '08:30:00', 2)"));
    start();
    m_clock.set(at("08:29:00"));
    // This tick makes the service look at the day while it is still an ordinary Monday. If it then
    // kept that schedule, the 08:30 bell below would ring.
    QCOMPARE(m_service->tick().outcome, TickResult::Outcome::Quiet);
    qint64 plan = 0;
    QVERIFY(m_plans->addPlan("Kısa Gün", &plan));
    QVERIFY(m_plans->addBell(plan, QTime(8, 40), 1));
    QVERIFY(m_plans->addSpecialDay(ExamDay, ExamDay, plan, QString()));
    m_clock.set(at("08:30:00"));
    // The special day was stored without telling the service or restarting it, and one tick is
    // enough for the weekday's bell to give way.
    QCOMPARE(m_service->tick().outcome, TickResult::Outcome::Quiet);
    m_clock.set(at("08:40:00"));
    QCOMPARE(m_service->tick().outcome, TickResult::Outcome::Rang);
    QCOMPARE(m_device->opened, QStringList{"/zil/bir.wav"});
}

void tst_DayPlans::statusLineNamesThePlan()
{
    QVERIFY(examPlan());
    start();
    m_clock.set(at("08:30:00"));
    // The text is built from today() without a tick. At 08:30 the weekday's own bell is passed
    // over, and the plan's 09:00 is 30 minutes away.
    QCOMPARE(NextBell::statusText(m_service->today()),
             "Bugün: Sınav Günü planı · Sonraki zil: 09:00:00 (Çeşit 1), 30 dk sonra");
    // A week later no plan applies, so the plan's name is left out and the weekday's 08:30 is
    // next, again 30 minutes ahead.
    m_clock.set(at("08:00:00", ExamDay.addDays(7)));
    QCOMPARE(NextBell::statusText(m_service->today()),
             "Sonraki zil: 08:30:00 (Çeşit 2), 30 dk sonra");
}

QTEST_GUILESS_MAIN(tst_DayPlans)
#include "tst_DayPlans.moc"
