// Times one tick of the ring scheduler on a large schedule: the core scan alone, and the window's
// whole tick (settings check, scan, stamp, grid refresh, play on a silent device).
#include "AnaForm.h"
#include "BellDatabase.h"
#include "Clock.h"
#include "DateTimeValue.h"
#include "MediaDevice.h"
#include "RingScheduler.h"
#include "TodaySchedule.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>
#include <cstdio>

namespace {

constexpr int RowsPerDay = 10000;
constexpr int SecondsApart = 8; // the day's bells end at 22:13:20
constexpr int Iterations = 40;

class DrivenClock final : public bell::Clock
{
public:
    QDateTime now() const override { return m_now; }
    void set(const QDateTime &now) { m_now = now; }

private:
    QDateTime m_now;
};

class SilentDevice final : public bell::MediaDevice
{
public:
    explicit SilentDevice(int &opened) : m_opened(opened) {}
    void close() override {}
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

struct Figures
{
    QString name;
    QList<double> ms;
};

void print(const QList<Figures> &rows)
{
    std::printf("| %-44s | %9s | %9s | %9s | %5s |\n", "tick (10,000 rows today, 70,000 in table)",
                "median ms", "min ms", "max ms", "runs");
    std::printf("|%s|%s|%s|%s|%s|\n", QByteArray(46, '-').constData(), QByteArray(11, '-').constData(),
                QByteArray(11, '-').constData(), QByteArray(11, '-').constData(), QByteArray(7, '-').constData());
    for (Figures f : rows) {
        std::sort(f.ms.begin(), f.ms.end());
        std::printf("| %-44s | %9.2f | %9.2f | %9.2f | %5lld |\n", qPrintable(f.name), f.ms.at(f.ms.size() / 2),
                    f.ms.first(), f.ms.last(), qlonglong(f.ms.size()));
    }
}

bool fill(bell::BellDatabase &db)
{
    QSqlDatabase sql = db.database();
    if (!sql.transaction())
        return false;
    QSqlQuery insert(sql);
    if (!insert.prepare("INSERT INTO SAATLER (GUN, SAAT, TIP, SONCALMA) VALUES (?, ?, ?, ?)"))
        return false;
    for (int day = 1; day <= 7; ++day) {
        for (int i = 0; i < RowsPerDay; ++i) {
            insert.addBindValue(day);
            insert.addBindValue(bell::formatStoredTime(QTime(0, 0).addSecs(i * SecondsApart)));
            insert.addBindValue(1 + i % 3);
            // Half the rows rang last week.
            insert.addBindValue(i % 2 ? QVariant(QStringLiteral("2026-09-08 07:00:00.000"))
                                      : QVariant(QMetaType(QMetaType::QString)));
            if (!insert.exec()) {
                std::fprintf(stderr, "%s\n", qPrintable(insert.lastError().text()));
                return false;
            }
        }
    }
    return sql.commit();
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QTemporaryDir dir;
    if (!dir.isValid() || !QDir::setCurrent(dir.path()))
        return 1;
    const QDate tuesday(2026, 9, 15);
    QList<Figures> results;
    {
        bell::BellDatabase db("bench");
        if (!db.open(dir.filePath("belvane.db")) || !db.createMissingTables() || !fill(db)) {
            std::fprintf(stderr, "cannot build the schedule: %s\n", qPrintable(db.errorString()));
            return 1;
        }
        DrivenClock clock;
        bell::TodaySchedule schedule(db.database());
        bell::RingScheduler scheduler(clock, schedule);
        Figures idle{"core scan, nothing due", {}};
        Figures ring{"core scan, last-but-one row due + stamp", {}};
        for (int i = 0; i < Iterations; ++i) {
            std::optional<bell::RingScheduler::Ring> rang;
            clock.set(QDateTime(tuesday, QTime(23, 30, i)));
            QElapsedTimer t;
            t.start();
            scheduler.scan(rang);
            idle.ms << t.nsecsElapsed() / 1e6;
            // Late bells are found near the end of the walk, the worst case for a ring.
            clock.set(QDateTime(tuesday, QTime(0, 0).addSecs((RowsPerDay - 2 - i) * SecondsApart)));
            t.restart();
            scheduler.scan(rang);
            ring.ms << t.nsecsElapsed() / 1e6;
            if (!rang) {
                std::fprintf(stderr, "no ring where one was due\n");
                return 1;
            }
        }
        results << idle << ring;
    }
    {
        auto clock = std::make_shared<DrivenClock>();
        clock->set(QDateTime(tuesday, QTime(23, 30)));
        int opened = 0;
        TForm1 form(TForm1::Services{clock, std::make_unique<SilentDevice>(opened)});
        form.show();
        app.processEvents();
        Figures idle{"window tick, nothing due", {}};
        Figures ring{"window tick, ring (stamp, refresh, play)", {}};
        for (int i = 0; i < Iterations; ++i) {
            clock->set(QDateTime(tuesday, QTime(23, 30, i)));
            QElapsedTimer t;
            t.start();
            form.Timer1Timer();
            idle.ms << t.nsecsElapsed() / 1e6;
            // Rows the core part has not stamped yet.
            clock->set(QDateTime(tuesday, QTime(0, 0).addSecs((RowsPerDay - 2 - Iterations - i) * SecondsApart)));
            t.restart();
            form.Timer1Timer();
            ring.ms << t.nsecsElapsed() / 1e6;
            if (opened != i + 1) {
                std::fprintf(stderr, "the window rang no bell where one was due\n");
                return 1;
            }
            app.processEvents();
        }
        results << idle << ring;
    }
    print(results);
    return 0;
}
