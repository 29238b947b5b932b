#pragma once

#include "status/StatusSnapshot.h"

#include <QElapsedTimer>
#include <QString>

namespace bell {

class BellSession;
class Clock;
class SchoolScheduleFollower;
class SettingsSource;

// Gathers this PC's status from the session at a status update, on the session's thread and
// under its short lock wait, so that a request to the endpoint is answered from memory alone.
class StatusGatherer
{
public:
    // The uptime counts from here: make it when the program starts.
    StatusGatherer(BellSession &session, const Clock &clock, SettingsSource &panel);

    // DURUM_ADI, or the host name when it is empty.
    void setName(const QString &name);

    // The follower is null when this PC follows no school address.
    StatusSnapshot gather(const SchoolScheduleFollower *follower);

    // The followed address as it may be shown: no user or password in it.
    static QString shownAddress(const QString &address);

private:
    BellSession &m_session;
    const Clock &m_clock;
    SettingsSource &m_panel;
    QString m_name;
    QElapsedTimer m_uptime;
};

} // namespace bell
