/*
 * Merges the school's holidays and half days with the district calendar held in memory into one
 * DayRule per date, and decides from that rule which bells stay silent and in what words. dayOn
 * fills in the school's part first and districtDay adds to it afterwards; that order is what lets
 * a school holiday stand over the district's. The rule carries everything silences and skipReason
 * need, so neither goes back to the stores.
 */
#include "core/calendar/DayCalendar.h"

#include "core/calendar/HalfDayStore.h"
#include "core/schedule/HolidayStore.h"
#include "core/store/DateTimeValue.h"

namespace bell {

namespace {

QString shownDate(const QDate &date)
{
    return date.toString(QStringLiteral("dd.MM.yyyy"));
}

} // namespace

bool DayRule::silences(const ScheduleRow &row) const
{
    if (!holiday.isEmpty())
        return true;
    // The hour itself is silent: with a half day from 13:00, a bell at 13:00:00 is skipped and one
    // at 12:59:59 rings.
    return halfDayFrom && msecsOfDay(row.time) >= halfDayFrom->msecsSinceStartOfDay();
}

QString DayRule::skipReason(const ScheduleRow &row) const
{
    // An empty reason therefore does not mean that the bell rings; only silences tells that.
    if (!holiday.isEmpty())
        return holidaySetter == Setter::District ? holiday : QString();
    // With the holiday ruled out above, silences can be true only through halfDayFrom, so the
    // optional holds a value here.
    if (silences(row))
        return DayCalendar::halfDayText(*halfDayFrom, halfDayNote, halfDaySetter);
    return {};
}

DayCalendar::DayCalendar(HolidayStore *holidays, HalfDayStore *halfDays)
    : m_holidays(holidays)
    , m_halfDays(halfDays)
{
}

void DayCalendar::setDistrict(std::optional<DistrictCalendar> district)
{
    m_district = std::move(district);
}

const std::optional<DistrictCalendar> &DayCalendar::district() const
{
    return m_district;
}

QString DayCalendar::errorString() const
{
    return m_error;
}

bool DayCalendar::dayOn(const QDate &date, DayRule &rule)
{
    m_error.clear();
    rule = DayRule{};
    bool read = true;
    // A null store is passed over and does not count as a failed read.
    if (m_holidays && !m_holidays->holidayOn(date, rule.holiday)) {
        m_error = m_holidays->errorString();
        read = false;
    }
    std::optional<HalfDay> halfDay;
    if (m_halfDays && !m_halfDays->halfDayOn(date, halfDay)) {
        // When both reads fail, the holiday store's text is the one kept.
        if (m_error.isEmpty())
            m_error = m_halfDays->errorString();
        read = false;
    }
    if (halfDay) {
        rule.halfDayFrom = halfDay->from;
        rule.halfDayNote = halfDay->note;
    }
    // The district's part is added even after a failed read, so its silences still hold when the
    // school's tables cannot be read.
    if (m_district)
        districtDay(*m_district, date, rule);
    return read;
}

// The district's holiday counts where the school has none; of two half days the earlier hour.
void DayCalendar::districtDay(const DistrictCalendar &district, const QDate &date, DayRule &rule)
{
    if (rule.holiday.isEmpty()) {
        for (const SchoolSchedule::Holiday &holiday : district.holidays) {
            // Both ends belong to the holiday, and where ranges overlap the first in the list
            // gives the text.
            if (holiday.start <= date && date <= holiday.end) {
                rule.holiday = districtHolidayText(holiday.note, holiday.start, holiday.end);
                rule.holidaySetter = DayRule::Setter::District;
                break;
            }
        }
    }
    for (const HalfDay &halfDay : district.halfDays) {
        // Strictly earlier: a district half day at 12:00 replaces the school's 13:00, but one at
        // 13:00 leaves the school's note and setter in place.
        if (halfDay.date == date && (!rule.halfDayFrom || halfDay.from < *rule.halfDayFrom)) {
            rule.halfDayFrom = halfDay.from;
            rule.halfDayNote = halfDay.note;
            rule.halfDaySetter = DayRule::Setter::District;
        }
    }
}

QString DayCalendar::districtHolidayText(const QString &note, const QDate &start, const QDate &end)
{
    const QString dates = start == end
                              ? shownDate(start)
                              : QStringLiteral("%1 – %2").arg(shownDate(start), shownDate(end));
    // The two-argument arg fills both places in one pass, so a "%2" typed in the note stays as
    // text; chained calls would replace it.
    return note.isEmpty() ? tr("İlçe: %1").arg(dates) : tr("İlçe: %1 (%2)").arg(note, dates);
}

QString DayCalendar::halfDayText(const QTime &from, const QString &note, DayRule::Setter setter)
{
    const QString hour = from.toString(QStringLiteral("HH:mm"));
    const bool district = setter == DayRule::Setter::District;
    if (note.isEmpty())
        return district ? tr("İlçe yarım günü: saat %1 ve sonrasında zil yok").arg(hour)
                        : tr("Yarım gün: saat %1 ve sonrasında zil yok").arg(hour);
    return district ? tr("İlçe yarım günü: saat %1 ve sonrasında zil yok (%2)").arg(hour, note)
                    : tr("Yarım gün: saat %1 ve sonrasında zil yok (%2)").arg(hour, note);
}

} // namespace bell
