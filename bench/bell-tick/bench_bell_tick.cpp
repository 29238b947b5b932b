// Times one tick of the ring timer on a large schedule: the core's tick (BellService) and the
// window's whole tick (TForm1::Timer1Timer: settings check, read around now, and for a ring the
// stamp, grid refresh and play on a silent device), with a driven clock and with the system clock.
#include "core/ring/BellService.h"
#include "core/ring/Clock.h"
#include "core/schedule/TodaySchedule.h"
#include "core/store/BellDatabase.h"
#include "core/store/DateTimeValue.h"
#include "core/store/SettingsSource.h"
#include "core/store/SettingsStore.h"
#include "player/BellPlayer.h"
#include "player/MediaDevice.h"
#include "support/bell/DrivenClock.h"
#include "support/bell/FakePanel.h"
#include "windows/AnaForm.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <functional>

using testsupport::DrivenClock;
using testsupport::FakePanel;

namespace {

// At 8 s apart, 10,000 rows span 80,000 s, and the quiet gap adds about 600 s, which still fits in
// the day's 86,400 s. If either number grows past that, addSecs() wraps round midnight in fill(),
// and the last row written is no longer the latest bell.
constexpr int RowsPerDay = 10000;
constexpr int SecondsApart = 8;
// No bell within this of the time the bench starts, so that nothing is due by the system clock.
constexpr int QuietSeconds = 300;
// The driven clock moves 10 ms a run, so 400 runs cover 4 s and stay well inside QuietSeconds.
constexpr int QuietRuns = 400;
constexpr int RingRuns = 40;

// Stands in for the sound hardware: nothing is played, and the only trace of a ring is the counter
// that open() raises.
class SilentDevice final : public bell::MediaDevice
{
public:
    // The counter belongs to the caller and must outlive the device, which is handed over in a
    // unique_ptr and can no longer be asked for it.
    explicit SilentDevice(int &opened)
        : m_opened(opened)
    {
    }
    void close() override {}
    // Succeeds for whatever path it gets, so the bench needs no sound files.
    bool open(const QString &) override
    {
        ++m_opened;
        return true;
    }
    QString errorString() const override { return {}; }
    void play(qint64, qint64) override {}
    bool isPlaying() const override { return false; }
    void stop() override {}

private:
    int &m_opened;
};

// One row of the result table; the times stay in the order of the runs until print() sorts its own
// copy.
struct Figures
{
    QString name;
    QList<double> ms;
};

// Runs before(i) and then tick() for each run, timing tick() alone. The run number lets before()
// give every run its own clock time.
Figures measure(const QString &name, int runs, const std::function<void(int)> &before,
                const std::function<void()> &tick)
{
    Figures f{name, {}};
    for (int i = 0; i < runs; ++i) {
        before(i);
        QElapsedTimer t;
        t.start();
        tick();
        // Nanoseconds to milliseconds with the fraction kept: 1,500,000 ns becomes 1.5.
        f.ms << t.nsecsElapsed() / 1e6;
    }
    return f;
}

void print(const QList<Figures> &rows)
{
    // The row counts in this heading are plain text, so they have to be changed by hand together
    // with RowsPerDay.
    std::printf("| %-52s | %9s | %9s | %9s | %5s |\n", "tick (10,000 rows today, 70,000 in table)",
                "median ms", "min ms", "max ms", "runs");
    // Each rule is two dashes wider than its column, for the space on either side of the cell: 52
    // + 2 = 54, 9 + 2 = 11, 5 + 2 = 7.
    std::printf("|%s|%s|%s|%s|%s|\n", QByteArray(54, '-').constData(),
                QByteArray(11, '-').constData(), QByteArray(11, '-').constData(),
                QByteArray(11, '-').constData(), QByteArray(7, '-').constData());
    // Taken by value because the sort below reorders the times.
    for (Figures f : rows) {
        std::sort(f.ms.begin(), f.ms.end());
        // The median is the element at size / 2, index 200 of 400 runs, so each row needs at least
        // one run.
        std::printf("| %-52s | %9.3f | %9.3f | %9.3f | %5lld |\n", qPrintable(f.name),
                    f.ms.at(f.ms.size() / 2), f.ms.first(), f.ms.last(), qlonglong(f.ms.size()));
    }
}

// Every weekday gets RowsPerDay bells SecondsApart, leaving out those near quietAt; half of
// them rang last week. Returns the time of the last bell of the day.
bool fill(bell::BellDatabase &db, const QTime &quietAt, QTime &lastBell)
{
    QSqlDatabase sql = db.database();
    // One transaction around all 70,000 inserts; otherwise SQLite would commit each row by itself,
    // which is far slower.
    if (!sql.transaction())
        return false;
    QSqlQuery insert(sql);
    if (!insert.prepare("INSERT INTO SAATLER (GUN, SAAT, TIP, SONCALMA) VALUES (?, ?, ?, ?)"))
        return false;
    for (int day = 1; day <= 7; ++day) {
        int added = 0;
        // Counts rows added, not slots tried, so the slots left out near quietAt do not make the
        // day smaller.
        for (int slot = 0; added < RowsPerDay; ++slot) {
            const QTime time = QTime(0, 0).addSecs(slot * SecondsApart);
            // The comparison is strict: a bell exactly 300 s away is kept, one 299 s away is left
            // out.
            if (std::abs(time.secsTo(quietAt)) < QuietSeconds)
                continue;
            insert.addBindValue(day);
            insert.addBindValue(bell::formatStoredTime(time));
            // Goes round the bell types from 1 to BellTypeCount.
            insert.addBindValue(1 + added % bell::BellTypeCount);
            // Odd rows get the old stamp, even rows a null string variant, which is stored as
            // NULL.
            insert.addBindValue(added % 2 ? QVariant(QStringLiteral("2026-09-08 07:00:00.000"))
                                          : QVariant(QMetaType(QMetaType::QString)));
            if (!insert.exec()) {
                std::fprintf(stderr, "%s\n", qPrintable(insert.lastError().text()));
                return false;
            }
            // Times rise within a day and are the same on all seven days, so the value left at the
            // end is the day's latest bell.
            lastBell = time;
            ++added;
        }
    }
    return sql.commit();
}

} // namespace

// Builds the table, times the service alone, then the whole window. Each stage checks that its
// ticks did what their row claims, and the figures are printed only if all of these checks pass.
int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QTemporaryDir dir;
    // The form is given no database path, so the process moves into the folder where belvane.db is
    // created.
    if (!dir.isValid() || !QDir::setCurrent(dir.path()))
        return 1;
    const QDateTime started = QDateTime::currentDateTime();
    // Past midnight the system clock would reach the next day's rows, which start at 00:00:00,
    // outside the quiet gap.
    if (started.time() > QTime(23, 50)) {
        std::fprintf(stderr, "too close to midnight for a quiet table; run again after it\n");
        return 1;
    }
    const QDateTime quiet = started;
    QTime lastBell;
    {
        bell::BellDatabase db("fill");
        if (!db.open(dir.filePath("belvane.db")) || !db.createMissingTables()
            || !fill(db, quiet.time(), lastBell)) {
            std::fprintf(stderr, "cannot build the schedule: %s\n", qPrintable(db.errorString()));
            return 1;
        }
    }
    // Bells not yet rung in the last part of the day, one per ring run.
    const auto ringAt = [&](int run) {
        // Run 0 is the last bell, run 1 is 16 s earlier and run 39 is 624 s earlier. A step of two
        // rows keeps to the odd rows, which carry the old stamp.
        return QDateTime(quiet.date(), lastBell.addSecs(-SecondsApart * 2 * run));
    };
    QList<Figures> results;
    {
        bell::BellDatabase db("core");
        if (!db.open(dir.filePath("belvane.db")))
            return 1;
        bell::TodaySchedule schedule(db.database());
        bell::SettingsStore store(db.database());
        // Declared before the player, so it is destroyed after the device that refers to it.
        int opened = 0;
        bell::BellPlayer player(std::make_unique<SilentDevice>(opened));
        FakePanel panel;
        DrivenClock driven;
        bell::SystemClock system;
        bell::BellService drivenService(driven, player, panel, [](bool) {});
        bell::BellService systemService(system, player, panel, [](bool) {});
        bell::BellSettings settings;
        // A service needs its schedule and store attached before it can load settings, and both
        // are done before the first timed tick.
        for (bell::BellService *service : {&drivenService, &systemService}) {
            service->attach(&schedule, &store);
            if (!service->loadSettings(settings))
                return 1;
        }
        int quietTicks = 0;
        // Wraps one service's tick for measure() and adds 1 to quietTicks when the outcome is
        // Quiet.
        const auto tick = [&](bell::BellService &service) {
            return
                [&] { quietTicks += service.tick().outcome == bell::TickResult::Outcome::Quiet; };
        };
        results << measure(
            "core tick, nothing due, driven clock", QuietRuns,
            [&](int i) { driven.set(quiet.addMSecs(i * 10)); }, tick(drivenService));
        results << measure(
            "core tick, nothing due, system clock", QuietRuns, [](int) {}, tick(systemService));
        // Both rows together must give 800 quiet ticks; a tick with another outcome would have
        // timed different work.
        if (quietTicks != 2 * QuietRuns) {
            std::fprintf(stderr, "%d of %d ticks read the schedule and found nothing due\n",
                         quietTicks, 2 * QuietRuns);
            return 1;
        }
    }
    // Shared by the three window rows: it must still be 0 after the two quiet ones, so that the
    // ring row counts from zero.
    int opened = 0;
    // Builds a fresh form for each row. The clock is shared, so before() can go on moving it while
    // the form reads it.
    const auto windowTick = [&](std::shared_ptr<const bell::Clock> clock,
                                const std::function<void(int)> &before, const QString &name,
                                int runs) {
        TForm1 form(TForm1::Services{std::move(clock), std::make_unique<SilentDevice>(opened)});
        form.show();
        // Lets the window handle its pending show and paint events before the timing starts.
        app.processEvents();
        Figures f = measure(name, runs, before, [&] { form.Timer1Timer(); });
        app.processEvents();
        // An error is only printed here; whether the row counts is decided by the checks on
        // opened.
        if (!form.errorString().isEmpty())
            std::fprintf(stderr, "%s\n", qPrintable(form.errorString()));
        return f;
    };
    auto driven = std::make_shared<DrivenClock>();
    // Set before the form is built, so the form never sees a clock without a time.
    driven->set(quiet);
    results << windowTick(
        driven, [&](int i) { driven->set(quiet.addMSecs(i * 10)); },
        "window tick (Timer1Timer), nothing due, driven clock", QuietRuns);
    results << windowTick(
        std::make_shared<bell::SystemClock>(), [](int) {},
        "window tick (Timer1Timer), nothing due, system clock", QuietRuns);
    if (opened != 0) {
        std::fprintf(stderr, "a bell rang where none was due\n");
        return 1;
    }
    results << windowTick(
        driven, [&](int i) { driven->set(ringAt(i)); },
        "window tick, ring (stamp, grid refresh, play)", RingRuns);
    // One open per ring tick is expected, 40 in all; any other number means that some tick did not
    // time exactly one ring.
    if (opened != RingRuns) {
        std::fprintf(stderr, "%d of %d ring ticks rang\n", opened, RingRuns);
        return 1;
    }
    print(results);
    return 0;
}
