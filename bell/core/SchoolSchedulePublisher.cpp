/*
 * Signs a school schedule with a minisign key kept in the data folder and writes the schedule file
 * with its .minisig beside it. loadOrCreateKey() has to succeed first: it fills m_key and sets
 * m_loaded, without which publish() refuses and publicKeyLine() is empty. publish() then picks a
 * revision, turns the schedule into bytes, signs those bytes and writes both files. A failing step
 * leaves its reason in m_error through fail().
 */
#include "core/SchoolSchedulePublisher.h"
#include "core/ScheduleFile.h"

#include "minisign/Signer.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTemporaryFile>

#include <algorithm>

namespace bell {

const char *const SchoolSchedulePublisher::SecretKeyFileName = "okul-cizelgesi.key";

namespace {

// A key file holds the secret in its base64 line; wiped once read.
struct WipedBytes
{
    QByteArray bytes;
    // Runs on early returns too, so the error paths of loadOrCreateKey() also overwrite the secret
    // text.
    ~WipedBytes() { bytes.fill('\0'); }
};

} // namespace

SchoolSchedulePublisher::SchoolSchedulePublisher(const QString &dataFolder)
    : m_dataFolder(dataFolder)
{
}

bool SchoolSchedulePublisher::fail(const QString &why)
{
    m_error = why;
    return false;
}

QString SchoolSchedulePublisher::secretKeyPath() const
{
    return QDir(m_dataFolder).filePath(QString::fromLatin1(SecretKeyFileName));
}

bool SchoolSchedulePublisher::hasKey() const
{
    return QFileInfo::exists(secretKeyPath());
}

// Makes a key only when nothing exists at the path, then reads the file back in both cases, so a
// new key passes the same checks as an old one. An existing file that is encrypted or unreadable
// is reported and left in place: a new key would have another public key, and followers holding
// the old one would refuse its signatures.
bool SchoolSchedulePublisher::loadOrCreateKey()
{
    m_error.clear();
    const QString path = secretKeyPath();
    if (!QFileInfo::exists(path)) {
        minisign::SecretKey key;
        if (!minisign::SecretKey::generate(key))
            return fail(tr("Okulun imza anahtarı yapılamadı: şifreleme kitaplığı kullanılamıyor."));
        WipedBytes text{minisign::SecretKeyFile::write(key)};
        // A temporary file is made readable by its owner alone, before the secret is in it;
        // the rename then puts it in place whole, and never over a key made meanwhile.
        QTemporaryFile file(QDir(m_dataFolder).filePath(QStringLiteral("okul-cizelgesi-XXXXXX")));
        if (!file.open() || file.write(text.bytes) != text.bytes.size() || !file.flush())
            return fail(tr("Okulun imza anahtarı yazılamadı: %1 (%2)")
                            .arg(QDir::toNativeSeparators(path), file.errorString()));
        file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        file.close();
        if (!file.rename(path))
            return fail(tr("Okulun imza anahtarı yazılamadı: %1 (%2)")
                            .arg(QDir::toNativeSeparators(path), file.errorString()));
        // QTemporaryFile deletes its file when destroyed, under the new name as well, so without
        // this the key would vanish at the end of the block.
        file.setAutoRemove(false);
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return fail(tr("Okulun imza anahtarı okunamadı: %1 (%2)")
                        .arg(QDir::toNativeSeparators(path), file.errorString()));
    // A key file is a few hundred bytes.
    WipedBytes text{file.read(64 * 1024)};
    minisign::SecretKeyFile reader;
    // When the check cannot tell, the text counts as unencrypted and read() below gives the more
    // exact error.
    if (minisign::SecretKeyFile::isEncrypted(text.bytes).value_or(false))
        return fail(tr("Okulun imza anahtarı parolalı; Belvane parolasız bir anahtarla imzalar. "
                       "Dosyayı minisign aracıyla imzalayınız: %1")
                        .arg(QDir::toNativeSeparators(path)));
    if (!reader.read(text.bytes, {}, m_key))
        return fail(tr("Okulun imza anahtarı okunamadı: %1 (%2)")
                        .arg(QDir::toNativeSeparators(path), reader.errorString()));
    m_loaded = true;
    return true;
}

QString SchoolSchedulePublisher::publicKeyLine() const
{
    return m_loaded ? QString::fromLatin1(m_key.publicKeyLine()) : QString();
}

// Revisions must rise, as a follower takes only a higher one. The time in seconds is used unless
// the published file is already there or ahead: with 1700000500 published and a clock at
// 1700000000, the result is 1700000501. A missing or unreadable file counts as revision 0, which
// leaves the clock to decide.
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

bool SchoolSchedulePublisher::publish(SchoolSchedule schedule, const QString &path,
                                      const QDateTime &now, qint64 *revision)
{
    m_error.clear();
    if (!m_loaded)
        return fail(tr("Okulun imza anahtarı okunmadı."));
    schedule.revision = nextRevision(path, now);
    // The same bytes are signed and written, since a signature covers the exact content.
    const QByteArray bytes = ScheduleFile::write(schedule);
    QBuffer data;
    data.setData(bytes);
    data.open(QIODevice::ReadOnly);
    // The trusted comment is a single line in the signature file, so a line break or null byte
    // coming from the file name is turned into a space before signing.
    QByteArray trusted = "timestamp:" + QByteArray::number(now.toSecsSinceEpoch())
                         + "\tfile:" + QFileInfo(path).fileName().toUtf8()
                         + "\trevizyon:" + QByteArray::number(schedule.revision);
    const auto signature =
        minisign::Signer::sign(data, m_key, trusted.replace('\n', ' ').replace('\0', ' '));
    if (!signature)
        return fail(tr("Çizelge imzalanamadı."));
    // The file first, then its signature: a PC fetching in between sees a signature that does
    // not match, refuses, and takes the pair at its next fetch.
    const auto writeWhole = [](const QString &to, const QByteArray &content, QString &error) {
        // QSaveFile writes to a temporary file and renames it in commit(), so a failure leaves the
        // previous file whole and a reader never meets half of one.
        QSaveFile file(to);
        if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size()
            || !file.commit()) {
            error = tr("%1 yazılamadı (%2)").arg(QDir::toNativeSeparators(to), file.errorString());
            return false;
        }
        return true;
    };
    QString error;
    if (!writeWhole(path, bytes, error)
        || !writeWhole(path + QLatin1String(".minisig"), *signature, error))
        return fail(tr("Çizelge yayınlanamadı: %1").arg(error));
    if (revision)
        *revision = schedule.revision;
    return true;
}

} // namespace bell
