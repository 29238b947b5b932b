#include "Clock.h"
#include "DateTimeValue.h"
#include "RingScheduler.h"
#include "TestDatabase.h"
#include "TodaySchedule.h"

#include <QMap>
#include <QRandomGenerator>
#include <QSqlQuery>
#include <QTest>

#include <cmath>
#include <optional>

using namespace bell;

namespace {

// A clock the test sets. Each reading can move it on, so a scan can be made to cross a moment.
class DrivenClock final : public Clock
{
public:
    QDateTime now() const override
    {
        const QDateTime current = m_now;
        if (m_readsUntilJump > 0 && --m_readsUntilJump == 0)
            m_now = m_jumpTo;
        return current;
    }
    void set(const QDateTime &now) { m_now = now; }
    void jumpAfterReads(int reads, const QDateTime &to)
    {
        m_readsUntilJump = reads;
        m_jumpTo = to;
    }

private:
    mutable QDateTime m_now;
    mutable int m_readsUntilJump = 0;
    QDateTime m_jumpTo;
};

// A Monday.
const QDate Monday(2026, 9, 14);

QDateTime at(int dayOffset, const QString &time)
{
    return QDateTime(Monday.addDays(dayOffset), QTime::fromString(time, "HH:mm:ss.zzz").isValid()
                                                    ? QTime::fromString(time, "HH:mm:ss.zzz")
                                                    : QTime::fromString(time, "HH:mm:ss"));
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
    void scanThatCrossesMidnightRingsNothing();
    void failedStampStillRings();
    void simulatedSchoolWeek();

private:
    qint64 addBell(int weekday, const QString &time, int bellType, const QString &lastRing = {});
    std::optional<RingScheduler::Ring> tickAt(const QDateTime &now);

    std::unique_ptr<TestDatabase> m_db;
    std::unique_ptr<TodaySchedule> m_schedule;
    DrivenClock m_clock;
    std::unique_ptr<RingScheduler> m_scheduler;
};

void tst_RingScheduler::init()
{
    m_db = std::make_unique<TestDatabase>();
    QVERIFY(m_db->open());
    m_schedule = std::make_unique<TodaySchedule>(m_db->db.database());
    m_scheduler = std::make_unique<RingScheduler>(m_clock, *m_schedule);
}

void tst_RingScheduler::cleanup()
{
    m_scheduler.reset();
    m_schedule.reset();
    m_db.reset();
}

qint64 tst_RingScheduler::addBell(int weekday, const QString &time, int bellType, const QString &lastRing)
{
    QSqlQuery query(m_db->db.database());
    if (!query.prepare("INSERT INTO SAATLER (GUN, SAAT, TIP, SONCALMA) VALUES (?, ?, ?, ?)"))
        return -1;
    query.addBindValue(weekday);
    query.addBindValue(time);
    query.addBindValue(bellType);
    query.addBindValue(lastRing.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(lastRing));
    if (!query.exec())
        return -1;
    return query.lastInsertId().toLongLong();
}

std::optional<RingScheduler::Ring> tst_RingScheduler::tickAt(const QDateTime &now)
{
    m_clock.set(now);
    std::optional<RingScheduler::Ring> ring;
    if (!m_scheduler->scan(ring))
        qWarning() << m_scheduler->errorString();
    return ring;
}

void tst_RingScheduler::dueWindow_data()
{
    QTest::addColumn<QString>("tick");
    QTest::addColumn<bool>("rings");
    QTest::addRow("8 s early") << "07:59:52.000" << true;
    QTest::addRow("on time") << "08:00:00.000" << true;
    QTest::addRow("9.99 s late") << "08:00:09.990" << true;
    QTest::addRow("9.99 s early") << "07:59:50.010" << true;
    // The window is just under ten seconds each side.
    QTest::addRow("exactly 10 s early") << "07:59:50.000" << false;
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
        QCOMPARE(m_db->scalar(QStringLiteral("SELECT SONCALMA FROM SAATLER WHERE REF = %1").arg(ref)).toString(),
                 formatStoredDateTime(at(0, tick)));
        // The next tick, still inside the window, passes over the row.
        QVERIFY(!tickAt(at(0, tick).addSecs(10)).has_value());
        QVERIFY(!tickAt(at(0, "08:00:02")).has_value());
    } else {
        QVERIFY(m_db->scalar("SELECT SONCALMA FROM SAATLER").isNull());
    }
}

void tst_RingScheduler::closeBellsRingInCreationOrder()
{
    // Created later but earlier in the day: the lower REF still rings first.
    const qint64 later = addBell(1, "08:00:12", 1);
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
    auto ring = tickAt(at(0, "09:00:00"));
    QVERIFY(ring);
    QCOMPARE(ring->ref, good);
    QVERIFY(!tickAt(at(0, "09:00:04")).has_value());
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

void tst_RingScheduler::scanThatCrossesMidnightRingsNothing()
{
    addBell(1, "23:59:58", 1);
    addBell(2, "00:00:02", 2);
    // The rows are chosen on Monday; the weekday test reads the clock after midnight.
    m_clock.jumpAfterReads(1, at(1, "00:00:00.100"));
    std::optional<RingScheduler::Ring> ring;
    m_clock.set(at(0, "23:59:59.950"));
    QVERIFY(m_scheduler->scan(ring));
    QVERIFY(!ring);
    // The next tick reads Tuesday's rows and rings the bell just after midnight.
    QCOMPARE(tickAt(at(1, "00:00:10.000")).value_or(RingScheduler::Ring{}).bellType, 2);
}

void tst_RingScheduler::failedStampStillRings()
{
    const qint64 ref = addBell(1, "08:00:00", 1);
    // Another program holds the row: every write to it fails.
    QVERIFY(m_db->exec("CREATE TRIGGER held BEFORE UPDATE ON SAATLER BEGIN SELECT RAISE(ABORT, 'kilitli'); END"));
    auto ring = tickAt(at(0, "07:59:55"));
    QVERIFY(ring);
    QCOMPARE(ring->ref, ref);
    QVERIFY(!ring->stamped);
    QVERIFY(m_db->scalar("SELECT SONCALMA FROM SAATLER").isNull());
    // Unstamped, it rings again at the next tick inside its window.
    QVERIFY(tickAt(at(0, "08:00:05")).has_value());
    QVERIFY(m_db->exec("DROP TRIGGER held"));
    QVERIFY(tickAt(at(0, "08:00:07")).value_or(RingScheduler::Ring{}).stamped);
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
    while (now < end) {
        const bool paused = now >= pauseFrom && now < pauseUntil;
        if (!paused) {
            if (const auto ring = tickAt(now)) {
                QVERIFY(ring->stamped);
                rings[ring->ref].append(now);
            }
        }
        // Ten seconds after the last tick ended: the tick itself takes a little and varies.
        now = now.addMSecs(10000 + random.bounded(0, 250));
        if (!setBack && now >= setBackAt) {
            setBack = true;
            now = setBackTo;
        }
    }

    int missedInPause = 0;
    for (const Bell &bell : bells) {
        const bool inPause = bell.time >= pauseFrom.addSecs(-10) && bell.time < pauseUntil.addSecs(10);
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
        const double offset = std::fabs(dateTimeValue(times.first()) - dateTimeValue(bell.time));
        QVERIFY2(offset < DueWindow, qPrintable(bell.time.toString(Qt::ISODate) + " rang at "
                                                + times.first().toString(Qt::ISODateWithMs)));
    }
    QVERIFY(missedInPause > 0);
    QVERIFY(setBack);
}

QTEST_GUILESS_MAIN(tst_RingScheduler)
#include "tst_RingScheduler.moc"
