#pragma once

#include "core/calendar/DistrictCalendar.h"
#include "core/school/FollowedSource.h"

#include <QCoreApplication>

#include <functional>
#include <optional>

namespace bell {

// The district's calendar as a followed source: taking it hands the calendar to the ring
// service in memory; the school's tables are never written. Its events' sounds are fetched by
// hash as a school file's are, and the runner finds them kept under their hashes. The verified
// file and its signature are kept in the data folder, and read back (and verified again) at the
// next start.
class DistrictCalendarSource : public FollowedSource
{
    Q_DECLARE_TR_FUNCTIONS(bell::DistrictCalendarSource)

public:
    // Hands over the calendar in force; empty when none is.
    using Handover = std::function<void(std::optional<DistrictCalendar>)>;

    explicit DistrictCalendarSource(Handover handover);

    const SchoolScheduleSettingsStore::Keys &keys() const override;
    QString logName() const override;
    Nouns nouns() const override;
    qsizetype maxSize() const override;
    QString keptFileName() const override;
    bool keepsSignature() const override { return true; }
    bool read(const QByteArray &file, qint64 &revision, QString &name, QString &error) override;
    // The file steps of the events the runner will play (an entry it leaves out needs none).
    QList<SchoolSchedule::SoundFile> pendingSounds() const override;
    bool take(QString &summary, QString &error) override;
    void current() override;
    void stopped() override;
    QString takenText(qint64 revision) const override;

    static QString keptName();

private:
    Handover m_handover;
    std::optional<DistrictCalendar> m_read;
    // The revision handed over; 0: none.
    qint64 m_inForce = 0;
};

} // namespace bell
