#pragma once

#include "core/schedule/ScheduleDiff.h"
#include "core/school/SchoolSchedule.h"

#include <QCoreApplication>
#include <QSqlDatabase>
#include <QString>

namespace bell {

// The school's whole schedule in belvane.db (SAATLER, TATILLER, PARAM's durations, the day
// plans with their special days and the events that are on) read out
// for a school schedule file, and a file's schedule put in its place. Bell sound files stay
// each computer's own and are never read or written here.
class ScheduleStore
{
    Q_DECLARE_TR_FUNCTIONS(bell::ScheduleStore)

public:
    explicit ScheduleStore(const QSqlDatabase &db);

    // The week, the holidays and the durations (revision left 0, for the caller). A row no file
    // can hold (a time, day or type out of range, written by another tool) is refused by its REF
    // rather than left out of the file unseen.
    bool load(SchoolSchedule &schedule);
    // What apply() would change now.
    bool diff(const SchoolSchedule &schedule, ScheduleDiff &diff);
    // Replaces the schedule in one transaction: rows whose day, time and type stay are left as
    // they are, last ring (SONCALMA) and all, so a bell inside its window is never rung again;
    // the others are deleted or added. On failure nothing changes. applied, when given, gets
    // what was changed (which may differ from an earlier diff() if another program wrote since).
    bool apply(const SchoolSchedule &schedule, ScheduleDiff *applied = nullptr);

    QString errorString() const;

private:
    struct Plan;
    bool plan(const SchoolSchedule &schedule, Plan &plan);
    bool hasDayPlanTables(bool &present);
    // The plans by name, their bells by time, the special days by start.
    bool loadDayPlans(SchoolSchedule &schedule);
    bool applyDayPlans(const SchoolSchedule &schedule);
    bool hasEventTables(bool &present);
    // The events that are on, by name, with their times; their files as this computer's paths.
    bool loadEvents(SchoolSchedule &schedule);
    bool applyEvents(const SchoolSchedule &schedule);
    // YARIM_GUNLER, by date; a file's half days replace them whole.
    bool loadHalfDays(SchoolSchedule &schedule);
    bool applyHalfDays(const SchoolSchedule &schedule);
    bool fail(const QString &why);

    QSqlDatabase m_db;
    QString m_error;
};

} // namespace bell
