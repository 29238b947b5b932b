/*
 * Turns the bytes of a JSON schedule file into a SchoolSchedule and back. ScheduleFile::read()
 * deals with the file as a whole (size, byte order mark, JSON syntax), then hands the root object
 * to Reader, whose methods take a section apiece and stop at the first entry that breaks a rule. A
 * Refusal travels up through them and becomes a failed ScheduleFileResult whose message says where
 * the fault is. write() puts out the same keys and text forms, and picks the format version by
 * what the schedule uses. Events, sounds and half days are left to ScheduleFileEvents and
 * CalendarEntries.
 */
#include "core/school/ScheduleFile.h"

#include "core/calendar/CalendarEntries.h"
#include "core/school/ScheduleFileEvents.h"

#include "core/schedule/WeekdayNames.h"
#include "files/WholeFile.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QJsonValue>
#include <QSet>

#include <algorithm>
#include <cmath>
#include <utility>

namespace bell {

// Written by write() and demanded by readHeader(), so a changed value would make existing files
// unreadable.
const char *const ScheduleFile::FormatName = "belvane-cizelge";

ScheduleFileResult ScheduleFileResult::success(SchoolSchedule schedule)
{
    ScheduleFileResult result;
    result.m_schedule = std::move(schedule);
    return result;
}

// The schedule in a failed result stays empty; nothing of a partly read file reaches the caller.
ScheduleFileResult ScheduleFileResult::failure(ScheduleFileError error, const QString &message)
{
    ScheduleFileResult result;
    result.m_error = error;
    result.m_message = message;
    return result;
}

namespace {

// Reader and writer share these two formats, so the dates and times that write() puts out are in
// the form the reader demands.
const QString DateFormat = QStringLiteral("yyyy-MM-dd");
const QString TimeFormat = QStringLiteral("HH:mm:ss");
// JSON numbers are doubles: integers are exact up to 2^53.
constexpr double LargestExactInteger = 9007199254740992.0;
constexpr int LongestDuration = 500; // the settings panel's limit, in seconds

// A refusal on its way out of the nested readers.
struct Refusal
{
    // The kind of refusal, passed on unchanged to the result; message is the bare reason, which
    // failed() later puts into a full sentence.
    ScheduleFileError error;
    QString message;
};

// Reads one parsed document. Its methods return nothing on success and a Refusal at the first
// fault, so the schedule may be half filled when one comes back and must then be thrown away.
class Reader
{
    // Reader's sentences share the translation context of ScheduleFile.
    Q_DECLARE_TR_FUNCTIONS(bell::ScheduleFile)

public:
    explicit Reader(const QJsonObject &root)
        : m_root(root)
    {
    }

    std::optional<Refusal> read(SchoolSchedule &schedule);

private:
    // The value as a whole number between low and high, both included, or nothing. It stays a
    // double, so a caller that casts it must choose bounds its own type can hold.
    static std::optional<double> integer(const QJsonValue &value, double low, double high)
    {
        // A number written as text ("3") is refused, not converted; a missing key gives an
        // undefined value and fails here too.
        if (!value.isDouble())
            return std::nullopt;
        const double number = value.toDouble();
        // 2.5 differs from its floor and is refused, while 3.0 passes as 3.
        if (number != std::floor(number) || number < low || number > high)
            return std::nullopt;
        return number;
    }
    static Refusal invalid(const QString &where, const QString &what)
    {
        // Both texts go into one arg() call, so a '%' sign followed by a digit in text taken from
        // the file is not mistaken for a placeholder.
        return {ScheduleFileError::InvalidEntry, tr("%1: %2").arg(where, what)};
    }
    static QString entry(const QString &key, qsizetype index)
    {
        // Counted from 1 for the reader of the message: index 0 is the first record.
        return tr("\"%1\" içindeki %2. kayıt").arg(key).arg(index + 1);
    }
    static QString field(const QString &key) { return tr("\"%1\" alanı").arg(key); }

    std::optional<Refusal> readHeader(SchoolSchedule &schedule);
    std::optional<Refusal> readDurations(SchoolSchedule &schedule);
    std::optional<Refusal> readBells(SchoolSchedule &schedule);
    std::optional<Refusal> readHolidays(SchoolSchedule &schedule);
    std::optional<Refusal> readDayPlans(SchoolSchedule &schedule);
    std::optional<Refusal> readSpecialDays(SchoolSchedule &schedule);
    std::optional<Refusal> readVersion2(SchoolSchedule &schedule);
    std::optional<Refusal> readHalfDays(SchoolSchedule &schedule);

    // An array under key; missing is empty unless required.
    std::optional<Refusal> array(const QString &key, bool required, QJsonArray &out) const;
    static std::optional<Refusal> object(const QJsonValue &value, const QString &where,
                                         QJsonObject &out);
    static std::optional<Refusal> time(const QJsonObject &object, const QString &where, QTime &out);
    static std::optional<Refusal> bellType(const QJsonObject &object, const QString &where,
                                           int &out);
    static std::optional<Refusal> dateRange(const QJsonObject &object, const QString &where,
                                            QDate &start, QDate &end);
    static std::optional<Refusal> optionalText(const QJsonObject &object, const QString &key,
                                               const QString &where, QString &out);

    QJsonObject m_root;
    // Set by readHeader(); readVersion2() depends on it.
    int m_version = 1;
};

// The order matters: the header comes first because it sets the version that readVersion2()
// checks, and the day plans come before the special days, which look up their plan by name among
// those already read.
std::optional<Refusal> Reader::read(SchoolSchedule &schedule)
{
    if (auto refusal = readHeader(schedule))
        return refusal;
    if (auto refusal = readDurations(schedule))
        return refusal;
    if (auto refusal = readBells(schedule))
        return refusal;
    if (auto refusal = readHolidays(schedule))
        return refusal;
    if (auto refusal = readDayPlans(schedule))
        return refusal;
    if (auto refusal = readSpecialDays(schedule))
        return refusal;
    if (auto refusal = readHalfDays(schedule))
        return refusal;
    return readVersion2(schedule);
}

std::optional<Refusal> Reader::readHalfDays(SchoolSchedule &schedule)
{
    // CalendarEntries reports just a message, so the kind of error is given here. This section is
    // read whatever the version in the header.
    if (const auto refusal = CalendarEntries::readHalfDays(m_root, schedule.halfDays))
        return Refusal{ScheduleFileError::InvalidEntry, *refusal};
    return std::nullopt;
}

// A version 1 file knew nothing of these keys: there they are unknown keys, ignored.
std::optional<Refusal> Reader::readVersion2(SchoolSchedule &schedule)
{
    if (m_version < 2)
        return std::nullopt;
    // Both functions have the same signature, so one loop calls them, events first. Their refusals
    // are of another type and are copied into this file's own.
    for (const auto read : {&ScheduleFileEvents::readEvents, &ScheduleFileEvents::readSounds}) {
        if (const auto refusal = read(m_root, schedule))
            return Refusal{refusal->error, refusal->message};
    }
    return std::nullopt;
}

std::optional<Refusal> Reader::readHeader(SchoolSchedule &schedule)
{
    // A missing key compares unequal as well, so a JSON object of some other kind is turned away
    // here before its sections are looked at.
    if (m_root.value(QStringLiteral("bicim"))
        != QJsonValue(QLatin1String(ScheduleFile::FormatName)))
        return Refusal{ScheduleFileError::UnknownFormat,
                       tr("Bu bir Belvane çizelge dosyası değil (\"bicim\" alanı \"%1\" olmalı).")
                           .arg(QLatin1String(ScheduleFile::FormatName))};
    const auto version =
        integer(m_root.value(QStringLiteral("bicim_surumu")), 1, LargestExactInteger);
    if (!version)
        return Refusal{ScheduleFileError::UnknownFormat,
                       tr("Çizelge dosyasının biçim sürümü (\"bicim_surumu\") bir pozitif tam "
                          "sayı olmalı.")};
    // Compared while still a double: the value may be as large as 2^53, and this check is what
    // makes the cast to int below fit.
    if (*version > ScheduleFile::FormatVersion)
        return Refusal{ScheduleFileError::NewerFormat,
                       tr("Çizelge dosyası daha yeni bir biçimde (sürüm %1); bu Belvane en çok "
                          "%2. sürümü okuyabilir. Belvane'yi güncelleyiniz.")
                           .arg(qint64(*version))
                           .arg(ScheduleFile::FormatVersion)};
    m_version = int(*version);
    // Zero is refused, so revisions in a file start at 1.
    const auto revision = integer(m_root.value(QStringLiteral("revizyon")), 1, LargestExactInteger);
    if (!revision)
        return invalid(field(QStringLiteral("revizyon")), tr("bir pozitif tam sayı olmalı."));
    schedule.revision = qint64(*revision);
    return optionalText(m_root, QStringLiteral("okul"), field(QStringLiteral("okul")),
                        schedule.school);
}

std::optional<Refusal> Reader::readDurations(SchoolSchedule &schedule)
{
    const QJsonValue value = m_root.value(QStringLiteral("sureler"));
    // Without the section the durations of the schedule stay unset, which is not the same as zero.
    if (value.isUndefined() || value.isNull())
        return std::nullopt;
    const QString where = field(QStringLiteral("sureler"));
    if (!value.isObject())
        return invalid(where, tr("zil tiplerinden saniyelere bir nesne olmalı."));
    const QJsonObject durations = value.toObject();
    for (auto it = durations.begin(); it != durations.end(); ++it) {
        bool isNumber = false;
        const int type = it.key().toInt(&isNumber);
        // toInt() also takes forms such as "01" or "+1". Comparing with the number written back
        // refuses them: "01" gives 1, whose text is "1". Otherwise "1" and "01" could both set the
        // same duration.
        if (!isNumber || !isBellType(type) || it.key() != QString::number(type))
            return invalid(where,
                           tr("\"%1\" bir zil tipi değil; zil tipleri 1, 2 ve 3.").arg(it.key()));
        // Zero is a valid duration and is stored as such.
        const auto seconds = integer(it.value(), 0, LongestDuration);
        if (!seconds)
            return invalid(where, tr("%1. zilin süresi 0 ile %2 arasında bir tam sayı (saniye) "
                                     "olmalı.")
                                      .arg(type)
                                      .arg(LongestDuration));
        // Types count from 1 and the array from 0, so type 3 goes to index 2.
        schedule.durations[type - 1] = int(*seconds);
    }
    return std::nullopt;
}

std::optional<Refusal> Reader::readBells(SchoolSchedule &schedule)
{
    const QString key = QStringLiteral("saatler");
    QJsonArray bells;
    // The one top-level list that has to be there; it may be empty, but a file without it is
    // refused.
    if (auto refusal = array(key, true, bells))
        return refusal;
    // Weekday and time of day of the bells read so far. The type is not part of the pair, so two
    // bells of different types at the same moment still clash.
    QSet<std::pair<int, int>> taken;
    for (qsizetype i = 0; i < bells.size(); ++i) {
        const QString where = entry(key, i);
        QJsonObject object;
        if (auto refusal = Reader::object(bells.at(i), where, object))
            return refusal;
        const auto weekday = integer(object.value(QStringLiteral("gun")), 1, 7);
        if (!weekday)
            return invalid(where, tr("\"gun\" 1 (Pazartesi) ile 7 (Pazar) arasında bir tam sayı "
                                     "olmalı."));
        SchoolSchedule::Bell bell;
        bell.weekday = int(*weekday);
        if (auto refusal = time(object, where, bell.time))
            return refusal;
        if (auto refusal = bellType(object, where, bell.bellType))
            return refusal;
        // Monday 08:30:00 is the pair (1, 30600000). A second one is refused, while the same time
        // on Tuesday, (2, 30600000), is fine.
        if (taken.contains({bell.weekday, bell.time.msecsSinceStartOfDay()}))
            return Refusal{
                ScheduleFileError::Duplicate,
                tr("%1: aynı gün ve saatte (%2, %3) ikinci bir zil var.")
                    .arg(where, weekdayName(bell.weekday), bell.time.toString(TimeFormat))};
        taken.insert({bell.weekday, bell.time.msecsSinceStartOfDay()});
        // Bells keep the order of the file; nothing is sorted here.
        schedule.bells.append(bell);
    }
    return std::nullopt;
}

std::optional<Refusal> Reader::readHolidays(SchoolSchedule &schedule)
{
    const QString key = QStringLiteral("tatiller");
    QJsonArray holidays;
    // A file without this list simply has no holidays.
    if (auto refusal = array(key, false, holidays))
        return refusal;
    for (qsizetype i = 0; i < holidays.size(); ++i) {
        const QString where = entry(key, i);
        QJsonObject object;
        if (auto refusal = Reader::object(holidays.at(i), where, object))
            return refusal;
        SchoolSchedule::Holiday holiday;
        // Holidays are checked one by one and not against each other, so overlapping ranges are
        // accepted, unlike those of the special days.
        if (auto refusal = dateRange(object, where, holiday.start, holiday.end))
            return refusal;
        if (auto refusal = optionalText(object, QStringLiteral("aciklama"), where, holiday.note))
            return refusal;
        schedule.holidays.append(holiday);
    }
    return std::nullopt;
}

std::optional<Refusal> Reader::readDayPlans(SchoolSchedule &schedule)
{
    const QString key = QStringLiteral("gun_planlari");
    QJsonArray plans;
    if (auto refusal = array(key, false, plans))
        return refusal;
    // Names are what special days refer to, so they must be unique. They are compared after
    // trimming and with case: "Plan A" and "Plan A " clash, "plan a" is another plan.
    QSet<QString> names;
    for (qsizetype i = 0; i < plans.size(); ++i) {
        const QString where = entry(key, i);
        QJsonObject object;
        if (auto refusal = Reader::object(plans.at(i), where, object))
            return refusal;
        SchoolSchedule::DayPlan plan;
        const QJsonValue name = object.value(QStringLiteral("ad"));
        plan.name = name.toString().trimmed();
        // A value that is no text also comes out empty from toString(), and blanks alone are empty
        // after trimming; both are refused with the same message.
        if (!name.isString() || plan.name.isEmpty())
            return invalid(where, tr("\"ad\" boş olmayan bir metin olmalı."));
        if (names.contains(plan.name))
            return Refusal{ScheduleFileError::Duplicate,
                           tr("%1: \"%2\" adında ikinci bir gün planı var.").arg(where, plan.name)};
        names.insert(plan.name);
        const QJsonValue bellsValue = object.value(QStringLiteral("saatler"));
        // The list must be present in each plan, but it may be empty: a plan without bells makes a
        // silent day.
        if (!bellsValue.isArray())
            return invalid(where, tr("\"saatler\" bir dizi olmalı."));
        const QJsonArray bells = bellsValue.toArray();
        // Belongs to this plan alone, so two plans may ring at the same time. The time is enough
        // as the key, since a plan has no weekday.
        QSet<int> taken;
        for (qsizetype j = 0; j < bells.size(); ++j) {
            // Names both the plan's record and the bell's record within it, so the faulty entry
            // can be found in a nested list.
            const QString bellWhere = tr("%1, %2").arg(where, entry(QStringLiteral("saatler"), j));
            QJsonObject bellObject;
            if (auto refusal = Reader::object(bells.at(j), bellWhere, bellObject))
                return refusal;
            SchoolSchedule::PlanBell bell;
            if (auto refusal = time(bellObject, bellWhere, bell.time))
                return refusal;
            if (auto refusal = bellType(bellObject, bellWhere, bell.bellType))
                return refusal;
            if (taken.contains(bell.time.msecsSinceStartOfDay()))
                return Refusal{ScheduleFileError::Duplicate,
                               tr("%1: aynı saatte (%2) ikinci bir zil var.")
                                   .arg(bellWhere, bell.time.toString(TimeFormat))};
            taken.insert(bell.time.msecsSinceStartOfDay());
            plan.bells.append(bell);
        }
        schedule.dayPlans.append(plan);
    }
    return std::nullopt;
}

std::optional<Refusal> Reader::readSpecialDays(SchoolSchedule &schedule)
{
    const QString key = QStringLiteral("ozel_gunler");
    QJsonArray days;
    if (auto refusal = array(key, false, days))
        return refusal;
    for (qsizetype i = 0; i < days.size(); ++i) {
        const QString where = entry(key, i);
        QJsonObject object;
        if (auto refusal = Reader::object(days.at(i), where, object))
            return refusal;
        SchoolSchedule::SpecialDay day;
        if (auto refusal = dateRange(object, where, day.start, day.end))
            return refusal;
        const QJsonValue plan = object.value(QStringLiteral("plan"));
        // Trimmed like the plan names in readDayPlans(), so stray blanks on either side don't
        // break the match.
        day.plan = plan.toString().trimmed();
        if (!plan.isString() || day.plan.isEmpty())
            return invalid(where, tr("\"plan\" bir gün planının adı olmalı."));
        // Looks among the plans of this same file; a plan known only to the computer's database
        // does not count.
        const bool known =
            std::any_of(schedule.dayPlans.cbegin(), schedule.dayPlans.cend(),
                        [&](const SchoolSchedule::DayPlan &p) { return p.name == day.plan; });
        if (!known)
            return Refusal{ScheduleFileError::UnknownPlan,
                           tr("%1: \"%2\" adında bir gün planı yok.").arg(where, day.plan)};
        if (auto refusal = optionalText(object, QStringLiteral("aciklama"), where, day.note))
            return refusal;
        // A day rings by one plan only.
        const auto overlapping =
            std::find_if(schedule.specialDays.cbegin(), schedule.specialDays.cend(),
                         [&](const SchoolSchedule::SpecialDay &other) {
                             // Both ends belong to the range: the 3rd to the 5th and the 5th to
                             // the 7th overlap, since 3 <= 7 and 5 <= 5. Ranges that merely follow
                             // each other, such as 3 to 5 and 6 to 7, do not.
                             return other.start <= day.end && day.start <= other.end;
                         });
        // The position in specialDays is also the position in the file, because a record is either
        // appended or ends the reading; adding 1 gives the number shown to the user.
        if (overlapping != schedule.specialDays.cend())
            return Refusal{ScheduleFileError::Duplicate,
                           tr("%1: tarihleri %2. kayıtla çakışıyor; bir gün yalnız bir plana "
                              "göre çalar.")
                               .arg(where)
                               .arg(overlapping - schedule.specialDays.cbegin() + 1)};
        schedule.specialDays.append(day);
    }
    return std::nullopt;
}

std::optional<Refusal> Reader::array(const QString &key, bool required, QJsonArray &out) const
{
    const QJsonValue value = m_root.value(key);
    // For an optional list null counts as missing and out stays empty; for a required one both
    // fall through to the refusal below.
    if (!required && (value.isUndefined() || value.isNull()))
        return std::nullopt;
    if (!value.isArray())
        return invalid(field(key), tr("bir dizi olmalı."));
    out = value.toArray();
    return std::nullopt;
}

std::optional<Refusal> Reader::object(const QJsonValue &value, const QString &where,
                                      QJsonObject &out)
{
    // The callers read keys right after this, so anything but an object is refused here with its
    // place.
    if (!value.isObject())
        return invalid(where, tr("bir nesne olmalı."));
    out = value.toObject();
    return std::nullopt;
}

std::optional<Refusal> Reader::time(const QJsonObject &object, const QString &where, QTime &out)
{
    const QJsonValue value = object.value(QStringLiteral("saat"));
    const QString text = value.toString();
    // Exactly the stored form: two digits each, so "8:30" or "08:30:00.5" are refused.
    out = QTime::fromString(text, TimeFormat);
    // A missing or non-text value gives an empty text and fails the same test. The length check
    // demands the full eight characters in addition to a valid time.
    if (!value.isString() || text.size() != 8 || !out.isValid())
        return invalid(where, tr("\"saat\" SS:DD:SS biçiminde bir saat olmalı (örneğin "
                                 "\"08:30:00\")."));
    return std::nullopt;
}

std::optional<Refusal> Reader::bellType(const QJsonObject &object, const QString &where, int &out)
{
    // The key is required: without it the value is undefined, which integer() refuses.
    const auto type = integer(object.value(QStringLiteral("tip")), 1, BellTypeCount);
    if (!type)
        return invalid(where,
                       tr("\"tip\" 1 ile %1 arasında bir tam sayı olmalı.").arg(BellTypeCount));
    out = int(*type);
    return std::nullopt;
}

std::optional<Refusal> Reader::dateRange(const QJsonObject &object, const QString &where,
                                         QDate &start, QDate &end)
{
    // Each key is paired with a pointer to its output, so one body parses both dates under the
    // same rules.
    for (const auto &[key, date] : {std::pair{QStringLiteral("baslangic"), &start},
                                    std::pair{QStringLiteral("bitis"), &end}}) {
        const QJsonValue value = object.value(key);
        const QString text = value.toString();
        *date = QDate::fromString(text, DateFormat);
        // The length is checked as well as the date, so the text must have the full ten
        // characters; a day that doesn't exist, such as 2027-02-30, is invalid.
        if (!value.isString() || text.size() != 10 || !date->isValid())
            return invalid(where, tr("\"%1\" YYYY-AA-GG biçiminde bir tarih olmalı (örneğin "
                                     "\"2027-01-01\").")
                                      .arg(key));
    }
    // Both dates are valid by now, so they can be compared. A single day has the same start and
    // end and passes.
    if (end < start)
        return invalid(where, tr("\"bitis\" \"baslangic\" tarihinden önce olamaz."));
    return std::nullopt;
}

std::optional<Refusal> Reader::optionalText(const QJsonObject &object, const QString &key,
                                            const QString &where, QString &out)
{
    const QJsonValue value = object.value(key);
    // Missing and null leave out as the caller set it, which here is an empty text.
    if (value.isUndefined() || value.isNull())
        return std::nullopt;
    if (!value.isString())
        return invalid(where, tr("\"%1\" bir metin olmalı.").arg(key));
    // Text made of blanks alone ends up empty, and write() leaves such a field out.
    out = value.toString().trimmed();
    return std::nullopt;
}

// Opens the message for the refusals of ScheduleFile::read(); the failures to open or read the
// file have sentences of their own in readFile().
QString failed(const QString &why)
{
    return ScheduleFile::tr("Çizelge dosyası kullanılamaz: %1").arg(why);
}

} // namespace

ScheduleFileResult ScheduleFile::read(QByteArrayView bytes)
{
    // Checked before parsing, so an oversized input costs no more than this comparison.
    if (bytes.size() > MaxSize)
        return ScheduleFileResult::failure(ScheduleFileError::TooLarge,
                                           failed(tr("dosya %1 bayttan büyük.").arg(MaxSize)));
    // Editors on Windows start UTF-8 files with a byte order mark, which is no JSON.
    if (bytes.startsWith("\xEF\xBB\xBF"))
        bytes = bytes.sliced(3);
    // Caught ahead of the parser to give an empty or blank file a clearer message than a JSON
    // error.
    if (bytes.trimmed().isEmpty())
        return ScheduleFileResult::failure(
            ScheduleFileError::Malformed,
            failed(tr("dosya boş; 1. satırda bir JSON nesnesi bekleniyordu.")));
    QJsonParseError parseError;
    const QJsonDocument document =
        QJsonDocument::fromJson(QByteArray::fromRawData(bytes.data(), bytes.size()), &parseError);
    if (parseError.error != QJsonParseError::NoError) {
        // first() below must not be asked for more bytes than there are, so the parser's offset is
        // kept within 0 and the size.
        const qsizetype offset = qBound<qsizetype>(0, qsizetype(parseError.offset), bytes.size());
        const qsizetype line = bytes.first(offset).count('\n') + 1;
        return ScheduleFileResult::failure(
            ScheduleFileError::Malformed,
            failed(tr("%1. satırda JSON hatası (%2).")
                       .arg(line)
                       .arg(CalendarEntries::jsonErrorText(parseError.error))));
    }
    // An array at the top is valid JSON too, but it has no keys to read.
    if (!document.isObject())
        return ScheduleFileResult::failure(ScheduleFileError::Malformed,
                                           failed(tr("dosya bir JSON nesnesi değil.")));
    SchoolSchedule schedule;
    // On a refusal the half-filled schedule is dropped with this scope.
    if (const auto refusal = Reader(document.object()).read(schedule))
        return ScheduleFileResult::failure(refusal->error, failed(refusal->message));
    return ScheduleFileResult::success(std::move(schedule));
}

ScheduleFileResult ScheduleFile::readFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return ScheduleFileResult::failure(
            ScheduleFileError::Unreadable,
            tr("Çizelge dosyası açılamadı: %1 (%2)").arg(path, file.errorString()));
    // One byte more than allowed is enough for read() to see that the file is too large, without
    // loading the whole of it.
    const QByteArray bytes = file.read(MaxSize + 1);
    // Without this check a read that broke off would be parsed as if the file ended there, and the
    // user would be told of a JSON error instead of the real cause.
    if (file.error() != QFileDevice::NoError)
        return ScheduleFileResult::failure(
            ScheduleFileError::Unreadable,
            tr("Çizelge dosyası okunamadı: %1 (%2)").arg(path, file.errorString()));
    return read(bytes);
}

// Writes the schedule as it is given, without the reader's checks: duplicates or unknown plan
// names would be written and then refused by read().
QByteArray ScheduleFile::write(const SchoolSchedule &schedule)
{
    QJsonObject root;
    root.insert(QStringLiteral("bicim"), QLatin1String(FormatName));
    // Readers of version 1 stay able to follow a school that uses nothing newer.
    root.insert(QStringLiteral("bicim_surumu"),
                ScheduleFileEvents::used(schedule) || !schedule.halfDays.isEmpty()
                    ? FormatVersion
                    : FirstFormatVersion);
    // The caller must have set a revision of at least 1, since readHeader() refuses 0. As a double
    // it is exact up to 2^53.
    root.insert(QStringLiteral("revizyon"), double(schedule.revision));
    if (!schedule.school.isEmpty())
        root.insert(QStringLiteral("okul"), schedule.school);
    QJsonObject durations;
    for (int type = 1; type <= BellTypeCount; ++type) {
        // Tests whether a duration is set and not whether it is nonzero, so a duration of 0 is
        // written and an unset one is left out.
        if (const auto seconds = schedule.durations[type - 1])
            durations.insert(QString::number(type), *seconds);
    }
    if (!durations.isEmpty())
        root.insert(QStringLiteral("sureler"), durations);
    QJsonArray bells;
    for (const SchoolSchedule::Bell &bell : schedule.bells)
        bells.append(QJsonObject{{QStringLiteral("gun"), bell.weekday},
                                 {QStringLiteral("saat"), bell.time.toString(TimeFormat)},
                                 {QStringLiteral("tip"), bell.bellType}});
    // Written even when empty, because readBells() refuses a file without it.
    root.insert(QStringLiteral("saatler"), bells);
    // The fields that holidays and special days have in common; an empty note is left out, which
    // optionalText() reads back as empty.
    const auto dated = [](const QDate &start, const QDate &end, const QString &note) {
        QJsonObject object{{QStringLiteral("baslangic"), start.toString(DateFormat)},
                           {QStringLiteral("bitis"), end.toString(DateFormat)}};
        if (!note.isEmpty())
            object.insert(QStringLiteral("aciklama"), note);
        return object;
    };
    QJsonArray holidays;
    for (const SchoolSchedule::Holiday &holiday : schedule.holidays)
        holidays.append(dated(holiday.start, holiday.end, holiday.note));
    root.insert(QStringLiteral("tatiller"), holidays);
    // The optional sections from here on are left out when empty, and the reader takes a missing
    // one as an empty list.
    if (!schedule.dayPlans.isEmpty()) {
        QJsonArray plans;
        for (const SchoolSchedule::DayPlan &plan : schedule.dayPlans) {
            QJsonArray planBells;
            for (const SchoolSchedule::PlanBell &bell : plan.bells)
                planBells.append(
                    QJsonObject{{QStringLiteral("saat"), bell.time.toString(TimeFormat)},
                                {QStringLiteral("tip"), bell.bellType}});
            plans.append(QJsonObject{{QStringLiteral("ad"), plan.name},
                                     {QStringLiteral("saatler"), planBells}});
        }
        root.insert(QStringLiteral("gun_planlari"), plans);
    }
    if (!schedule.specialDays.isEmpty()) {
        QJsonArray days;
        for (const SchoolSchedule::SpecialDay &day : schedule.specialDays) {
            QJsonObject object = dated(day.start, day.end, day.note);
            // Refers to the plan by its name, the same text as "ad" above; there is no other link
            // between the two lists.
            object.insert(QStringLiteral("plan"), day.plan);
            days.append(object);
        }
        root.insert(QStringLiteral("ozel_gunler"), days);
    }
    // These add their keys to the same root, so they must run before the document is built from
    // it.
    ScheduleFileEvents::writeEvents(schedule, root);
    ScheduleFileEvents::writeSounds(schedule, root);
    if (!schedule.halfDays.isEmpty())
        root.insert(QStringLiteral("yarim_gunler"),
                    CalendarEntries::writeHalfDays(schedule.halfDays));
    // QJsonObject keeps its keys sorted, so the order of the inserts above does not show in the
    // file.
    return QJsonDocument(root).toJson(QJsonDocument::Indented);
}

bool ScheduleFile::writeFile(const QString &path, const SchoolSchedule &schedule, QString *error)
{
    QString reason;
    // The whole text is built in memory before the file is touched.
    if (!files::WholeFile::write(path, write(schedule), &reason)) {
        // error may be null for callers that need no more than the return value; on success it is
        // left alone.
        if (error)
            *error = tr("Çizelge dosyası yazılamadı: %1 (%2)").arg(path, reason);
        return false;
    }
    return true;
}

} // namespace bell
