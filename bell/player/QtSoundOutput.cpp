#include "player/QtSoundOutput.h"

#include "player/PcmSound.h"

#include <QAudio>
#include <QAudioDevice>
#include <QMediaDevices>

#include <algorithm>

namespace bell {

QtSoundOutput::QtSoundOutput()
{
    // The first sound of a process would pay for connecting to the sound server and for setting
    // up its first stream, some tens of milliseconds on a loaded machine (the next ones start on
    // a warm client). Both are done now, at start, where nothing waits: a stream opened and
    // closed before anything is written, so nothing is heard. An idle client costs no CPU.
    const QAudioDevice device = QMediaDevices::defaultAudioOutput();
    if (device.isNull())
        return;
    QAudioSink primer(device, PcmFormat::audioFormat());
    primer.start();
    primer.stop();
}

QtSoundOutput::~QtSoundOutput()
{
    stop();
}

bool QtSoundOutput::start(QIODevice *source)
{
    stop();
    QAudioDevice device = QMediaDevices::defaultAudioOutput();
    m_usedDefaultOutput = false;
    if (!m_outputId.isEmpty()) {
        // The chosen output may have been unplugged since; the sound then goes to the default.
        const QList<QAudioDevice> outputs = QMediaDevices::audioOutputs();
        const auto chosen =
            std::find_if(outputs.begin(), outputs.end(),
                         [this](const QAudioDevice &d) { return d.id() == m_outputId; });
        if (chosen != outputs.end())
            device = *chosen;
        else
            m_usedDefaultOutput = true;
    }
    m_sink = std::make_unique<QAudioSink>(device, PcmFormat::audioFormat());
    m_sink->setBufferSize(int(PcmFormat::framesForMs(BufferMs) * PcmFormat::BytesPerFrame));
    m_sink->setVolume(m_volume);
    m_sink->start(source);
    if (m_sink->error() != QAudio::NoError) {
        m_sink.reset();
        return false;
    }
    return true;
}

void QtSoundOutput::stop()
{
    if (!m_sink)
        return;
    m_sink->stop();
    m_sink.reset();
}

bool QtSoundOutput::isStarted() const
{
    return m_sink != nullptr;
}

void QtSoundOutput::setVolume(int percent)
{
    // The slider's percent is what the ear hears; the sink wants a linear factor.
    m_volume = QAudio::convertVolume(std::clamp(percent, 0, 100) / 100.0f,
                                     QAudio::LogarithmicVolumeScale, QAudio::LinearVolumeScale);
    if (m_sink)
        m_sink->setVolume(m_volume);
}

void QtSoundOutput::setOutputId(const QByteArray &id)
{
    m_outputId = id;
}

bool QtSoundOutput::usedDefaultOutput() const
{
    return m_usedDefaultOutput;
}

} // namespace bell
