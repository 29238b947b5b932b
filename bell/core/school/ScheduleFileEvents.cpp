/*
 * Moves a schedule's events and bell sounds between a SchoolSchedule and the root JSON object of
 * the file. The two readers fill the caller's schedule and return nullopt on success or a Refusal
 * at the first bad entry; what was filled before that stays in the schedule, so a refused one must
 * be thrown away. The writers put a key into the root only when there is something to store, which
 * the readers accept as a missing key. Two queries on the schedule tell whether such data exists
 * and which sound files it names.
 */
#include "core/school/ScheduleFileEvents.h"

#include "core/events/EventSteps.h"
#include "core/events/EventTimes.h"

#include <QJsonArray>
#include <QSet>

#include <algorithm>

namespace bell {

namespace {

// Reader and writer share these keys, so a changed spelling would make existing files read as
// having no events or sounds.
const QString EventsKey = QStringLiteral("olaylar");
const QString SoundsKey = QStringLiteral("sesler");

ScheduleFileEvents::Refusal invalid(const QString &message)
{
    return {ScheduleFileError::InvalidEntry, message};
}

} // namespace

// Appends to schedule.events without clearing it, so the caller should pass a schedule that has no
// events yet.
std::optional<ScheduleFileEvents::Refusal> ScheduleFileEvents::readEvents(const QJsonObject &root,
                                                                          SchoolSchedule &schedule)
{
    // value() gives Undefined for an absent key. Absent and null both mean no events; an empty
    // array is accepted too and adds none.
    const QJsonValue value = root.value(EventsKey);
    if (value.isUndefined() || value.isNull())
        return std::nullopt;
    if (!value.isArray())
        return invalid(tr("\"olaylar\" alanı: bir dizi olmalı."));
    const QJsonArray array = value.toArray();
    QSet<QString> names;
    for (qsizetype i = 0; i < array.size(); ++i) {
        // Counted from one for the reader of the message: array index 0 is reported as entry 1.
        const QString where = tr("\"olaylar\" içindeki %1. kayıt").arg(i + 1);
        if (!array.at(i).isObject())
            return invalid(tr("%1: bir nesne olmalı.").arg(where));
        const QJsonObject object = array.at(i).toObject();
        Event event;
        // toString() turns a non-string into an empty string, so the type is checked separately
        // below. Trimming comes before the duplicate check, so "Tören" and " Tören " count as the
        // same name; case still matters.
        event.name = object.value(QStringLiteral("ad")).toString().trimmed();
        if (!object.value(QStringLiteral("ad")).isString() || event.name.isEmpty())
            return invalid(tr("%1: \"ad\" boş olmayan bir metin olmalı.").arg(where));
        // The two-argument arg() fills both places in one pass, so a "%1" inside an event name is
        // not replaced by mistake.
        if (names.contains(event.name))
            return Refusal{ScheduleFileError::Duplicate,
                           tr("%1: \"%2\" adında ikinci bir etkinlik var.").arg(where, event.name)};
        names.insert(event.name);
        event.kind = object.value(QStringLiteral("tur")).toString();
        if (event.kind != Event::KindCeremony && event.kind != Event::KindDrill
            && event.kind != Event::KindAnnouncement)
            return invalid(tr("%1: \"tur\" TOREN, TATBIKAT ya da ANONS olmalı.").arg(where));
        // A missing "adimlar" is handed on as Undefined, leaving EventSteps to decide on it,
        // whereas a missing "zamanlar" is accepted here and leaves event.times as it was
        // constructed.
        if (const auto why = EventSteps::read(object.value(QStringLiteral("adimlar")),
                                              EventSteps::Names::SchoolFile, event.steps))
            return invalid(tr("%1 (%2): %3").arg(where, event.name, *why));
        const QJsonValue times = object.value(QStringLiteral("zamanlar"));
        if (!times.isUndefined() && !times.isNull()) {
            if (const auto why = EventTimes::read(times, event.times))
                return invalid(tr("%1 (%2): %3").arg(where, event.name, *why));
        }
        schedule.events.append(event);
    }
    return std::nullopt;
}

std::optional<ScheduleFileEvents::Refusal> ScheduleFileEvents::readSounds(const QJsonObject &root,
                                                                          SchoolSchedule &schedule)
{
    const QJsonValue value = root.value(SoundsKey);
    if (value.isUndefined() || value.isNull())
        return std::nullopt;
    if (!value.isObject())
        return invalid(tr("\"sesler\" alanı: zil tiplerinden dosyalara bir nesne olmalı."));
    const QJsonObject sounds = value.toObject();
    for (auto it = sounds.begin(); it != sounds.end(); ++it) {
        bool isNumber = false;
        // toInt() also accepts spellings such as "01" or "+1". Comparing the key with the number
        // written back refuses them, so two different keys can't fill the same slot.
        const int type = it.key().toInt(&isNumber);
        if (!isNumber || !isBellType(type) || it.key() != QString::number(type))
            return invalid(tr("\"sesler\" alanı: \"%1\" bir zil tipi değil; zil tipleri 1, 2 ve 3.")
                               .arg(it.key()));
        const QJsonObject object = it.value().toObject();
        SchoolSchedule::SoundFile sound{object.value(QStringLiteral("dosya")).toString(),
                                        object.value(QStringLiteral("sha256")).toString()};
        if (!it.value().isObject() || !EventSteps::isPlainFileName(sound.name)
            || !EventSteps::isSha256(sound.sha256))
            return invalid(tr("\"sesler\" alanı: %1. zilin sesi klasör adı içermeyen bir "
                              "\"dosya\" adı ve onun \"sha256\" özeti olmalı.")
                               .arg(type));
        // Bell types count from 1 and the slots from 0: type 3 goes to sounds[2]. The isBellType
        // check above keeps the index in range.
        schedule.sounds[type - 1] = sound;
    }
    return std::nullopt;
}

void ScheduleFileEvents::writeEvents(const SchoolSchedule &schedule, QJsonObject &root)
{
    if (schedule.events.isEmpty())
        return;
    QJsonArray events;
    for (const Event &event : schedule.events) {
        QJsonObject object{{QStringLiteral("ad"), event.name},
                           {QStringLiteral("tur"), event.kind},
                           {QStringLiteral("adimlar"),
                            EventSteps::toJson(event.steps, EventSteps::Names::SchoolFile)}};
        // Left out when empty; readEvents takes the missing key as no times.
        if (!event.times.isEmpty())
            object.insert(QStringLiteral("zamanlar"), EventTimes::toJson(event.times));
        events.append(object);
    }
    root.insert(EventsKey, events);
}

void ScheduleFileEvents::writeSounds(const SchoolSchedule &schedule, QJsonObject &root)
{
    QJsonObject sounds;
    for (int type = 1; type <= BellTypeCount; ++type) {
        if (const auto &sound = schedule.sounds[type - 1])
            sounds.insert(QString::number(type),
                          QJsonObject{{QStringLiteral("dosya"), sound->name},
                                      {QStringLiteral("sha256"), sound->sha256}});
    }
    if (!sounds.isEmpty())
        root.insert(SoundsKey, sounds);
}

// Must stay in step with writeEvents and writeSounds: when this is false, neither adds a key. Half
// days are not looked at here.
bool ScheduleFileEvents::used(const SchoolSchedule &schedule)
{
    return !schedule.events.isEmpty()
           || std::any_of(schedule.sounds.cbegin(), schedule.sounds.cend(),
                          [](const auto &sound) { return sound.has_value(); });
}

// Event steps come first, in event order, then the bell sounds by type. A file used by a step and
// again by a bell is listed once, at its first place, as long as the two SoundFile values compare
// equal.
QList<SchoolSchedule::SoundFile> ScheduleFileEvents::soundFiles(const SchoolSchedule &schedule)
{
    QList<SchoolSchedule::SoundFile> files;
    const auto add = [&files](const SchoolSchedule::SoundFile &file) {
        if (!files.contains(file))
            files.append(file);
    };
    for (const Event &event : schedule.events) {
        for (const EventStep &step : event.steps) {
            if (step.type == EventStep::Type::File)
                add({step.file, step.sha256});
        }
    }
    for (const auto &sound : schedule.sounds) {
        if (sound)
            add(*sound);
    }
    return files;
}

} // namespace bell
