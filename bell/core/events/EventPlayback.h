#pragma once

#include "core/events/EventCalendar.h"

#include <QDateTime>
#include <QObject>
#include <QString>

#include <optional>

namespace bell {

// What the windows and the tray ask of the events that play: start a ceremony or a drill by
// hand, stop it, and what plays now or next. The session's event runner answers; it writes the
// history rows of what it starts and stops.
class EventPlayback : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    // Plays the event now, whatever its times say (a drill only after the window's
    // confirmation); false with the reason in Turkish.
    virtual bool startNow(qint64 eventRef, QString &why) = 0;
    // "Durdur": stops the ceremony or drill that sounds or waits ('DURDURULDU'); nothing when
    // none does.
    virtual void stopEvent() = 0;
    // The event that sounds now (a ceremony or a drill), if any.
    virtual std::optional<Event> playingEvent() const = 0;
    // The next event of today after now that will play, if any (for the status line).
    virtual std::optional<DueEvent> nextEvent(const QDateTime &now) = 0;

signals:
    // An event started or ended: what playingEvent() answers has changed.
    void playingChanged();
};

} // namespace bell
