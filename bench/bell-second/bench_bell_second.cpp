// Measures how close to its second the real Belvane rings: bells three seconds apart, written while
// it runs, and for each the delay from its second by the system clock to its ring (the ZAMAN of
// its ring history row) and to its first audible sample in a recording of the test sound server's
// null sink. Run it through run.sh, which starts the display and that server. With "exclusive"
// or "reader" after the count, another connection holds belvane.db from two seconds before the
// first bell until the last has ended (BEGIN EXCLUSIVE, or BEGIN and a SELECT), and the history
// is read once Belvane has written it after the lock.

#include "AudioFigures.h"
#include "core/store/BellDatabase.h"
#include "core/store/DateTimeValue.h"
#include "support/AudioRecorder.h"
#include "support/PollUntil.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <QTemporaryDir>
#include <QUuid>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <optional>
#include <span>
#include <vector>

namespace {

// The null sink's format, as the recorder keeps it: 16-bit stereo at 44.1 kHz after a 44-byte
// header.
constexpr double FramesPerMs = 44.1;
constexpr qint64 FrameBytes = benchaudio::FrameBytes;
constexpr qint64 HeaderBytes = 44;
constexpr int ApartSecs = 3;

void printRow(const char *what, const std::vector<double> &values)
{
    benchaudio::printRow(what, values, 40, 5);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int bells = argc > 1 ? std::max(1, atoi(argv[1])) : 10;
    const QString held = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QString();
    QStringList hold;
    if (held == QLatin1String("exclusive"))
        hold = {QStringLiteral("BEGIN EXCLUSIVE")};
    else if (held == QLatin1String("reader"))
        hold = {QStringLiteral("BEGIN"), QStringLiteral("SELECT count(*) FROM SAATLER")};
    else if (!held.isEmpty()) {
        std::fprintf(stderr, "usage: bench_bell_second [bells] [exclusive|reader]\n");
        return 2;
    }

    QTemporaryDir dir;
    const QString tone = dir.filePath(QStringLiteral("tone.wav"));
    const QString recording = dir.filePath(QStringLiteral("rec.wav"));
    const QString dbPath = dir.filePath(QStringLiteral("belvane.db"));
    if (!benchaudio::readyToRecord(dir, tone))
        return 2;
    {
        bell::BellDatabase db(QUuid::createUuid().toString());
        if (!db.open(dbPath) || !db.createMissingTables(bell::BellDatabase::Tables::All)) {
            std::fprintf(stderr, "cannot make belvane.db\n");
            return 2;
        }
        QSqlQuery param(db.database());
        if (!param.prepare("INSERT INTO PARAM (FILE1, FILE2, FILE3, ACILISTABASLA, "
                           "CALMASURESI1, CALMASURESI2, CALMASURESI3) VALUES (?, ?, ?, 1, 1, "
                           "1, 1)")) {
            std::fprintf(stderr, "cannot make belvane.db\n");
            return 2;
        }
        for (int i = 0; i < 3; ++i)
            param.addBindValue(tone);
        if (!param.exec())
            return 2;
    }

    testsupport::AudioRecorder recorder;
    if (!recorder.start(recording)) {
        std::fprintf(stderr, "%s\n", qPrintable(recorder.errorString()));
        return 2;
    }
    QProcess belvane;
    belvane.setWorkingDirectory(dir.path());
    belvane.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    belvane.start(QStringLiteral(BELVANE_PROGRAM), {});
    // Long enough for the window to stand and the first tick to be due.
    if (!belvane.waitForStarted(10000)
        || testsupport::pollUntil([&] { return belvane.state() != QProcess::Running; }, 3000)) {
        std::fprintf(stderr, "Belvane did not start\n");
        return 3;
    }

    // The first bell further ahead than a ten-second tick, which reads the new rows and aims.
    const QDateTime now = QDateTime::currentDateTime();
    const QDateTime first = now.addMSecs(14000 - now.time().msec());
    if (first.addSecs(bells * ApartSecs).date() != first.date()) {
        std::fprintf(stderr, "the bells would fall on the next day\n");
        return 3;
    }
    std::vector<QDateTime> times;
    {
        bell::BellDatabase db(QUuid::createUuid().toString());
        if (!db.open(dbPath) || !db.database().transaction())
            return 3;
        QSqlQuery insert(db.database());
        if (!insert.prepare("INSERT INTO SAATLER (GUN, SAAT, TIP) VALUES (?, ?, ?)"))
            return 3;
        for (int i = 0; i < bells; ++i) {
            times.push_back(first.addSecs(i * ApartSecs));
            insert.addBindValue(bell::isoWeekday(times.back().date()));
            insert.addBindValue(bell::formatStoredTime(times.back().time()));
            insert.addBindValue(1 + i % 3);
            if (!insert.exec()) {
                std::fprintf(stderr, "%s\n", qPrintable(insert.lastError().text()));
                return 3;
            }
        }
        if (!db.database().commit())
            return 3;
    }

    // Where each bell's second falls in the recording: the file grows in blocks, so the mapping
    // from the wall clock to its frames is taken from the sample that lags least, over the last
    // 300 ms before the second.
    // The other program's connection, holding its lock across every bell.
    const QString holderName = QUuid::createUuid().toString();
    QSqlDatabase holder = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), holderName);
    holder.setDatabaseName(dbPath);
    if (!hold.isEmpty()) {
        testsupport::pollUntil(
            [&] { return QDateTime::currentMSecsSinceEpoch() >= first.toMSecsSinceEpoch() - 2000; },
            60000, 1);
        QSqlQuery statement(holder);
        for (const QString &text : std::as_const(hold)) {
            if (!holder.open() || !statement.exec(text)) {
                std::fprintf(stderr, "%s: %s\n", qPrintable(text),
                             qPrintable(statement.lastError().text()));
                return 3;
            }
        }
    }
    // Resident memory before each bell (the bells before it ended) and after the last.
    const auto residentKb = [&belvane] {
        QFile status(QStringLiteral("/proc/%1/status").arg(belvane.processId()));
        if (!status.open(QIODevice::ReadOnly))
            return 0.0;
        for (const QByteArray &line : status.readAll().split('\n')) {
            if (line.startsWith("VmRSS:"))
                return line.mid(6).trimmed().split(' ').value(0).toDouble();
        }
        return 0.0;
    };
    std::vector<double> resident;
    std::vector<double> secondAt;
    for (const QDateTime &time : times) {
        resident.push_back(residentKb());
        const qint64 bellMs = time.toMSecsSinceEpoch();
        testsupport::pollUntil([&] { return QDateTime::currentMSecsSinceEpoch() >= bellMs - 300; },
                               60000, 1);
        double offset = -1e18;
        while (QDateTime::currentMSecsSinceEpoch() < bellMs - 20) {
            const qint64 wall = QDateTime::currentMSecsSinceEpoch();
            const qint64 frames = (QFileInfo(recording).size() - HeaderBytes) / FrameBytes;
            offset = std::max(offset, double(frames) - double(wall) * FramesPerMs);
            testsupport::pollUntil([] { return false; }, 2, 1);
        }
        secondAt.push_back(double(bellMs) * FramesPerMs + offset);
    }
    testsupport::pollUntil([] { return false; }, 2500, 10);
    resident.push_back(residentKb());
    const auto written = [&] {
        bell::BellDatabase db(QUuid::createUuid().toString());
        if (!db.open(dbPath))
            return false;
        QSqlQuery query(db.database());
        return query.exec("SELECT count(*) FROM ZIL_GECMISI WHERE SONUC = 'CALDI'") && query.next()
               && query.value(0).toInt() >= bells;
    };
    if (!hold.isEmpty()) {
        QSqlQuery(holder).exec(QStringLiteral("ROLLBACK"));
        holder.close();
        // Written at the first ten-second tick that finds the file free.
        testsupport::pollUntil(written, 15000, 50);
    }
    belvane.kill();
    belvane.waitForFinished(10000);
    if (!recorder.waitForMore(300) || !recorder.stop())
        return 3;

    std::map<QString, QDateTime> rang;
    {
        bell::BellDatabase db(QUuid::createUuid().toString());
        if (!db.open(dbPath))
            return 3;
        QSqlQuery query(db.database());
        if (!query.exec("SELECT SAAT, ZAMAN FROM ZIL_GECMISI WHERE SONUC = 'CALDI'"))
            return 3;
        while (query.next())
            rang[query.value(0).toString()] =
                bell::parseStoredDateTime(query.value(1).toString()).value_or(QDateTime());
    }
    QFile file(recording);
    if (!file.open(QIODevice::ReadOnly))
        return 3;
    const QByteArray wav = file.readAll();
    if (wav.size() < HeaderBytes)
        return 3;
    const std::span<const uchar> samples(reinterpret_cast<const uchar *>(wav.constData())
                                             + HeaderBytes,
                                         size_t(wav.size() - HeaderBytes));

    // The first bell of the process loads the media framework; it is shown on its own row.
    std::vector<double> toRing, toSound, ringToSound, coldSound, coldRing, coldRingToSound;
    for (size_t i = 0; i < times.size(); ++i) {
        const auto ring = rang.find(bell::formatStoredTime(times[i].time()));
        if (ring == rang.end() || !ring->second.isValid()) {
            std::fprintf(stderr, "%s did not ring\n", qPrintable(times[i].toString()));
            continue;
        }
        const double ringMs = double(times[i].msecsTo(ring->second));
        toRing.push_back(ringMs);
        // From a second before it, so that a bell that rang early shows as negative.
        const auto onset =
            benchaudio::firstAudible(samples, qint64(secondAt[i] - 1000 * FramesPerMs));
        if (!onset) {
            std::fprintf(stderr, "no sound found for %s\n", qPrintable(times[i].toString()));
            continue;
        }
        const double soundMs = (double(*onset) - secondAt[i]) / FramesPerMs;
        if (i == 0) {
            coldSound.push_back(soundMs);
            coldRing.push_back(ringMs);
            coldRingToSound.push_back(soundMs - ringMs);
            continue;
        }
        toSound.push_back(soundMs);
        ringToSound.push_back(soundMs - ringMs);
    }

    std::printf("| %-40s | %5s | %8s | %8s | %8s |\n", "milliseconds after the bell's second",
                "bells", "median", "min", "max");
    std::printf("|%s|%s|%s|%s|%s|\n", "------------------------------------------", "-------",
                "----------", "----------", "----------");
    printRow("ring (ZAMAN of the history row)", toRing);
    printRow("first sound in the null sink", toSound);
    printRow("ring to first sound", ringToSound);
    printRow("first sound, first bell of the process", coldSound);
    printRow("  its ring (ZAMAN)", coldRing);
    printRow("  its ring to first sound", coldRingToSound);
    std::printf("\nresident memory (MiB): before the first bell %.1f", resident.front() / 1024);
    for (size_t i = 10; i < resident.size(); i += 10)
        std::printf(", after %zu bells %.1f", i, resident[i] / 1024);
    std::printf(", after the last (%zu) %.1f\n", resident.size() - 1, resident.back() / 1024);
    if (!hold.isEmpty())
        std::printf("\nbelvane.db held (%s) from 2 s before the first bell until after the last\n",
                    qPrintable(held));
    return toRing.size() == times.size() ? 0 : 4;
}
