#pragma once

// What the audio benchmarks share: a sound server and a tone to record, finding the first
// audible frame of a recording of the null sink (16-bit stereo) and printing a row of figures as
// median, min and max.

#include "support/AudioRecorder.h"

#include <QString>
#include <QTemporaryDir>
#include <QtGlobal>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <span>
#include <vector>

namespace benchaudio {

// The sound server answers and the folder holds a one-second tone at `tone`; false, with the
// reason on standard error, otherwise.
inline bool readyToRecord(const QTemporaryDir &dir, const QString &tone)
{
    QString why;
    if (!testsupport::AudioRecorder::soundServerReady(&why)) {
        std::fprintf(stderr, "%s\n", qPrintable(why));
        return false;
    }
    if (!dir.isValid() || !testsupport::makeTone(tone, 1.0)) {
        std::fprintf(stderr, "cannot make the tone\n");
        return false;
    }
    return true;
}

constexpr int FrameBytes = 4;  // 16-bit stereo
constexpr int Threshold = 328; // 1 % of full scale, as the trimming in the tests

// The first frame at or after `from` of the sample data whose level reaches the threshold.
inline std::optional<qint64> firstAudible(std::span<const uchar> samples, qint64 from)
{
    const qint64 frames = qint64(samples.size()) / FrameBytes;
    for (qint64 f = std::max<qint64>(from, 0); f < frames; ++f) {
        for (int c = 0; c < 2; ++c) {
            const size_t o = size_t(f * FrameBytes + c * 2);
            const qint16 v = qint16(quint16(samples[o]) | quint16(samples[o + 1]) << 8);
            if (std::abs(int(v)) >= Threshold)
                return f;
        }
    }
    return std::nullopt;
}

// One table row: the name in a column `width` wide, then count, median, min and max.
inline void printRow(const char *what, std::vector<double> v, int width, int countWidth)
{
    if (v.empty()) {
        std::printf("| %-*s | %*d | %8s | %8s | %8s |\n", width, what, countWidth, 0, "-", "-",
                    "-");
        return;
    }
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    const double median = n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
    std::printf("| %-*s | %*zu | %8.1f | %8.1f | %8.1f |\n", width, what, countWidth, n, median,
                v.front(), v.back());
}

} // namespace benchaudio
