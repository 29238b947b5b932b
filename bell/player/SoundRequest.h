#pragma once

#include <QList>
#include <QString>

namespace bell {

// What asks for the speaker. Declared in rising priority: a higher kind takes the output from a
// lower one, a lower one waits for a higher one.
enum class SoundKind { Music = 0, Announcement = 1, Bell = 2, Ceremony = 3, Drill = 4 };

// One step of a sound: a file (whole, or at most `seconds`), a bundled signal for `seconds`
// ("siren", "uyari", "kesikli", "gong"), or silence for `seconds` during which the output stays
// taken. Spoken text reaches the speaker as the file it was rendered to ahead of time.
struct SoundStep
{
    enum class Type { File, Tone, Silence };
    Type type = Type::File;
    QString file;    // Type::File: the path
    QString tone;    // Type::Tone: the signal's name
    int seconds = 0; // File: 0 = to its end; Tone and Silence: how long

    static SoundStep ofFile(const QString &path, int atMostSeconds = 0)
    {
        return {Type::File, path, {}, atMostSeconds};
    }
    static SoundStep ofTone(const QString &name, int seconds)
    {
        return {Type::Tone, {}, name, seconds};
    }
    static SoundStep ofSilence(int seconds) { return {Type::Silence, {}, {}, seconds}; }
    bool operator==(const SoundStep &) const = default;
};

// One thing to be heard: a bell, a ceremony, a drill, an announcement or a music track.
struct SoundRequest
{
    SoundKind kind = SoundKind::Bell;
    QString label; // for the history and the log: "TOREN: Bayrak Töreni", a bell's file name, ...
    QList<SoundStep> steps;
    // Its loudness on the scale of the desk's volume (SoundDesk::setVolume, the bells'), and
    // never louder than that: break music plays at a volume of its own.
    int volumePercent = 100;
    // 0: no limit. Otherwise the sound is over this long after it was asked for, waiting
    // included: it fades out so as to end then, and one that has not started in time is dropped.
    qint64 endsWithinMs = 0;
};

} // namespace bell
