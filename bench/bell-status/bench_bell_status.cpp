// Times one status line (NextBell::readBells, then NextBell::statusText) on a special day, as the
// window asks for it after every tick: with belvane.db free, and with another program holding it
// exclusively, once the last tick has found it held and before any tick has.
#include "core/ring/NextBell.h"
#include "core/ring/RingScheduler.h"
#include "core/schedule/DayPlanStore.h"
#include "core/schedule/TodaySchedule.h"
#include "support/bell/TestDatabase.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QUuid>

#include <algorithm>
#include <cstdio>
#include <optional>

using namespace bell;

namespace {

const QDate Tuesday(2026, 9, 15);
const QDateTime Now(Tuesday, QTime(10, 28));

struct Figures
{
    int runs = 0;
    double medianMs = 0;
    double maxMs = 0;
    QString text;
};

Figures time(TodaySchedule &schedule, RingScheduler &scheduler, bool held, int runs)
{
    QList<double> ms;
    Figures figures;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer timer;
        timer.start();
        NextBell::Today today;
        today.attached = true;
        today.now = Now;
        today.ringing = true;
        NextBell::readBells(schedule, scheduler, QDateTime(), held, today);
        figures.text = NextBell::statusText(today);
        ms << timer.nsecsElapsed() / 1e6;
    }
    std::sort(ms.begin(), ms.end());
    figures.runs = runs;
    figures.medianMs = ms[ms.size() / 2];
    figures.maxMs = ms.last();
    return figures;
}

void row(const char *what, const Figures &figures)
{
    std::printf("| %s | %d | %.3f | %.3f | %s |\n", what, figures.runs, figures.medianMs,
                figures.maxMs, qPrintable(figures.text));
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    testsupport::TestDatabase db(BellDatabase::Tables::All);
    if (!db.open())
        return 1;
    // A school week of 40 bells a day, and a special day today with a plan of 40 bells.
    QSqlQuery insert(db.db.database());
    db.db.database().transaction();
    for (int weekday = 1; weekday <= 5; ++weekday) {
        for (int bell = 0; bell < 40; ++bell) {
            insert.exec(QStringLiteral("INSERT INTO SAATLER (GUN, SAAT, TIP) VALUES (%1, '%2', 1)")
                            .arg(weekday)
                            .arg(QTime(8, 0).addSecs(bell * 15 * 60).toString("HH:mm:ss")));
        }
    }
    db.db.database().commit();
    DayPlanStore plans(db.db.database());
    qint64 plan = 0;
    plans.addPlan(QStringLiteral("Kısa Gün"), &plan);
    for (int bell = 0; bell < 40; ++bell)
        plans.addBell(plan, QTime(8, 0).addSecs(bell * 10 * 60), 2);
    plans.addSpecialDay(Tuesday, Tuesday, plan, QString());

    TodaySchedule schedule(db.db.database());
    schedule.setDayPlans(true);
    RingScheduler scheduler(schedule);
    std::optional<ScheduleRow> due;
    scheduler.findDue(Now, due);

    std::printf(
        "| belvane.db | runs | median ms | max ms | status line |\n|---|---|---|---|---|\n");
    row("free", time(schedule, scheduler, false, 200));

    // Another program (a backup, a report) holds the file.
    const QString name = QUuid::createUuid().toString();
    {
        QSqlDatabase other = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        other.setDatabaseName(db.path());
        other.open();
        QSqlQuery(other).exec(QStringLiteral("BEGIN EXCLUSIVE"));
        row("held, seen by the last tick", time(schedule, scheduler, true, 20));
        row("held, not yet seen by a tick", time(schedule, scheduler, false, 2));
        QSqlQuery(other).exec(QStringLiteral("ROLLBACK"));
        other.close();
    }
    QSqlDatabase::removeDatabase(name);
    return 0;
}
