// libFuzzer harness for the school schedule file reader over arbitrary bytes. A file it takes
// must hold only values the database can store, and must read back the same once written.
#include "core/school/ScheduleFile.h"

#include <QSet>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArrayView bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const bell::ScheduleFileResult result = bell::ScheduleFile::read(bytes);
    if (!result.ok()) {
        if (result.errorString().isEmpty())
            std::abort();
        return 0;
    }
    const bell::SchoolSchedule &schedule = result.schedule();
    if (schedule.revision < 1)
        std::abort();
    QSet<std::pair<int, int>> taken;
    for (const bell::SchoolSchedule::Bell &bell : schedule.bells) {
        if (bell.weekday < 1 || bell.weekday > 7 || !bell.time.isValid() || bell.time.msec() != 0
            || !bell::isBellType(bell.bellType))
            std::abort();
        if (taken.contains({bell.weekday, bell.time.msecsSinceStartOfDay()}))
            std::abort();
        taken.insert({bell.weekday, bell.time.msecsSinceStartOfDay()});
    }
    for (const bell::SchoolSchedule::Holiday &holiday : schedule.holidays) {
        if (!holiday.start.isValid() || holiday.end < holiday.start)
            std::abort();
    }
    const bell::ScheduleFileResult again =
        bell::ScheduleFile::read(bell::ScheduleFile::write(schedule));
    if (!again.ok() || !(again.schedule() == schedule))
        std::abort();
    return 0;
}
