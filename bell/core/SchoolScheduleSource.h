#pragma once

#include "core/FollowedSource.h"
#include "core/ScheduleDiff.h"
#include "core/SchoolSchedule.h"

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
    bool take(QString &summary, QString &error) override;
    QString takenText(qint64 revision) const override;

    // The last file taken since start and what it changed.
    const SchoolSchedule &lastApplied() const { return m_lastApplied; }
    const ScheduleDiff &lastDiff() const { return m_lastDiff; }

private:
    QSqlDatabase m_db;
    SchoolSchedule m_read;
    SchoolSchedule m_lastApplied;
    ScheduleDiff m_lastDiff;
};

} // namespace bell
