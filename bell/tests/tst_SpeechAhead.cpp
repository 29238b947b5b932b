// Spoken texts rendered ahead: every text the day's events will say, with each lesson's number
// put in, rendered on a worker thread at start, when a schedule or the district's calendar
// arrives and when an event is saved; never when it is due. What cannot be rendered is told as
// a file that cannot be played is; renderings nothing asks for are pruned.
#include "SchoolDay.h"
#include "core/announce/AnnouncementText.h"
#include "core/announce/SpeechAhead.h"
#include "core/announce/SpeechRenderer.h"
#include "core/announce/SpokenTexts.h"
#include "core/calendar/DistrictCalendarFile.h"
#include "core/events/EventCalendar.h"
#include "core/events/EventSound.h"
#include "core/events/EventStore.h"
#include "core/ring/BellService.h"
#include "core/ring/BellSession.h"
#include "core/schedule/ScheduleStore.h"
#include "core/school/ScheduleFile.h"
#include "core/store/DateTimeValue.h"
#include "player/BellPlayer.h"
#include "support/FileContents.h"
#include "support/bell/DrivenClock.h"
#include "support/bell/FakeDevice.h"
#include "support/bell/FakePanel.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

#include <cmath>
#include <memory>

using namespace bell;
using belltest::at;
using belltest::Tuesday;

namespace {

// A round of a few short texts renders in seconds; this is far beyond it on a loaded machine.
constexpr int RoundMs = 120 * 1000;

// {ders} is filled in for each bell with the lesson's number, so this one template becomes a
// different sentence for every lesson start: the 08:30 bell gives "1. ders başlamıştır", the 09:20
// bell "2. ders başlamıştır".
const QString LessonStarted = QStringLiteral("{ders}. ders başlamıştır");

// Tuesday's lessons: type 1 starts them, type 2 ends them.
const QList<std::pair<QString, int>> TuesdayBells{{"08:30:00", 1}, {"09:10:00", 2},
                                                  {"09:20:00", 1}, {"10:00:00", 2},
                                                  {"10:10:00", 1}, {"10:50:00", 2}};

// The bells as the calendar code takes them, without a database: refs count up from 1 and weekday
// 2 is the same value addTuesdayBells writes to GUN. Both build from TuesdayBells, so the tests
// with and without a session see the same day.
QList<ScheduleRow> tuesdayRows()
{
    QList<ScheduleRow> rows;
    qint64 ref = 0;
    for (const auto &[time, type] : TuesdayBells) {
        ScheduleRow row;
        row.ref = ++ref;
        row.weekday = 2;
        row.time = timeOfDayValue(QTime::fromString(time, "HH:mm:ss"));
        row.bellType = type;
        rows << row;
    }
    return rows;
}

// One such time stands for a play after every bell of the type, not for a single moment. With type
// 1 and an offset of 5 s, Tuesday gives three plays: 08:30:05, 09:20:05 and 10:10:05.
EventTime afterEach(int bellType, int offsetSeconds = 0)
{
    EventTime time;
    time.relativeTo = EventTime::RelativeToEach;
    time.bellType = bellType;
    time.offsetSeconds = offsetSeconds;
    return time;
}

// Only the time of day is set. Everything else keeps EventTime's default, so the play depends on
// no bell and on no date.
EventTime dailyAt(const QTime &at)
{
    EventTime time;
    time.time = at;
    return time;
}

EventStep spoken(const QString &text)
{
    EventStep step;
    step.type = EventStep::Type::Text;
    step.text = text;
    return step;
}

// A step without text: it adds nothing to the texts to render, but it stays in the event's request
// ahead of the speech.
EventStep gong()
{
    EventStep step;
    step.type = EventStep::Type::Tone;
    step.tone = "gong";
    step.seconds = 2;
    return step;
}

// An empty times list makes an event that is never due by itself and is only started by hand. Its
// ref is left unset; saveEvent gets one from the store.
Event makeEvent(const QString &name, const QString &kind, const QList<EventStep> &steps,
                const QList<EventTime> &times)
{
    Event made;
    made.name = name;
    made.kind = kind;
    made.steps = steps;
    made.times = times;
    return made;
}

// Loudness from 0 to 1, read from 16-bit little-endian samples after a 44-byte header. A file that
// is missing, or holds no more than a header, gives 0, so a check for more than 0.02 also proves
// that the file exists and is not silence.
double rmsOf(const QByteArray &wav)
{
    if (wav.size() <= 44)
        return 0;
    const qsizetype samples = (wav.size() - 44) / 2;
    double sum = 0;
    for (qsizetype i = 0; i < samples; ++i) {
        const double v = qFromLittleEndian<qint16>(wav.constData() + 44 + i * 2) / 32768.0;
        sum += v * v;
    }
    return std::sqrt(sum / double(samples));
}

// Two bytes a sample at 22050 samples a second make 44100 bytes a second, so a file of 88244 bytes
// lasts 2 s. This holds only for one channel at that rate; another rendering format would need new
// figures here and in rmsOf.
double secondsOf(const QByteArray &wav)
{
    return wav.size() > 44 ? double(wav.size() - 44) / 2 / 22050 : 0;
}

// A Belvane session on a data folder of its own, on a driven clock and a silent device, as the
// program runs it.
class Session
{
public:
    // The clock is set before the folder is opened, because opening already works out the day's
    // texts, and must do so for the driven time. The tests attach their signal spies only after
    // this returns and still expect the first round's signals, so those must arrive later through
    // the event loop.
    explicit Session(const QString &folder, const QDateTime &now)
        : m_device(std::make_shared<testsupport::DeviceLog>())
        , m_player(std::make_unique<testsupport::FakeDevice>(m_device))
        , m_session(m_clock, m_player, m_panel)
    {
        m_clock.set(now);
        m_opened = m_session.open(folder);
    }

    // The result of opening is kept for the test to check, since a constructor cannot return it.
    // Each test checks it before it uses the session.
    bool opened() const { return m_opened; }
    BellSession &operator*() { return m_session; }
    BellSession *operator->() { return &m_session; }
    testsupport::DrivenClock &clock() { return m_clock; }

private:
    // The order of the members matters: the session is built from the clock, the player and the
    // panel, so they stand above it. Members are destroyed in reverse, so the session also goes
    // before them.
    testsupport::DrivenClock m_clock;
    std::shared_ptr<testsupport::DeviceLog> m_device;
    BellPlayer m_player;
    testsupport::FakePanel m_panel;
    BellSession m_session;
    bool m_opened = false;
};

// A failed statement is printed with the database's own error, because the QVERIFY around the call
// would show only that it returned false.
bool sql(const QSqlDatabase &db, const QString &statement)
{
    QSqlQuery query(db);
    if (query.exec(statement))
        return true;
    qWarning("%s: %s", qPrintable(statement), qPrintable(query.lastError().text()));
    return false;
}

// Stops at the first insert that fails. The session is not told of the new rows; a test that needs
// them seen either opens the folder again or announces a change afterwards.
bool addTuesdayBells(const QSqlDatabase &db)
{
    for (const auto &[time, type] : TuesdayBells) {
        if (!sql(db, QString("INSERT INTO SAATLER (GUN, SAAT, TIP) VALUES (2, '%1', %2)")
                         .arg(time)
                         .arg(type)))
            return false;
    }
    return true;
}

// The event is taken by value because save fills in its ref, which setTimes then needs to tie the
// times to it; the order of the two calls cannot be changed. The times are copied first, so they
// do not depend on what save leaves in the event.
bool saveEvent(const QSqlDatabase &db, Event made)
{
    EventStore store(db);
    const QList<EventTime> times = made.times;
    if (!store.save(made) || !store.setTimes(made.ref, times)) {
        qWarning("%s", qPrintable(store.errorString()));
        return false;
    }
    return true;
}

// The rows of ZIL_GECMISI with SONUC 'HATA', their MESAJ.
QStringList failedRows(const QSqlDatabase &db)
{
    // TIP IS NULL leaves out the rows that belong to a bell type. A query that fails returns a
    // line of its own instead of an empty list, so that it cannot be taken for "nothing failed".
    QStringList messages;
    QSqlQuery query(db);
    if (!query.exec("SELECT MESAJ FROM ZIL_GECMISI WHERE SONUC = 'HATA' AND TIP IS NULL "
                    "ORDER BY REF"))
        return {"unreadable: " + query.lastError().text()};
    while (query.next())
        messages << query.value(0).toString();
    return messages;
}

// Waits for the rounds asked so far to end, and forgets them.
bool roundsEnded(QSignalSpy &finished, const SpeechAhead &speech)
{
    // Call this only when a round has been asked for and its signal not yet cleared: with no round
    // to come it waits out the whole of RoundMs and returns false.
    QDeadlineTimer deadline(RoundMs);
    // Both conditions are needed. Right after a request the worker may not look busy yet, and
    // after one round has ended another may still be running. Each wait runs the event loop, which
    // delivers the signals, for at most 100 ms before both are looked at again.
    while (finished.isEmpty() || speech.isBusy()) {
        if (deadline.hasExpired())
            return false;
        finished.wait(100);
    }
    // A round ending now is delivered before this returns.
    QCoreApplication::processEvents();
    // Without this the next call would be satisfied by a round that ended before the change it is
    // meant to wait for.
    finished.clear();
    return true;
}

// A new renderer on the same folder gives the same path, so a test can find a file without asking
// the session. The text must be the filled one: the template with {ders} still in it leads to
// another path.
QString renderingOf(const QString &folder, const QString &text)
{
    return SpeechRenderer(folder).pathFor(text);
}

} // namespace

// Every test has a data folder of its own, so none sees another's renderings. wantedTexts checks
// only which texts are chosen, without a session; the others open a whole session and wait for
// real rendering.
class tst_SpeechAhead : public QObject
{
    Q_OBJECT

private slots:
    void wantedTexts_data();
    void wantedTexts();
    void dayIsRenderedBeforeItsFirstBell();
    void arrivalRendersItsAnnouncements_data();
    void arrivalRendersItsAnnouncements();
    void savedEventIsRendered();
    void textThatCannotBeRenderedIsToldAhead();
    void renderingsNoLongerAskedForArePruned();
};

// An empty halfDayFrom means the day is a full one. The texts are listed in the order they must
// come out, not just as a set.
void tst_SpeechAhead::wantedTexts_data()
{
    QTest::addColumn<QList<Event>>("events");
    QTest::addColumn<bool>("holiday");
    QTest::addColumn<QString>("halfDayFrom");
    QTest::addColumn<QStringList>("texts");

    const Event lessons = makeEvent("Ders başı", Event::KindAnnouncement,
                                    {gong(), spoken(LessonStarted)}, {afterEach(1)});
    QTest::addRow("each lesson start, numbered")
        << QList<Event>{lessons} << false << QString()
        << QStringList{"1. ders başlamıştır", "2. ders başlamıştır", "3. ders başlamıştır"};
    // {saat} is the time of the bell, not of the announcement: the play at 09:11 says 09:10. The
    // bells here end the lessons, so the first of them carries the number 1.
    QTest::addRow("the bell's time, a minute after it")
        << QList<Event>{makeEvent("Saat", Event::KindAnnouncement,
                                  {spoken("Saat {saat}, {ders}. ders bitti.")}, {afterEach(2, 60)})}
        << false << QString()
        << QStringList{"Saat 09:10, 1. ders bitti.", "Saat 10:00, 2. ders bitti.",
                       "Saat 10:50, 3. ders bitti."};
    // Of the lesson starts at 08:30, 09:20 and 10:10 only the first comes before 09:15, so only
    // one text is left.
    QTest::addRow("a half day ends the lessons")
        << QList<Event>{lessons} << false << "09:15:00" << QStringList{"1. ders başlamıştır"};
    // A text that needs no bell is ready for a start by hand, whatever the day.
    const Event drill = makeEvent("Deprem Tatbikatı", Event::KindDrill,
                                  {spoken("Deprem tatbikatı başlamıştır.")}, {});
    // The lessons' text cannot be filled without a bell, and a holiday has none. The drill has
    // neither a time nor a placeholder, so it stays.
    QTest::addRow("a holiday: only what needs no bell")
        << QList<Event>{lessons, drill} << true << QString()
        << QStringList{"Deprem tatbikatı başlamıştır."};
    // The drill is first in the list of events but last in the result, as it has no play that day.
    // The others are merged by time: 08:30, 09:00, 09:20, 10:10.
    QTest::addRow("plays of the day first, in time order")
        << QList<Event>{drill,
                        makeEvent("Öğle", Event::KindAnnouncement,
                                  {spoken("Öğle arası başlamıştır.")}, {dailyAt(QTime(9, 0))}),
                        lessons}
        << false << QString()
        << QStringList{"1. ders başlamıştır", "Öğle arası başlamıştır.", "2. ders başlamıştır",
                       "3. ders başlamıştır", "Deprem tatbikatı başlamıştır."};
    // The second text differs only by its leading spaces, which must not lead to a second
    // rendering.
    QTest::addRow("one text said by two events, once")
        << QList<Event>{makeEvent("Bir", Event::KindAnnouncement, {spoken("Teneffüs bitti.")},
                                  {dailyAt(QTime(9, 15))}),
                        makeEvent("İki", Event::KindCeremony, {spoken("  Teneffüs bitti.")}, {})}
        << false << QString() << QStringList{"Teneffüs bitti."};
}

void tst_SpeechAhead::wantedTexts()
{
    QFETCH(QList<Event>, events);
    QFETCH(bool, holiday);
    QFETCH(QString, halfDayFrom);
    QFETCH(QStringList, texts);

    EventCalendar::Day day;
    day.holiday = holiday;
    if (!halfDayFrom.isEmpty())
        day.halfDayFrom = QTime::fromString(halfDayFrom, "HH:mm:ss");
    // The bells are given on the holiday too, so it is the holiday flag alone that must keep the
    // lessons' texts out.
    day.bells = tuesdayRows();
    QStringList got;
    for (const SpokenText &text : SpokenTexts::wanted(Tuesday, events, day))
        got << text.text;
    QCOMPARE(got, texts);
}

// The announcement after every lesson start: one file per lesson, each there before the first
// bell, and nothing rendered when the bells come and the announcements fall due.
void tst_SpeechAhead::dayIsRenderedBeforeItsFirstBell()
{
    QTemporaryDir data;
    const Event lessons = makeEvent("Ders başı", Event::KindAnnouncement,
                                    {gong(), spoken(LessonStarted)}, {afterEach(1, 5)});
    {
        // This session only fills the database and is closed without being told of the event. The
        // next session must find the event by itself when it starts.
        Session first(data.path(), at("07:00:00"));
        QVERIFY(first.opened());
        QVERIFY(addTuesdayBells(first->database()));
        QVERIFY(saveEvent(first->database(), lessons));
    }

    // The program starts at ten past seven.
    Session session(data.path(), at("07:10:00"));
    QSignalSpy rendered(&session->speechAhead(), &SpeechAhead::rendered);
    QSignalSpy finished(&session->speechAhead(), &SpeechAhead::finished);
    QVERIFY(session.opened());
    QVERIFY(roundsEnded(finished, session->speechAhead()));

    const QStringList expected{"1. ders başlamıştır", "2. ders başlamıştır", "3. ders başlamıştır"};
    QMap<QString, QDateTime> made;
    for (const QString &text : expected) {
        const QString path = renderingOf(data.path(), text);
        const QByteArray wav = testsupport::readAll(path);
        QVERIFY2(rmsOf(wav) > 0.02, qPrintable(text));
        // A rough check that the whole text was spoken and not cut short or drawn out: for the 19
        // characters of "1. ders başlamıştır" it allows from 0.76 s to 2.85 s.
        QVERIFY2(secondsOf(wav) > 0.04 * text.size() && secondsOf(wav) < 0.15 * text.size(),
                 qPrintable(QString::number(secondsOf(wav))));
        // The modification times are compared at the end of the test, where a file written again
        // under the same name would show.
        made.insert(path, QFileInfo(path).lastModified());
    }
    QCOMPARE(rendered.size(), expected.size());
    QVERIFY(session->speechAhead().problems().isEmpty());

    // Through the day's bells and the seconds the announcements are due: the event's request is
    // made from the files already there, by the text as it is filled after each bell.
    session->service().setRinging(true);
    EventCalendar::Day day;
    QVERIFY(TodaySchedule(session->database()).selectDay(Tuesday, day.bells));
    const QList<DueEvent> due = EventCalendar::due(Tuesday, {lessons}, day);
    QCOMPARE(due.size(), 3);
    for (const DueEvent &play : due) {
        // Taking the 5 s offset off the play's time gives back its bell, 08:30:05 becoming
        // 08:30:00. The clock stops at the bell first and then at the play, with a tick at each,
        // so the service goes through both moments in order.
        session.clock().set(QDateTime(Tuesday, play.at.addSecs(-play.time.offsetSeconds)));
        session->service().tick();
        session.clock().set(play.moment);
        session->service().tick();
        Event filled = play.event;
        // The filling needs the bell's own row, not just its time, to work out which lesson it
        // starts.
        const auto bell = std::find_if(day.bells.cbegin(), day.bells.cend(), [&](const auto &row) {
            return timeOfDay(row.time) == play.at.addSecs(-play.time.offsetSeconds);
        });
        QVERIFY(bell != day.bells.cend());
        for (EventStep &step : filled.steps) {
            if (step.type == EventStep::Type::Text)
                step.text = AnnouncementText::fill(step.text, day.bells, *bell);
        }
        // The lookup gives an empty path for a file that is not there and never renders one, so
        // the request can be made only from what was ready before the first bell.
        const EventSound::Result request = EventSound::request(filled, [&](const QString &text) {
            const QString path = renderingOf(data.path(), text);
            return QFileInfo(path).isFile() ? path : QString();
        });
        QVERIFY2(request.request, qPrintable(request.error));
        // The gong comes first and the speech second, so the file at index 1 must be one of the
        // three made at the start.
        QCOMPARE(request.request->steps.size(), 2);
        QVERIFY(made.contains(request.request->steps.at(1).file));
        QCoreApplication::processEvents();
    }
    QCoreApplication::processEvents();
    // The ticks may or may not have asked for another round. It is waited for only if there are
    // signs of one, since roundsEnded would otherwise time out and fail.
    if (!finished.isEmpty() || session->speechAhead().isBusy())
        QVERIFY(roundsEnded(finished, session->speechAhead()));
    QCOMPARE(rendered.size(), expected.size());
    for (auto it = made.cbegin(); it != made.cend(); ++it)
        QCOMPARE(QFileInfo(it.key()).lastModified(), it.value());
}

void tst_SpeechAhead::arrivalRendersItsAnnouncements_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<QStringList>("texts");
    QTest::addRow("school schedule file")
        << "school"
        << QStringList{"1. ders başlamıştır, iyi dersler.", "2. ders başlamıştır, iyi dersler.",
                       "3. ders başlamıştır, iyi dersler."};
    QTest::addRow("district calendar")
        << "district" << QStringList{"Veli toplantısı saat 15'te başlayacaktır."};
}

// What arrives says texts: each PC renders them as they arrive, long before they are due.
void tst_SpeechAhead::arrivalRendersItsAnnouncements()
{
    QFETCH(QString, source);
    QFETCH(QStringList, texts);

    QTemporaryDir data;
    Session session(data.path(), at("07:00:00"));
    QVERIFY(session.opened());
    QVERIFY(addTuesdayBells(session->database()));
    QSignalSpy finished(&session->speechAhead(), &SpeechAhead::finished);
    // The round from opening must be over first. Otherwise its end could be taken for the end of
    // the round that the arrival starts.
    QVERIFY(roundsEnded(finished, session->speechAhead()));

    QJsonArray bells;
    for (const auto &[time, type] : TuesdayBells)
        bells.append(QJsonObject{{"gun", 2}, {"saat", time}, {"tip", type}});
    if (source == "school") {
        // The same event as afterEach(1) with a gong before the text, in the form the file has it:
        // once for each bell of type 1, with no shift. Its text differs from LessonStarted by the
        // words at its end.
        const QJsonObject root{
            {"bicim", "belvane-cizelge"},
            {"bicim_surumu", 2},
            {"revizyon", 12},
            {"saatler", bells},
            {"olaylar",
             QJsonArray{QJsonObject{
                 {"ad", "Ders başı"},
                 {"tur", "ANONS"},
                 {"adimlar", QJsonArray{QJsonObject{{"ton", "gong"}, {"sure", 2}},
                                        QJsonObject{{"metin", "{ders}. ders başlamıştır, iyi "
                                                              "dersler."}}}},
                 {"zamanlar",
                  QJsonArray{QJsonObject{{"gore", "HER_ZIL"}, {"kayma", 0}, {"tip", 1}}}}}}}};
        const ScheduleFileResult file = ScheduleFile::read(QJsonDocument(root).toJson());
        QVERIFY2(file.ok(), qPrintable(file.errorString()));
        ScheduleStore store(session->database());
        QVERIFY2(store.apply(file.schedule()), qPrintable(store.errorString()));
        // The schedule was written through a store of the test's own, so the session has to be
        // told before it looks at the events again.
        session->scheduleReplaced();
    } else {
        // This event has a date and a time of its own and no placeholder, so it gives a single
        // text whatever bells the school has.
        const QJsonObject root{
            {"bicim", "belvane-takvim"},
            {"bicim_surumu", 1},
            {"revizyon", 3},
            {"yayinci", "Çankaya İlçe MEM"},
            {"olaylar",
             QJsonArray{QJsonObject{
                 {"ad", "Veli toplantısı"},
                 {"tur", "ANONS"},
                 {"adimlar",
                  QJsonArray{QJsonObject{{"metin", "Veli toplantısı saat 15'te başlayacaktır."}}}},
                 {"zamanlar",
                  QJsonArray{QJsonObject{{"tarih", "2026-09-15"}, {"saat", "14:30:00"}}}}}}}};
        QString error;
        auto calendar = DistrictCalendarFile::read(QJsonDocument(root).toJson(), error);
        QVERIFY2(calendar, qPrintable(error));
        // Handing over the calendar is enough to start a round; unlike the school's schedule, it
        // needs no further call to the session.
        session->service().setDistrictCalendar(std::move(calendar));
    }
    QVERIFY(roundsEnded(finished, session->speechAhead()));
    for (const QString &text : texts)
        QVERIFY2(rmsOf(testsupport::readAll(renderingOf(data.path(), text))) > 0.02,
                 qPrintable(text));
    QVERIFY(session->speechAhead().problems().isEmpty());
}

void tst_SpeechAhead::savedEventIsRendered()
{
    QTemporaryDir data;
    Session session(data.path(), at("07:00:00"));
    QVERIFY(session.opened());
    QSignalSpy rendered(&session->speechAhead(), &SpeechAhead::rendered);
    QSignalSpy finished(&session->speechAhead(), &SpeechAhead::finished);
    // The database holds no events yet, so this round renders nothing. The count of rendered texts
    // below is never reset and relies on that.
    QVERIFY(roundsEnded(finished, session->speechAhead()));
    QVERIFY(
        saveEvent(session->database(), makeEvent("Toplantı", Event::KindAnnouncement,
                                                 {spoken("Öğretmenler odasında toplantı vardır.")},
                                                 {dailyAt(QTime(12, 0))})));
    // Saving alone writes only to the database; this call is what makes the session look at the
    // events again.
    session->eventsChanged();
    QTRY_COMPARE_WITH_TIMEOUT(rendered.size(), 1, RoundMs);
    QCOMPARE(rendered.first().at(0).toString(), QString("Öğretmenler odasında toplantı vardır."));
    QVERIFY(QFileInfo(rendered.first().at(1).toString()).isFile());
}

// A data folder where the renderings cannot be kept: the text is told hours ahead, under the
// status line and by one history row a day, as a bell file that cannot be played is.
void tst_SpeechAhead::textThatCannotBeRenderedIsToldAhead()
{
    QTemporaryDir data;
    {
        // The event is saved while the folder is still usable, but the session is not told of it,
        // so no rendering exists when the next one starts.
        Session first(data.path(), at("07:00:00"));
        QVERIFY(first.opened());
        QVERIFY(addTuesdayBells(first->database()));
        QVERIFY(saveEvent(first->database(),
                          makeEvent("Öğle", Event::KindAnnouncement,
                                    {spoken("Öğle arası başlamıştır.")}, {dailyAt(QTime(12, 0))})));
    }
    // A file where the renderings' folder should be.
    QVERIFY(testsupport::writeAll(data.filePath("anonslar"), "bir dosya"));

    Session session(data.path(), at("07:10:00"));
    QSignalSpy finished(&session->speechAhead(), &SpeechAhead::finished);
    QVERIFY(session.opened());
    QVERIFY(roundsEnded(finished, session->speechAhead()));

    // The whole line as the user sees it: kind, event, text, cause and consequence. The path is
    // put in the platform's own form, because the message shows it that way.
    const QString told = "ANONS: Öğle: \"Öğle arası başlamıştır.\" metni sese çevrilemedi (Anons "
                         "klasörü oluşturulamadı: "
                         + QDir::toNativeSeparators(data.filePath("anonslar"))
                         + "). Vakti gelince bu metin okunamayacak.";
    QVERIFY2(session->service().soundProblems().split('\n').contains(told),
             qPrintable(session->service().soundProblems()));
    QVERIFY(session->statusText().split('\n').contains(told));
    // Comparing the whole list also proves that the failure was written once and that nothing else
    // failed.
    QCOMPARE(failedRows(session->database()), QStringList{told});

    // Checked again the same day: still told, written down once.
    session->service().checkSounds();
    QVERIFY(roundsEnded(finished, session->speechAhead()));
    QVERIFY(session->service().soundProblems().split('\n').contains(told));
    QCOMPARE(failedRows(session->database()), QStringList{told});

    // Once the folder can be made, the problem is gone.
    QVERIFY(QFile::remove(data.filePath("anonslar")));
    // Nothing watches the folder here: the text is tried again because the sounds are checked
    // again.
    session->service().checkSounds();
    QVERIFY(roundsEnded(finished, session->speechAhead()));
    QVERIFY(!session->service().soundProblems().contains(told));
    QVERIFY(QFileInfo(renderingOf(data.path(), "Öğle arası başlamıştır.")).isFile());
}

// The folder stays bounded: a rendering nothing asks for goes once it is a day old; recordings
// and other files beside the renderings are never touched.
void tst_SpeechAhead::renderingsNoLongerAskedForArePruned()
{
    QTemporaryDir data;
    const QString wanted = "Öğle arası başlamıştır.";
    {
        Session first(data.path(), at("07:00:00"));
        QVERIFY(first.opened());
        QVERIFY(saveEvent(first->database(), makeEvent("Öğle", Event::KindAnnouncement,
                                                       {spoken(wanted)}, {dailyAt(QTime(12, 0))})));
    }
    // Makes the renderings' folder and the recordings' folder inside it in one call, before any
    // file is put there.
    QVERIFY(QDir().mkpath(data.filePath("anonslar/kayitlar")));
    // The age is counted back from the computer's own clock, not from the driven one. The content
    // is only a marker of four bytes, which a real rendering would replace.
    const auto makeFile = [](const QString &path, int daysOld) {
        if (!testsupport::writeAll(path, "RIFF"))
            return false;
        QFile file(path);
        const QDateTime when = QDateTime::currentDateTime().addDays(-daysOld);
        // The file has to be open before its time can be set. The age is set after the content is
        // written, since writing would make the file new again.
        return file.open(QIODevice::ReadWrite)
               && file.setFileTime(when, QFileDevice::FileModificationTime);
    };
    // Each file tests one rule: this one is old and unwanted, and goes. The next is unwanted but
    // new, the third is ten days old but still wanted, and the last two are old but are not
    // renderings, one of them in a folder below.
    const QString stale = renderingOf(data.path(), "Dünkü duyuru.");
    const QString fresh = renderingOf(data.path(), "Az önce elle okunan duyuru.");
    const QString stillWanted = renderingOf(data.path(), wanted);
    const QString recording = data.filePath("anonslar/kayitlar/kayit-20260901-081500.wav");
    const QString other = data.filePath("anonslar/benim.wav");
    QVERIFY(makeFile(stale, 3));
    QVERIFY(makeFile(fresh, 0));
    QVERIFY(makeFile(stillWanted, 10));
    QVERIFY(makeFile(recording, 30));
    QVERIFY(makeFile(other, 30));

    Session session(data.path(), at("07:10:00"));
    QSignalSpy finished(&session->speechAhead(), &SpeechAhead::finished);
    QVERIFY(session.opened());
    QVERIFY(roundsEnded(finished, session->speechAhead()));
    QVERIFY(!QFileInfo::exists(stale));
    for (const QString &kept : {fresh, stillWanted, recording, other})
        QVERIFY2(QFileInfo::exists(kept), qPrintable(kept));
    // The one wanted was there already, and is not made again.
    QCOMPARE(testsupport::readAll(stillWanted), QByteArray("RIFF"));
}

QTEST_GUILESS_MAIN(tst_SpeechAhead)
#include "tst_SpeechAhead.moc"
