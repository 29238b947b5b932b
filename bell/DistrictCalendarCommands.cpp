/*
 * Feeds a followed district calendar into the ring service and lets the user edit where it comes
 * from. startFollowing() builds a source whose callback hands over each calendar, and gives it to
 * a follower that works on the session's database. The follower's existence is the state the other
 * methods test: before the start and after stopFollowing() they answer false or an empty text, or
 * do nothing. A new calendar and a change of the follower's state both go out as
 * calendarChanged().
 */
#include "DistrictCalendarCommands.h"

#include "MessageBoxes.h"
#include "SchoolScheduleDialog.h"
#include "core/BellSession.h"
#include "core/DistrictCalendarSource.h"
#include "core/SchoolScheduleFollower.h"
#include "core/SchoolScheduleSettings.h"

namespace bell {

DistrictCalendarCommands::DistrictCalendarCommands(BellSession &session, const Clock &clock,
                                                   MessageBoxes &boxes, QWidget *window)
    : QObject(window)
    , m_session(session)
    , m_clock(clock)
    , m_boxes(boxes)
    , m_window(window)
{
}

DistrictCalendarCommands::~DistrictCalendarCommands() = default;

void DistrictCalendarCommands::startFollowing()
{
    BellService &service = m_session.service();
    // The callback holds a reference to the session's service, so the session has to outlive the
    // follower that is given this source.
    auto source = std::make_unique<DistrictCalendarSource>(
        [this, &service](std::optional<DistrictCalendar> calendar) {
            // The service gets the calendar before the signal goes out, so a slot that then asks
            // the service works with the new one. An empty optional is handed on in the same way.
            service.setDistrictCalendar(std::move(calendar));
            emit calendarChanged();
        });
    m_follower =
        std::make_unique<SchoolScheduleFollower>(m_session.database(), m_clock, std::move(source));
    // Set before start(), so the follower can ask from its first step whether the service is
    // inside a tick.
    m_follower->setBusyCheck([&service] { return service.isInTick(); });
    connect(m_follower.get(), &SchoolScheduleFollower::stateChanged, this,
            &DistrictCalendarCommands::calendarChanged);
    m_follower->start();
}

void DistrictCalendarCommands::stopFollowing()
{
    m_follower.reset();
}

bool DistrictCalendarCommands::isFollowing() const
{
    return m_follower && m_follower->isFollowing();
}

void DistrictCalendarCommands::editFollowing()
{
    if (!m_follower)
        return;
    SchoolScheduleSettingsStore store(m_session.database(),
                                      SchoolScheduleSettingsStore::districtKeys());
    SchoolScheduleSettings settings;
    if (!store.load(settings))
        return m_boxes.error(store.errorString());
    QString problem = m_follower->problem();
    // The time goes in front only when there is a problem and its time is valid, as in "05.03.2025
    // 08:30:00: " followed by the problem; otherwise the text stays as it was.
    if (const QDateTime when = m_follower->problemTime(); !problem.isEmpty() && when.isValid())
        problem =
            when.toString(QStringLiteral("dd.MM.yyyy HH:mm:ss")) + QStringLiteral(": ") + problem;
    SchoolScheduleDialog dialog(settings, m_follower->school(), problem, m_window);
    dialog.showAsDistrict();
    if (dialog.exec() != QDialog::Accepted)
        return;
    if (!store.saveSource(dialog.address(), dialog.publicKey()))
        return m_boxes.error(store.errorString());
    // The follower is started again only once the store holds the new address and key; a cancelled
    // dialog or a failed save returns earlier and leaves it as it was.
    m_follower->start();
    m_follower->fetchNow();
}

QString DistrictCalendarCommands::statusText() const
{
    return m_follower ? m_follower->statusText() : QString();
}

} // namespace bell
