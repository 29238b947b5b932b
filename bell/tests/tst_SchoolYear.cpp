// A whole school year through the ring service on the driven clock: the sample day, holidays,
// half days, a district's snow day,
// two exam weeks on a day plan, a week the computer is off, a late start, a pause, and the
// clock's troubles (late ticks, a suspend across a bell, the clock set forward and back, the
// daylight-saving changes, midnight). Every bell of the year must be rung once inside its window,
// or written down as skipped or missed with the right reason, and nothing else may ring.
#include "ServiceTestFixture.h"
#include "core/calendar/HalfDayStore.h"
#include "core/ring/RingScheduler.h"
#include "core/schedule/DayPlanStore.h"
#include "core/schedule/HolidayStore.h"
#include "core/schedule/SampleSchedule.h"

#include <QHash>
#include <QRandomGenerator>
#include <QSqlQuery>
#include <QTest>
#include <QTimeZone>

#include <cmath>

using namespace bell;

namespace {

constexpr qint64 DayMs = 24 * 3600 * 1000;
const qint64 WindowMs = std::llround(DueWindow * DayMs);

const QDate FirstDay(2026, 9, 12); // a Saturday: Belvane starts at noon
const QDate LastDay(2027, 6, 18);

const QString ExamPlan = QStringLiteral("Sınav Günü");
const QList<SampleSchedule::Bell> ExamBells{{QTime(9, 0), 1},   {QTime(9, 5), 2},
                                            {QTime(10, 25), 3}, {QTime(10, 40), 1},
                                            {QTime(10, 45), 2}, {QTime(12, 5), 3}};
const QList<QPair<QDate, QDate>> ExamWeeks{{QDate(2026, 11, 9), QDate(2026, 11, 13)},
                                           {QDate(2027, 6, 14), QDate(2027, 6, 18)}};
// A night guard's bells on Sundays, for midnight and the daylight-saving nights.
const QList<SampleSchedule::Bell> SundayBells{
    {QTime(0, 0), 1}, {QTime(2, 30), 2}, {QTime(23, 59, 59), 3}};
const QList<QPair<QDate, QDate>> Holidays{
    {QDate(2026, 10, 29), QDate(2026, 10, 29)}, {QDate(2027, 1, 1), QDate(2027, 1, 1)},
    {QDate(2027, 1, 25), QDate(2027, 2, 5)},    {QDate(2027, 4, 23), QDate(2027, 4, 23)},
    {QDate(2027, 5, 19), QDate(2027, 5, 19)},   {QDate(2027, 6, 15), QDate(2027, 6, 15)}};

// No bell at or after the hour: 28 Ekim's afternoon, and a morning of the June exam week.
const QList<bell::HalfDay> HalfDays{
    {0, QDate(2026, 10, 28), QTime(13, 0), QStringLiteral("Cumhuriyet Bayramı arifesi")},
    {0, QDate(2027, 6, 16), QTime(10, 0), QStringLiteral("Karne")}};
// The district closes the schools for snow on a Thursday.
const QDate SnowDay(2027, 1, 7);

// The computer is off from Saturday noon to the Sunday noon eight days later.
const QDateTime OffFrom(QDate(2027, 3, 6), QTime(12, 0));
const QDateTime OffUntil(QDate(2027, 3, 14), QTime(12, 0));
// Belvane started late one morning, paused over lunch another day.
const QDateTime LateStart(QDate(2026, 12, 2), QTime(10, 30));
const QDate PauseDay(2026, 12, 10);
const QTime PauseFrom(11, 50), PauseUntil(12, 35);
// No tick from one moment to another: a 3-minute suspend across 09:20, the clock set 90 s
// forward across 11:00; and set 90 s back just after 12:30 has rung.
const QDate SuspendDay(2027, 2, 15);
const QTime SuspendFrom(9, 18, 30), SuspendUntil(9, 21, 30);
const QDate ForwardDay(2027, 3, 2);
const QTime ForwardFrom(10, 59, 30), ForwardUntil(11, 1, 10);
const QDate BackDay(2027, 3, 3);
const QTime BackAt(12, 30, 30);

const QString NotRunning = QStringLiteral("Belvane çalışmıyordu");
const QString Paused = QStringLiteral("Zil çalma duraklatılmıştı");
const QString Asleep = QStringLiteral("Bilgisayar uykudaydı ya da saati ileri alındı");

bool within(const QDate &date, const QList<QPair<QDate, QDate>> &ranges)
{
    return std::any_of(ranges.cbegin(), ranges.cend(), [&](const auto &range) {
        return range.first <= date && date <= range.second;
    });
}

// What must become of one bell of the year.
struct Expected
{
    QString result; // CALDI, ATLANDI, KACIRILDI
    QString reason; // the start of MESAJ after the plan's name: why missed or skipped
    bool plan = false;
};

} // namespace

class tst_SchoolYear : public ServiceTestFixture
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void everyBellOfTheYear_data();
    void everyBellOfTheYear();

private:
    void restart(const QDateTime &now);
    bool dstNight(const QDate &date) const;
    // The moments of the day's ticks, in the order they come, as the timer would run them.
    QList<QDateTime> ticksOf(const QDate &date);
    QList<SampleSchedule::Bell> bellsOf(const QDate &date) const;
    Expected expected(const QDate &date, const QTime &time) const;

    QTimeZone m_zone;
    QRandomGenerator m_random;
};

void tst_SchoolYear::init()
{
    QVERIFY(setUpService(BellDatabase::Tables::All));
    // The year writes some ten thousand rows: durability is not what is tested here.
    QVERIFY(m_db->exec("PRAGMA synchronous = OFF"));
    QVERIFY(m_db->exec("PRAGMA journal_mode = MEMORY"));
    m_service->attachExtraTables(m_db->db.database());
    QVERIFY(SampleSchedule(m_db->db.database()).fill());
    for (const SampleSchedule::Bell &bell : SundayBells)
        QVERIFY(
            m_db->exec(QStringLiteral("INSERT INTO SAATLER (GUN, SAAT, TIP) VALUES (7, '%1', %2)")
                           .arg(bell.time.toString("HH:mm:ss"))
                           .arg(bell.bellType)));
    DayPlanStore plans(m_db->db.database());
    qint64 plan = 0;
    QVERIFY(plans.addPlan(ExamPlan, &plan));
    for (const SampleSchedule::Bell &bell : ExamBells)
        QVERIFY(plans.addBell(plan, bell.time, bell.bellType));
    for (const auto &week : ExamWeeks)
        QVERIFY(plans.addSpecialDay(week.first, week.second, plan, "Sınavlar"));
    HolidayStore holidays(m_db->db.database());
    for (const auto &holiday : Holidays)
        QVERIFY(holidays.add(holiday.first, holiday.second, QString()));
    HalfDayStore halfDays(m_db->db.database());
    for (const HalfDay &day : HalfDays)
        QVERIFY(halfDays.add(day));
}

void tst_SchoolYear::cleanup()
{
    tearDownService();
}

void tst_SchoolYear::restart(const QDateTime &now)
{
    m_service = std::make_unique<BellService>(m_clock, *m_player, m_panel, [](bool) {});
    m_service->attach(m_schedule.get(), m_store.get());
    m_service->attachExtraTables(m_db->db.database());
    DistrictCalendar district;
    district.holidays = {{SnowDay, SnowDay, QStringLiteral("Kar tatili")}};
    m_service->setDistrictCalendar(district);
    m_clock.set(now);
    QVERIFY(m_service->loadSettings(m_panel.values));
    m_service->setRinging(true);
}

bool tst_SchoolYear::dstNight(const QDate &date) const
{
    const QDateTime evening(date.addDays(-1), QTime(20, 0), m_zone);
    return m_zone.offsetFromUtc(evening) != m_zone.offsetFromUtc(evening.addDays(1));
}

QList<SampleSchedule::Bell> tst_SchoolYear::bellsOf(const QDate &date) const
{
    if (date.dayOfWeek() == 7)
        return SundayBells;
    if (date.dayOfWeek() == 6)
        return {};
    return within(date, ExamWeeks) ? ExamBells : SampleSchedule::dayBells();
}

QList<QDateTime> tst_SchoolYear::ticksOf(const QDate &date)
{
    // Around each bell, ticks ten seconds apart, each up to a second late, one of them aimed at
    // the bell itself; between bells the timer's ticks change nothing and are left out.
    QList<int> msecs;
    for (const SampleSchedule::Bell &bell : bellsOf(date)) {
        for (int offset = -10; offset <= 10; offset += 10) {
            const int ms =
                bell.time.msecsSinceStartOfDay() + offset * 1000 + int(m_random.bounded(1000));
            if (ms >= 0 && ms < DayMs)
                msecs << ms;
        }
    }
    const auto cut = [&](const QTime &from, const QTime &until) {
        msecs.removeIf([&](int ms) {
            return ms > from.msecsSinceStartOfDay() && ms < until.msecsSinceStartOfDay();
        });
        msecs << from.msecsSinceStartOfDay() << until.msecsSinceStartOfDay();
    };
    if (date == SuspendDay)
        cut(SuspendFrom, SuspendUntil);
    if (date == ForwardDay)
        cut(ForwardFrom, ForwardUntil);
    if (date == BackDay)
        msecs << BackAt.msecsSinceStartOfDay();
    std::sort(msecs.begin(), msecs.end());
    msecs.erase(std::unique(msecs.begin(), msecs.end()), msecs.end());

    QList<QDateTime> ticks;
    for (int ms : std::as_const(msecs)) {
        const QTime time = QTime::fromMSecsSinceStartOfDay(ms);
        ticks << QDateTime(date, time, m_zone);
        if (date == BackDay && time >= BackAt && ticks.size() >= 2
            && ticks.at(ticks.size() - 2).time() < BackAt) {
            // The clock set back 90 s: the same minute runs again.
            for (int back = 90; back > 0; back -= 10)
                ticks << QDateTime(date, time.addSecs(-back), m_zone);
        }
    }
    if (dstNight(date)) {
        // On the nights the clocks change, the timer runs through them on real time.
        const qint64 from = QDateTime(date, QTime(1, 50), m_zone).toMSecsSinceEpoch();
        const qint64 until = QDateTime(date, QTime(3, 40), m_zone).toMSecsSinceEpoch();
        ticks.removeIf([&](const QDateTime &tick) {
            return tick.toMSecsSinceEpoch() >= from && tick.toMSecsSinceEpoch() <= until;
        });
        QList<QDateTime> night;
        for (qint64 ms = from; ms <= until; ms += 10000)
            night << QDateTime::fromMSecsSinceEpoch(ms + m_random.bounded(1000), m_zone);
        const qsizetype at =
            std::find_if(ticks.cbegin(), ticks.cend(),
                         [&](const QDateTime &tick) { return tick.toMSecsSinceEpoch() > until; })
            - ticks.cbegin();
        for (qsizetype i = 0; i < night.size(); ++i)
            ticks.insert(at + i, night.at(i));
    }
    return ticks;
}

Expected tst_SchoolYear::expected(const QDate &date, const QTime &time) const
{
    const bool plan = within(date, ExamWeeks);
    if (within(date, Holidays))
        return {"ATLANDI", {}, plan};
    if (date == SnowDay)
        return {"ATLANDI", QStringLiteral("İlçe: Kar tatili (07.01.2027)"), plan};
    for (const HalfDay &day : HalfDays) {
        if (day.date == date && time >= day.from)
            return {"ATLANDI",
                    DayCalendar::halfDayText(day.from, day.note, DayRule::Setter::School), plan};
    }
    const QDateTime bell(date, time);
    if (date == LateStart.date() && bell < LateStart)
        return {"KACIRILDI", NotRunning, plan};
    if (date == OffUntil.date() && bell < OffUntil)
        return {"KACIRILDI", NotRunning, plan};
    if (date == PauseDay && time > PauseFrom && time < PauseUntil)
        return {"KACIRILDI", Paused, plan};
    if ((date == SuspendDay && time > SuspendFrom && time < SuspendUntil)
        || (date == ForwardDay && time > ForwardFrom && time < ForwardUntil))
        return {"KACIRILDI", Asleep, plan};
    // The hour that a spring night skips.
    const QDateTime local(date, time, m_zone);
    if (!local.isValid() || local.time() != time)
        return {"KACIRILDI", Asleep, plan};
    return {"CALDI", {}, plan};
}

void tst_SchoolYear::everyBellOfTheYear_data()
{
    QTest::addColumn<QByteArray>("zone");
    QTest::addRow("Europe/Berlin, with daylight saving") << QByteArray("Europe/Berlin");
    QTest::addRow("Europe/Istanbul, a fixed offset") << QByteArray("Europe/Istanbul");
}

void tst_SchoolYear::everyBellOfTheYear()
{
    QFETCH(QByteArray, zone);
    m_zone = QTimeZone(zone);
    QVERIFY(m_zone.isValid());
    m_random.seed(20260914);

    bool running = false;
    for (QDate date = FirstDay; date <= LastDay; date = date.addDays(1)) {
        QList<QDateTime> ticks = ticksOf(date);
        if (date == FirstDay)
            restart(QDateTime(date, QTime(12, 0), m_zone));
        running = running || date == FirstDay;
        for (const QDateTime &tick : std::as_const(ticks)) {
            const QDateTime wall(tick.date(), tick.time());
            if (running && wall >= OffFrom && wall < OffUntil) {
                m_service.reset();
                running = false;
            }
            if (!running && wall >= OffUntil && date == OffUntil.date()) {
                restart(QDateTime(OffUntil.date(), OffUntil.time(), m_zone));
                running = true;
            }
            if (!running && date == LateStart.date() && wall >= LateStart) {
                restart(QDateTime(LateStart.date(), LateStart.time(), m_zone));
                running = true;
            }
            if (date == PauseDay && m_service && m_service->isRinging()
                && wall.time() >= PauseFrom) {
                m_clock.set(QDateTime(date, PauseFrom, m_zone));
                m_service->setRinging(false);
            }
            if (date == PauseDay && m_service && !m_service->isRinging()
                && wall.time() >= PauseUntil) {
                m_clock.set(QDateTime(date, PauseUntil, m_zone));
                m_service->setRinging(true);
            }
            if (!running || !m_service->isRinging())
                continue;
            m_clock.set(tick);
            m_service->tick();
        }
        // The late start's day begins without Belvane: it was closed the evening before.
        if (date.addDays(1) == LateStart.date() && running) {
            m_service.reset();
            running = false;
        }
    }
    QVERIFY(running);
    QVERIFY(m_service->writePending());

    // The history, by the bell's day and time.
    QHash<QString, QStringList> rows;
    QSqlQuery query(m_db->db.database());
    QVERIFY(query.exec("SELECT ZAMAN, SAAT_REF IS NULL, SAAT, SONUC, ifnull(MESAJ, '') FROM "
                       "ZIL_GECMISI ORDER BY REF"));
    int rang = 0;
    while (query.next()) {
        const QString when = query.value(0).toString();
        rows[when.left(10) + ' ' + query.value(2).toString()]
            << QStringList{query.value(3).toString(), query.value(1).toBool() ? "plan" : "week",
                           query.value(4).toString(), when}
                   .join('|');
        rang += query.value(3).toString() == "CALDI";
    }
    QCOMPARE(m_device->opened.size(), rang);

    int bells = 0;
    int schoolDays = 0;
    QHash<QString, int> outcomes;
    for (QDate date = FirstDay; date <= LastDay; date = date.addDays(1)) {
        schoolDays += date.dayOfWeek() <= 5 && !within(date, Holidays)
                      && !(QDateTime(date, QTime(12, 0)) >= OffFrom && date < OffUntil.date());
        for (const SampleSchedule::Bell &bell : bellsOf(date)) {
            const QString key = date.toString("yyyy-MM-dd") + ' ' + bell.time.toString("HH:mm:ss");
            const QStringList found = rows.take(key);
            const QDateTime wall(date, bell.time);
            // Days the computer was off leave nothing.
            if ((wall >= OffFrom && date < OffUntil.date())) {
                QVERIFY2(found.isEmpty(), qPrintable(key + ": " + found.join(", ")));
                continue;
            }
            ++bells;
            const Expected want = expected(date, bell.time);
            QVERIFY2(found.size() == 1, qPrintable(key + " wanted once " + want.result
                                                   + ", found: " + found.join(", ")));
            const QStringList fields = found.constFirst().split('|');
            const QString message =
                want.plan ? ExamPlan + (want.reason.isEmpty() ? QString() : ": " + want.reason)
                          : want.reason;
            QVERIFY2(fields.at(0) == want.result && fields.at(1) == (want.plan ? "plan" : "week")
                         && fields.at(2).startsWith(message),
                     qPrintable(key + " wanted " + want.result + " " + message + ", found "
                                + found.constFirst()));
            ++outcomes[want.result];
            if (want.result != "CALDI")
                continue;
            // Inside the bell's window, by the wall clock it rings by.
            const QDate ringDate = QDate::fromString(fields.at(3).left(10), "yyyy-MM-dd");
            const QTime ringTime = QTime::fromString(fields.at(3).mid(11), "HH:mm:ss.zzz");
            const qint64 offset = date.daysTo(ringDate) * DayMs + ringTime.msecsSinceStartOfDay()
                                  - bell.time.msecsSinceStartOfDay();
            QVERIFY2(std::abs(offset) < WindowMs, qPrintable(key + " rang at " + fields.at(3)));
        }
    }
    // Nothing rang or was written that no bell of the year asked for.
    QVERIFY2(rows.isEmpty(), qPrintable(QStringList(rows.keys()).join(", ")));
    // The year is what it is meant to be: about 180 school days, each kind of outcome seen.
    qInfo("%d school days, %d bells: %d rang, %d skipped, %d missed", schoolDays, bells,
          outcomes.value("CALDI"), outcomes.value("ATLANDI"), outcomes.value("KACIRILDI"));
    QVERIFY(schoolDays >= 170);
    QVERIFY(outcomes.value("ATLANDI") > 0 && outcomes.value("KACIRILDI") >= 10);
}

QTEST_GUILESS_MAIN(tst_SchoolYear)
#include "tst_SchoolYear.moc"
