/*
 * Lets the school's schedule file be followed through the FollowedSource interface. read() parses
 * a file into m_read, and the later steps work on that copy: pendingSounds() lists its sounds,
 * localizeSounds() rewrites it, and take() applies it to the database. A successful read() must
 * therefore come before them.
 */
#include "core/school/SchoolScheduleSource.h"

#include "core/schedule/ScheduleStore.h"
#include "core/school/ScheduleFile.h"
#include "core/school/ScheduleFileEvents.h"
#include "core/school/SchoolSounds.h"

namespace bell {

SchoolScheduleSource::SchoolScheduleSource(const QSqlDatabase &db)
    : m_db(db)
{
}

const SchoolScheduleSettingsStore::Keys &SchoolScheduleSource::keys() const
{
    return SchoolScheduleSettingsStore::schoolKeys();
}

QString SchoolScheduleSource::logName() const
{
    return QStringLiteral("school schedule");
}

// The class declares its tr() context as bell::SchoolScheduleFollower, so translations of these
// texts are looked up under that name and not under this class.
FollowedSource::Nouns SchoolScheduleSource::nouns() const
{
    return {tr("Okul çizelgesi"), tr("Okul çizelgesinin"), tr("Okul sunucusuna"),
            tr("okul sunucusundan")};
}

qsizetype SchoolScheduleSource::maxSize() const
{
    return ScheduleFile::MaxSize;
}

QString SchoolScheduleSource::keptFileName() const
{
    return QStringLiteral("alinan-okul-cizelgesi.json");
}

// On failure only error is set: m_read keeps the schedule parsed before, and revision and name are
// untouched.
bool SchoolScheduleSource::read(const QByteArray &file, qint64 &revision, QString &name,
                                QString &error)
{
    const ScheduleFileResult read = ScheduleFile::read(file);
    if (!read.ok()) {
        error = read.errorString();
        return false;
    }
    m_read = read.schedule();
    revision = m_read.revision;
    name = m_read.school;
    return true;
}

QList<SchoolSchedule::SoundFile> SchoolScheduleSource::pendingSounds() const
{
    return ScheduleFileEvents::soundFiles(m_read);
}

// Changes m_read itself, so it has to run before take() or current() for the localized sounds to
// be the ones they pass on.
void SchoolScheduleSource::localizeSounds(const QString &dataFolder)
{
    m_read = SchoolSounds::localized(m_read, dataFolder);
}

bool SchoolScheduleSource::take(QString &summary, QString &error)
{
    ScheduleStore store(m_db);
    ScheduleDiff changes;
    if (!store.apply(m_read, &changes)) {
        error = store.errorString();
        return false;
    }
    // Set only once the store has accepted the schedule. After a failed apply() the last applied
    // schedule, its diff and the sounds still describe the earlier one.
    m_lastApplied = m_read;
    m_lastDiff = changes;
    m_sounds = m_read.sounds;
    summary = changes.summary(ScheduleDiff::Tense::Applied);
    return true;
}

// Puts the sounds of the schedule just read in force without writing to the database or changing
// lastApplied() and lastDiff().
void SchoolScheduleSource::current()
{
    m_sounds = m_read.sounds;
}

void SchoolScheduleSource::stopped()
{
    m_sounds = {};
}

QString SchoolScheduleSource::takenText(qint64 revision) const
{
    return tr("Okul çizelgesinin %1 revizyonu alındı.").arg(revision);
}

} // namespace bell
