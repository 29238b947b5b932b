#pragma once

#include <QDateTime>
#include <QtGlobal>

namespace bell {

// What rings next today and when: the one answer (RingScheduler::next) that the timer aimed at
// the next bell, the status line and a held file's copy all take. A bell for now; an event
// (a ceremony, a drill) joins as a kind of its own, so that callers already ask "what" as well
// as "when".
struct NextRing
{
    enum class Kind { Bell };

    Kind kind = Kind::Bell;
    // When it is due: today, at its time of day. At or before now when it is due now and no
    // tick has seen it yet.
    QDateTime at;
    // From now until at; 0 when it is due now.
    qint64 inMs = 0;
    // A bell's type (1..3) and its row (ScheduleRow::key()).
    int bellType = 0;
    qint64 key = 0;
};

} // namespace bell
