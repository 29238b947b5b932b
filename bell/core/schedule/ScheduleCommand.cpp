/*
 * Carries out schedule export, schedule import and calendar publishing as single commands that
 * open the database, do one job and return an exit code with text. All three open it through
 * openDatabase() and turn errors into a result with failure(); printing is left to the caller.
 * Each uses a connection name of its own and declares the database before the store that works on
 * it, so the store is destroyed first.
 */
#include "core/schedule/ScheduleCommand.h"
#include "core/ring/BundledSounds.h"
#include "core/ring/Clock.h"
#include "core/schedule/ScheduleStore.h"
#include "core/school/ScheduleFile.h"
#include "core/school/SchoolSounds.h"
#include "core/store/BellDatabase.h"

#include "core/school/SchoolSchedulePublisher.h"
#include <QFileInfo>

#include <QDir>

namespace bell {

namespace {

ScheduleCommand::Result failure(const QString &message)
{
    return {1, {}, message};
}

// Opens belvane.db as the program does, so a database this creates starts as the window's would.
bool openDatabase(BellDatabase &database, QString &error)
{
    // Has to come before open(), since that is where a new database may come into being.
    database.setNewDatabaseSettings(BundledSounds::newDatabaseSettings(BundledSounds::directory()));
    if (!database.open(QDir::current().filePath(QString::fromLatin1(BellDatabase::FileName)))
        || !database.createMissingTables(BellDatabase::Tables::All)) {
        error = database.errorString();
        return false;
    }
    return true;
}

} // namespace

ScheduleCommand::Result ScheduleCommand::exportSchedule(const QString &filePath, const Clock &clock)
{
    BellDatabase database(QStringLiteral("belvane-schedule-export"));
    QString error;
    if (!openDatabase(database, error))
        return failure(error);
    SchoolSchedule schedule;
    ScheduleStore store(database.database());
    if (!store.load(schedule))
        return failure(store.errorString());
    // Replaces the revision that load() left in the schedule, so a later export carries a higher
    // number as long as the clock moves forward.
    schedule.revision = clock.now().toSecsSinceEpoch();
    // Sounds go first and the || stops at the first failure, so the schedule file is not written
    // when its sounds could not be published.
    if (!SchoolSounds::publishBeside(schedule, QFileInfo(filePath).absolutePath(), &error)
        || !ScheduleFile::writeFile(filePath, schedule, &error))
        return failure(error);
    return {0,
            tr("Çizelge %1 dosyasına yazıldı: %2 zil saati, %3 tatil.")
                .arg(filePath)
                .arg(schedule.bells.size())
                .arg(schedule.holidays.size()),
            {}};
}

ScheduleCommand::Result ScheduleCommand::importSchedule(const QString &filePath, bool confirmed)
{
    // The file first: a refused file leaves even a missing database uncreated.
    const ScheduleFileResult file = ScheduleFile::readFile(filePath);
    if (!file.ok())
        return failure(file.errorString());
    BellDatabase database(QStringLiteral("belvane-schedule-import"));
    QString error;
    if (!openDatabase(database, error))
        return failure(error);
    ScheduleStore store(database.database());
    if (!confirmed) {
        ScheduleDiff preview;
        if (!store.diff(file.schedule(), preview))
            return failure(store.errorString());
        // Holds only when the file leaves no bell and the week has some: 0 added, 0 kept and 35
        // removed is refused, and the message names 35. A single bell in the file counts as added
        // or kept and passes, and so does an empty file on an empty week.
        if (preview.added.isEmpty() && preview.kept.isEmpty() && !preview.removed.isEmpty())
            return failure(tr("%1 dosyasında hiç zil saati yok; alınırsa haftanın %2 zil saatinin "
                              "hepsi silinir. Bunu istiyorsanız komutu --evet ile yeniden "
                              "çalıştırınız.")
                               .arg(filePath)
                               .arg(preview.removed.size()));
    }
    // A working copy that takeBeside() receives and apply() then stores. It is made after the
    // refusal above, so a refused import takes no sounds.
    SchoolSchedule schedule = file.schedule();
    if (!SchoolSounds::takeBeside(filePath, QFileInfo(database.filePath()).absolutePath(), schedule,
                                  &error))
        return failure(error);
    // The summary is built from what apply() reports, not from the preview, which a confirmed run
    // never computes.
    ScheduleDiff applied;
    if (!store.apply(schedule, &applied))
        return failure(store.errorString());
    return {0,
            tr("Çizelge %1 dosyasından alındı.").arg(filePath) + QLatin1Char('\n')
                + applied.summary(ScheduleDiff::Tense::Applied),
            {}};
}

ScheduleCommand::Result ScheduleCommand::publishCalendar(const QString &filePath, bool confirmed,
                                                         const Clock &clock)
{
    BellDatabase database(QStringLiteral("belvane-calendar-publish"));
    QString error;
    if (!openDatabase(database, error))
        return failure(error);
    SchoolSchedule schedule;
    ScheduleStore store(database.database());
    if (!store.load(schedule))
        return failure(store.errorString());
    SchoolSchedulePublisher publisher(QDir::currentPath(),
                                      SchoolSchedulePublisher::Owner::District);
    QString made;
    // An existing key is loaded whether or not the run is confirmed, so --evet does not replace
    // it. Without a key, an unconfirmed run ends with nothing published. A confirmed one saves the
    // new key before signing; a calendar signed with a key that was then lost could not be
    // followed by another under the same key.
    if (publisher.hasKey()) {
        if (!publisher.loadKey())
            return failure(publisher.errorString());
    } else if (!confirmed) {
        return failure(tr("İlçenin imza anahtarı bu klasörde yok: %1. Daha önce yayınladıysanız "
                          "eski anahtar dosyasını buraya geri koyunuz; yeni bir anahtar için "
                          "--evet ile çalıştırınız.")
                           .arg(QDir::toNativeSeparators(publisher.secretKeyPath())));
    } else if (!publisher.makeKey() || !publisher.saveKey()) {
        return failure(publisher.errorString());
    } else {
        made = tr("Yeni açık anahtar: %1").arg(publisher.publicKeyLine()) + QLatin1Char('\n');
    }
    // Only holidays and half days are handed over; the bells that were loaded with them stay out
    // of the calendar.
    DistrictCalendar calendar;
    calendar.holidays = schedule.holidays;
    calendar.halfDays = schedule.halfDays;
    qint64 revision = 0;
    if (!publisher.publishCalendar(calendar, filePath, clock.now(), &revision))
        return failure(publisher.errorString());
    // made is empty unless this run created a key. The arguments apply to the second text alone,
    // where %1 appears twice: as the path and within the signature's file name.
    return {0,
            made
                + tr("İlçe takvimi yayınlandı: %1 (revizyon %2, %3 tatil, %4 yarım gün). İmzası: "
                     "%1.minisig")
                      .arg(QDir::toNativeSeparators(filePath))
                      .arg(revision)
                      .arg(calendar.holidays.size())
                      .arg(calendar.halfDays.size()),
            {}};
}

} // namespace bell
