/*
 * Copies the id, description and default mark of each current audio output into a list, in Qt's
 * order.
 */
#include "player/AudioOutputs.h"

#include <QAudioDevice>
#include <QMediaDevices>

namespace bell {

QList<AudioOutputChoice> audioOutputs()
{
    QList<AudioOutputChoice> choices;
    for (const QAudioDevice &device : QMediaDevices::audioOutputs())
        choices.append({device.id(), device.description(), device.isDefault()});
    return choices;
}

} // namespace bell
