#include "status/StatusGatherer.h"

#include "core/ring/BellSession.h"
#include "core/ring/Clock.h"
#include "core/ring/RingHistory.h"
#include "core/school/SchoolScheduleFollower.h"
#include "core/school/SchoolScheduleSettings.h"
#include "core/store/SettingsSource.h"
#include "core/store/ShortLockWait.h"
#include "player/AudioOutputs.h"
#include "status/AheadCheck.h"

#include <QCoreApplication>
#include <QSysInfo>
#include <QUrl>

#include <optional>

namespace bell {

StatusGatherer::StatusGatherer(BellSession &session, const Clock &clock, SettingsSource &panel)
    : m_session(session)
    , m_clock(clock)
    , m_panel(panel)
{
    m_uptime.start();
}

void StatusGatherer::setName(const QString &name)
{
    m_name = name;
}

QString StatusGatherer::shownAddress(const QString &address)
{
    if (!address.contains(QLatin1String("://")))
        return address;
    const QUrl url(address);
    // An address that does not read as one is not shown at all: whatever it holds could be a
    // password.
    if (!url.isValid())
        return {};
    return url.adjusted(QUrl::RemoveUserInfo).toString();
}

StatusSnapshot StatusGatherer::gather(const SchoolScheduleFollower *follower)
{
    StatusSnapshot s;
    s.takenAt = m_clock.now();
    s.name = m_name.isEmpty() ? QSysInfo::machineHostName() : m_name;
    s.version = QCoreApplication::applicationVersion();
    s.uptimeSecs = m_uptime.elapsed() / 1000;

    const AheadCheck::Result ahead = AheadCheck::run(
        m_panel.currentSettings(), m_session.audioSettings().outputId, audioOutputs());
    s.outputOk = ahead.outputOk;
    s.outputProblem = ahead.outputProblem;
    s.filesOk = ahead.filesOk;
    s.filesProblem = ahead.filesProblem;
    // The sound desk's own check decodes today's files as they will ring: what it found wins.
    if (m_session.isOpen()) {
        if (const QString desk = m_session.service().soundProblems(); !desk.isEmpty()) {
            s.filesOk = false;
            s.filesProblem = desk.split(QLatin1Char('\n')).join(QLatin1String("; "));
        }
    }

    if (follower) {
        s.clockOffsetSecs = follower->clockOffset();
        s.clockCheckedAt = follower->clockOffsetTime();
    }
    if (!m_session.isOpen())
        return s;

    // Another program's lock on belvane.db costs this update its figures, never the bell's
    // second; the next update reads them.
    const ShortLockWait quick(m_session.database());
    SchoolScheduleSettingsStore following(m_session.database());
    SchoolScheduleSettings settings;
    if (following.load(settings)) {
        s.revision = settings.revision;
        s.revisionAppliedAt = settings.appliedAt;
        s.followedAddress = shownAddress(settings.address);
    }
    RingHistory history(m_session.database());
    RingHistory::DaySummary today;
    if (!m_session.missingTables().contains(QLatin1String("ZIL_GECMISI"))
        && history.daySummary(s.takenAt.date(), today)) {
        s.rangToday = today.rang;
        s.fallbackToday = today.fallback;
        s.failedToday = today.failed;
        s.missedToday = today.missed;
        s.lastBellTime = today.lastTime;
        s.lastBellResult = today.lastResult;
    }
    std::optional<qint64> delayMs;
    if (m_session.service().isRinging() && m_session.service().msUntilNextBell(delayMs) && delayMs)
        s.nextBell = s.takenAt.addMSecs(*delayMs);
    return s;
}

} // namespace bell
