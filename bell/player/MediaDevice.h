#pragma once

#include <QByteArray>
#include <QString>

namespace bell {

class SoundDesk;

// The media operations the bell player relies on. The real one drives Qt Multimedia; a test can
// hand in its own. Everything runs on the GUI thread.
class MediaDevice
{
public:
    virtual ~MediaDevice() = default;

    // Releases the open file, if any; a sounding bell is silent when this returns.
    virtual void close() = 0;
    // Opens a file with the device the media system picks for its type, and returns once the file
    // is loaded or refused. On refusal the device stays closed and errorString() says why.
    virtual bool open(const QString &fileName) = 0;
    virtual QString errorString() const = 0;
    // Starts playing between two positions in milliseconds and returns at once.
    virtual void play(qint64 fromMs, qint64 toMs) = 0;
    // True while a playback started by play() has not reached its end and was not stopped.
    virtual bool isPlaying() const = 0;
    // Stops the sound; the file stays open.
    virtual void stop() = 0;

    // How the files opened from now on sound: the volume in percent (0-100), and the audio
    // output by its Qt Multimedia id (empty: the system's default). A device that cannot choose
    // ignores them.
    virtual void setVolume(int percent) { Q_UNUSED(percent); }
    virtual void setOutputId(const QByteArray &id) { Q_UNUSED(id); }
    // True when the last open() went to the default output because the chosen one was gone.
    virtual bool usedDefaultOutput() const { return false; }

    // Decodes a file ahead as it would be played for at most maxMs; false with the reason in
    // why when it cannot be played. A device that cannot tell ahead says yes.
    virtual bool check(const QString &fileName, qint64 maxMs, QString &why)
    {
        Q_UNUSED(fileName);
        Q_UNUSED(maxMs);
        Q_UNUSED(why);
        return true;
    }
    // A drill holds the speaker: no bell is played now.
    virtual bool drillSounding() const { return false; }
    // "Müziği Durdur": whatever sounds stops, but a drill.
    virtual void stopByHand()
    {
        if (isPlaying())
            stop();
    }
    // The sound desk behind the device, for the other sounds of the day; null without one.
    virtual SoundDesk *desk() { return nullptr; }
    // The desk's id of the bell play() asked for last (its SoundDesk::Report carries it); 0
    // without a desk or when it was not taken.
    virtual quint64 soundId() const { return 0; }
};

} // namespace bell
