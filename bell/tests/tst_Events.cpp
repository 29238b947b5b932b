// Events: when they play (one answer for a date from the day's bells in force), their steps and
// the rules they keep, the ready events that start off, and the request the sound desk plays.
#include "core/calendar/DayCalendar.h"
#include "core/calendar/HalfDayStore.h"
#include "core/events/EventCalendar.h"
#include "core/events/EventSound.h"
#include "core/events/EventSteps.h"
#include "core/events/EventStore.h"
#include "core/schedule/DayPlanStore.h"
#include "core/schedule/HolidayStore.h"
#include "core/schedule/TodaySchedule.h"
#include "support/bell/TestDatabase.h"

#include <QJsonDocument>
#include <QRegularExpression>
#include <QTest>
#include <QTimeZone>

#include <memory>

using namespace bell;

namespace {

// Weekday numbers run from 1 for Monday to 7 for Sunday: 11 January 2027, a Monday, is matched by
// weekday 1 in the rows below. The date and the bell stay unset, so the rules on mixed times are
// not touched.
EventTime weekly(int weekday, const QTime &time)
{
    EventTime t;
    t.weekday = weekday;
    t.time = time;
    return t;
}

// The date is text because it has two forms: "2027-01-13" happens once, "--11-10" comes back each
// year. Nothing is checked here, so a test can pass a date that does not exist and see the store
// refuse it.
EventTime onDate(const QString &date, const QTime &time)
{
    EventTime t;
    t.date = date;
    t.time = time;
    return t;
}

// Builds a time counted from a bell, with the offset in seconds and negative for before it.
// Without a weekday it holds on any day that has a matching bell. The bell type matters for
// RelativeToEach, which picks its bells by type. The bell's name is taken as it comes, so an
// unknown one can be handed in too.
EventTime relative(std::optional<int> weekday, const QString &bell, int offset,
                   std::optional<int> bellType = std::nullopt)
{
    EventTime t;
    t.weekday = weekday;
    t.relativeTo = bell;
    t.offsetSeconds = offset;
    t.bellType = bellType;
    return t;
}

// With neither weekday nor date set, the time holds on each day that has bells; a day without
// bells leaves it out, as the November 2029 row shows.
EventTime everyDay(const QTime &time)
{
    EventTime t;
    t.time = time;
    return t;
}

} // namespace

// Qt Test runs the private slots in the order they are declared and calls init() and cleanup()
// around each data row, not just once per function. Each row thus gets a database of its own, and
// the inserts of one row can't disturb the next. A slot ending in _data fills the table for the
// slot of the same name.
class tst_Events : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void whenEventsPlay_data();
    void whenEventsPlay();
    void readyEventsStartOff();
    void turningOnAndChangingTimesKeepsTheLastPlay();
    void timesThatBreakTheRulesAreRefused_data();
    void timesThatBreakTheRulesAreRefused();
    void steps_data();
    void steps();
    void soundRequest_data();
    void soundRequest();
    void stepWithoutAFileIsNamed();

private:
    bool addEvent(const QString &name, const QString &kind, const QList<EventTime> &times);

    // Declared before m_events, so that it also outlives it when the members are destroyed in
    // reverse order.
    std::unique_ptr<testsupport::FullTestDatabase> m_db;
    std::unique_ptr<EventStore> m_events;
};

// The store is built on the connection of the database just opened, so the order here matters. If
// opening fails, QVERIFY leaves init() and Qt Test does not run the test function for that row.
void tst_Events::init()
{
    m_db = std::make_unique<testsupport::FullTestDatabase>();
    QVERIFY(m_db->open());
    m_events = std::make_unique<EventStore>(m_db->db.database());
}

// The store goes first, because it works on the connection that m_db owns.
void tst_Events::cleanup()
{
    m_events.reset();
    m_db.reset();
}

// Gives the event one five-second gong, since an event needs at least one step and these tests
// look at times, not sounds. It returns a bool instead of using QVERIFY, which would leave just
// this helper and let the test go on; callers wrap the call in QVERIFY.
bool tst_Events::addEvent(const QString &name, const QString &kind, const QList<EventTime> &times)
{
    Event event;
    event.name = name;
    event.kind = kind;
    event.steps = {EventStep{EventStep::Type::Tone, {}, {}, "gong", {}, 5}};
    // The || runs save() before event.ref is read, and the times have to be attached to the saved
    // event's ref. Either failure leaves its reason in errorString().
    if (!m_events->save(event) || !m_events->setTimes(event.ref, times)) {
        qWarning() << m_events->errorString();
        return false;
    }
    return true;
}

// Each row names a zone, a date and the events due on it, against the bells and events that
// whenEventsPlay() sets up. Rows with an empty utc list check just the wall clock.
void tst_Events::whenEventsPlay_data()
{
    QTest::addColumn<QByteArray>("zone");
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QStringList>("expected"); // "name HH:mm:ss", in order
    // The moments in UTC, where the wall clock and the instant part.
    QTest::addColumn<QStringList>("utc");

    const QByteArray istanbul("Europe/Istanbul");
    const QByteArray berlin("Europe/Berlin");
    // First bell 08:30 less 600 seconds is 08:20:00; the type 3 bell at 15:00 plus 30 seconds is
    // 15:00:30.
    QTest::addRow("Monday: the ceremony ten minutes before the first bell")
        << istanbul << QDate(2027, 1, 11)
        << QStringList{"Bayrak 08:20:00", "Her gün 12:30:00", "Teneffüs 15:00:30"} << QStringList{};
    // The last bell is 15:00, plus 60 seconds makes 15:01:00. The result is sorted by time, not by
    // the order the events were added, so it comes after Teneffüs at 15:00:30.
    QTest::addRow("Friday: a minute after the last bell")
        << istanbul << QDate(2027, 1, 15)
        << QStringList{"Her gün 12:30:00", "Teneffüs 15:00:30", "Bayrak 15:01:00"} << QStringList{};
    QTest::addRow("weekly and on a date") << istanbul << QDate(2027, 1, 13)
                                          << QStringList{"Haftalık 07:45:00", "Tatbikat 11:00:00",
                                                         "Her gün 12:30:00", "Teneffüs 15:00:30"}
                                          << QStringList{};
    // The plan's first bell at 10:00 gives 09:50:00, and its type 3 bell at 12:00 gives 12:00:30.
    // The fixed 12:30 does not move, so Teneffüs now comes before it.
    QTest::addRow("a day plan moves the relative times")
        << istanbul << QDate(2027, 1, 18)
        << QStringList{"Bayrak 09:50:00", "Teneffüs 12:00:30", "Her gün 12:30:00"} << QStringList{};
    QTest::addRow("every year: 10 Kasım 2027 is a Wednesday")
        << istanbul << QDate(2027, 11, 10)
        << QStringList{"Haftalık 07:45:00", "Saygı 09:05:00", "Her gün 12:30:00",
                       "Teneffüs 15:00:30"}
        << QStringList{};
    // The bells at 08:30 and 09:10 remain and the one at 15:00 falls away. The last bell is
    // therefore 09:10, and 60 seconds later is 09:11:00. Teneffüs has no type 3 bell left and is
    // missing from the list.
    QTest::addRow("a half day from 13:00: the last bell before it, nothing at or after it")
        << istanbul << QDate(2027, 1, 22) << QStringList{"Bayrak 09:11:00", "Her gün 12:30:00"}
        << QStringList{};
    QTest::addRow("a holiday: nothing")
        << istanbul << QDate(2027, 1, 1) << QStringList{} << QStringList{};
    // This date matches "--11-10", but it falls inside the holiday from 9 to 13 November 2026, and
    // the holiday wins.
    QTest::addRow("a holiday on a date's event: nothing")
        << istanbul << QDate(2026, 11, 10) << QStringList{} << QStringList{};
    // This is a Saturday, for which no bells are entered. Cumartesi asks for the first bell on
    // Saturdays and finds none, so it drops out without an error.
    QTest::addRow("a day without bells: no relative or every-day time, a date's still plays")
        << istanbul << QDate(2029, 11, 10) << QStringList{"Saygı 09:05:00"} << QStringList{};
    // Berlin goes from 02:00 to 03:00 at 01:00 UTC, so 02:30 never shows on the clock. The event
    // keeps 02:30:00 as its wall time while its moment is the jump itself, 01:00 UTC. Pazar at
    // 07:50 is already on summer time, two hours ahead of UTC.
    QTest::addRow("spring night: a skipped time plays when the clock jumps")
        << berlin << QDate(2027, 3, 28)
        << QStringList{"Gece 02:30:00", "Pazar 07:50:00", "Her gün 12:30:00"}
        << QStringList{"2027-03-28T01:00:00Z", "2027-03-28T05:50:00Z", "2027-03-28T10:30:00Z"};
    // 02:30 comes twice this night, at 00:30 UTC in summer time and at 01:30 UTC in winter time.
    // The first is expected. By 07:50 the zone is one hour ahead, hence 06:50 UTC.
    QTest::addRow("autumn night: a repeated time plays once, at its first pass")
        << berlin << QDate(2027, 10, 31)
        << QStringList{"Gece 02:30:00", "Pazar 07:50:00", "Her gün 12:30:00"}
        << QStringList{"2027-10-31T00:30:00Z", "2027-10-31T06:50:00Z", "2027-10-31T11:30:00Z"};
    // Istanbul stays three hours ahead of UTC, so 02:30 on the 28th is 23:30 UTC on the 27th. The
    // events are still chosen by the local date.
    QTest::addRow("no daylight saving in Istanbul")
        << istanbul << QDate(2027, 3, 28)
        << QStringList{"Gece 02:30:00", "Pazar 07:50:00", "Her gün 12:30:00"}
        << QStringList{"2027-03-27T23:30:00Z", "2027-03-28T04:50:00Z", "2027-03-28T09:30:00Z"};
}

// Sets up one school week with a plan, holidays, a half day and ten events, then asks for a single
// date. All events are present in each row, so a row also proves that the events it does not list
// stay silent.
void tst_Events::whenEventsPlay()
{
    QFETCH(QByteArray, zone);
    QFETCH(QDate, date);
    QFETCH(QStringList, expected);
    QFETCH(QStringList, utc);

    // Weekdays ring 08:30 (1), 09:10 (2), 15:00 (3); Sundays a guard's bell at 08:00; the
    // plan "Kısa Gün" (10:00, 12:00) on Monday 18 January 2027.
    for (int day = 1; day <= 5; ++day) {
        // arg(day) fills all three %1 markers at once, so each weekday gets the same three bells.
        QVERIFY(m_db->exec(QString("INSERT INTO SAATLER (GUN, SAAT, TIP) VALUES (%1, '08:30:00', "
                                   "1), (%1, '09:10:00', 2), (%1, '15:00:00', 3)")
                               .arg(day)));
    }
    QVERIFY(m_db->exec("INSERT INTO SAATLER (GUN, SAAT, TIP) VALUES (7, '08:00:00', 1)"));
    DayPlanStore plans(m_db->db.database());
    qint64 plan = 0;
    QVERIFY(plans.addPlan("Kısa Gün", &plan));
    QVERIFY(plans.addBell(plan, QTime(10, 0), 1));
    QVERIFY(plans.addBell(plan, QTime(12, 0), 3));
    QVERIFY(plans.addSpecialDay(QDate(2027, 1, 18), QDate(2027, 1, 18), plan, {}));
    HolidayStore holidays(m_db->db.database());
    QVERIFY(holidays.add(QDate(2027, 1, 1), QDate(2027, 1, 1), "Yılbaşı"));
    QVERIFY(holidays.add(QDate(2026, 11, 9), QDate(2026, 11, 13), "Ara tatil"));
    HalfDayStore halfDays(m_db->db.database());
    QVERIFY(halfDays.add({0, QDate(2027, 1, 22), QTime(13, 0), "Yarıyıl karne günü"}));
    // The calendar is handed pointers to the two stores, which are declared before it and so are
    // destroyed after it.
    DayCalendar days(&holidays, &halfDays);

    QVERIFY(addEvent("Bayrak", Event::KindCeremony,
                     {relative(1, EventTime::RelativeToFirst, -600),
                      relative(5, EventTime::RelativeToLast, 60)}));
    QVERIFY(addEvent("Saygı", Event::KindCeremony, {onDate("--11-10", QTime(9, 5))}));
    QVERIFY(addEvent("Tatbikat", Event::KindDrill, {onDate("2027-01-13", QTime(11, 0))}));
    QVERIFY(addEvent("Haftalık", Event::KindCeremony, {weekly(3, QTime(7, 45))}));
    QVERIFY(addEvent("Her gün", Event::KindAnnouncement, {everyDay(QTime(12, 30))}));
    QVERIFY(addEvent("Teneffüs", Event::KindAnnouncement,
                     {relative(std::nullopt, EventTime::RelativeToEach, 30, 3)}));
    // Never expected in any row: Saturdays have no bells here, so there is no first bell to count
    // from.
    QVERIFY(
        addEvent("Cumartesi", Event::KindCeremony, {relative(6, EventTime::RelativeToFirst, 0)}));
    QVERIFY(addEvent("Gece", Event::KindCeremony, {weekly(7, QTime(2, 30))}));
    QVERIFY(
        addEvent("Pazar", Event::KindCeremony, {relative(7, EventTime::RelativeToFirst, -600)}));
    // Before the first bell of the day would be the day before: nothing.
    QVERIFY(addEvent("Gece yarısı", Event::KindCeremony,
                     {relative(7, EventTime::RelativeToFirst, -9 * 3600)}));

    TodaySchedule schedule(m_db->db.database());
    // The row for 18 January depends on this: its times come from the plan's bells, not from the
    // usual Monday ones.
    schedule.setDayPlans(true);
    EventCalendar calendar(*m_events, schedule, days);
    QList<DueEvent> due;
    const QTimeZone timeZone(zone);
    QVERIFY(timeZone.isValid());
    QVERIFY2(calendar.dueOn(date, due, timeZone), qPrintable(calendar.errorString()));
    QStringList got;
    QStringList gotUtc;
    for (const DueEvent &event : std::as_const(due)) {
        // "at" is the wall clock time and "moment" the instant. They are gathered apart because
        // they disagree when a time is skipped, where "at" still reads 02:30:00.
        got << event.event.name + ' ' + event.at.toString("HH:mm:ss");
        gotUtc << event.moment.toUTC().toString(Qt::ISODate);
    }
    QCOMPARE(got, expected);
    if (!utc.isEmpty())
        QCOMPARE(gotUtc, utc);
}

// Looks at the events a new database already holds. Their order is fixed here by name, and other
// tests pick them by index from the same load().
void tst_Events::readyEventsStartOff()
{
    QList<Event> events;
    QVERIFY(m_events->load(events));
    QStringList names;
    for (const Event &event : std::as_const(events)) {
        names << event.name;
        QVERIFY2(!event.isOn(), qPrintable(event.name));
    }
    QCOMPARE(names, (QStringList{"10 Kasım Saygı Duruşu", "Bayrak Töreni", "Deprem Tatbikatı"}));
    QVERIFY(m_events->skipped().isEmpty());
    // No anthem recording is bundled: the school chooses it.
    QCOMPARE(EventSound::stepNeedingFile(events.at(0)), 2);
    QCOMPARE(EventSound::stepNeedingFile(events.at(1)), 1);
    QCOMPARE(EventSound::stepNeedingFile(events.at(2)), 0);
    // Turned off they play nowhere, even on their day.
    TodaySchedule schedule(m_db->db.database());
    HolidayStore holidays(m_db->db.database());
    // 10 November 2027 is a Wednesday, and this bell gives it a school day. The empty result below
    // therefore comes from the events being off, not from a day without bells.
    QVERIFY(m_db->exec("INSERT INTO SAATLER (GUN, SAAT, TIP) VALUES (3, '08:30:00', 1)"));
    // A null half-day store is accepted and means that no half days are taken into account.
    DayCalendar days(&holidays, nullptr);
    EventCalendar calendar(*m_events, schedule, days);
    QList<DueEvent> due;
    QVERIFY(calendar.dueOn(QDate(2027, 11, 10), due));
    QVERIFY(due.isEmpty());
}

// Follows the ready flag ceremony through turning on, playing, a changed time and turning off. The
// tables are read directly, so that the check does not lean on the store's own load().
void tst_Events::turningOnAndChangingTimesKeepsTheLastPlay()
{
    const qint64 flag =
        m_db->scalar("SELECT REF FROM OLAYLAR WHERE AD = 'Bayrak Töreni'").toLongLong();
    // Turning on writes the suggested times: Mondays 600 seconds before the first bell, Fridays 60
    // seconds after the last.
    QVERIFY(m_events->turnOn(flag));
    QCOMPARE(m_db->scalar("SELECT group_concat(GUN || ' ' || GORE || ' ' || KAYMA, ', ') FROM "
                          "(SELECT * FROM OLAY_ZAMANLARI ORDER BY GUN)")
                 .toString(),
             QString("1 ILK_ZIL -600, 5 SON_ZIL 60"));
    const qint64 monday = m_db->scalar("SELECT REF FROM OLAY_ZAMANLARI WHERE GUN = 1").toLongLong();
    QVERIFY(m_events->stamp(monday, QDateTime(QDate(2027, 1, 11), QTime(8, 20))));
    // Friday's time changes, Monday's stays with its last play.
    QVERIFY(m_events->setTimes(flag, {relative(1, EventTime::RelativeToFirst, -600),
                                      relative(5, EventTime::RelativeToLast, 120)}));
    QCOMPARE(m_db->scalar("SELECT SONCALMA FROM OLAY_ZAMANLARI WHERE GUN = 1").toString(),
             QString("2027-01-11 08:20:00.000"));
    QCOMPARE(m_db->scalar("SELECT KAYMA FROM OLAY_ZAMANLARI WHERE GUN = 5").toInt(), 120);
    // Turning off removes the event's time rows, while the event itself stays; the load below
    // still finds all three.
    QVERIFY(m_events->turnOff(flag));
    QCOMPARE(m_db->scalar("SELECT count(*) FROM OLAY_ZAMANLARI").toInt(), 0);

    // A drill's date is the province's: nothing to suggest.
    const qint64 drill =
        m_db->scalar("SELECT REF FROM OLAYLAR WHERE AD = 'Deprem Tatbikatı'").toLongLong();
    QVERIFY(!m_events->turnOn(drill));
    QCOMPARE(m_events->errorString(),
             QString("Deprem Tatbikatı etkinliğinin önerilen bir zamanı yok; zamanını siz "
                     "giriniz."));

    // A row another tool wrote wrong is left out, and said so; the others still load.
    QVERIFY(m_db->exec(QString("INSERT INTO OLAY_ZAMANLARI (OLAY_REF, GUN, SAAT, GORE) VALUES "
                               "(%1, 1, '09:00:00', 'ILK_ZIL')")
                           .arg(flag)));
    QList<Event> events;
    // Has to be set before load(). It also makes the test fail if the warning never comes, so the
    // message is checked and not just hidden.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("event row left out: Bayrak Töreni"));
    QVERIFY(m_events->load(events));
    // Just the faulty time is dropped: the ceremony it belongs to still counts among the three
    // events.
    QCOMPARE(events.size(), 3);
    QCOMPARE(m_events->skipped().size(), 1);
    QVERIFY(m_events->skipped().first().startsWith("Bayrak Töreni etkinliğinin"));
}

// Each row breaks a single rule, so the message can be tied to it. The texts are compared word for
// word with what the store reports.
void tst_Events::timesThatBreakTheRulesAreRefused_data()
{
    QTest::addColumn<EventTime>("time");
    QTest::addColumn<QString>("error");
    EventTime both = weekly(1, QTime(9, 0));
    both.date = "2027-01-01";
    QTest::addRow("weekday and date") << both
                                      << "Bir zaman ya bir haftanın gününe ya bir tarihe bağlıdır, "
                                         "ikisine birden değil.";
    EventTime neither;
    QTest::addRow("neither a time nor a bell")
        << neither
        << "Bir zamanın ya saati ya da göre olduğu zili (ILK_ZIL, SON_ZIL, HER_ZIL) olmalı.";
    // A valid bell type, 2, is given so that the negative offset is the one thing wrong. Before
    // the first or last bell a negative offset is allowed, as the ceremony's -600 shows.
    QTest::addRow("every bell before it")
        << relative(1, EventTime::RelativeToEach, -10, 2)
        << "HER_ZIL için kayma eksi olamaz: etkinlik zilden sonra çalar.";
    QTest::addRow("every bell without a type") << relative(1, EventTime::RelativeToEach, 0)
                                               << "HER_ZIL için zil tipi 1 ile 3 arasında olmalı.";
    QTest::addRow("an unknown bell") << relative(1, "ORTA_ZIL", 0)
                                     << "\"ORTA_ZIL\" bilinen bir zil değil; ILK_ZIL, SON_ZIL ya "
                                        "da HER_ZIL olmalı.";
    // 30 February exists in no year, so a yearly date can be refused without knowing the year.
    QTest::addRow("a date that is none") << onDate("--02-30", QTime(9, 0))
                                         << "Tarih YYYY-AA-GG (bir kez) ya da --AA-GG (her yıl) "
                                            "biçiminde olmalı: --02-30";
}

// The ready ceremony starts without times, so a count of zero proves that the refused list left
// nothing behind.
void tst_Events::timesThatBreakTheRulesAreRefused()
{
    QFETCH(EventTime, time);
    QFETCH(QString, error);
    const qint64 flag =
        m_db->scalar("SELECT REF FROM OLAYLAR WHERE AD = 'Bayrak Töreni'").toLongLong();
    QVERIFY(!m_events->setTimes(flag, {time}));
    QCOMPARE(m_events->errorString(), "Etkinliğin zamanları kaydedilmedi: " + error);
    QCOMPARE(m_db->scalar("SELECT count(*) FROM OLAY_ZAMANLARI").toInt(), 0);
}

// The JSON is read in one of two ways: with schoolFile a sound is a bare file name plus its hash,
// otherwise it is a path. An empty error means that the steps must also survive being written
// back.
void tst_Events::steps_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<bool>("schoolFile");
    QTest::addColumn<QString>("error"); // empty: taken, and written back the same

    // It just has the form of a SHA-256 digest, 64 lower-case hexadecimal digits. Reading the
    // steps checks the form, so no matching file is needed.
    const QByteArray hash(64, 'a');
    QTest::addRow("the drill") << QByteArray(R"([{"ton":"kesikli","sure":10},{"sessizlik":45},)"
                                             R"({"ton":"uyari","sure":30}])")
                               << false << QString();
    QTest::addRow("a file capped, spoken text")
        << QByteArray(R"([{"dosya":"/yol/x.mp3","sure":30},{"metin":"Deprem tatbikatı."}])")
        << false << QString();
    QTest::addRow("a school file's file by name and hash")
        << QByteArray(R"([{"dosya":"istiklal-marsi.ogg","sha256":")" + hash + R"("}])") << true
        << QString();
    QTest::addRow("a school file's file in a folder")
        << QByteArray(R"([{"dosya":"../istiklal-marsi.ogg","sha256":")" + hash + R"("}])") << true
        << "1. adım: \"dosya\" klasör adı içermeyen bir dosya adı olmalı.";
    // "9F2C" is too short and has capital letters.
    QTest::addRow("a school file's file without its hash")
        << QByteArray(R"([{"dosya":"a.ogg","sha256":"9F2C"}])") << true
        << "1. adım: \"sha256\" dosyanın SHA-256 özeti olmalı (64 küçük onaltılık rakam).";
    QTest::addRow("an unknown signal") << QByteArray(R"([{"ton":"zil","sure":5}])") << false
                                       << "1. adım: \"zil\" bilinen bir sinyal değil; sinyaller: "
                                          "siren, uyari, kesikli, gong.";
    QTest::addRow("a signal without its length")
        << QByteArray(R"([{"ton":"gong"}])") << false
        << "1. adım: \"sure\" 1 ile 1200 arasında bir tam sayı (saniye) olmalı.";
    QTest::addRow("two kinds in one step")
        << QByteArray(R"([{"ton":"gong","sessizlik":4}])") << false
        << "1. adım: \"dosya\", \"ton\", \"sessizlik\" ya da "
           "\"metin\" alanlarından tam olarak biri olmalı.";
    // 1200 seconds is still allowed for one step, so it is the total, 1200 + 1 = 1201, that goes
    // over the limit.
    QTest::addRow("over twenty minutes")
        << QByteArray(R"([{"ton":"siren","sure":1200},{"sessizlik":1}])") << false
        << "Bir etkinlik en çok 20 dakika sürebilir; adımların süreleri toplam 1201 saniye.";
    QByteArray many = "[";
    // The first step gets no comma before it and the closing bracket is added in the row. At one
    // second each the 33 steps last 33 seconds, far below the time limit, so the number of steps
    // is what is refused.
    for (int i = 0; i < 33; ++i)
        many += QByteArray(i ? "," : "") + R"({"sessizlik":1})";
    QTest::addRow("33 steps") << many + "]" << false
                              << "Bir etkinlikte en çok 32 adım olabilir; bunda 33 adım var.";
    QTest::addRow("none") << QByteArray("[]") << false << "Etkinliğin en az bir adımı olmalı.";
}

// Reads the steps and, where no error is expected, writes them back in the same naming mode.
void tst_Events::steps()
{
    QFETCH(QByteArray, json);
    QFETCH(bool, schoolFile);
    QFETCH(QString, error);
    const auto names = schoolFile ? EventSteps::Names::SchoolFile : EventSteps::Names::Paths;
    QList<EventStep> steps;
    // read() returns the reason for a refusal, or nothing when the steps are taken. JSON that does
    // not parse would arrive as an empty array, so a typing slip in a row shows up as the message
    // about having no steps.
    const auto why = EventSteps::read(QJsonDocument::fromJson(json).array(), names, steps);
    QCOMPARE(why.value_or(QString()), error);
    if (error.isEmpty())
        QCOMPARE(QJsonDocument(EventSteps::toJson(steps, names)).toJson(QJsonDocument::Compact),
                 QJsonDocument::fromJson(json).toJson(QJsonDocument::Compact));
}

// The expected kind travels as an int, and the test casts the request's kind to match.
void tst_Events::soundRequest_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("soundKind");
    QTest::addRow("ceremony") << Event::KindCeremony << int(SoundKind::Ceremony);
    QTest::addRow("drill") << Event::KindDrill << int(SoundKind::Drill);
    QTest::addRow("announcement") << Event::KindAnnouncement << int(SoundKind::Announcement);
}

// Turns one event with all four sorts of step into a request, once for each kind of event.
void tst_Events::soundRequest()
{
    QFETCH(QString, kind);
    QFETCH(int, soundKind);
    Event event;
    event.name = "10 Kasım";
    event.kind = kind;
    QList<EventStep> steps;
    // The ! means that no error came back; the steps land straight in the event.
    QVERIFY(!EventSteps::read(
        QJsonDocument::fromJson(R"([{"ton":"siren","sure":120},{"metin":"Saygı duruşu."},)"
                                R"({"sessizlik":3},{"dosya":"/okul/marş.ogg","sure":90}])")
            .array(),
        EventSteps::Names::Paths, event.steps));
    const EventSound::Result result = EventSound::request(event);
    QVERIFY2(result.request, qPrintable(result.error));
    QCOMPARE(int(result.request->kind), soundKind);
    QCOMPARE(result.request->label, kind + ": 10 Kasım");
    // The spoken step is the voice's: it comes as a file of its own, not in this request.
    QCOMPARE(result.request->steps,
             (QList<SoundStep>{SoundStep::ofTone("siren", 120), SoundStep::ofSilence(3),
                               SoundStep::ofFile("/okul/marş.ogg", 90)}));
}

// When an event can't be played, request() gives no request but an error naming the event and the
// reason.
void tst_Events::stepWithoutAFileIsNamed()
{
    QList<Event> events;
    QVERIFY(m_events->load(events));
    // The first ready event is the 10 November one, whose second step has no file yet; the message
    // must carry the same number that stepNeedingFile() gives.
    const EventSound::Result anthem = EventSound::request(events.at(0));
    QVERIFY(!anthem.request);
    QCOMPARE(anthem.error, QString("10 Kasım Saygı Duruşu etkinliği çalınamaz: 2. adım için bir "
                                   "ses dosyası seçilmemiş."));
    // A copy of the drill, which needs no file, so the unknown kind is the one reason left to
    // refuse it. The stored event is not changed.
    Event unknown = events.at(2);
    unknown.kind = "KONSER";
    QCOMPARE(EventSound::request(unknown).error,
             QString("Deprem Tatbikatı etkinliği çalınamaz: \"KONSER\" bilinen bir tür değil."));
}

// Runs the tests under a QCoreApplication, so no display is needed. The moc file is included below
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(tst_Events)
#include "tst_Events.moc"
