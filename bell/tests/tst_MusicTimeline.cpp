// Break music: where it may play on a day, from the bells that ring that day, and its settings
// as AYARLAR holds them.
#include "SchoolDay.h"
#include "core/calendar/DayCalendar.h"
#include "core/calendar/HalfDayStore.h"
#include "core/music/MusicSettingsStore.h"
#include "core/music/MusicTimeline.h"
#include "core/schedule/DayPlanStore.h"
#include "core/schedule/HolidayStore.h"
#include "core/schedule/SampleSchedule.h"
#include "support/bell/TestDatabase.h"

#include <QSqlQuery>
#include <QTest>

using namespace bell;
using testsupport::FullTestDatabase;
using testsupport::TestDatabase;

// Lets MusicSettings travel through the test tables, which keep their cells by meta type. The
// macro has to stand outside any namespace and ahead of the first addColumn() or QFETCH that uses
// the type.
Q_DECLARE_METATYPE(bell::MusicSettings)

namespace {

// "HH:mm:ss/type", one a bell.
QStringList sampleDay()
{
    QStringList bells;
    for (const SampleSchedule::Bell &bell : SampleSchedule::dayBells())
        bells << bell.time.toString("HH:mm:ss") + "/" + QString::number(bell.bellType);
    return bells;
}

// Sets a folder, since music without one is off. The defaults are bell type 3, a start 30 seconds
// after the bell and a stop 60 seconds before the next one, which the expected windows below rely
// on.
MusicSettings musicOn(int bellType = MusicSettings::DefaultBellType,
                      int start = MusicSettings::DefaultStartSeconds,
                      int stop = MusicSettings::DefaultStopSeconds)
{
    MusicSettings settings;
    settings.folder = "/srv/muzik";
    settings.bellType = bellType;
    settings.startSeconds = start;
    settings.stopSeconds = stop;
    return settings;
}

// Writes only the times, so a window that begins or ends on another date puts an extra "another
// day" in the list and the comparison fails.
QStringList windowTexts(const QList<MusicWindow> &windows)
{
    QStringList texts;
    for (const MusicWindow &window : windows) {
        if (window.start.date() != belltest::Tuesday || window.end.date() != belltest::Tuesday)
            texts << "another day";
        texts << window.start.time().toString("HH:mm:ss") + "-"
                     + window.end.time().toString("HH:mm:ss");
    }
    return texts;
}

} // namespace

// Each test opens a database of its own, so no rows pass from one test or table row to the next.
class tst_MusicTimeline : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test ties a table to its test by the _data ending; renaming one of the two means renaming
    // the other.
    void windows_data();
    void windows();
    void unreadableDayIsAnError();
    void settings_data();
    void settings();
    void settingsWithoutTheirTable();
    void savedSettingsReadBack_data();
    void savedSettingsReadBack();
};

// The day: the Tuesday's bells in SAATLER ("weekday"), or a day plan's on a special day over a
// weekday of other bells ("plan"), or the weekday's on a holiday ("holiday") or on a half day
// from 12:00 ("half day").
void tst_MusicTimeline::windows_data()
{
    QTest::addColumn<QString>("day");
    QTest::addColumn<QStringList>("bells");
    QTest::addColumn<MusicSettings>("settings");
    QTest::addColumn<QStringList>("expected");

    // Each window runs from 30 seconds after a type 3 bell to 60 seconds before the bell that
    // follows: the 09:10:00 bell with the next at 09:17:00 gives 09:10:30-09:16:00.
    const QStringList sampleBreaks{"09:10:30-09:16:00", "10:00:30-10:06:00", "10:50:30-10:56:00",
                                   "11:40:30-12:26:00", "13:10:30-13:16:00", "14:00:30-14:06:00"};
    // The last lesson's end (14:50) is the day's last bell: nothing after it.
    QTest::addRow("sample day") << "weekday" << sampleDay() << musicOn() << sampleBreaks;
    // A named copy, because rbegin() and rend() must come from the same list; two calls of
    // sampleDay() would give iterators into two different ones.
    const QStringList sample = sampleDay();
    QTest::addRow("sample day, bells stored out of order")
        << "weekday" << QStringList(sample.rbegin(), sample.rend()) << musicOn() << sampleBreaks;
    // The 09:40:00 bell opens the break and the 10:00:00 one closes it at 09:59:00. The 10:40:00
    // bell is the plan's last and opens none.
    QTest::addRow("day plan in place of the weekday")
        << "plan" << QStringList{"09:00:00/2", "09:40:00/3", "10:00:00/2", "10:40:00/3"}
        << musicOn() << QStringList{"09:40:30-09:59:00"};
    QTest::addRow("holiday") << "holiday" << sampleDay() << musicOn() << QStringList{};
    // The 11:40 bell is the last that rings: the lunch break is after the day's last bell.
    QTest::addRow("half day") << "half day" << sampleDay() << musicOn()
                              << QStringList{"09:10:30-09:16:00", "10:00:30-10:06:00",
                                             "10:50:30-10:56:00"};
    // Default settings have an empty folder, which alone keeps the music off on a day full of
    // breaks.
    QTest::addRow("no music folder")
        << "weekday" << sampleDay() << MusicSettings{} << QStringList{};
    // The 09:00:00 bell is not of the music's type, and the 12:00:00 one has no bell after it to
    // end a break.
    QTest::addRow("last bell of the day starts no music")
        << "weekday" << QStringList{"09:00:00/2", "12:00:00/3"} << musicOn() << QStringList{};
    // Starts at 10:00:30 and would stop at 10:01:30 less 60 seconds, also 10:00:30. A window of no
    // length is left out.
    QTest::addRow("break exactly start plus stop")
        << "weekday" << QStringList{"10:00:00/3", "10:01:30/1"} << musicOn() << QStringList{};
    // Here the stop, 10:00:00, would come before the start, 10:00:30; no reversed window may be
    // given.
    QTest::addRow("break shorter than start plus stop")
        << "weekday" << QStringList{"10:00:00/3", "10:01:00/1"} << musicOn() << QStringList{};
    // The stop moves to 10:00:31, which leaves the shortest window of whole seconds, one second
    // long.
    QTest::addRow("break a second longer than start plus stop")
        << "weekday" << QStringList{"10:00:00/3", "10:01:31/1"} << musicOn()
        << QStringList{"10:00:30-10:00:31"};
    // The next bell of any type ends the break, also one of the music's own type.
    QTest::addRow("next bell of the same type")
        << "weekday" << QStringList{"10:00:00/3", "10:10:00/3", "10:20:00/2"} << musicOn()
        << QStringList{"10:00:30-10:09:00", "10:10:30-10:19:00"};
    // With type 2 the 09:00:00 bell opens the music 5 seconds later, and the 09:40:00 bell ends it
    // 10 seconds early, at 09:39:50. The 09:50:00 bell is of type 2 as well, but it is the last.
    QTest::addRow("other bell type and times")
        << "weekday" << QStringList{"09:00:00/2", "09:40:00/3", "09:50:00/2"} << musicOn(2, 5, 10)
        << QStringList{"09:00:05-09:39:50"};
    // A row no bell rings from (another tool's type, a time that reads as none) ends no break.
    QTest::addRow("rows the scheduler does not ring")
        << "weekday" << QStringList{"10:00:00/3", "10:05:00/7", "10:06:00/x", "10:20:00/1"}
        << musicOn() << QStringList{"10:00:30-10:19:00"};
}

void tst_MusicTimeline::windows()
{
    QFETCH(QString, day);
    QFETCH(QStringList, bells);
    QFETCH(MusicSettings, settings);
    QFETCH(QStringList, expected);

    FullTestDatabase t;
    QVERIFY(t.open());
    // GUN holds Qt's day number, which counts from Monday as 1, so Tuesday's rows have 2.
    const int weekday = belltest::Tuesday.dayOfWeek();
    DayPlanStore plans(t.db.database());
    // Stays 0 unless the row asks for a plan. The loop below takes 0 as "no plan" and writes the
    // bells to SAATLER.
    qint64 plan = 0;
    if (day == "plan") {
        QVERIFY(plans.addPlan("Kısa Gün", &plan));
        // The special day refers to the plan by the number addPlan() gave, so the plan has to be
        // made first.
        QVERIFY(plans.addSpecialDay(belltest::Tuesday, belltest::Tuesday, plan, "Veli toplantısı"));
        // The weekday's own bells would give other windows.
        QVERIFY(t.exec(QString("INSERT INTO SAATLER (GUN, SAAT, TIP) VALUES (%1, '08:00:00', 3), "
                               "(%1, '08:30:00', 2)")
                           .arg(weekday)));
    }
    for (const QString &bell : std::as_const(bells)) {
        // "x": a time no reading makes a time of, as another tool may write.
        const bool unreadable = bell.endsWith("/x");
        // "10:06:00/x" is stored as the time "10:06:00x" with type 1. The type is one that rings,
        // so only the unreadable time can keep the row out.
        const QString time = bell.section('/', 0, 0) + (unreadable ? "x" : "");
        const QString type = unreadable ? QString("1") : bell.section('/', 1, 1);
        // The same bells go either to the plan or to the weekday, so the expected windows also
        // show which table was read.
        QVERIFY(plan ? t.exec(QString("INSERT INTO PLAN_SAATLERI (PLAN_REF, SAAT, TIP) VALUES "
                                      "(%1, '%2', %3)")
                                  .arg(plan)
                                  .arg(time, type))
                     : t.exec(QString("INSERT INTO SAATLER (GUN, SAAT, TIP) VALUES (%1, '%2', %3)")
                                  .arg(weekday)
                                  .arg(time, type)));
    }
    HolidayStore holidays(t.db.database());
    if (day == "holiday")
        QVERIFY(holidays.add(belltest::Tuesday, belltest::Tuesday, "Okul gezisi"));
    HalfDayStore halfDays(t.db.database());
    if (day == "half day")
        QVERIFY(halfDays.add({0, belltest::Tuesday, QTime(12, 0), "Arife"}));
    DayCalendar calendar(&holidays, &halfDays);
    DayRule rule;
    // The day's rule is read only now, after the holiday and half day rows are written. It carries
    // both of them into windowsOn(), which gets no store of its own.
    QVERIFY2(calendar.dayOn(belltest::Tuesday, rule), qPrintable(calendar.errorString()));

    TodaySchedule schedule(t.db.database());
    // Turned on for every row, also those without a special day, where the weekday's bells must
    // still be found.
    schedule.setDayPlans(true);
    MusicTimeline timeline(schedule);
    // Starts with a window already in the list. It would read as "another day", so windowsOn() has
    // to replace what the caller's list held, not add to it.
    QList<MusicWindow> windows{{QDateTime(), QDateTime()}};
    QVERIFY2(timeline.windowsOn(belltest::Tuesday, rule, settings, windows),
             qPrintable(timeline.errorString()));
    QCOMPARE(windowTexts(windows), expected);
}

void tst_MusicTimeline::unreadableDayIsAnError()
{
    FullTestDatabase t;
    QVERIFY(t.open());
    QVERIFY(t.exec("DROP TABLE SAATLER"));
    TodaySchedule schedule(t.db.database());
    MusicTimeline timeline(schedule);
    QList<MusicWindow> windows;
    QVERIFY(!timeline.windowsOn(belltest::Tuesday, DayRule{}, musicOn(), windows));
    // Only the beginning is compared, as the text that follows comes from the database driver. The
    // message names the music first and then the bell times that could not be read.
    QVERIFY2(timeline.errorString().startsWith("Müzik zamanları hesaplanamadı: Zil saatleri "
                                               "okunamadı"),
             qPrintable(timeline.errorString()));
    QVERIFY(windows.isEmpty());
}

// AYARLAR rows as "KEY=value"; another tool may have written any text.
void tst_MusicTimeline::settings_data()
{
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<MusicSettings>("expected");

    // The rows below start from these defaults and change only the fields their stored values
    // should alter.
    const MusicSettings defaults;
    QTest::addRow("none stored") << QStringList{} << defaults;
    MusicSettings all;
    all.folder = "/srv/müzik klasörü";
    all.volume = 30;
    all.bellType = 2;
    all.startSeconds = 10;
    all.stopSeconds = 20;
    QTest::addRow("all stored") << QStringList{"MUZIK_KLASORU=/srv/müzik klasörü",
                                               "MUZIK_SES_DUZEYI=30", "MUZIK_ZIL_TIPI=2",
                                               "MUZIK_BASLA=10", "MUZIK_BITIR=20"}
                                << all;
    // Spaces are dropped from numbers and from the folder alike.
    MusicSettings padded = defaults;
    padded.startSeconds = 45;
    padded.folder = "/srv/muzik";
    QTest::addRow("values padded with spaces")
        << QStringList{"MUZIK_KLASORU= /srv/muzik ", "MUZIK_BASLA= 45 "} << padded;
    // "1e3" counts as unreadable too: the seconds are plain whole numbers, not 1000 written
    // another way.
    QTest::addRow("unreadable values read as defaults")
        << QStringList{"MUZIK_SES_DUZEYI=yüksek", "MUZIK_ZIL_TIPI=iki", "MUZIK_BASLA=1e3",
                       "MUZIK_BITIR="}
        << defaults;
    // A number outside its range is not moved to the nearest bound on reading. A start of -5 gives
    // the default 30, not 0, and 86401 is one second past the longest stop allowed.
    QTest::addRow("values out of range read as defaults")
        << QStringList{"MUZIK_ZIL_TIPI=4", "MUZIK_BASLA=-5", "MUZIK_BITIR=86401"} << defaults;
    QTest::addRow("no bell type zero") << QStringList{"MUZIK_ZIL_TIPI=0"} << defaults;
    // The volume differs from the other numbers: out of range it goes to the nearest bound, 250 to
    // 100 and -3 to 0, not to the default.
    MusicSettings loud = defaults;
    loud.volume = 100;
    QTest::addRow("volume above 100 reads as 100") << QStringList{"MUZIK_SES_DUZEYI=250"} << loud;
    MusicSettings silent = defaults;
    silent.volume = 0;
    QTest::addRow("volume below 0 reads as 0") << QStringList{"MUZIK_SES_DUZEYI=-3"} << silent;
    // SES_DUZEYI is the bells' volume, and the music reads as the lower of the two: 60 against 25
    // gives 25.
    MusicSettings capped = defaults;
    capped.volume = 25;
    QTest::addRow("music louder than the bells is capped")
        << QStringList{"SES_DUZEYI=25", "MUZIK_SES_DUZEYI=60"} << capped;
    // No music volume is stored here, so the cap has to apply to the default as well as to a
    // stored value.
    QTest::addRow("default volume capped by quiet bells") << QStringList{"SES_DUZEYI=25"} << capped;
    MusicSettings quieter = defaults;
    quieter.volume = 10;
    QTest::addRow("music quieter than the bells")
        << QStringList{"SES_DUZEYI=25", "MUZIK_SES_DUZEYI=10"} << quieter;
    // 86400 is a whole day in seconds. Both bounds belong to the range and are kept as they are.
    MusicSettings wholeDay = defaults;
    wholeDay.startSeconds = 0;
    wholeDay.stopSeconds = 86400;
    QTest::addRow("bounds of the seconds")
        << QStringList{"MUZIK_BASLA=0", "MUZIK_BITIR=86400"} << wholeDay;
}

void tst_MusicTimeline::settings()
{
    QFETCH(QStringList, rows);
    QFETCH(MusicSettings, expected);

    FullTestDatabase t;
    QVERIFY(t.open());
    for (const QString &row : std::as_const(rows)) {
        QSqlQuery insert(t.db.database());
        QVERIFY(insert.prepare("INSERT INTO AYARLAR (ANAHTAR, DEGER) VALUES (?, ?)"));
        insert.addBindValue(row.section('=', 0, 0));
        // Everything after the first "=" is the value, so it may hold another "=", and
        // "MUZIK_BITIR=" stores an empty text. Bound values need no quoting, whatever a row
        // contains.
        insert.addBindValue(row.section('=', 1));
        QVERIFY(insert.exec());
    }
    MusicSettingsStore store(t.db.database());
    MusicSettings settings;
    // Something for load() to overwrite: with no folder stored, the result must be the default
    // empty one and not the caller's old value.
    settings.folder = "left over";
    QVERIFY2(store.load(settings), qPrintable(store.errorString()));
    // Compared field by field, so a failure names the setting that is wrong.
    QCOMPARE(settings.folder, expected.folder);
    QCOMPARE(settings.volume, expected.volume);
    QCOMPARE(settings.bellType, expected.bellType);
    QCOMPARE(settings.startSeconds, expected.startSeconds);
    QCOMPARE(settings.stopSeconds, expected.stopSeconds);
}

void tst_MusicTimeline::settingsWithoutTheirTable()
{
    TestDatabase t; // SAATLER and PARAM only
    QVERIFY(t.open());
    MusicSettingsStore store(t.db.database());
    MusicSettings settings;
    QVERIFY(!store.load(settings));
    QVERIFY2(store.errorString().startsWith("Müzik ayarları okunamadı: "),
             qPrintable(store.errorString()));
    // After a failed load the settings are the defaults, whose empty folder means no music.
    QCOMPARE(settings, MusicSettings{});
}

// What the settings window stores, read back as the music reads it; values out of bounds are
// stored within them.
void tst_MusicTimeline::savedSettingsReadBack_data()
{
    QTest::addColumn<int>("bellVolume");
    QTest::addColumn<MusicSettings>("saved");
    QTest::addColumn<MusicSettings>("expected");

    MusicSettings usual;
    usual.folder = "/srv/teneffüs müziği";
    usual.volume = 30;
    usual.bellType = 1;
    usual.startSeconds = 0;
    usual.stopSeconds = 120;
    QTest::addRow("within bounds") << 100 << usual << usual;
    // 90 against bells at 70 must come back as 70.
    MusicSettings loud = usual;
    loud.volume = 90;
    MusicSettings capped = usual;
    capped.volume = 70;
    QTest::addRow("louder than the bells") << 70 << loud << capped;
    // Every field is off at once. Unlike on reading, save() moves the seconds to the nearest
    // bound: -1 becomes 0 and 100000 becomes MaxSeconds. A bell type has no meaningful nearest
    // one, so 9 becomes the default type.
    MusicSettings wild = usual;
    wild.folder = "  /srv/müzik  ";
    wild.volume = -4;
    wild.bellType = 9;
    wild.startSeconds = -1;
    wild.stopSeconds = 100000;
    MusicSettings bounded = usual;
    bounded.folder = "/srv/müzik";
    bounded.volume = 0;
    bounded.bellType = MusicSettings::DefaultBellType;
    bounded.startSeconds = 0;
    bounded.stopSeconds = MusicSettings::MaxSeconds;
    QTest::addRow("out of bounds") << 100 << wild << bounded;
    // An empty folder has to be written over the stored one; if it were skipped as nothing to
    // save, '/eski' would come back and the music would stay on.
    QTest::addRow("folder emptied") << 100 << MusicSettings{} << MusicSettings{};
}

void tst_MusicTimeline::savedSettingsReadBack()
{
    QFETCH(int, bellVolume);
    QFETCH(MusicSettings, saved);
    QFETCH(MusicSettings, expected);

    FullTestDatabase t;
    QVERIFY(t.open());
    // The bells' volume has to be in the table before save(), which is given only the music's
    // settings and caps them by it.
    QVERIFY(t.exec(QString("INSERT INTO AYARLAR (ANAHTAR, DEGER) VALUES ('SES_DUZEYI', '%1')")
                       .arg(bellVolume)));
    // Over values stored before.
    QVERIFY(t.exec("INSERT INTO AYARLAR (ANAHTAR, DEGER) VALUES ('MUZIK_KLASORU', '/eski')"));
    MusicSettingsStore store(t.db.database());
    QVERIFY2(store.save(saved), qPrintable(store.errorString()));
    MusicSettings read;
    QVERIFY2(store.load(read), qPrintable(store.errorString()));
    QCOMPARE(read.folder, expected.folder);
    QCOMPARE(read.volume, expected.volume);
    QCOMPARE(read.bellType, expected.bellType);
    QCOMPARE(read.startSeconds, expected.startSeconds);
    QCOMPARE(read.stopSeconds, expected.stopSeconds);
    // Looks at the stored row itself. load() caps the volume too, so reading 70 back would not
    // show whether save() had stored 70 or 90.
    QCOMPARE(t.scalar("SELECT DEGER FROM AYARLAR WHERE ANAHTAR = 'MUZIK_SES_DUZEYI'").toInt(),
             expected.volume);
}

// No widget is used here, so the test runs with a QCoreApplication and needs no display.
QTEST_GUILESS_MAIN(tst_MusicTimeline)
#include "tst_MusicTimeline.moc"
