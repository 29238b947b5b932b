#pragma once

#include "core/events/Event.h"
#include "player/SoundRequest.h"

#include <QCoreApplication>
#include <QString>

#include <functional>
#include <optional>

namespace bell {

// An event turned into what the sound desk plays: TOREN a Ceremony, TATBIKAT a Drill, ANONS an
// Announcement; labelled "<TUR>: <AD>" as its history row. A spoken step (metin) is not part of
// the request: the voice renders it to a file ahead of time and that file goes in its place, so
// an event of spoken steps alone makes an empty request. With a spokenFile, each spoken step
// plays the file it answers for the step's text; an empty answer (not rendered) refuses the
// request.
class EventSound
{
    Q_DECLARE_TR_FUNCTIONS(bell::EventSound)

public:
    struct Result
    {
        std::optional<SoundRequest> request;
        QString error; // Turkish, naming the event and the step; empty with a request
    };

    // The rendered file of a spoken text, or empty when there is none.
    using SpokenFile = std::function<QString(const QString &text)>;

    // Refused when the steps break the rules or a file step has no file chosen yet.
    static Result request(const Event &event, const SpokenFile &spokenFile = {});
    // The first file step without a file ("the window says which step still needs one"):
    // its number from 1, or 0 when every file step has one.
    static int stepNeedingFile(const Event &event);
};

} // namespace bell
