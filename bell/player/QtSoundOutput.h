#pragma once

#include "player/SoundOutput.h"

#include <QAudioSink>
#include <QObject>

#include <memory>

namespace bell {

// SoundOutput over one QAudioSink in pull mode, made anew at each start() so that a sound goes
// to the output that is there at that moment.
class QtSoundOutput final : public SoundOutput
{
public:
    // The sink's buffer. The desk is pulled from the GUI thread, so a busy machine that does not
    // run it for a while must not starve the sound; Qt's own (about 100 ms) left gaps in a bell
    // under load, and with a buffer under about 200 ms Qt 6.4's PulseAudio sink stops pulling
    // after the first one. A cut is heard as late as this.
    static constexpr int BufferMs = 400;

    // Connects to the sound server and opens and closes one stream, so that the first bell of
    // the process starts as quickly as the next ones.
    QtSoundOutput();
    ~QtSoundOutput() override;

    bool start(QIODevice *source) override;
    void stop() override;
    bool isStarted() const override;
    void setVolume(int percent) override;
    void setOutputId(const QByteArray &id) override;
    bool usedDefaultOutput() const override;

private:
    std::unique_ptr<QAudioSink> m_sink;
    float m_volume = 1.0f;
    QByteArray m_outputId;
    bool m_usedDefaultOutput = false;
};

} // namespace bell
