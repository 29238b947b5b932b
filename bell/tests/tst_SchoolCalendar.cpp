// The school year's calendar through the ring service on the driven clock: the national
// holidays added in one step, their half days, a district's calendar above the school, and the
// status line that says why no bell rings.
#include "ServiceTestFixture.h"
#include "core/calendar/HalfDayStore.h"
#include "core/calendar/NationalHolidays.h"
#include "core/ring/NextBell.h"
#include "core/schedule/DayPlanStore.h"
#include "core/schedule/HolidayStore.h"
#include "core/schedule/SampleSchedule.h"
#include "core/school/SchoolScheduleSettings.h"
#include "core/store/DateTimeValue.h"

#include <QJsonArray>
#include <QSqlQuery>
#include <QTest>

using namespace bell;

namespace {

// The same text is expected in three places: the message of a skipped bell, the status line and
// the year view's summary.
const QString HalfDay28Ekim =
    QStringLiteral("Yarım gün: saat 13:00 ve sonrasında zil yok (Cumhuriyet Bayramı arifesi)");
// The district's name for the day, with its date. The status line and the year view put their own
// words before it, so they are built from this constant.
const QString SnowDay = QStringLiteral("İlçe: Kar tatili (07.01.2027)");
const QString DrillHalfDay =
    QStringLiteral("İlçe yarım günü: saat 12:00 ve sonrasında zil yok (İl geneli tatbikat)");

// A calendar published above the school. Its holiday falls on the first day of the short plan that
// init() sets up, and its half day shares a date with the drill event, so both overlaps can be
// tested.
DistrictCalendar district()
{
    DistrictCalendar calendar;
    calendar.revision = 1797000000;
    calendar.publisher = QStringLiteral("Çankaya İlçe MEM");
    calendar.holidays = {{QDate(2027, 1, 7), QDate(2027, 1, 7), QStringLiteral("Kar tatili")}};
    calendar.halfDays = {
        {0, QDate(2027, 4, 16), QTime(12, 0), QStringLiteral("İl geneli tatbikat")}};
    // Kept in memory for the event player; the year view names it on its day.
    calendar.events = {{QStringLiteral("Deprem tatbikatı"), QStringLiteral("TATBIKAT"),
                        QJsonObject{{"ad", "Deprem tatbikatı"},
                                    {"tur", "TATBIKAT"},
                                    {"zamanlar", QJsonArray{QJsonObject{{"tarih", "2027-04-16"},
                                                                        {"saat", "11:00:00"}}}}}}};
    return calendar;
}

} // namespace

// The service, database, clock, panel and sound device come from ServiceTestFixture. init()
// rebuilds them before each test function and each data row, so a test may delete rows or move the
// clock without affecting the next one.
class tst_SchoolCalendar : public ServiceTestFixture
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void schoolYear_data();
    void schoolYear();
    void aimedTimerStopsAtTheHalfDay();
    void nationalHolidaysAddedOnce();
    void yearTheTableDoesNotHold();
    void whyNoBell_data();
    void whyNoBell();
    void yearView_data();
    void yearView();

private:
    // What became of each of the day's bells: "HH:mm:ss SONUC MESAJ".
    QStringList historyOf(const QDate &date);
};

// Builds the year that the tests share: the sample week, then the national holidays and half days,
// two day plans and the district's calendar. Settings are loaded and ringing is switched on last,
// when the tables are filled.
void tst_SchoolCalendar::init()
{
    QVERIFY(setUpService(BellDatabase::Tables::All));
    m_service->attachExtraTables(m_db->db.database());
    QVERIFY(SampleSchedule(m_db->db.database()).fill());
    HolidayStore holidays(m_db->db.database());
    HalfDayStore halfDays(m_db->db.database());
    NationalHolidays::Added added;
    QString error;
    QVERIFY2(NationalHolidays::add(
                 NationalHolidays::forSchoolYear(2026, NationalHolidays::ramazanFirstDays(2026),
                                                 NationalHolidays::kurbanFirstDays(2026)),
                 holidays, halfDays, added, error),
             qPrintable(error));
    // A snow day falls on a day of the short plan; a day plan without bells.
    DayPlanStore plans(m_db->db.database());
    qint64 shortDay = 0, empty = 0;
    QVERIFY(plans.addPlan(QStringLiteral("Kısa Gün"), &shortDay));
    QVERIFY(plans.addBell(shortDay, QTime(9, 0), 2));
    QVERIFY(plans.addBell(shortDay, QTime(11, 0), 3));
    // The plan covers 7 and 8 January while the district's snow day covers just the 7th. The same
    // plan is therefore silenced on one day and rings on the next.
    QVERIFY(plans.addSpecialDay(QDate(2027, 1, 7), QDate(2027, 1, 8), shortDay, {}));
    QVERIFY(plans.addPlan(QStringLiteral("Gezi"), &empty));
    // A special day whose plan has no bells replaces the weekday's own bells with none. 10
    // February 2027 is a Wednesday that would otherwise ring.
    QVERIFY(plans.addSpecialDay(QDate(2027, 2, 10), QDate(2027, 2, 10), empty, {}));
    m_service->setDistrictCalendar(district());
    // The starting time lies before the earliest date tested, 28 October 2026, so a test can move
    // the clock forward to its day.
    m_clock.set(QDateTime(QDate(2026, 9, 14), QTime(7, 0)));
    QVERIFY(m_service->loadSettings(m_panel.values));
    m_service->setRinging(true);
}

void tst_SchoolCalendar::cleanup()
{
    tearDownService();
}

// Reads the history from the table, so bells still waiting to be written are not seen: call
// writePending() on the service first.
QStringList tst_SchoolCalendar::historyOf(const QDate &date)
{
    QStringList rows;
    QSqlQuery query(m_db->db.database());
    query.prepare("SELECT SAAT, SONUC, ifnull(MESAJ, '') FROM ZIL_GECMISI WHERE ZAMAN LIKE ? "
                  "ORDER BY SAAT, REF");
    // ZAMAN starts with the date, so the prefix pattern, for example 2026-10-28%, picks one day.
    query.addBindValue(date.toString("yyyy-MM-dd") + '%');
    if (!query.exec())
        qWarning() << "ZIL_GECMISI unreadable";
    // A bell without a message would end in a blank; trimming it gives "08:27:00 CALDI", the form
    // the expected rows have.
    while (query.next())
        rows << QStringList{query.value(0).toString(), query.value(1).toString(),
                            query.value(2).toString()}
                    .join(' ')
                    .trimmed();
    return rows;
}

void tst_SchoolCalendar::schoolYear_data()
{
    QTest::addColumn<QDate>("date");
    // The bells at or after this time are written down as skipped; midnight: all of them; an
    // invalid time: none.
    QTest::addColumn<QTime>("silentFrom");
    // Empty for the school's own holidays, whose skipped bells carry no message. Half days and the
    // district's holiday do write their reason.
    QTest::addColumn<QString>("reason");
    QTest::addColumn<QTime>("statusAt");
    QTest::addColumn<QString>("status");

    // Row for a one-day holiday on a weekday: silent from midnight, no reason in the history, and
    // the status read at 07:00, before the first bell.
    const auto holiday = [](const QDate &date, const QString &name) {
        // addRow takes a printf format, so the name is passed as an argument and not as the format
        // itself.
        QTest::addRow("%s", qPrintable(name))
            << date << QTime(0, 0) << QString() << QTime(7, 0)
            << QStringLiteral("Bugün tatil, zil çalmayacak: %1 (%2)")
                   .arg(date.toString("dd.MM.yyyy"), name);
    };
    QTest::addRow("a school day") << QDate(2026, 11, 10) << QTime() << QString() << QTime(8, 0)
                                  << "Sonraki zil: 08:27:00 (Çeşit 1), 27 dk sonra";
    // At 12:45 the next row is 13:10, already past the half day's hour, so the status gives the
    // reason instead of a next bell. The row below reads the same day at 12:00, when 12:27 is
    // still to ring.
    QTest::addRow("28 Ekim, from 13:00")
        << QDate(2026, 10, 28) << QTime(13, 0) << HalfDay28Ekim << QTime(12, 45) << HalfDay28Ekim;
    QTest::addRow("28 Ekim, the morning rings")
        << QDate(2026, 10, 28) << QTime(13, 0) << HalfDay28Ekim << QTime(12, 0)
        << "Sonraki zil: 12:27:00 (Çeşit 1), 27 dk sonra";
    holiday(QDate(2026, 10, 29), "Cumhuriyet Bayramı");
    holiday(QDate(2027, 1, 1), "Yılbaşı");
    QTest::addRow("arife of Ramazan Bayramı")
        << QDate(2027, 3, 8) << QTime(13, 0)
        << "Yarım gün: saat 13:00 ve sonrasında zil yok (Ramazan Bayramı arifesi)" << QTime(14, 0)
        << "Yarım gün: saat 13:00 ve sonrasında zil yok (Ramazan Bayramı arifesi)";
    // A holiday of several days is named with its full range, even when the status is read on its
    // last day.
    QTest::addRow("Ramazan Bayramı, its last day")
        << QDate(2027, 3, 11) << QTime(0, 0) << QString() << QTime(7, 0)
        << "Bugün tatil, zil çalmayacak: 09.03.2027 – 11.03.2027 (Ramazan Bayramı)";
    holiday(QDate(2027, 4, 23), "Ulusal Egemenlik ve Çocuk Bayramı");
    // The sample week has no Saturday bells, so nothing is skipped and no reason is expected in
    // the history. The status still names the half day rather than the weekend.
    QTest::addRow("arife of Kurban Bayramı, a Saturday")
        << QDate(2027, 5, 15) << QTime(0, 0) << QString() << QTime(14, 0)
        << "Yarım gün: saat 13:00 ve sonrasında zil yok (Kurban Bayramı arifesi)";
    QTest::addRow("Kurban Bayramı, a weekday")
        << QDate(2027, 5, 18) << QTime(0, 0) << QString() << QTime(7, 0)
        << "Bugün tatil, zil çalmayacak: 16.05.2027 – 19.05.2027 (Kurban Bayramı)";
    // 19 Mayıs falls inside Kurban Bayramı in 2027: the first holiday holding the day is told.
    QTest::addRow("19 Mayıs inside Kurban Bayramı")
        << QDate(2027, 5, 19) << QTime(0, 0) << QString() << QTime(7, 0)
        << "Bugün tatil, zil çalmayacak: 16.05.2027 – 19.05.2027 (Kurban Bayramı)";
    holiday(QDate(2027, 7, 15), "Demokrasi ve Millî Birlik Günü");
    holiday(QDate(2027, 8, 30), "Zafer Bayramı");
    QTest::addRow("a weekend") << QDate(2026, 11, 14) << QTime() << QString() << QTime(10, 0)
                               << "Hafta sonu: bugün zil yok";
    // The plan is named first and the holiday after it. In the history this gives, for the first
    // bell, "09:00:00 ATLANDI Kısa Gün: İlçe: Kar tatili (07.01.2027)".
    QTest::addRow("a district holiday over a day plan")
        << QDate(2027, 1, 7) << QTime(0, 0) << SnowDay << QTime(7, 0)
        << "Bugün: Kısa Gün planı · Bugün tatil, zil çalmayacak: " + SnowDay;
    QTest::addRow("the day plan the day after rings")
        << QDate(2027, 1, 8) << QTime() << QString() << QTime(10, 0)
        << "Bugün: Kısa Gün planı · Sonraki zil: 11:00:00 (Çeşit 3), 1 sa sonra";
    // Ten minutes before noon the half day is already told, because no bell is left between 11:50
    // and 12:00.
    QTest::addRow("a district half day")
        << QDate(2027, 4, 16) << QTime(12, 0) << DrillHalfDay << QTime(11, 50) << DrillHalfDay;
    QTest::addRow("a day plan without bells")
        << QDate(2027, 2, 10) << QTime() << QString() << QTime(9, 0)
        << "Bugün: Gezi planı · Bugünün planında zil yok";
}

// Every bell of the day ticked at its second and once more inside its window: the silenced ones
// are written down once as skipped with the reason, none of them sounds, the rest ring once.
void tst_SchoolCalendar::schoolYear()
{
    QFETCH(QDate, date);
    QFETCH(QTime, silentFrom);
    QFETCH(QString, reason);
    QFETCH(QTime, statusAt);
    QFETCH(QString, status);

    // The expected history is built from the rows the schedule returns for the date, so day plans
    // are included without listing their bells here.
    QList<ScheduleRow> rows;
    QVERIFY(m_schedule->selectDay(date, rows));
    std::sort(rows.begin(), rows.end(),
              [](const ScheduleRow &a, const ScheduleRow &b) { return a.time < b.time; });
    // The clock only goes forward: the status line is read between the bells.
    bool told = false;
    // Moves the clock to the time of the status line and returns the text. The comparison stays
    // with the caller, because a failing QCOMPARE inside a lambda leaves the lambda and not the
    // test.
    const auto tell = [&] {
        told = true;
        m_clock.set(QDateTime(date, statusAt));
        return NextBell::statusText(m_service->today());
    };
    QStringList expected;
    int rings = 0;
    for (const ScheduleRow &row : std::as_const(rows)) {
        const QTime time = QTime::fromMSecsSinceStartOfDay(msecsOfDay(row.time));
        // Read before the first bell at or after statusAt is ticked. On 28 October with 12:45 that
        // is after the 12:30 bell and before 13:10.
        if (!told && time >= statusAt)
            QCOMPARE(tell(), status);
        // The second tick comes 4 s later, still inside the bell's window. It must neither ring
        // again nor add a second history line.
        for (int late : {0, 4000}) {
            m_clock.set(QDateTime(date, time.addMSecs(late)));
            m_service->tick();
        }
        // The hour itself belongs to the silent part: with 13:00, a bell at exactly 13:00 is
        // skipped. Midnight therefore silences the whole day, and an invalid time silences
        // nothing.
        const bool silent = silentFrom.isValid() && time >= silentFrom;
        // A plan's bell names its plan first.
        QStringList message{row.planName, silent ? reason : QString()};
        // Dropping the empty parts keeps a stray ": " out of the message when the plan or the
        // reason is missing.
        message.removeAll(QString());
        expected << (QStringList{time.toString("HH:mm:ss"), silent ? "ATLANDI" : "CALDI",
                                 message.join(": ")}
                         .join(' ')
                         .trimmed());
        rings += silent ? 0 : 1;
    }
    // Reached when no bell lies at or after statusAt, as on a weekend or on the day whose plan has
    // no bells.
    if (!told)
        QCOMPARE(tell(), status);
    std::sort(expected.begin(), expected.end());
    // The history has to be written out before it is read back from the table.
    QVERIFY(m_service->writePending());
    QCOMPARE(historyOf(date), expected);
    // One opening of the device per bell that should sound, so a double ring and a silenced bell
    // that sounds both show up in this count.
    QCOMPARE(m_device->opened.size(), rings);
}

void tst_SchoolCalendar::aimedTimerStopsAtTheHalfDay()
{
    std::optional<qint64> delay;
    m_clock.set(QDateTime(QDate(2026, 10, 28), QTime(12, 28)));
    // The return value tells whether the question could be answered; the optional tells whether a
    // bell is left today. From 12:28 to 12:30 is 120000 ms.
    QVERIFY(m_service->msUntilNextBell(delay));
    QCOMPARE(delay, std::optional<qint64>(2 * 60 * 1000));
    // 13:10 is the next row, past the hour: the aimed timer waits for midnight.
    m_clock.set(QDateTime(QDate(2026, 10, 28), QTime(12, 31)));
    QVERIFY(m_service->msUntilNextBell(delay));
    QCOMPARE(delay, std::nullopt);
}

void tst_SchoolCalendar::nationalHolidaysAddedOnce()
{
    HolidayStore holidays(m_db->db.database());
    HalfDayStore halfDays(m_db->db.database());
    const auto proposal = NationalHolidays::forSchoolYear(
        2026, NationalHolidays::ramazanFirstDays(2026), NationalHolidays::kurbanFirstDays(2026));
    // Seven fixed days and the two religious holidays; 28 Ekim and the two arifes. In 2027
    // 19 Mayıs falls inside Kurban Bayramı, so the tables hold one row fewer.
    QCOMPARE(proposal.holidays.size(), 9);
    QCOMPARE(proposal.halfDays.size(), 3);
    QStringList religious;
    // A start that differs from the end picks out the two religious holidays, since the fixed ones
    // last one day.
    for (const auto &holiday : proposal.holidays) {
        if (holiday.start != holiday.end)
            religious << holiday.start.toString("yyyy-MM-dd") + ".."
                             + holiday.end.toString("yyyy-MM-dd") + ' ' + holiday.note;
    }
    QCOMPARE(religious, (QStringList{"2027-03-09..2027-03-11 Ramazan Bayramı",
                                     "2027-05-16..2027-05-19 Kurban Bayramı"}));

    // Gives -1 when the table cannot be read, so a failed query is not mistaken for an empty
    // table.
    const auto count = [this](const char *table) {
        QSqlQuery query(m_db->db.database());
        query.exec(QStringLiteral("SELECT count(*) FROM %1").arg(table));
        return query.next() ? query.value(0).toInt() : -1;
    };
    const int holidayRows = count("TATILLER");
    const int halfDayRows = count("YARIM_GUNLER");
    QCOMPARE(holidayRows, 8);
    QCOMPARE(halfDayRows, 3);
    // init() added them; a second confirmation adds nothing.
    NationalHolidays::Added added;
    QString error;
    QVERIFY2(NationalHolidays::add(proposal, holidays, halfDays, added, error), qPrintable(error));
    QCOMPARE(added.holidays, 0);
    QCOMPARE(added.halfDays, 0);
    QCOMPARE(count("TATILLER"), holidayRows);
    QCOMPARE(count("YARIM_GUNLER"), halfDayRows);

    // A holiday the operator typed over part of a range leaves the rest to add.
    QVERIFY(m_db->exec("DELETE FROM TATILLER WHERE ACIKLAMA = 'Kurban Bayramı'"));
    // The operator's row covers 16 and 17 May of the proposed 16 to 19. The remaining 18 and 19
    // May go in as one row, which also holds 19 Mayıs, hence a count of 1.
    QVERIFY(holidays.add(QDate(2027, 5, 16), QDate(2027, 5, 17), "Bayram"));
    QVERIFY(NationalHolidays::add(proposal, holidays, halfDays, added, error));
    QCOMPARE(added.holidays, 1);
}

void tst_SchoolCalendar::yearTheTableDoesNotHold()
{
    // A year outside the table gives an empty list, and the proposal below is then made from the
    // fixed days alone: seven holidays and the half day of 28 October.
    QVERIFY(NationalHolidays::ramazanFirstDays(2030).isEmpty());
    QVERIFY(NationalHolidays::kurbanFirstDays(2030).isEmpty());
    const auto without = NationalHolidays::forSchoolYear(2030, {}, {});
    QCOMPARE(without.holidays.size(), 7);
    QCOMPARE(without.halfDays.size(), 1);
    // The first days typed by the operator.
    const auto typed =
        NationalHolidays::forSchoolYear(2030, {QDate(2031, 2, 3)}, {QDate(2031, 4, 11)});
    // Each typed first day adds one holiday range and one half day on the eve, so 7 and 1 become 9
    // and 3.
    QCOMPARE(typed.holidays.size(), 9);
    QCOMPARE(typed.halfDays.size(), 3);
    // The half days are in date order: 28 October 2030 comes first, then the eve of 3 February
    // 2031.
    QCOMPARE(typed.halfDays.at(1).date, QDate(2031, 2, 2));
    QCOMPARE(typed.halfDays.at(1).from, QTime(13, 0));
    // School year 2030 runs into the summer of 2031, so its last holiday is 30 August of the
    // following year.
    QCOMPARE(typed.holidays.last().end, QDate(2031, 8, 30));
}

void tst_SchoolCalendar::whyNoBell_data()
{
    QTest::addColumn<QDateTime>("now");
    QTest::addColumn<bool>("ringing");
    QTest::addColumn<bool>("following");
    QTest::addColumn<QString>("status");

    const QDateTime tuesday(QDate(2026, 11, 10), QTime(8, 0));
    // A pause does not hide the plan: the status says that ringing is paused and still names the
    // next bell.
    QTest::addRow("paused")
        << tuesday << false << false
        << "Zil çalma duraklatıldı. Sonraki zil: 08:27:00 (Çeşit 1), 27 dk sonra";
    // The day had bells, so the text says that no further one comes, which differs from the text
    // for a day without bells.
    QTest::addRow("after the last bell")
        << QDateTime(QDate(2026, 11, 10), QTime(16, 0)) << true << false << "Bugün başka zil yok";
    // Following a school's file makes no difference on a weekend; the weekend is the reason told.
    QTest::addRow("a weekend, following") << QDateTime(QDate(2026, 11, 15), QTime(9, 0)) << true
                                          << true << "Hafta sonu: bugün zil yok";
    QTest::addRow("a weekday without bells")
        << tuesday << true << false << "Çizelgede bugün için zil yok";
    // Same date and same missing bells as the case before. Following alone changes the text, so
    // the operator knows to look at the followed file and not at the local table.
    QTest::addRow("the followed file has none today")
        << tuesday << true << true << "Takip edilen okul çizelgesinde bugün zil yok";
}

void tst_SchoolCalendar::whyNoBell()
{
    QFETCH(QDateTime, now);
    QFETCH(bool, ringing);
    QFETCH(bool, following);
    QFETCH(QString, status);

    // Compared as text, since currentDataTag() returns a char pointer. GUN 2 is Tuesday, the
    // weekday of both cases.
    if (QTest::currentDataTag() == QLatin1String("a weekday without bells")
        || QTest::currentDataTag() == QLatin1String("the followed file has none today"))
        QVERIFY(m_db->exec("DELETE FROM SAATLER WHERE GUN = 2"));
    // Saving a source in the settings table is what makes the service count as following; no file
    // is fetched for this test.
    if (following) {
        SchoolScheduleSettingsStore store(m_db->db.database());
        QVERIFY(store.saveSource("https://okul.example/zil.json", "RWQ"));
    }
    m_clock.set(now);
    m_service->setRinging(ringing);
    QCOMPARE(NextBell::statusText(m_service->today()), status);
}

void tst_SchoolCalendar::yearView_data()
{
    QTest::addColumn<QDate>("date");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("summary");
    // Counts the day's bells including the silenced ones: a holiday on a weekday still shows 21
    // bells, with 21 of them silenced.
    QTest::addColumn<int>("bells");
    QTest::addColumn<int>("silenced");
    QTest::addColumn<QStringList>("events");

    using Kind = DayOverview::Kind;
    QTest::addRow("school day") << QDate(2026, 11, 10) << int(Kind::SchoolDay) << "Okul günü" << 21
                                << 0 << QStringList();
    QTest::addRow("weekend") << QDate(2026, 11, 14) << int(Kind::NoBells) << "Zil yok" << 0 << 0
                             << QStringList();
    QTest::addRow("holiday") << QDate(2026, 10, 29) << int(Kind::Holiday)
                             << "Tatil: 29.10.2026 (Cumhuriyet Bayramı)" << 21 << 21
                             << QStringList();
    // Seven of the 21 bells lie at or after 13:00. The district's half day starts at 12:00 and
    // silences nine, the two more being 12:27 and 12:30.
    QTest::addRow("half day") << QDate(2026, 10, 28) << int(Kind::HalfDay) << HalfDay28Ekim << 21
                              << 7 << QStringList();
    QTest::addRow("special day") << QDate(2027, 1, 8) << int(Kind::SpecialDay)
                                 << "Özel gün: Kısa Gün" << 2 << 0 << QStringList();
    // The plan supplies the two bells and the district's holiday silences both. The day's kind and
    // summary follow the holiday, not the plan.
    QTest::addRow("district holiday over a plan") << QDate(2027, 1, 7) << int(Kind::DistrictHoliday)
                                                  << "Tatil: " + SnowDay << 2 << 2 << QStringList();
    QTest::addRow("district half day with its drill")
        << QDate(2027, 4, 16) << int(Kind::DistrictHalfDay) << DrillHalfDay << 21 << 9
        << QStringList{"Deprem tatbikatı"};
}

// Each day of the year view comes from the rows and the calendar the tick rings by.
void tst_SchoolCalendar::yearView()
{
    QFETCH(QDate, date);
    QFETCH(int, kind);
    QFETCH(QString, summary);
    QFETCH(int, bells);
    QFETCH(int, silenced);
    QFETCH(QStringList, events);

    // The clock stays where init() set it; the date passed in decides which day is described, so
    // the view can look at days far ahead.
    DayOverview day;
    QVERIFY2(m_service->dayOverview(date, day), qPrintable(m_service->errorString()));
    QCOMPARE(int(day.kind), kind);
    QCOMPARE(day.summary(), summary);
    QCOMPARE(day.bells.size(), bells);
    // Counts the bells marked as silenced, so the day's total and its silent part are checked
    // separately.
    QCOMPARE(std::count_if(day.bells.cbegin(), day.bells.cend(),
                           [](const DayOverview::Bell &bell) { return bell.silenced; }),
             silenced);
    QCOMPARE(day.events, events);
}

QTEST_GUILESS_MAIN(tst_SchoolCalendar)
#include "tst_SchoolCalendar.moc"
