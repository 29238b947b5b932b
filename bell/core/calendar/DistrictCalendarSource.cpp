/*
 * Lets the district calendar be followed like other FollowedSource files. read parses a file into
 * m_read, pendingSounds lists the sounds its events need, and take or current passes it to the
 * handover callback. m_inForce remembers which revision was last handed over, so current and
 * stopped act only when something changes.
 */
#include "core/calendar/DistrictCalendarSource.h"

#include "core/calendar/DistrictCalendarFile.h"
#include "core/events/EventSteps.h"

namespace bell {

DistrictCalendarSource::DistrictCalendarSource(Handover handover)
    : m_handover(std::move(handover))
{
}

const SchoolScheduleSettingsStore::Keys &DistrictCalendarSource::keys() const
{
    return SchoolScheduleSettingsStore::districtKeys();
}

QString DistrictCalendarSource::logName() const
{
    return QStringLiteral("district calendar");
}

FollowedSource::Nouns DistrictCalendarSource::nouns() const
{
    // Filled by position: the calendar's plain and possessive forms, then "to" and "from" the
    // server, since Turkish marks these by word endings.
    return {tr("İlçe takvimi"), tr("İlçe takviminin"), tr("İlçe sunucusuna"),
            tr("ilçe sunucusundan")};
}

qsizetype DistrictCalendarSource::maxSize() const
{
    return DistrictCalendarFile::MaxSize;
}

QString DistrictCalendarSource::keptName()
{
    return QStringLiteral("alinan-ilce-takvimi.json");
}

QString DistrictCalendarSource::keptFileName() const
{
    return keptName();
}

bool DistrictCalendarSource::read(const QByteArray &file, qint64 &revision, QString &name,
                                  QString &error)
{
    // A refused file also empties m_read, so take and pendingSounds then find nothing, while
    // m_inForce and the calendar already handed over stay as they were.
    m_read = DistrictCalendarFile::read(file, error);
    if (!m_read)
        return false;
    revision = m_read->revision;
    name = m_read->publisher;
    return true;
}

QList<SchoolSchedule::SoundFile> DistrictCalendarSource::pendingSounds() const
{
    QList<SchoolSchedule::SoundFile> sounds;
    if (!m_read)
        return sounds;
    for (const DistrictCalendar::Event &event : m_read->events) {
        QList<EventStep> steps;
        // A returned value is a refusal: an event whose steps cannot be read adds no sounds.
        if (EventSteps::read(event.entry.value(QStringLiteral("adimlar")),
                             EventSteps::Names::SchoolFile, steps))
            continue;
        for (const EventStep &step : steps) {
            const SchoolSchedule::SoundFile sound{step.file, step.sha256};
            // A sound used by several steps is listed once.
            if (step.type == EventStep::Type::File && !sounds.contains(sound))
                sounds.append(sound);
        }
    }
    return sounds;
}

bool DistrictCalendarSource::take(QString &summary, QString &error)
{
    error.clear();
    if (!m_read)
        return false;
    summary = tr("%1 tatil, %2 yarım gün, %3 olay.")
                  .arg(m_read->holidays.size())
                  .arg(m_read->halfDays.size())
                  .arg(m_read->events.size());
    // Unlike current, this hands over even when the revision is the one already in force.
    m_inForce = m_read->revision;
    m_handover(m_read);
    return true;
}

void DistrictCalendarSource::current()
{
    // After a restart the calendar in force comes back from the kept file.
    if (m_read && m_inForce != m_read->revision) {
        // m_inForce starts at 0 and read accepts no revision below 1, so the first call after a
        // start hands over; repeats with the same revision do nothing.
        m_inForce = m_read->revision;
        m_handover(m_read);
    }
}

void DistrictCalendarSource::stopped()
{
    // Withdraws the calendar once, however often it is called. m_read is kept, so a later current
    // hands it over again.
    if (m_inForce) {
        m_inForce = 0;
        m_handover(std::nullopt);
    }
}

QString DistrictCalendarSource::takenText(qint64 revision) const
{
    return tr("İlçe takviminin %1 revizyonu alındı.").arg(revision);
}

} // namespace bell
