#pragma once

#include <QByteArray>

namespace bell {

// How bells sound: the volume in percent and the audio output, by its Qt Multimedia id
// (empty: the system's default output).
struct AudioSettings
{
    static constexpr int DefaultVolume = 100;

    int volume = DefaultVolume;
    QByteArray outputId;

    friend bool operator==(const AudioSettings &, const AudioSettings &) = default;
};

} // namespace bell
