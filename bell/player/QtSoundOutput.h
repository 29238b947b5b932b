#pragma once

#include "player/SoundOutput.h"

#include <QAudioSink>
#include <QObject>

#include <memory>

namespace bell {

// SoundOutput over one QAudioSink in pull mode, made anew at each start() so that a sound goes
// to the output that is there at that moment. The sink keeps Qt's own buffer size: with a smaller
// one set, Qt 6.4's PulseAudio sink stops pulling after its first buffer.
class QtSoundOutput final : public SoundOutput
{
public:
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
