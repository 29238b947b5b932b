#pragma once

#include "core/store/BellSettings.h"
#include "player/AudioOutputs.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QList>
#include <QString>

namespace bell {

// Whether this PC can ring its next bells: its output is there and its bell files can be read.
// The status endpoint adds the sound desk's own check of today's sounds (BellService::
// soundProblems), which decodes the files as they will ring.
class AheadCheck
{
    Q_DECLARE_TR_FUNCTIONS(bell::AheadCheck)

public:
    struct Result
    {
        bool outputOk = false;
        QString outputProblem;
        bool filesOk = false;
        QString filesProblem;
    };

    // The output chosen (empty: the system's default) among those the system has now, and the
    // three bell types' files as the panel holds them.
    static Result run(const BellSettings &settings, const QByteArray &outputId,
                      const QList<AudioOutputChoice> &outputs);
};

} // namespace bell
