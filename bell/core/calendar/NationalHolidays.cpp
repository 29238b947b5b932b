/*
 * Builds the holidays and half days of one school year in memory and, as a separate step, writes
 * them to the two stores. The first days of the religious holidays are looked up in a small table
 * or handed in by the caller, and forSchoolYear() turns them into date ranges and eves beside the
 * fixed days. add() then walks that proposal inside one transaction, asking holds() about each
 * holiday before inserting it. The transaction is opened on the holiday store's connection, so the
 * half days share it only when their store works on the same one.
 */
#include "core/calendar/NationalHolidays.h"

#include "core/calendar/HalfDayStore.h"
#include "core/schedule/HolidayStore.h"
#include "core/store/SqlCommit.h"
#include "core/store/SqlErrorText.h"

#include <QSqlDatabase>
#include <QSqlError>

#include <algorithm>

namespace bell {

const QTime NationalHolidays::HalfDayFrom(13, 0);

namespace {

// First days of the religious holidays, from Diyanet İşleri Başkanlığı's calendar of religious
// days. Only years stated with confidence: any other year is typed by the operator.
struct ReligiousYear
{
    QDate ramazan;
    QDate kurban;
};
const ReligiousYear ReligiousTable[] = {
    {QDate(2026, 3, 20), QDate(2026, 5, 27)},
    {QDate(2027, 3, 9), QDate(2027, 5, 16)},
};

constexpr int RamazanDays = 3;
constexpr int KurbanDays = 4;

// Both ends belong to the year: startYear 2025 takes 2025-09-01 through 2026-08-31, so 2026-03-20
// is in it.
bool inSchoolYear(const QDate &date, int startYear)
{
    return date >= QDate(startYear, 9, 1) && date <= QDate(startYear + 1, 8, 31);
}

// The member pointer picks the column, so both holidays share one search. The result is a list
// because a lunar date moves about eleven days earlier each year, and a school year can hold two
// first days or none.
QList<QDate> fromTable(int startYear, QDate ReligiousYear::*day)
{
    QList<QDate> days;
    for (const ReligiousYear &year : ReligiousTable) {
        if (inSchoolYear(year.*day, startYear))
            days.append(year.*day);
    }
    return days;
}

} // namespace

QString NationalHolidays::source()
{
    return tr("Diyanet İşleri Başkanlığı, Dinî Günler Takvimi");
}

QList<QDate> NationalHolidays::ramazanFirstDays(int startYear)
{
    return fromTable(startYear, &ReligiousYear::ramazan);
}

QList<QDate> NationalHolidays::kurbanFirstDays(int startYear)
{
    return fromTable(startYear, &ReligiousYear::kurban);
}

// 2026-08-31 gives 2025 and 2026-09-01 gives 2026, the same border that inSchoolYear() draws.
int NationalHolidays::schoolYearOf(const QDate &date)
{
    return date.month() >= 9 ? date.year() : date.year() - 1;
}

NationalHolidays::Proposal NationalHolidays::forSchoolYear(int startYear,
                                                           const QList<QDate> &ramazan,
                                                           const QList<QDate> &kurban)
{
    Proposal proposal;
    const int next = startYear + 1;
    const auto day = [&](const QDate &date, const QString &note) {
        proposal.holidays.append({date, date, note});
    };
    proposal.halfDays.append(
        {0, QDate(startYear, 10, 28), HalfDayFrom, tr("Cumhuriyet Bayramı arifesi")});
    day(QDate(startYear, 10, 29), tr("Cumhuriyet Bayramı"));
    day(QDate(next, 1, 1), tr("Yılbaşı"));
    day(QDate(next, 4, 23), tr("Ulusal Egemenlik ve Çocuk Bayramı"));
    day(QDate(next, 5, 1), tr("Emek ve Dayanışma Günü"));
    day(QDate(next, 5, 19), tr("Atatürk'ü Anma, Gençlik ve Spor Bayramı"));
    day(QDate(next, 7, 15), tr("Demokrasi ve Millî Birlik Günü"));
    day(QDate(next, 8, 30), tr("Zafer Bayramı"));
    const auto religious = [&](const QList<QDate> &firstDays, int days, const QString &name,
                               const QString &eve) {
        for (const QDate &first : firstDays) {
            if (!first.isValid())
                continue;
            // The end day is part of the holiday, hence days - 1: a Ramazan Bayramı starting on
            // 2026-03-20 runs to 2026-03-22, and its half day is 2026-03-19.
            proposal.holidays.append({first, first.addDays(days - 1), name});
            proposal.halfDays.append({0, first.addDays(-1), HalfDayFrom, eve});
        }
    };
    religious(ramazan, RamazanDays, tr("Ramazan Bayramı"), tr("Ramazan Bayramı arifesi"));
    religious(kurban, KurbanDays, tr("Kurban Bayramı"), tr("Kurban Bayramı arifesi"));
    // The religious days were appended after the fixed ones, so a March holiday stands behind 30
    // August until this sort.
    std::sort(proposal.holidays.begin(), proposal.holidays.end(),
              [](const auto &a, const auto &b) { return a.start < b.start; });
    std::sort(proposal.halfDays.begin(), proposal.halfDays.end(),
              [](const auto &a, const auto &b) { return a.date < b.date; });
    return proposal;
}

bool NationalHolidays::holds(HolidayStore &holidays, const SchoolSchedule::Holiday &holiday,
                             bool &held, QString &error)
{
    // Starts as true and falls at the first free day. A holiday that is only partly held therefore
    // counts as missing, and add() inserts its whole range.
    held = true;
    for (QDate date = holiday.start; date <= holiday.end; date = date.addDays(1)) {
        QString holding;
        if (!holidays.holidayHolding(date, holding)) {
            error = holidays.errorString();
            return false;
        }
        if (holding.isEmpty()) {
            held = false;
            return true;
        }
    }
    return true;
}

bool NationalHolidays::add(const Proposal &proposal, HolidayStore &holidays, HalfDayStore &halfDays,
                           Added &added, QString &error)
{
    added = {};
    error.clear();
    QSqlDatabase db = holidays.database();
    if (!db.transaction()) {
        error = tr("Resmî tatiller eklenemedi: %1").arg(sqlErrorText(db.lastError()));
        return false;
    }
    // Lookups made during the transaction may have left rolled-back rows in the stores' caches, so
    // both are dropped. The counts are zeroed for the same reason: nothing of what they counted
    // remains.
    const auto fail = [&](const QString &why) {
        db.rollback();
        holidays.dropCache();
        halfDays.dropCache();
        added = {};
        error = why;
        return false;
    };
    for (const SchoolSchedule::Holiday &holiday : proposal.holidays) {
        bool held = false;
        QString why;
        if (!holds(holidays, holiday, held, why))
            return fail(why);
        if (held)
            continue;
        if (!holidays.add(holiday.start, holiday.end, holiday.note))
            return fail(holidays.errorString());
        ++added.holidays;
    }
    for (const HalfDay &day : proposal.halfDays) {
        bool isNew = false;
        if (!halfDays.add(day, &isNew))
            return fail(halfDays.errorString());
        // A date that already has a half day is no failure; it is just not counted.
        added.halfDays += isNew ? 1 : 0;
    }
    if (const auto why = commitOrRollBack(db))
        return fail(tr("Resmî tatiller eklenemedi: %1").arg(*why));
    return true;
}

} // namespace bell
