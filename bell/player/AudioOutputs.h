#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

namespace bell {

// One of the system's audio outputs, as a choice for the bells.
struct AudioOutputChoice
{
    QByteArray id;
    QString description;
    bool isDefault = false;
};

// The system's audio outputs now, as Qt Multimedia lists them.
QList<AudioOutputChoice> audioOutputs();

} // namespace bell
