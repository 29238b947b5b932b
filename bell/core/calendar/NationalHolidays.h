#pragma once

#include "core/calendar/HalfDay.h"
#include "core/school/SchoolSchedule.h"

#include <QCoreApplication>
#include <QDate>
#include <QList>
#include <QString>

namespace bell {

class HalfDayStore;
class HolidayStore;

// The national holidays of a school year (1 September to 31 August): the fixed days, 28 Ekim as
// a half day, and the two religious holidays with their arife as half days. The religious
// holidays move with the lunar calendar: their first days come from the table shipped here
// (named by source()), or from the operator for a year the table does not hold.
class NationalHolidays
{
    Q_DECLARE_TR_FUNCTIONS(bell::NationalHolidays)

public:
    // A half day of the national calendar ends the bells at 13:00.
    static const QTime HalfDayFrom;

    struct Proposal
    {
        QList<SchoolSchedule::Holiday> holidays;
        QList<HalfDay> halfDays;
    };
    struct Added
    {
        int holidays = 0;
        int halfDays = 0;
    };

    // Where the table's religious holidays come from.
    static QString source();
    // The first days of Ramazan Bayramı and Kurban Bayramı in the school year that starts in
    // September of startYear, as the table holds them; empty for a year it does not hold.
    static QList<QDate> ramazanFirstDays(int startYear);
    static QList<QDate> kurbanFirstDays(int startYear);
    // The school year that holds the date: the year of the September it started.
    static int schoolYearOf(const QDate &date);

    // Every national holiday and half day of the school year, in date order; the religious
    // holidays from the first days given (invalid dates are left out).
    static Proposal forSchoolYear(int startYear, const QList<QDate> &ramazan,
                                  const QList<QDate> &kurban);

    // Adds what the tables do not hold yet: a holiday whose every day is already a holiday, and
    // a date that already has a half day, are left as they are, so adding twice adds nothing.
    // One transaction: all or nothing.
    static bool add(const Proposal &proposal, HolidayStore &holidays, HalfDayStore &halfDays,
                    Added &added, QString &error);
    // Whether the tables already hold the holiday, as add() decides it.
    static bool holds(HolidayStore &holidays, const SchoolSchedule::Holiday &holiday, bool &held,
                      QString &error);
};

} // namespace bell
