// Measures how long a bell takes to become audible: from the call of playBell (and, next to it,
// the start of paplay on the same file) to the first sample above the threshold in a recording
// of the test sound server's null sink. Run it through run.sh, which starts that server.

#include "AudioFigures.h"
#include "player/BellPlayer.h"
#include "support/AudioRecorder.h"
#include "support/PollUntil.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <span>
#include <vector>

namespace {

// Frames per second of the recording, used to turn frame counts into milliseconds.
constexpr int Rate = 44100;
using benchaudio::FrameBytes;
constexpr qint64 BellMs = 500;

// What is noted while a run happens. The delay to its sound is worked out only after the recording
// has ended.
struct Run
{
    QString method;
    qint64 fileSizeAtCall = 0; // how much of the recording existed when the call was made
    qint64 callReturnUs = 0;
};

quint32 le32(std::span<const uchar> b, size_t off)
{
    // Each byte is widened before the shift; as a plain int, a high byte of 0x80 or more would
    // reach the sign bit. The caller makes sure that four bytes follow the offset.
    return quint32(b[off]) | quint32(b[off + 1]) << 8 | quint32(b[off + 2]) << 16
           | quint32(b[off + 3]) << 24;
}

// Offset and length of the sample data of a RIFF WAV file.
std::optional<std::pair<size_t, size_t>> findData(std::span<const uchar> b)
{
    if (b.size() < 12 || std::memcmp(b.data(), "RIFF", 4) != 0
        || std::memcmp(b.data() + 8, "WAVE", 4) != 0)
        return std::nullopt;
    size_t off = 12;
    // Written as a subtraction so that nothing overflows; the first test keeps the unsigned
    // difference from wrapping.
    while (off <= b.size() && 8 <= b.size() - off) {
        const size_t len = le32(b, off + 4);
        const size_t body = off + 8;
        // A length that points past the end of the file is cut to the bytes present.
        if (std::memcmp(b.data() + off, "data", 4) == 0)
            return std::make_pair(body, std::min(len, b.size() - body));
        if (len > b.size() - body)
            return std::nullopt;
        // RIFF chunks are padded to an even length: a body of 25 bytes takes 26. At the end of the
        // file this can step one byte past it, which the loop's first test catches.
        off = body + len + (len & 1);
    }
    return std::nullopt;
}

void printRow(const char *what, const std::vector<double> &values)
{
    benchaudio::printRow(what, values, 34, 4);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // Text that is not a number gives 0 from atoi and so one run.
    const int runs = argc > 1 ? std::max(1, atoi(argv[1])) : 10;

    QTemporaryDir dir;
    const QString tone = dir.filePath(QStringLiteral("tone.wav"));
    const QString recording = dir.filePath(QStringLiteral("rec.wav"));
    // Exit code 2 means the setup failed, 3 that a run or the reading of the recording did.
    if (!benchaudio::readyToRecord(dir, tone))
        return 2;

    // One recording spans all the runs; each is found in it later by the file size noted at its
    // call.
    testsupport::AudioRecorder recorder;
    if (!recorder.start(recording)) {
        std::fprintf(stderr, "%s\n", qPrintable(recorder.errorString()));
        return 2;
    }
    bell::BellPlayer player(bell::createQtMediaDevice());
    std::vector<Run> done;
    QElapsedTimer clock;

    // The first bell of the process loads the media framework; it is shown on its own row.
    for (int i = 0; i < 2 * runs + 1; ++i) {
        // Run 0 is the cold bell, then bells take the odd numbers and paplay the even ones: 10
        // runs make 21 turns, 1 cold and 10 of each.
        const bool bell = i == 0 || i % 2 == 1;
        Run run;
        run.method = i == 0 ? QStringLiteral("cold")
                     : bell ? QStringLiteral("bell")
                            : QStringLiteral("paplay");
        if (!recorder.waitForMore(300))
            return 3;
        // Read right before the call, as it marks the call's place in the recording. Sound
        // captured but not yet written to the file adds to the measured delay.
        run.fileSizeAtCall = QFileInfo(recording).size();
        clock.start();
        if (bell) {
            if (!player.playBell(tone, BellMs)) {
                std::fprintf(stderr, "%s\n", qPrintable(player.errorString()));
                return 3;
            }
            run.callReturnUs = clock.nsecsElapsed() / 1000;
            // The bell must have ended before the next run, or its tail would be taken for the
            // next sound.
            if (!testsupport::pollUntil([&] { return !player.isPlaying(); }, 20000, 1))
                return 3;
        } else {
            QProcess paplay;
            paplay.start(QStringLiteral("paplay"), {tone});
            if (!paplay.waitForStarted())
                return 3;
            run.callReturnUs = clock.nsecsElapsed() / 1000;
            if (!paplay.waitForFinished(20000))
                return 3;
        }
        done.push_back(run);
    }
    if (!recorder.waitForMore(300) || !recorder.stop())
        return 3;

    QFile file(recording);
    if (!file.open(QIODevice::ReadOnly))
        return 3;
    const QByteArray bytes = file.readAll();
    const std::span<const uchar> all(reinterpret_cast<const uchar *>(bytes.constData()),
                                     size_t(bytes.size()));
    const auto data = findData(all);
    if (!data)
        return 3;
    const auto samples = all.subspan(data->first, data->second);

    std::vector<double> cold, bellMs, paplayMs, bellReturn, paplayReturn;
    for (const Run &run : done) {
        // With the data at offset 44, a size of 176444 bytes gives 176400 / 4 = frame 44100, one
        // second into the recording.
        const qint64 atCall = (run.fileSizeAtCall - qint64(data->first)) / FrameBytes;
        const auto onset = benchaudio::firstAudible(samples, atCall);
        // The run is left out of every row, its call time included, and the others still count.
        if (!onset) {
            std::fprintf(stderr, "no sound found for a %s run\n", qPrintable(run.method));
            continue;
        }
        // 4410 frames after the call are 100 ms.
        const double ms = double(*onset - atCall) * 1000.0 / Rate;
        if (run.method == QLatin1String("cold"))
            cold.push_back(ms);
        else if (run.method == QLatin1String("bell"))
            bellMs.push_back(ms), bellReturn.push_back(run.callReturnUs / 1000.0);
        else
            paplayMs.push_back(ms), paplayReturn.push_back(run.callReturnUs / 1000.0);
    }

    // The column widths match those printRow() passes on, 34 and 4; the rule below is two wider
    // per column for the spaces.
    std::printf("| %-34s | %4s | %8s | %8s | %8s |\n", "milliseconds", "runs", "median", "min",
                "max");
    std::printf("|%s|%s|%s|%s|%s|\n", "------------------------------------", "------",
                "----------", "----------", "----------");
    printRow("playBell call to first sound", bellMs);
    printRow("paplay start to first sound", paplayMs);
    // Holds one value at most, so median, min and max are equal, or dashes if no sound was found.
    printRow("first bell of the process (cold)", cold);
    printRow("playBell call returns", bellReturn);
    printRow("paplay process started", paplayReturn);
    return 0;
}
