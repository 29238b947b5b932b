/*
 * Keeps a minisign signing key in the data folder and publishes a schedule or a district calendar
 * as a signed pair of files. A key becomes usable either through loadKey(), or through makeKey()
 * followed by saveKey(); publishSigned() refuses to sign before that. publish() and
 * publishCalendar() each choose a revision, put it into their copy of the data, serialize it and
 * hand the bytes to publishSigned(). Failures leave their text in m_error, and the owner chosen at
 * construction decides which key file is used and which wording the key's messages take.
 */
#include "core/school/SchoolSchedulePublisher.h"
#include "core/calendar/DistrictCalendarFile.h"
#include "core/school/ScheduleFile.h"
#include "core/school/SchoolSounds.h"

#include "files/WholeFile.h"
#include "minisign/Signer.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace bell {

const char *const SchoolSchedulePublisher::SecretKeyFileName = "okul-cizelgesi.key";
const char *const SchoolSchedulePublisher::DistrictKeyFileName = "ilce-takvimi.key";

namespace {

// A key file holds the secret in its base64 line; wiped once read.
struct WipedBytes
{
    QByteArray bytes;
    // Runs on early returns too, so a failed read or write also clears the buffer. QByteArray
    // shares its data between copies, and fill() on a shared one detaches and clears a separate
    // buffer, so don't copy bytes out of this struct.
    ~WipedBytes() { bytes.fill('\0'); }
};

} // namespace

SchoolSchedulePublisher::SchoolSchedulePublisher(const QString &dataFolder, Owner owner)
    : m_owner(owner)
    , m_dataFolder(dataFolder)
{
}

// Both arguments must be literals marked with QT_TR_NOOP at the call: tr() gets variables here,
// and the translation tools collect only marked literals.
QString SchoolSchedulePublisher::keyText(const char *school, const char *district) const
{
    return m_owner == Owner::District ? tr(district) : tr(school);
}

// Returns false in every case, so a caller can record the reason and leave in one statement.
bool SchoolSchedulePublisher::fail(const QString &why)
{
    m_error = why;
    return false;
}

QString SchoolSchedulePublisher::secretKeyPath() const
{
    return QDir(m_dataFolder)
        .filePath(QString::fromLatin1(m_owner == Owner::District ? DistrictKeyFileName
                                                                 : SecretKeyFileName));
}

bool SchoolSchedulePublisher::hasKey() const
{
    return QFileInfo::exists(secretKeyPath());
}

// The existence of the file alone decides. A key file that is there but can't be read makes
// loadKey() fail; it doesn't lead to a new key, which followers holding the old public key would
// not accept.
bool SchoolSchedulePublisher::loadOrCreateKey()
{
    return hasKey() ? loadKey() : makeKey() && saveKey();
}

bool SchoolSchedulePublisher::makeKey()
{
    m_error.clear();
    // A new key replaces whatever m_key held, so publishing stays blocked until saveKey() has put
    // it on disk. Otherwise a file could go out signed by a key that is lost when the program
    // ends.
    m_loaded = false;
    if (!minisign::SecretKey::generate(m_key))
        return fail(keyText(
            QT_TR_NOOP("Okulun imza anahtarı yapılamadı: şifreleme kitaplığı kullanılamıyor."),
            QT_TR_NOOP("İlçenin imza anahtarı yapılamadı: şifreleme kitaplığı kullanılamıyor.")));
    m_made = true;
    return true;
}

bool SchoolSchedulePublisher::saveKey()
{
    m_error.clear();
    if (!m_made)
        return fail(keyText(QT_TR_NOOP("Okulun imza anahtarı yapılmadı."),
                            QT_TR_NOOP("İlçenin imza anahtarı yapılmadı.")));
    const QString path = secretKeyPath();
    WipedBytes text{minisign::SecretKeyFile::write(m_key)};
    // Readable by its owner alone before the secret is in it, and never over a key made
    // meanwhile.
    QString reason;
    if (!files::WholeFile::write(
            path, text.bytes, &reason,
            {QFileDevice::ReadOwner | QFileDevice::WriteOwner, /*keepExisting=*/true}))
        return fail(keyText(QT_TR_NOOP("Okulun imza anahtarı yazılamadı: %1 (%2)"),
                            QT_TR_NOOP("İlçenin imza anahtarı yazılamadı: %1 (%2)"))
                        .arg(QDir::toNativeSeparators(path), reason));
    // Reached only after the write succeeded. On a failed write m_made stays set, so saveKey() can
    // be tried again with the same key, whose public line may already have been shown.
    m_made = false;
    m_loaded = true;
    return true;
}

bool SchoolSchedulePublisher::loadKey()
{
    m_error.clear();
    // Both flags drop before the file is touched, because the read below may change m_key. After
    // any failure here publicKeyLine() is empty and publishSigned() refuses, even if a key was
    // loaded or made earlier.
    m_loaded = false;
    m_made = false;
    const QString path = secretKeyPath();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return fail(keyText(QT_TR_NOOP("Okulun imza anahtarı okunamadı: %1 (%2)"),
                            QT_TR_NOOP("İlçenin imza anahtarı okunamadı: %1 (%2)"))
                        .arg(QDir::toNativeSeparators(path), file.errorString()));
    // A key file is a few hundred bytes.
    WipedBytes text{file.read(64 * 1024)};
    minisign::SecretKeyFile reader;
    // Tested before reading, since the reader below is given an empty password and could not
    // explain the real reason. When isEncrypted() can't tell, the file counts as unencrypted and
    // reader.read() reports what is wrong with it.
    if (minisign::SecretKeyFile::isEncrypted(text.bytes).value_or(false))
        return fail(
            keyText(QT_TR_NOOP("Okulun imza anahtarı parolalı; Belvane parolasız bir anahtarla "
                               "imzalar. Dosyayı minisign aracıyla imzalayınız: %1"),
                    QT_TR_NOOP("İlçenin imza anahtarı parolalı; Belvane parolasız bir "
                               "anahtarla imzalar. Dosyayı minisign aracıyla imzalayınız: %1"))
                .arg(QDir::toNativeSeparators(path)));
    if (!reader.read(text.bytes, {}, m_key))
        return fail(keyText(QT_TR_NOOP("Okulun imza anahtarı okunamadı: %1 (%2)"),
                            QT_TR_NOOP("İlçenin imza anahtarı okunamadı: %1 (%2)"))
                        .arg(QDir::toNativeSeparators(path), reader.errorString()));
    m_loaded = true;
    return true;
}

QString SchoolSchedulePublisher::publicKeyLine() const
{
    return m_loaded || m_made ? QString::fromLatin1(m_key.publicKeyLine()) : QString();
}

// Takes the larger of the published revision plus one and the current time in seconds. With
// 1700000000 in the file and a clock at 1700000500 the result is 1700000500; with 1700001000 in
// the file, from a PC whose clock runs ahead, it is 1700001001. A missing or unreadable file
// counts as 0, which leaves the clock to decide.
qint64 SchoolSchedulePublisher::nextRevision(const QString &path, const QDateTime &now)
{
    qint64 last = 0;
    if (QFileInfo::exists(path)) {
        const ScheduleFileResult published = ScheduleFile::readFile(path);
        if (published.ok())
            last = published.schedule().revision;
    }
    return std::max(last + 1, now.toSecsSinceEpoch());
}

// The schedule is taken by value, so the new revision doesn't reach the caller's object; it comes
// back through the revision pointer, which may be null and is written only on success. If the
// sounds can't be published, the schedule file and its signature are left as they were.
bool SchoolSchedulePublisher::publish(SchoolSchedule schedule, const QString &path,
                                      const QDateTime &now, qint64 *revision)
{
    m_error.clear();
    schedule.revision = nextRevision(path, now);
    // The sounds first: a follower fetches them from beside the file it verified.
    QString soundError;
    if (!SchoolSounds::publishBeside(schedule, QFileInfo(path).absolutePath(), &soundError))
        return fail(soundError);
    if (!publishSigned(ScheduleFile::write(schedule), schedule.revision, path, now))
        return false;
    if (revision)
        *revision = schedule.revision;
    return true;
}

qint64 SchoolSchedulePublisher::nextCalendarRevision(const QString &path, const QDateTime &now)
{
    qint64 last = 0;
    QFile file(path);
    if (file.open(QIODevice::ReadOnly)) {
        QString error;
        // Reading one byte past the limit lets the reader tell an oversized file from one that
        // fits exactly. If the file can't be opened or parsed, last stays 0 as in nextRevision().
        if (const auto published =
                DistrictCalendarFile::read(file.read(DistrictCalendarFile::MaxSize + 1), error))
            last = published->revision;
    }
    return std::max(last + 1, now.toSecsSinceEpoch());
}

bool SchoolSchedulePublisher::publishCalendar(DistrictCalendar calendar, const QString &path,
                                              const QDateTime &now, qint64 *revision)
{
    m_error.clear();
    calendar.revision = nextCalendarRevision(path, now);
    if (!publishSigned(DistrictCalendarFile::write(calendar), calendar.revision, path, now))
        return false;
    if (revision)
        *revision = calendar.revision;
    return true;
}

// The same bytes are signed and written, so serialize once and pass the result; a second
// serialization that differed in one byte would not match the signature.
bool SchoolSchedulePublisher::publishSigned(const QByteArray &bytes, qint64 revision,
                                            const QString &path, const QDateTime &now)
{
    if (!m_loaded)
        return fail(keyText(QT_TR_NOOP("Okulun imza anahtarı okunmadı."),
                            QT_TR_NOOP("İlçenin imza anahtarı okunmadı.")));
    QBuffer data;
    data.setData(bytes);
    data.open(QIODevice::ReadOnly);
    // Tabs separate the fields of the signed comment, for example "timestamp:1700000500",
    // "file:okul.json", "revizyon:1700000500". The comment has to stay on one line of the
    // signature file, and a file name may contain a line break on some systems, so line breaks and
    // NULs become spaces before signing.
    QByteArray trusted = "timestamp:" + QByteArray::number(now.toSecsSinceEpoch())
                         + "\tfile:" + QFileInfo(path).fileName().toUtf8()
                         + "\trevizyon:" + QByteArray::number(revision);
    const auto signature =
        minisign::Signer::sign(data, m_key, trusted.replace('\n', ' ').replace('\0', ' '));
    if (!signature)
        return fail(tr("Çizelge imzalanamadı."));
    // Both are on the disk before either replaces the older pair, so a full disk leaves the
    // followers the older file with its own signature. The file is renamed first: a PC fetching
    // in between sees a signature that does not match, refuses, and takes the pair next time.
    QString reason;
    QString failedPath;
    if (!files::WholeFile::writeTogether(
            {{path, bytes}, {path + QLatin1String(".minisig"), *signature}}, &reason, &failedPath))
        return fail(tr("Çizelge yayınlanamadı: %1 yazılamadı (%2)")
                        .arg(QDir::toNativeSeparators(failedPath), reason));
    return true;
}

} // namespace bell
