#pragma once

#include "core/schedule/ScheduleDiff.h"
#include "core/school/FollowedSource.h"
#include "core/school/SchoolSchedule.h"

#include <QCoreApplication>
#include <QSqlDatabase>

namespace bell {

// The school's schedule file as a followed source: taking it replaces the school's tables.
class SchoolScheduleSource : public FollowedSource
{
    Q_DECLARE_TR_FUNCTIONS(bell::SchoolScheduleFollower)

public:
    explicit SchoolScheduleSource(const QSqlDatabase &db);

    const SchoolScheduleSettingsStore::Keys &keys() const override;
    QString logName() const override;
    Nouns nouns() const override;
    qsizetype maxSize() const override;
    QString keptFileName() const override;
    bool read(const QByteArray &file, qint64 &revision, QString &name, QString &error) override;
    QList<SchoolSchedule::SoundFile> pendingSounds() const override;
    void localizeSounds(const QString &dataFolder) override;
    bool take(QString &summary, QString &error) override;
    void current() override;
    void stopped() override;
    QString takenText(qint64 revision) const override;

    // The last file taken since start and what it changed.
    const SchoolSchedule &lastApplied() const { return m_lastApplied; }
    const ScheduleDiff &lastDiff() const { return m_lastDiff; }
    // The school's own sound per bell type of the revision in force (index 0 is type 1).
    using BellSounds = std::array<std::optional<SchoolSchedule::SoundFile>, BellTypeCount>;
    const BellSounds &sounds() const { return m_sounds; }
    void forgetSounds() { m_sounds = {}; }

private:
    QSqlDatabase m_db;
    SchoolSchedule m_read;
    SchoolSchedule m_lastApplied;
    ScheduleDiff m_lastDiff;
    BellSounds m_sounds;
};

} // namespace bell
