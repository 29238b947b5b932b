/*
 * Moves the school's schedule between the database, files and a followed address. Export, import
 * and publish first have the window store its pending edits, then work on the database through
 * ScheduleStore, so a file or preview matches the screen. Following is handed to a
 * SchoolScheduleFollower, made by startFollowing and dropped by stopFollowing, whose signals are
 * passed on as this object's own. Import and following announce a new schedule in the same order:
 * the session first, then scheduleReplaced for the window.
 */
#include "windows/SchoolScheduleCommands.h"

#include "core/ring/BellSession.h"
#include "core/ring/Clock.h"
#include "core/schedule/ScheduleDiff.h"
#include "core/schedule/ScheduleStore.h"
#include "core/school/ScheduleFile.h"
#include "core/school/SchoolScheduleFollower.h"
#include "core/school/SchoolSchedulePublisher.h"
#include "core/school/SchoolScheduleSettings.h"
#include "core/school/SchoolSounds.h"
#include "windows/MessageBoxes.h"
#include "windows/ScheduleImportDialog.h"
#include "windows/SchedulePublishDialog.h"
#include "windows/SchoolScheduleDialog.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>

#include <array>
#include <utility>

namespace bell {

namespace {

QString scheduleFileFilter()
{
    return SchoolScheduleCommands::tr("Okul çizelgesi (*.json);;Tüm dosyalar (*)");
}

} // namespace

SchoolScheduleCommands::SchoolScheduleCommands(BellSession &session, const Clock &clock,
                                               MessageBoxes &boxes, WindowStore storeWindow,
                                               QWidget *window)
    : QObject(window)
    , m_session(session)
    , m_clock(clock)
    , m_boxes(boxes)
    , m_storeWindow(std::move(storeWindow))
    , m_window(window)
{
}

SchoolScheduleCommands::~SchoolScheduleCommands() = default;

// A later success does not clear the text; it stays until the next failure replaces it.
QString SchoolScheduleCommands::errorString() const
{
    return m_error;
}

// Returns nothing, so that a command can end with "return fail(...)" and keep the message and the
// exit together.
void SchoolScheduleCommands::fail(const QString &message)
{
    m_error = message;
    m_boxes.error(message);
}

void SchoolScheduleCommands::exportSchedule()
{
    // The file holds what the window shows.
    if (!m_session.isOpen() || !m_storeWindow())
        return;
    const QString path = QFileDialog::getSaveFileName(
        m_window, tr("Çizelgeyi Dışa Aktar"),
        QDir::home().filePath(QStringLiteral("okul-cizelgesi.json")), scheduleFileFilter());
    if (path.isEmpty())
        return;
    SchoolSchedule schedule;
    ScheduleStore store(m_session.database());
    if (!store.load(schedule))
        return fail(store.errorString());
    // The revision is the time of the export in seconds, so a later export has a higher number as
    // long as the clock is not set back: midnight UTC on 1 January 2025 gives 1735689600. It is
    // set on the loaded copy only, not in the database.
    schedule.revision = m_clock.now().toSecsSinceEpoch();
    QString error;
    // The sounds go first and the || stops at a failure, so no schedule file is written when its
    // sounds could not be put beside it.
    if (!SchoolSounds::publishBeside(schedule, QFileInfo(path).absolutePath(), &error)
        || !ScheduleFile::writeFile(path, schedule, &error))
        return fail(error);
    m_boxes.message(tr("Çizelge %1 dosyasına yazıldı: %2 zil saati, %3 tatil.")
                        .arg(QDir::toNativeSeparators(path))
                        .arg(schedule.bells.size())
                        .arg(schedule.holidays.size()));
}

void SchoolScheduleCommands::importSchedule()
{
    if (!m_session.isOpen())
        return;
    const QString path = QFileDialog::getOpenFileName(m_window, tr("Çizelgeyi İçe Aktar"),
                                                      QDir::homePath(), scheduleFileFilter());
    if (path.isEmpty())
        return;
    // The file is read before anything is stored or asked, so one that cannot be read ends the
    // command with the database untouched.
    const ScheduleFileResult file = ScheduleFile::readFile(path);
    if (!file.ok())
        return fail(file.errorString());
    // What the window shows is stored first, so that the preview counts it.
    if (!m_storeWindow())
        return;
    ScheduleStore store(m_session.database());
    ScheduleDiff diff;
    if (!store.diff(file.schedule(), diff))
        return fail(store.errorString());
    ScheduleImportDialog preview(path, diff, m_window);
    if (preview.exec() != QDialog::Accepted)
        return;
    SchoolSchedule schedule = file.schedule();
    QString error;
    // The sounds are taken after the user has agreed and before the schedule is applied: a
    // cancelled preview takes none, and a failure here leaves the stored schedule as it was.
    if (!SchoolSounds::takeBeside(path, m_session.dataFolder(), schedule, &error))
        return fail(error);
    // A second diff, filled by apply itself, so that the signal and the closing message tell what
    // was done and not what the preview foresaw.
    ScheduleDiff applied;
    if (!store.apply(schedule, &applied))
        return fail(store.errorString());
    // The session is told before the window, so slots of scheduleReplaced run when the session has
    // already been told of the new rows.
    m_session.scheduleReplaced();
    emit scheduleReplaced(schedule, applied);
    m_boxes.message(tr("Çizelge alındı.") + QLatin1Char('\n')
                    + applied.summary(ScheduleDiff::Tense::Applied));
}

void SchoolScheduleCommands::publish()
{
    // The file holds what the window shows.
    if (!m_session.isOpen() || !m_storeWindow())
        return;
    SchoolSchedulePublisher publisher(m_session.dataFolder());
    // A key that is there but cannot be loaded ends the command. It must not fall through to
    // makeSchoolKey, or the school would get a new key that its followers do not know.
    if (publisher.hasKey()) {
        if (!publisher.loadKey())
            return fail(publisher.errorString());
    } else if (!makeSchoolKey(publisher)) {
        // No message here: makeSchoolKey has told its own failure, and a refusal is the user's
        // answer.
        return;
    }
    SchedulePublishDialog dialog(publisher.publicKeyLine(), m_window);
    if (dialog.exec() != QDialog::Accepted)
        return;
    // Loaded after the dialog, whose exec keeps the event loop running, so the published file has
    // what the database holds once the user has agreed.
    SchoolSchedule schedule;
    ScheduleStore store(m_session.database());
    if (!store.load(schedule))
        return fail(store.errorString());
    schedule.school = dialog.school();
    if (dialog.withBellSounds()) {
        std::array<QString, BellTypeCount> files;
        // Bell types count from 1 and the array from 0: type 1 goes to files[0] and type
        // BellTypeCount to the last place.
        for (int type = 1; type <= BellTypeCount; ++type)
            files[std::size_t(type - 1)] = m_session.service().bellFile(type);
        SchoolSounds::chooseBellSounds(schedule, files);
    }
    qint64 revision = 0;
    // Unlike in export no revision is set beforehand; publish gets the time and hands back the
    // revision, which the signal and the message both use.
    if (!publisher.publish(schedule, dialog.filePath(), m_clock.now(), &revision))
        return fail(publisher.errorString());
    emit published(revision);
    // The first arg fills both places of %1, so for okul.json the message names okul.json and
    // okul.json.minisig.
    m_boxes.message(tr("Çizelge yayınlandı: %1 (revizyon %2). İmzası: %1.minisig")
                        .arg(QDir::toNativeSeparators(dialog.filePath()))
                        .arg(revision));
}

// The key is made before the question because the question shows its public line. It is saved only
// after a yes, so a refusal leaves the new key unsaved. False always means that publishing must
// stop.
bool SchoolScheduleCommands::makeSchoolKey(SchoolSchedulePublisher &publisher)
{
    // A new key is a new school to every PC that follows the old one: they refuse its files
    // until they are given the new public key. A key file lost by moving the data folder is
    // better put back than replaced, so the user is asked first.
    if (!publisher.makeKey()) {
        fail(publisher.errorString());
        return false;
    }
    // Both values go in by one arg call, which fills the places in a single pass, so a percent
    // sign in the path is not taken for a place to fill.
    const QString question =
        tr("Okulun imza anahtarı bu bilgisayarda yok: %1\n\nYeni bir anahtar yapılırsa okulu "
           "izleyen bilgisayarlar, bu yeni açık anahtar onlara girilinceye dek yayınlanan "
           "çizelgeyi reddeder. Daha önce yayınladıysanız eski anahtar dosyasını bu klasöre geri "
           "koyunuz.\n\nYeni açık anahtar:\n%2\n\nYeni anahtar yapılsın mı?")
            .arg(QDir::toNativeSeparators(publisher.secretKeyPath()), publisher.publicKeyLine());
    if (!MessageBoxes::askYesNo(m_window, tr("Çizelgeyi Yayınla"), question,
                                /*yesByDefault=*/false))
        return false;
    if (!publisher.saveKey()) {
        fail(publisher.errorString());
        return false;
    }
    return true;
}

void SchoolScheduleCommands::editFollowing()
{
    if (!m_follower)
        return;
    SchoolScheduleSettingsStore store(m_session.database());
    SchoolScheduleSettings settings;
    if (!store.load(settings))
        return fail(store.errorString());
    // The error is dated: it may be hours old, and the follower tries again every five minutes.
    QString problem = m_follower->problem();
    if (const QDateTime when = m_follower->problemTime(); !problem.isEmpty() && when.isValid())
        problem =
            when.toString(QStringLiteral("dd.MM.yyyy HH:mm:ss")) + QStringLiteral(": ") + problem;
    SchoolScheduleDialog dialog(settings, m_follower->school(), problem, m_window);
    if (dialog.exec() != QDialog::Accepted)
        return;
    // Saved before the follower is started again, so that start and fetchNow run with the new
    // address already in the database. On failure the follower is left as it was.
    if (!store.saveSource(dialog.address(), dialog.publicKey()))
        return fail(store.errorString());
    // What the window shows is stored before the school's schedule replaces it; a failure was
    // told, and the address is set all the same.
    m_storeWindow();
    m_follower->start();
    m_follower->fetchNow();
}

void SchoolScheduleCommands::startFollowing()
{
    // A second call replaces the follower, and destroying the old one also drops its connections,
    // so no signal arrives twice.
    m_follower = std::make_unique<SchoolScheduleFollower>(m_session.database(), m_clock);
    BellService &service = m_session.service();
    // The follower can ask through this whether a tick is under way. The service is held by
    // reference and must outlive the follower.
    m_follower->setBusyCheck([&service] { return service.isInTick(); });
    // The school's bell sounds ring while its file is followed, and stop with it.
    const auto takeSchoolSounds = [this, &service] {
        service.setSchoolBellFiles(m_follower->schoolBellFiles());
    };
    // Connected before followingChanged is, and Qt calls slots in the order of connection:
    // listeners of followingChanged find the school's sounds already set.
    connect(m_follower.get(), &SchoolScheduleFollower::stateChanged, this, takeSchoolSounds);
    connect(m_follower.get(), &SchoolScheduleFollower::applied, this, [this] {
        m_session.scheduleReplaced();
        emit scheduleReplaced(m_follower->lastApplied(), m_follower->lastDiff());
    });
    connect(m_follower.get(), &SchoolScheduleFollower::stateChanged, this,
            &SchoolScheduleCommands::followingChanged);
    // Started once all connections stand, so a signal sent from within start is not missed. The
    // emit below tells the window even when start sends none.
    m_follower->start();
    emit followingChanged();
}

// The service keeps the sound files it was last given, so they are taken back here before the
// follower that supplied them goes.
void SchoolScheduleCommands::stopFollowing()
{
    m_session.service().setSchoolBellFiles({});
    m_follower.reset();
}

// A follower may exist without following, so having one is not enough; it is asked as well.
bool SchoolScheduleCommands::isFollowing() const
{
    return m_follower && m_follower->isFollowing();
}

// Falls back to the address while the school's name is empty. The address may be a file path,
// hence the native separators. Empty without a follower.
QString SchoolScheduleCommands::followedSchool() const
{
    if (!m_follower)
        return QString();
    return m_follower->school().isEmpty() ? QDir::toNativeSeparators(followedAddress())
                                          : m_follower->school();
}

QString SchoolScheduleCommands::followedAddress() const
{
    return m_follower ? m_follower->settings().address : QString();
}

QString SchoolScheduleCommands::statusText() const
{
    return m_follower ? m_follower->statusText() : QString();
}

} // namespace bell
