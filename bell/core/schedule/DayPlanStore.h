#pragma once

#include <QCoreApplication>
#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QString>
#include <QTime>

#include <optional>

namespace bell {

// A named day of bells (GUN_PLANLARI).
struct DayPlan
{
    qint64 ref = 0;
    QString name;
};

// Dates, both ends included, on which a plan's bells ring in place of the weekday's (OZEL_GUNLER).
struct SpecialDay
{
    qint64 ref = 0;
    QDate start;
    QDate end;
    qint64 planRef = 0;
    QString planName;
    QString note;
};

// Day plans, their bells and the special days that use them: GUN_PLANLARI, PLAN_SAATLERI and
// OZEL_GUNLER. A plan's bells are edited in the grid's model; this store keeps the rest whole
// (a plan and what uses it go together, special days never overlap).
class DayPlanStore
{
    Q_DECLARE_TR_FUNCTIONS(bell::DayPlanStore)

public:
    explicit DayPlanStore(const QSqlDatabase &db);

    // By name.
    bool plans(QList<DayPlan> &plans);
    // A name is trimmed; an empty one and one another plan has are refused.
    bool addPlan(const QString &name, qint64 *ref = nullptr);
    bool renamePlan(qint64 ref, const QString &name);
    // The plan, its bells and the special days that use it, together.
    bool removePlan(qint64 ref);
    // Replaces the plan's bells by the weekday's rows of SAATLER (1 = Monday).
    bool copyWeekday(qint64 planRef, int weekday);
    bool addBell(qint64 planRef, const QTime &time, int bellType);

    // By start date.
    bool specialDays(QList<SpecialDay> &days);
    bool specialDaysUsing(qint64 planRef, QList<SpecialDay> &days);
    // Refuses invalid dates, an end before the start, an unknown plan and a range that shares a
    // day with another special day (named in the message).
    bool addSpecialDay(const QDate &start, const QDate &end, qint64 planRef, const QString &note,
                       qint64 *ref = nullptr);
    bool removeSpecialDay(qint64 ref);

    // The plan whose special day holds the date; empty when none does.
    bool planOn(const QDate &date, std::optional<DayPlan> &plan);

    // "dd.MM.yyyy – dd.MM.yyyy (note)", one date for a single day.
    static QString describe(const SpecialDay &day);

    QString errorString() const;
    // Whether the last call failed because another program holds a lock on the file.
    bool wasLocked() const;

private:
    bool fail(const QString &format, const QSqlError &error);
    bool checkName(const QString &name, qint64 exceptRef);
    bool readDays(QSqlQuery &query, QList<SpecialDay> &days);

    QSqlDatabase m_db;
    // Prepared once: the tick asks for the day's plan every ten seconds.
    QSqlQuery m_planOn;
    bool m_planOnPrepared = false;
    QString m_error;
    bool m_locked = false;
};

} // namespace bell
