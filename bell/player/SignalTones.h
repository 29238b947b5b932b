#pragma once

#include <QString>

#include <optional>

namespace bell {

// The four signals that come with Belvane, made in code for ceremonies and drills, each unlike
// the bells: "siren" (a tone wavering between 600 and 1200 Hz every 4 s), "uyari" (a steady,
// harsh 1 kHz tone), "kesikli" (800 Hz beeps, half a second on, half off), "gong" (a low struck
// tone that dies away, every 4 s).
class SignalTones
{
public:
    enum class Tone { Siren, Uyari, Kesikli, Gong };

    static std::optional<Tone> byName(const QString &name);
    // The signal's sample at a frame from its start, in PcmFormat's rate, for both channels.
    static qint16 sample(Tone tone, qint64 frame);
};

} // namespace bell
