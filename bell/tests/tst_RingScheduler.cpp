#include "core/ring/Clock.h"
#include "core/ring/RingScheduler.h"
#include "core/schedule/TodaySchedule.h"
#include "core/store/DateTimeValue.h"
#include "support/bell/TestDatabase.h"

#include <QMap>
#include <QRandomGenerator>
#include <QSqlQuery>
#include <QTest>

#include <cmath>
#include <optional>

using namespace bell;
using testsupport::TestDatabase;

namespace {

struct Ring
{
    qint64 ref = 0;
    int bellType = 0;
    bool stamped = false;
};

// The scan as it was before a tick read only the rows around now: every row of today, in the
// order they were created. The read around now must ring exactly what this rings.
std::optional<ScheduleRow> fullScanDue(TodaySchedule &schedule, const QDateTime &now)
{
    QList<ScheduleRow> rows;
    if (!schedule.select(isoWeekday(now.date()), rows))
        return std::nullopt;
    for (const ScheduleRow &row : rows) {
        if (isoWeekday(now.date()) != row.weekday || !row.timeReadable)
            continue;
        if (!isDueAt(dateTimeValue(now), dateValue(now.date()) + row.time))
            continue;
        if (!(std::fabs(dateTimeValue(now) - row.lastRing) > RecentRingWindow))
            continue;
        if (row.bellType < 1 || row.bellType > 3)
            continue;
        return row;
    }
    return std::nullopt;
}

// A Monday.
const QDate Monday(2026, 9, 14);

QDateTime at(int dayOffset, const QString &time)
{
    return QDateTime(Monday.addDays(dayOffset), parseStoredTime(time).value_or(QTime()));
}

struct Bell
{
    qint64 ref;
    QDateTime time;
};

} // namespace

class tst_RingScheduler : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void dueWindow_data();
    void dueWindow();
    void closeBellsRingInCreationOrder();
    void onlyValidBellTypesRingAndAreStamped();
    void recentRingBlocksARingAfterTheClockWentBack_data();
    void recentRingBlocksARingAfterTheClockWentBack();
    void aroundMidnight_data();
    void aroundMidnight();
    void storedTimesInOtherForms_data();
    void storedTimesInOtherForms();
    void failedStampRingsOnce();
    void simulatedSchoolWeek();

private:
    qint64 addBell(int weekday, const QString &time, int bellType, const QString &lastRing = {});
    std::optional<Ring> tickAt(const QDateTime &now);

    std::unique_ptr<TestDatabase> m_db;
    std::unique_ptr<TodaySchedule> m_schedule;
    std::unique_ptr<RingScheduler> m_scheduler;
};

void tst_RingScheduler::init()
{
    m_db = std::make_unique<TestDatabase>();
    QVERIFY(m_db->open());
    // The simulated week stamps hundreds of rows; waiting for the disk at each is not what these
    // tests look at.
    QVERIFY(m_db->exec("PRAGMA synchronous = OFF"));
    m_schedule = std::make_unique<TodaySchedule>(m_db->db.database());
    m_scheduler = std::make_unique<RingScheduler>(*m_schedule);
}

void tst_RingScheduler::cleanup()
{
    m_scheduler.reset();
    m_schedule.reset();
    m_db.reset();
}

qint64 tst_RingScheduler::addBell(int weekday, const QString &time, int bellType,
                                  const QString &lastRing)
{
    QSqlQuery query(m_db->db.database());
    if (!query.prepare("INSERT INTO SAATLER (GUN, SAAT, TIP, SONCALMA) VALUES (?, ?, ?, ?)"))
        return -1;
    query.addBindValue(weekday);
    query.addBindValue(time);
    query.addBindValue(bellType);
    query.addBindValue(lastRing.isEmpty() ? QVariant(QMetaType(QMetaType::QString))
                                          : QVariant(lastRing));
    if (!query.exec())
        return -1;
    return query.lastInsertId().toLongLong();
}

std::optional<Ring> tst_RingScheduler::tickAt(const QDateTime &now)
{
    std::optional<ScheduleRow> due;
    if (!m_scheduler->findDue(now, due))
        qWarning() << m_scheduler->errorString();
    if (!due)
        return std::nullopt;
    // As the tick does: the ring is kept in memory whether or not its stamp is stored.
    m_scheduler->noteRing(due->ref, now);
    return Ring{due->ref, due->bellType, m_scheduler->stamp(due->ref, now)};
}

void tst_RingScheduler::dueWindow_data()
{
    QTest::addColumn<QString>("tick");
    QTest::addColumn<bool>("rings");
    // The window opens at the bell's second and lasts just under ten seconds.
    QTest::addRow("on time") << "08:00:00.000" << true;
    QTest::addRow("1 ms late") << "08:00:00.001" << true;
    QTest::addRow("9.999 s late") << "08:00:09.999" << true;
    QTest::addRow("1 ms early") << "07:59:59.999" << false;
    QTest::addRow("8 s early") << "07:59:52.000" << false;
    QTest::addRow("exactly 10 s late") << "08:00:10.000" << false;
    QTest::addRow("a minute late") << "08:01:00.000" << false;
}

void tst_RingScheduler::dueWindow()
{
    QFETCH(QString, tick);
    QFETCH(bool, rings);
    const qint64 ref = addBell(1, "08:00:00", 2);
    const auto ring = tickAt(at(0, tick));
    QCOMPARE(ring.has_value(), rings);
    if (rings) {
        QCOMPARE(ring->ref, ref);
        QCOMPARE(ring->bellType, 2);
        QVERIFY(ring->stamped);
        QCOMPARE(
            m_db->scalar(QStringLiteral("SELECT SONCALMA FROM SAATLER WHERE REF = %1").arg(ref))
                .toString(),
            formatStoredDateTime(at(0, tick)));
        // The next ticks, still inside the window, pass over the row.
        QVERIFY(!tickAt(at(0, tick).addMSecs(1)).has_value());
        QVERIFY(!tickAt(at(0, "08:00:09.999")).has_value());
    } else {
        QVERIFY(m_db->scalar("SELECT SONCALMA FROM SAATLER").isNull());
    }
}

void tst_RingScheduler::closeBellsRingInCreationOrder()
{
    // Created later but earlier in the day: with both due, the lower REF still rings first.
    const qint64 later = addBell(1, "08:00:04", 1);
    const qint64 earlier = addBell(1, "08:00:00", 3);
    QVERIFY(later < earlier);
    auto ring = tickAt(at(0, "08:00:05"));
    QVERIFY(ring);
    QCOMPARE(ring->ref, later);
    ring = tickAt(at(0, "08:00:07"));
    QVERIFY(ring);
    QCOMPARE(ring->ref, earlier);
    QVERIFY(!tickAt(at(0, "08:00:09")).has_value());
}

void tst_RingScheduler::onlyValidBellTypesRingAndAreStamped()
{
    // Rows that only another tool can write: their type is out of range or their time unreadable.
    for (int bellType : {0, 4, -1})
        QVERIFY(addBell(1, QStringLiteral("09:00:0%1").arg(bellType + 1), bellType) > 0);
    QVERIFY(addBell(1, "nine o'clock", 1) > 0);
    const qint64 good = addBell(1, "09:00:03", 1);
    auto ring = tickAt(at(0, "09:00:06"));
    QVERIFY(ring);
    QCOMPARE(ring->ref, good);
    QVERIFY(!tickAt(at(0, "09:00:08")).has_value());
    QCOMPARE(m_db->scalar("SELECT count(*) FROM SAATLER WHERE SONCALMA IS NOT NULL").toInt(), 1);
}

void tst_RingScheduler::recentRingBlocksARingAfterTheClockWentBack_data()
{
    QTest::addColumn<QString>("lastRing");
    QTest::addColumn<bool>("rings");
    QTest::addRow("never rang") << QString() << true;
    QTest::addRow("rang a week ago") << "2026-09-07 08:00:00.000" << true;
    QTest::addRow("rang 9 min ahead of the clock") << "2026-09-14 08:09:00.000" << false;
    QTest::addRow("rang 9 min ago") << "2026-09-14 07:51:00.000" << false;
    QTest::addRow("rang 11 min ahead of the clock") << "2026-09-14 08:11:00.000" << true;
    QTest::addRow("unreadable stamp") << "yesterday" << true;
}

void tst_RingScheduler::recentRingBlocksARingAfterTheClockWentBack()
{
    QFETCH(QString, lastRing);
    QFETCH(bool, rings);
    addBell(1, "08:00:00", 1, lastRing);
    QCOMPARE(tickAt(at(0, "08:00:00")).has_value(), rings);
}

void tst_RingScheduler::aroundMidnight_data()
{
    QTest::addColumn<QString>("tick");
    QTest::addColumn<int>("dayOffset");
    QTest::addColumn<int>("bellType");
    // Monday: 23:59:58 type 1, 00:00:03 type 3. Tuesday: 00:00:02 type 2. Only today's times count.
    QTest::addRow("Monday's last bell, on time") << "23:59:58.000" << 0 << 1;
    QTest::addRow("Monday's last bell, just before midnight") << "23:59:59.950" << 0 << 1;
    QTest::addRow("Monday's last bell, just after midnight") << "00:00:00.100" << 1 << 0;
    QTest::addRow("Tuesday's first bell, on time") << "00:00:02.000" << 1 << 2;
    QTest::addRow("Tuesday, a bell 8 s before its midnight") << "23:59:55.000" << 1 << 0;
    QTest::addRow("Monday's first bell") << "00:00:03.000" << 0 << 3;
    QTest::addRow("Monday's first bell, late") << "00:00:12.000" << 0 << 3;
    QTest::addRow("Monday, 12 s after the first bell") << "00:00:15.000" << 0 << 0;
}

void tst_RingScheduler::aroundMidnight()
{
    QFETCH(QString, tick);
    QFETCH(int, dayOffset);
    QFETCH(int, bellType);
    addBell(1, "23:59:58", 1);
    addBell(1, "00:00:03", 3);
    addBell(2, "00:00:02", 2);
    // A tick reads the clock once: the day it reads and the times it compares belong together.
    const QDateTime now = at(dayOffset, tick);
    QCOMPARE(fullScanDue(*m_schedule, now).value_or(ScheduleRow{}).bellType, bellType);
    QCOMPARE(tickAt(now).value_or(Ring{}).bellType, bellType);
}

void tst_RingScheduler::storedTimesInOtherForms_data()
{
    QTest::addColumn<QVariant>("saat");
    QTest::addColumn<QString>("tick");
    QTest::addColumn<bool>("rings");
    // Other tools write SAAT in forms the program reads too; the read around now must find them.
    QTest::addRow("hour of one digit") << QVariant("8:00:05") << "08:00:08.000" << true;
    QTest::addRow("hour of one digit, next to ten")
        << QVariant("9:59:58") << "10:00:04.000" << true;
    QTest::addRow("no seconds") << QVariant("10:00") << "10:00:09.000" << true;
    QTest::addRow("no seconds, on time") << QVariant("10:00") << "10:00:00.000" << true;
    QTest::addRow("milliseconds") << QVariant("10:00:09.900") << "10:00:19.800" << true;
    QTest::addRow("empty: midnight")
        << QVariant(QMetaType(QMetaType::QString)) << "00:00:04.000" << true;
    QTest::addRow("empty, at noon")
        << QVariant(QMetaType(QMetaType::QString)) << "12:00:00.000" << false;
    QTest::addRow("hour of one digit, a minute off")
        << QVariant("8:01:05") << "08:00:00.000" << false;
    QTest::addRow("a number") << QVariant(8) << "08:00:00.000" << false;
    QTest::addRow("empty text") << QVariant("") << "00:00:00.000" << false;
}

void tst_RingScheduler::storedTimesInOtherForms()
{
    QFETCH(QVariant, saat);
    QFETCH(QString, tick);
    QFETCH(bool, rings);
    // Rows around the one under test, in the stored form.
    addBell(1, "07:59:50", 1, "2026-09-14 07:59:50.000");
    addBell(1, "10:00:00", 1, "2026-09-14 10:00:00.000");
    QSqlQuery query(m_db->db.database());
    QVERIFY(query.prepare("INSERT INTO SAATLER (GUN, SAAT, TIP) VALUES (1, ?, 2)"));
    query.addBindValue(saat);
    QVERIFY(query.exec());
    const QDateTime now = at(0, tick);
    QCOMPARE(fullScanDue(*m_schedule, now).has_value(), rings);
    const auto ring = tickAt(now);
    QCOMPARE(ring.has_value(), rings);
    if (rings)
        QCOMPARE(ring->bellType, 2);
}

void tst_RingScheduler::failedStampRingsOnce()
{
    const qint64 ref = addBell(1, "08:00:00", 1);
    // Another program holds the row: every write to it fails.
    QVERIFY(m_db->exec(
        "CREATE TRIGGER held BEFORE UPDATE ON SAATLER BEGIN SELECT RAISE(ABORT, 'kilitli'); END"));
    auto ring = tickAt(at(0, "08:00:01"));
    QVERIFY(ring);
    QCOMPARE(ring->ref, ref);
    QVERIFY(!ring->stamped);
    QVERIFY(m_db->scalar("SELECT SONCALMA FROM SAATLER").isNull());
    // Unstamped, it does not ring again inside its window: a second bell reads as another
    // signal.
    QVERIFY(!tickAt(at(0, "08:00:05")).has_value());
    QVERIFY(m_db->exec("DROP TRIGGER held"));
    QVERIFY(!tickAt(at(0, "08:00:07")).has_value());
    QVERIFY(m_db->scalar("SELECT SONCALMA FROM SAATLER").isNull());
    // Nor after a new start of the program within ten minutes, once the stamp was stored.
    QVERIFY(m_scheduler->stamp(ref, at(0, "08:00:01")));
    m_scheduler = std::make_unique<RingScheduler>(*m_schedule);
    QVERIFY(!tickAt(at(0, "08:00:09")).has_value());
}

void tst_RingScheduler::simulatedSchoolWeek()
{
    // Lessons every 40 minutes with breaks, two bells a few seconds apart before each first lesson,
    // a bell on each side of midnight, and weekend rows that ring too.
    QList<Bell> bells;
    auto add = [&](int dayOffset, const QString &time, int bellType) {
        const qint64 ref = addBell(dayOffset + 1, time, bellType);
        QVERIFY(ref > 0);
        bells.append({ref, at(dayOffset, time)});
    };
    for (int day = 0; day < 5; ++day) {
        add(day, "08:29:55", 3);
        add(day, "08:30:00", 1);
        add(day, "08:30:12", 2);
        for (QTime t(8, 40); t < QTime(17, 0); t = t.addSecs(40 * 60)) {
            add(day, t.toString("HH:mm:ss"), 1 + (t.hour() % 3));
            add(day, t.addSecs(35 * 60).toString("HH:mm:ss"), 2);
        }
        add(day, "23:59:55", 1);
        add(day, "00:00:05", 2);
    }
    add(5, "10:00:00", 1);
    add(6, "00:00:00", 3);
    // Written by other tools: an hour of one digit, no seconds, milliseconds.
    add(5, "9:15:00", 2);
    add(5, "11:30", 3);
    add(6, "12:00:00.500", 1);
    QVERIFY(bells.size() > 100);

    const QDateTime pauseFrom = at(2, "10:00:00");
    const QDateTime pauseUntil = at(2, "12:00:00");
    const QDateTime setBackAt = at(3, "09:20:30");
    const QDateTime setBackTo = at(3, "09:20:00");

    QMap<qint64, QList<QDateTime>> rings;
    QRandomGenerator random(20260914);
    QDateTime now = at(-1, "23:58:00");
    const QDateTime end = at(6, "23:59:00");
    bool setBack = false;
    int ticks = 0;
    while (now < end) {
        const bool paused = now >= pauseFrom && now < pauseUntil;
        // The ten-second tick comes ten seconds after the last tick ended: the tick itself takes
        // a little and varies.
        QDateTime next = now.addMSecs(10000 + random.bounded(0, 250));
        if (!paused) {
            const std::optional<ScheduleRow> reference = fullScanDue(*m_schedule, now);
            const std::optional<Ring> ring = tickAt(now);
            QVERIFY2(reference.has_value() == ring.has_value()
                         && (!ring || reference->ref == ring->ref),
                     qPrintable(now.toString(Qt::ISODateWithMs)));
            ++ticks;
            if (ring) {
                QVERIFY(ring->stamped);
                rings[ring->ref].append(now);
            }
            // The timer aimed after the tick, which may come a few milliseconds early; then the
            // aim after that tick waits out the rest.
            std::optional<NextRing> nextRing;
            QVERIFY2(m_scheduler->next(now, now, false, nextRing),
                     qPrintable(m_scheduler->errorString()));
            const std::optional<qint64> delay =
                nextRing ? std::optional<qint64>(nextRing->inMs) : std::nullopt;
            const QDateTime aimed =
                delay ? now.addMSecs(*delay) : QDateTime(now.date().addDays(1), QTime(0, 0));
            const int early = delay && *delay > 3 ? random.bounded(0, 4) : 0;
            next = std::min(next, std::max(now, aimed.addMSecs(-early)));
        }
        now = next;
        if (!setBack && now >= setBackAt) {
            setBack = true;
            now = setBackTo;
        }
    }

    int missedInPause = 0;
    for (const Bell &bell : bells) {
        const bool inPause =
            bell.time >= pauseFrom.addSecs(-10) && bell.time < pauseUntil.addSecs(10);
        const QList<QDateTime> times = rings.value(bell.ref);
        if (inPause && bell.time >= pauseFrom.addSecs(10) && bell.time < pauseUntil.addSecs(-10)) {
            QVERIFY2(times.isEmpty(), qPrintable(bell.time.toString() + " rang while paused"));
            ++missedInPause;
            continue;
        }
        if (inPause)
            continue;
        QVERIFY2(times.size() == 1, qPrintable(QStringLiteral("%1 rang %2 times")
                                                   .arg(bell.time.toString(Qt::ISODate))
                                                   .arg(times.size())));
        // At its second, by the aimed timer.
        QVERIFY2(times.first() == bell.time,
                 qPrintable(bell.time.toString(Qt::ISODate) + " rang at "
                            + times.first().toString(Qt::ISODateWithMs)));
    }
    QVERIFY(missedInPause > 0);
    QVERIFY(setBack);
    QVERIFY(ticks > 7 * 8000);
}

QTEST_GUILESS_MAIN(tst_RingScheduler)
#include "tst_RingScheduler.moc"
