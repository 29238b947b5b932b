/*
 * Follows the district's holiday calendar on this PC and publishes one from it. startFollowing()
 * builds a follower around a source whose callback passes the calendar to the bell service; until
 * then m_follower is null, which the other methods take as not following. editFollowing() saves a
 * new address and key, then restarts the follower on them. publish() goes the other way and signs
 * the stored holidays and half days into a file, with makeKey() stepping in when there is no key
 * yet.
 */
#include "windows/DistrictCalendarCommands.h"

#include "core/calendar/DistrictCalendarSource.h"
#include "core/ring/BellSession.h"
#include "core/ring/Clock.h"
#include "core/schedule/ScheduleStore.h"
#include "core/school/SchoolScheduleFollower.h"
#include "core/school/SchoolSchedulePublisher.h"
#include "core/school/SchoolScheduleSettings.h"
#include "windows/MessageBoxes.h"
#include "windows/SchoolScheduleDialog.h"

#include <QDir>
#include <QFileDialog>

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

// Defined here, where SchoolScheduleFollower is a complete type; the header only declares it, and
// unique_ptr needs the full type to delete it.
DistrictCalendarCommands::~DistrictCalendarCommands() = default;

// A second call replaces the running follower. The callback and the busy check hold a reference to
// the session's service, so stopFollowing() has to run before that service goes away.
void DistrictCalendarCommands::startFollowing()
{
    BellService &service = m_session.service();
    auto source = std::make_unique<DistrictCalendarSource>(
        [this, &service](std::optional<DistrictCalendar> calendar) {
            // An empty optional is handed on too, so the service also learns that there is no
            // calendar.
            service.setDistrictCalendar(std::move(calendar));
            emit calendarChanged();
        });
    m_follower =
        std::make_unique<SchoolScheduleFollower>(m_session.database(), m_clock, std::move(source));
    m_follower->setBusyCheck([&service] { return service.isInTick(); });
    // Connected before start(), so a state change made while starting already reaches the status
    // line.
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
    // The problem is shown after its time when that is known, as in "05.03.2025 14:20:00: ...";
    // without a valid time the text stands alone.
    QString problem = m_follower->problem();
    if (const QDateTime when = m_follower->problemTime(); !problem.isEmpty() && when.isValid())
        problem =
            when.toString(QStringLiteral("dd.MM.yyyy HH:mm:ss")) + QStringLiteral(": ") + problem;
    SchoolScheduleDialog dialog(settings, m_follower->school(), problem, m_window);
    dialog.showAsDistrict();
    if (dialog.exec() != QDialog::Accepted)
        return;
    if (!store.saveSource(dialog.address(), dialog.publicKey()))
        return m_boxes.error(store.errorString());
    // start() is given neither address nor key, so the new values must already be in the database
    // when it runs.
    m_follower->start();
    m_follower->fetchNow();
}

void DistrictCalendarCommands::publish()
{
    if (!m_session.isOpen())
        return;
    SchoolSchedulePublisher publisher(m_session.dataFolder(),
                                      SchoolSchedulePublisher::Owner::District);
    // The key is settled before a file name is asked for: a refused or failed key ends the command
    // with no file dialog.
    if (publisher.hasKey()) {
        if (!publisher.loadKey())
            return m_boxes.error(publisher.errorString());
    } else if (!makeKey(publisher)) {
        return;
    }
    const QString path = QFileDialog::getSaveFileName(
        m_window, tr("Takvim Yayınla"), QDir::home().filePath(QStringLiteral("ilce-takvimi.json")),
        tr("İlçe takvimi (*.json);;Tüm dosyalar (*)"));
    if (path.isEmpty())
        return;
    SchoolSchedule schedule;
    ScheduleStore store(m_session.database());
    if (!store.load(schedule))
        return m_boxes.error(store.errorString());
    DistrictCalendar calendar;
    // Only these two lists are copied; the rest of the loaded schedule stays out of the published
    // file.
    calendar.holidays = schedule.holidays;
    calendar.halfDays = schedule.halfDays;
    qint64 revision = 0;
    if (!publisher.publishCalendar(calendar, path, m_clock.now(), &revision))
        return m_boxes.error(publisher.errorString());
    // %1 stands twice and the first arg() fills both, so a calendar saved as takvim.json is
    // reported with its signature takvim.json.minisig.
    m_boxes.message(tr("İlçe takvimi yayınlandı: %1 (revizyon %2). İmzası: %1.minisig\n\nOkulların "
                       "gireceği açık anahtar:\n%3")
                        .arg(QDir::toNativeSeparators(path))
                        .arg(revision)
                        .arg(publisher.publicKeyLine()));
}

// The key is made before the question because the question quotes its public line. saveKey() runs
// only after a yes, and false makes publish() stop without writing a calendar.
bool DistrictCalendarCommands::makeKey(SchoolSchedulePublisher &publisher)
{
    // A new key is a new district to every school that follows the old one.
    if (!publisher.makeKey()) {
        m_boxes.error(publisher.errorString());
        return false;
    }
    // Both strings go into one arg() call, so a percent sign in the folder's path is not read as a
    // place marker.
    const QString question =
        tr("İlçenin imza anahtarı bu bilgisayarda yok: %1\n\nYeni bir anahtar yapılırsa ilçeyi "
           "izleyen okullar, bu yeni açık anahtar onlara girilinceye dek yayınlanan takvimi "
           "reddeder. Daha önce yayınladıysanız eski anahtar dosyasını bu klasöre geri koyunuz."
           "\n\nYeni açık anahtar:\n%2\n\nYeni anahtar yapılsın mı?")
            .arg(QDir::toNativeSeparators(publisher.secretKeyPath()), publisher.publicKeyLine());
    if (!MessageBoxes::askYesNo(m_window, tr("Takvim Yayınla"), question,
                                /*yesByDefault=*/false))
        return false;
    if (!publisher.saveKey()) {
        m_boxes.error(publisher.errorString());
        return false;
    }
    return true;
}

QString DistrictCalendarCommands::statusText() const
{
    return m_follower ? m_follower->statusText() : QString();
}

} // namespace bell
