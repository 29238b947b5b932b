#pragma once

#include <QString>

namespace bell {

// Break music as AYARLAR keeps it (the MUZIK_ keys). The volume is already capped at the bells'.
struct MusicSettings
{
    static constexpr int DefaultVolume = 40;
    static constexpr int DefaultBellType = 3;
    static constexpr int DefaultStartSeconds = 30;
    static constexpr int DefaultStopSeconds = 60;
    // Longer than a day can never fit a break; such a value is taken for a mistake.
    static constexpr int MaxSeconds = 24 * 60 * 60;

    QString folder; // empty: no break music
    int volume = DefaultVolume;
    // A bell of this type starts a break.
    int bellType = DefaultBellType;
    // Seconds after that bell the music starts.
    int startSeconds = DefaultStartSeconds;
    // Seconds before the day's next bell by which the music has faded out.
    int stopSeconds = DefaultStopSeconds;

    bool isOn() const { return !folder.trimmed().isEmpty(); }

    friend bool operator==(const MusicSettings &, const MusicSettings &) = default;
};

} // namespace bell
