#pragma once

#include <QByteArray>

class QIODevice;

namespace bell {

// Where the sound desk's PCM goes (PcmFormat): the real one is a QAudioSink on the chosen
// output; a test hands in one that pulls and records. Everything runs on the GUI thread.
class SoundOutput
{
public:
    virtual ~SoundOutput() = default;

    // Starts pulling from source, which never runs dry (it gives silence when nothing sounds).
    // False when no output can be opened.
    virtual bool start(QIODevice *source) = 0;
    // Stops pulling; what was pulled and not heard yet is dropped.
    virtual void stop() = 0;
    virtual bool isStarted() const = 0;
    // The volume in percent (0-100) and the output by its Qt Multimedia id (empty: the system's
    // default) for the next start().
    virtual void setVolume(int percent) = 0;
    virtual void setOutputId(const QByteArray &id) = 0;
    // True when the last start() went to the default output because the chosen one was gone.
    virtual bool usedDefaultOutput() const = 0;
};

} // namespace bell
