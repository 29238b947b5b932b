/*
 * Fills the placeholders of a spoken pattern from one bell of the day. The lesson number is
 * counted from the rows given, not read from the bell, so it is right only when the whole day's
 * rows are passed in.
 */
#include "core/announce/AnnouncementText.h"

#include "core/store/BellSettings.h"
#include "core/store/DateTimeValue.h"

#include <QTime>

#include <cmath>

namespace bell {

const QString AnnouncementText::LessonPlaceholder = QStringLiteral("{ders}");
const QString AnnouncementText::TimePlaceholder = QStringLiteral("{saat}");

namespace {

int msOfDay(const ScheduleRow &row)
{
    // The time is a fraction of a day; whole milliseconds let two times be compared exactly. 0.375
    // gives 32400000, which is 09:00.
    return int(std::lround(row.time * MsecsPerDay));
}

} // namespace

int AnnouncementText::lessonNumber(const QList<ScheduleRow> &dayRows, const ScheduleRow &bell)
{
    // Counted as the scheduler rings: rows with a readable time and a known type.
    const int bellMs = msOfDay(bell);
    int number = 0;
    for (const ScheduleRow &row : dayRows) {
        if (row.timeReadable && isBellType(row.bellType) && row.bellType == bell.bellType
            && msOfDay(row) <= bellMs)
            ++number;
    }
    return number;
}

QString AnnouncementText::fill(const QString &pattern, const QList<ScheduleRow> &dayRows,
                               const ScheduleRow &bell)
{
    QString text = pattern;
    if (text.contains(LessonPlaceholder))
        text.replace(LessonPlaceholder, QString::number(lessonNumber(dayRows, bell)));
    // The remainder turns a time that rounds up to a full day into 00:00 instead of an invalid
    // QTime.
    text.replace(TimePlaceholder, QTime::fromMSecsSinceStartOfDay(msOfDay(bell) % MsecsPerDay)
                                      .toString(QStringLiteral("HH:mm")));
    return text;
}

} // namespace bell
