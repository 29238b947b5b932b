#include "player/SignalTones.h"

#include "player/PcmSound.h"

#include <cmath>
#include <numbers>

namespace bell {

namespace {

constexpr double Amplitude = 0.45 * 32767.0;
constexpr double TwoPi = 2.0 * std::numbers::pi;

// A short rise and fall at the edges of each beep, so that it does not click.
double edge(double t, double length, double ramp)
{
    if (t < ramp)
        return t / ramp;
    if (t > length - ramp)
        return std::max(0.0, (length - t) / ramp);
    return 1.0;
}

} // namespace

std::optional<SignalTones::Tone> SignalTones::byName(const QString &name)
{
    if (name == QLatin1String("siren"))
        return Tone::Siren;
    if (name == QLatin1String("uyari"))
        return Tone::Uyari;
    if (name == QLatin1String("kesikli"))
        return Tone::Kesikli;
    if (name == QLatin1String("gong"))
        return Tone::Gong;
    return std::nullopt;
}

qint16 SignalTones::sample(Tone tone, qint64 frame)
{
    const double t = double(frame) / PcmFormat::SampleRate;
    double value = 0.0;
    switch (tone) {
    case Tone::Siren: {
        // f(t) = 900 + 300 sin(2 pi t / 4); the phase is its integral, so the sweep is smooth.
        constexpr double Centre = 900.0, Depth = 300.0, Period = 4.0;
        const double phase =
            TwoPi * (Centre * t - Depth * Period / TwoPi * std::cos(TwoPi * t / Period));
        value = std::sin(phase);
        break;
    }
    case Tone::Uyari:
        // The odd harmonics make it harsh, unlike a bell's ring.
        value = 0.7 * std::sin(TwoPi * 1000.0 * t) + 0.3 * std::sin(TwoPi * 3000.0 * t);
        break;
    case Tone::Kesikli: {
        const double inBeep = std::fmod(t, 1.0);
        if (inBeep < 0.5)
            value = std::sin(TwoPi * 800.0 * t) * edge(inBeep, 0.5, 0.01);
        break;
    }
    case Tone::Gong: {
        const double since = std::fmod(t, 4.0);
        const double decay = std::exp(-since * 1.2) * std::min(1.0, since / 0.005);
        value = decay
                * (0.6 * std::sin(TwoPi * 110.0 * since) + 0.25 * std::sin(TwoPi * 231.0 * since)
                   + 0.15 * std::sin(TwoPi * 367.0 * since));
        break;
    }
    }
    return qint16(std::lround(value * Amplitude));
}

} // namespace bell
