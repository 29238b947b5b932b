/*
 * Polls one signed schedule file, from a web address or a local path, and puts it in force through
 * the source object it holds. fetchNow() either starts an HTTP transfer of the file and then of
 * its ".minisig", or reads both from disk; the two ways meet in checkWhenIdle(), then check(),
 * then take(), with a detour through takeSounds() when the file names sounds. m_stage says how far
 * a fetch has come and keeps a second one from starting, since the buffers and pending members
 * serve one fetch at a time. Failures end in refuse(), which leaves the applied schedule alone and
 * records the reason. Everything runs on the event loop, so the steps are joined by signals and
 * short timers.
 */
#include "core/school/SchoolScheduleFollower.h"
#include "core/Log.h"
#include "core/ring/Clock.h"
#include "core/ring/RingHistory.h"
#include "core/school/SchoolScheduleSource.h"
#include "core/school/SchoolSoundFetch.h"
#include "core/school/SchoolSounds.h"

#include "minisign/MinisignVerifier.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QRandomGenerator>
#include <QSaveFile>
#include <QTimeZone>

namespace bell {

namespace {

using minisign::MinisignVerifier;
using minisign::VerifyError;

// Decides between transfer and disk both for the file in fetchNow() and for its sounds in
// takeSounds(). Text without one of these two schemes is not a web address, even when it looks
// like a host name.
bool isWebAddress(const QString &address)
{
    return address.startsWith(QLatin1String("https://"), Qt::CaseInsensitive)
           || address.startsWith(QLatin1String("http://"), Qt::CaseInsensitive);
}

// A local path, or one given as a file: URL.
// The address as it may be shown and logged: without a user or password before its host, even
// when it is not a valid address.
QString addressWithoutUser(const QString &address)
{
    const qsizetype hostStart = address.indexOf(QLatin1String("://"));
    if (hostStart < 0)
        return address;
    qsizetype hostEnd = address.indexOf(QLatin1Char('/'), hostStart + 3);
    if (hostEnd < 0)
        hostEnd = address.size();
    const qsizetype at = address.lastIndexOf(QLatin1Char('@'), hostEnd - 1);
    // Covers both no '@' at all (-1) and one that stands before the host part.
    if (at < hostStart + 3)
        return address;
    return address.left(hostStart + 3) + address.mid(at + 1);
}

QString localPath(const QString &address)
{
    if (address.startsWith(QLatin1String("file:"), Qt::CaseInsensitive))
        return QUrl(address).toLocalFile();
    return address;
}

// Why a local file could not be read, in the user's words rather than the system's English.
QString fileErrorText(const QFile &file)
{
    // The order of the tests matters: a folder exists and may well be readable, so it has to be
    // named before the permission test. What is left is an error met while opening or reading, for
    // which only the system's text remains.
    const QFileInfo info(file.fileName());
    if (!info.exists())
        return SchoolScheduleFollower::tr("böyle bir dosya yok");
    if (info.isDir())
        return SchoolScheduleFollower::tr("bu bir klasör");
    if (!info.isReadable())
        return SchoolScheduleFollower::tr("dosyayı okuma izni yok");
    return SchoolScheduleFollower::tr("dosya okunamadı: %1").arg(file.errorString());
}

// Reads at most cap + 1 bytes, so that a file over the cap is refused unread.
bool readCapped(const QString &path, qsizetype cap, QByteArray &bytes, QString &error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        error = fileErrorText(file);
        return false;
    }
    // True does not mean that the file fits. With a cap of 65536 an oversized file comes back as
    // 65537 bytes, and the caller has to compare the size with the cap to refuse it.
    bytes = file.read(cap + 1);
    if (file.error() != QFileDevice::NoError) {
        error = fileErrorText(file);
        return false;
    }
    return true;
}

// An HTTP date, "Tue, 15 Dec 2026 08:00:00 GMT" (RFC 9110's preferred form, which Qt's RFC 2822
// reader does not take with "GMT"); invalid otherwise.
QDateTime httpDate(const QByteArray &text)
{
    QString value = QString::fromLatin1(text).trimmed();
    if (!value.endsWith(QLatin1String(" GMT")))
        return QDateTime::fromString(value, Qt::RFC2822Date);
    // Drops the four characters of " GMT", as the format below has no place for them. The C locale
    // is needed because the day and month names are English whatever language the PC runs in.
    value.chop(4);
    QDateTime parsed = QLocale::c().toDateTime(value, QStringLiteral("ddd, dd MMM yyyy HH:mm:ss"));
    if (!parsed.isValid())
        return {};
    // The text was parsed as local time. Setting the zone keeps the clock reading and changes only
    // its meaning, so 08:00:00 stays 08:00:00, now in UTC; a conversion such as toUTC() would
    // shift it by the PC's offset.
    parsed.setTimeZone(QTimeZone::utc());
    return parsed;
}

} // namespace

// What became of a transfer that brought no file: what the server answered when it answered,
// and only otherwise that it could not be reached.
QString SchoolScheduleFollower::transferFailureText(const QString &shown, int errorCode, int status,
                                                    const QString &systemText) const
{
    // The tests go from the most telling to the least: the two redirect errors first, as they can
    // come with a 3xx status that would say less, then any HTTP status, and only without one the
    // network error.
    const auto error = QNetworkReply::NetworkError(errorCode);
    switch (error) {
    case QNetworkReply::TooManyRedirectsError:
        // Both values go into one arg() call. A percent-encoded address can hold text such as
        // "%20", which a second, chained arg() would take for a place marker. The 10 in the text
        // is the limit set in startTransfer(); the two change together.
        return tr("%1 alınamadı (%2): sunucu 10 kereden fazla yönlendirdi; adres bir "
                  "yönlendirme döngüsünde.")
            .arg(m_nouns.subject, shown);
    case QNetworkReply::InsecureRedirectError:
        return tr("%1 güvenli yoldan ulaşılamadı (%2): sunucu https adresinden http adresine "
                  "yönlendirdi; bu yönlendirme izlenmez.")
            .arg(m_nouns.server, shown);
    default:
        break;
    }
    if (status != 0) {
        QString meaning;
        if (status == 404 || status == 410)
            meaning = tr("dosya sunucuda yok");
        else if (status == 401 || status == 403)
            meaning = tr("sunucu dosyayı vermiyor; erişim izni yok");
        else if (status >= 500)
            meaning = tr("sunucuda bir hata oluştu");
        else if (status >= 300 && status < 400)
            meaning = tr("yönlendirmenin gideceği adres yok");
        // A status with no meaning of its own is told as a bare number: 503 gets the server error
        // text in brackets, 418 ends with a full stop after the number.
        const QString answered = tr("%1 alınamadı (%2): sunucu %3 ile yanıt verdi")
                                     .arg(m_nouns.subject, shown, QString::number(status));
        return meaning.isEmpty() ? answered + QLatin1Char('.')
                                 : answered + QLatin1String(" (") + meaning + QLatin1String(").");
    }
    QString why;
    switch (error) {
    case QNetworkReply::ConnectionRefusedError:
        why = tr("sunucu bağlantıyı reddetti");
        break;
    case QNetworkReply::HostNotFoundError:
        why = tr("sunucunun adı bulunamadı");
        break;
    case QNetworkReply::RemoteHostClosedError:
        why = tr("sunucu bağlantıyı yanıt vermeden kapattı");
        break;
    // A transfer that runs into its timeout is aborted and can be reported as cancelled, so both
    // codes get the timeout text, 60000 / 1000 = 60 seconds. The other abort, at the size cap,
    // does not reach this point because onFinished() tests m_tooLarge first.
    case QNetworkReply::TimeoutError:
    case QNetworkReply::OperationCanceledError:
        why = tr("sunucu %1 sn içinde yanıt vermedi")
                  .arg(SchoolScheduleFollower::TransferTimeoutMs / 1000);
        break;
    case QNetworkReply::SslHandshakeFailedError:
        why = tr("güvenli bağlantı kurulamadı; sunucunun sertifikası doğrulanamadı");
        break;
    case QNetworkReply::NetworkSessionFailedError:
    case QNetworkReply::TemporaryNetworkFailureError:
        why = tr("bilgisayarın ağ bağlantısı yok");
        break;
    default:
        why = systemText;
        break;
    }
    return tr("%1 ulaşılamadı (%2): %3").arg(m_nouns.server, shown, why);
}

SchoolScheduleFollower::SchoolScheduleFollower(const QSqlDatabase &db, const Clock &clock,
                                               QObject *parent)
    : SchoolScheduleFollower(db, clock, std::make_unique<SchoolScheduleSource>(db), parent)
{
}

// m_nouns and m_schoolSource are read from m_source, so m_source must stay declared before them in
// the class, as members are initialised in declaration order. The source must not be null.
// m_schoolSource is a second, non-owning view of the same object.
SchoolScheduleFollower::SchoolScheduleFollower(const QSqlDatabase &db, const Clock &clock,
                                               std::unique_ptr<FollowedSource> source,
                                               QObject *parent)
    : QObject(parent)
    , m_db(db)
    , m_clock(clock)
    , m_source(std::move(source))
    , m_nouns(m_source->nouns())
    , m_schoolSource(dynamic_cast<SchoolScheduleSource *>(m_source.get()))
    , m_network(new QNetworkAccessManager(this))
{
    // A server may move the file, but never from https to http.
    m_network->setRedirectPolicy(QNetworkRequest::NoLessSafeRedirectPolicy);
    m_soundFetch = new SchoolSoundFetch(*m_network, this);
    connect(m_soundFetch, &SchoolSoundFetch::finished, this,
            &SchoolScheduleFollower::soundsFetched);
    // Single shot and armed again after each poll, so the random first delay chosen in start()
    // shifts all later polls by the same phase. Once following is off, scheduleNext() does not arm
    // it, and polling rests until start() is called again.
    m_pollTimer.setSingleShot(true);
    connect(&m_pollTimer, &QTimer::timeout, this, [this] {
        fetchNow();
        scheduleNext(PollIntervalMs);
    });
}

SchoolScheduleFollower::~SchoolScheduleFollower()
{
    // A fetch cut short by the end of the program is no refusal to record.
    if (m_reply) {
        // Disconnected before the abort, because abort() emits finished() at once and onFinished()
        // would then write a refusal from a half-destroyed object.
        m_reply->disconnect(this);
        m_reply->abort();
    }
}

const SchoolSchedule &SchoolScheduleFollower::lastApplied() const
{
    // A static empty value, so that a reference can be returned when another source is followed;
    // the same holds for lastDiff().
    static const SchoolSchedule none;
    return m_schoolSource ? m_schoolSource->lastApplied() : none;
}

const ScheduleDiff &SchoolScheduleFollower::lastDiff() const
{
    static const ScheduleDiff none;
    return m_schoolSource ? m_schoolSource->lastDiff() : none;
}

void SchoolScheduleFollower::start()
{
    SchoolScheduleSettingsStore store(m_db, m_source->keys());
    SchoolScheduleSettings settings;
    if (!store.load(settings)) {
        refuse(store.errorString());
        return;
    }
    // The comparison needs the old m_settings, so it has to come before noteSettings() overwrites
    // them. Clearing m_problem also lets refuse() tell the same reason again for the new source.
    if (settings.address != m_settings.address || settings.publicKey != m_settings.publicKey
        || !settings.isFollowing()) {
        // What was said of another source no longer holds.
        m_school.clear();
        if (m_schoolSource)
            m_schoolSource->forgetSounds();
        m_problem.clear();
        m_clockSkew.reset();
    }
    noteSettings(settings);
    // verify() and the revision test in readKeptSchool() use m_settings, so this follows
    // noteSettings(). With m_takeWhole set the kept file belongs to the source followed before,
    // and its name must not be shown for the new one.
    if (m_school.isEmpty() && m_settings.isFollowing() && !m_takeWhole)
        readKeptSchool();
    emit stateChanged();
    if (!m_settings.isFollowing()) {
        m_source->stopped();
        m_pollTimer.stop();
        return;
    }
    // PCs switched on together do not ask in the same second, and each keeps a phase of its
    // own for the periodic fetches, so a school's PCs spread evenly over the interval.
    const int first = int(QRandomGenerator::global()->bounded(StartSpreadMs));
    // With first = 4000 and phase = 120000 the PC fetches 4 s after start, again at 124 s, and
    // then every 300 s.
    const int phase = int(QRandomGenerator::global()->bounded(PollIntervalMs));
    QTimer::singleShot(first, this, [this] {
        if (m_settings.isFollowing())
            fetchNow();
    });
    scheduleNext(first + phase);
}

void SchoolScheduleFollower::stop()
{
    m_pollTimer.stop();
    // In this stage no reply is open; the sound fetch holds the work. Deleting it makes sure that
    // its finished signal cannot arrive any more, and a new, connected one must take its place at
    // once because takeSounds() uses the pointer without a test.
    if (m_stage == Stage::Sounds) {
        delete m_soundFetch;
        m_soundFetch = new SchoolSoundFetch(*m_network, this);
        connect(m_soundFetch, &SchoolSoundFetch::finished, this,
                &SchoolScheduleFollower::soundsFetched);
        finish();
    }
    if (m_reply) {
        // Disconnecting first keeps the abort from reaching onFinished(), which would record a
        // user's stop as a failed transfer. finish() then returns the stage to Idle, without which
        // every later fetchNow() would return at its first test.
        m_reply->disconnect(this);
        m_reply->abort();
        m_reply->deleteLater();
        m_reply = nullptr;
        finish();
    }
}

void SchoolScheduleFollower::noteSettings(const SchoolScheduleSettings &settings)
{
    // An address cleared and later typed again counts as a change when the empty one was read in
    // between, so the file is then taken whole even though the address is the old one.
    const bool sourceChanged =
        settings.address != m_settings.address || settings.publicKey != m_settings.publicKey;
    // The first reading is the program's start, not a change the user made.
    if (m_settingsRead && sourceChanged)
        m_takeWhole = true;
    // Comes after the test above, so that clearing the address, itself a change of source, leaves
    // no flag behind.
    if (!settings.isFollowing())
        m_takeWhole = false;
    m_settings = settings;
    m_settingsRead = true;
}

QString SchoolScheduleFollower::keptFilePath() const
{
    // An in-memory or unnamed database has no folder to keep a file beside. The empty path makes
    // keepApplied() and readKeptSchool() do nothing.
    const QString database = m_db.databaseName();
    if (database.isEmpty() || database == QLatin1String(":memory:"))
        return {};
    return QFileInfo(database).absoluteDir().filePath(m_source->keptFileName());
}

void SchoolScheduleFollower::keepApplied(const QByteArray &file, const QByteArray &signature)
{
    const QString path = keptFilePath();
    if (path.isEmpty())
        return;
    // Read back only when its revision is the one applied (and, with its signature, only when
    // that verifies): a file that cannot be kept costs the name, or a district's calendar,
    // until the next fetch, and is not told.
    const auto keep = [](const QString &name, const QByteArray &bytes) {
        // QSaveFile writes to a temporary file and replaces the old one only at commit(), so a
        // write cut short leaves the earlier file whole. The file and its signature are replaced
        // one after the other; should only one of them succeed, the pair does not verify in
        // readKeptSchool() and is ignored.
        QSaveFile kept(name);
        return kept.open(QIODevice::WriteOnly) && kept.write(bytes) == bytes.size()
               && kept.commit();
    };
    if (m_source->keepsSignature())
        keep(path + QLatin1String(".minisig"), signature);
    keep(path, file);
}

void SchoolScheduleFollower::readKeptSchool()
{
    const QString path = keptFilePath();
    QByteArray bytes;
    QByteArray signature;
    QString error;
    if (path.isEmpty() || !readCapped(path, m_source->maxSize(), bytes, error)
        || bytes.size() > m_source->maxSize())
        return;
    if (m_source->keepsSignature()
        && (!readCapped(path + QLatin1String(".minisig"), MaxSignatureSize, signature, error)
            || !verify(bytes, signature, error)))
        return;
    qint64 revision = 0;
    QString name;
    // A kept file of another revision than the one applied is not what is in force, so neither its
    // name nor its contents may be used. current() is the same call that check() makes when a
    // fetched file turns out to be the applied one.
    if (m_source->read(bytes, revision, name, error) && revision == m_settings.revision) {
        m_school = name;
        m_source->current();
    }
}

std::array<QString, BellTypeCount> SchoolScheduleFollower::schoolBellFiles() const
{
    std::array<QString, BellTypeCount> files;
    if (!m_schoolSource || !m_settings.isFollowing())
        return files;
    // The folder has to be worked out as takeSounds() and soundsFetched() do it, since that is
    // where the sounds were put.
    const QString dataFolder = QFileInfo(m_db.databaseName()).absolutePath();
    for (int i = 0; i < BellTypeCount; ++i) {
        if (const auto &sound = m_schoolSource->sounds()[i])
            files[i] = SchoolSounds::keptPath(dataFolder, *sound);
    }
    return files;
}

void SchoolScheduleFollower::scheduleNext(int delayMs)
{
    // Starting a running QTimer restarts it, so a second start() moves the next poll instead of
    // adding one.
    if (m_settings.isFollowing())
        m_pollTimer.start(delayMs);
}

bool SchoolScheduleFollower::isFetching() const
{
    // The stage is asked and not m_reply: no reply is open while a file waits for the busy check
    // or for its sounds, yet the fetch is still running.
    return m_stage != Stage::Idle;
}

QString SchoolScheduleFollower::statusText() const
{
    QStringList parts;
    if (!m_problem.isEmpty())
        parts << m_problem;
    if (m_clockSkew) {
        // The word carries the sign and the number is absolute: a skew of 45 reads "45 sn ileri",
        // one of -45 "45 sn geri".
        parts << (*m_clockSkew > 0 ? tr("Bilgisayarın saati %1 %2 sn ileri")
                                   : tr("Bilgisayarın saati %1 %2 sn geri"))
                     .arg(m_nouns.serverFrom)
                     .arg(qAbs(*m_clockSkew));
    }
    return parts.join(QLatin1String(" · "));
}

void SchoolScheduleFollower::fetchNow()
{
    // Returns without fetchFinished(), which the running fetch will emit for itself. The early
    // returns further down happen with the stage still Idle, so they emit the signal directly and
    // do not go through finish().
    if (m_stage != Stage::Idle)
        return;
    SchoolScheduleSettingsStore store(m_db, m_source->keys());
    SchoolScheduleSettings settings;
    if (!store.load(settings)) {
        refuse(store.errorString());
        emit fetchFinished();
        return;
    }
    // Taken before noteSettings() replaces m_settings, as in start(). Reading the settings at each
    // fetch lets a changed address take effect at the next poll without a restart.
    const bool sourceChanged =
        settings.address != m_settings.address || settings.publicKey != m_settings.publicKey;
    noteSettings(settings);
    if (sourceChanged) {
        m_school.clear();
        m_clockSkew.reset();
        emit stateChanged();
    }
    if (!m_settings.isFollowing()) {
        m_source->stopped();
        m_problem.clear();
        m_clockSkew.reset();
        emit stateChanged();
        emit fetchFinished();
        return;
    }
    if (m_settings.publicKey.isEmpty()) {
        refuse(tr("%1 açık anahtarı girilmemiş.").arg(m_nouns.genitive));
        emit fetchFinished();
        return;
    }
    const QString address = m_settings.address;
    if (isWebAddress(address)) {
        m_fileUrl = QUrl(address);
        if (!m_fileUrl.isValid() || m_fileUrl.host().isEmpty()) {
            refuse(tr("%1 adresi geçersiz: %2").arg(m_nouns.genitive, addressWithoutUser(address)));
            emit fetchFinished();
            return;
        }
        // Set before the transfer starts, because startTransfer() sends the validators only in the
        // File stage and onFinished() tells the file from its signature by it.
        m_stage = Stage::File;
        startTransfer(m_fileUrl, m_source->maxSize());
        return;
    }
    // Any other scheme would otherwise be looked up as a path on this disk and be reported as a
    // missing file.
    if (address.contains(QLatin1String("://"))
        && !address.startsWith(QLatin1String("file:"), Qt::CaseInsensitive)) {
        refuse(tr("%1 adresi https://, http:// ya da bir dosya yolu olmalı: %2")
                   .arg(m_nouns.genitive, addressWithoutUser(address)));
        emit fetchFinished();
        return;
    }
    readLocal(localPath(address));
}

void SchoolScheduleFollower::readLocal(const QString &path)
{
    QByteArray file;
    QByteArray signature;
    QString error;
    // The reads come before the size tests, as readCapped() reports an oversized file only through
    // its length. A refusal falls through to fetchFinished() at the end with the stage still Idle.
    if (!readCapped(path, m_source->maxSize(), file, error)) {
        // "okul.example/zil.json" is a relative path to the program: say how it was taken.
        if (QDir::isRelativePath(path))
            refuse(tr("%1 okunamadı: adres http:// ya da https:// ile başlamadığı için bu "
                      "bilgisayarda bir dosya olarak arandı: %2 (%3). Bir web adresiyse başına "
                      "https:// ya da http:// yazınız.")
                       .arg(m_nouns.subject,
                            QDir::toNativeSeparators(QDir::current().absoluteFilePath(path)),
                            error));
        else
            refuse(tr("%1 okunamadı: %2 (%3)").arg(m_nouns.subject, path, error));
    } else if (!readCapped(path + QLatin1String(".minisig"), MaxSignatureSize, signature, error)) {
        refuse(tr("%1 imzası okunamadı: %2.minisig (%3)").arg(m_nouns.genitive, path, error));
    } else if (file.size() > m_source->maxSize()) {
        refuse(tooLargeText(false));
    } else if (signature.size() > MaxSignatureSize) {
        refuse(tooLargeText(true));
    } else {
        // The stage leaves Idle even though nothing is transferred, so that no second fetch starts
        // while checkWhenIdle() waits for a tick. From here finish() emits fetchFinished(), hence
        // the return.
        m_stage = Stage::Signature;
        checkWhenIdle(file, signature);
        return;
    }
    emit fetchFinished();
}

QString SchoolScheduleFollower::tooLargeText(bool signature) const
{
    return signature ? tr("%1 alınmadı: imza dosyası %2 bayttan büyük.")
                           .arg(m_nouns.subject)
                           .arg(MaxSignatureSize)
                     : tr("%1 alınmadı: dosya %2 bayttan büyük.")
                           .arg(m_nouns.subject)
                           .arg(m_source->maxSize());
}

void SchoolScheduleFollower::startTransfer(const QUrl &url, qsizetype cap)
{
    QNetworkRequest request(url);
    request.setMaximumRedirectsAllowed(10);
    request.setTransferTimeout(TransferTimeoutMs);
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute,
                         QNetworkRequest::AlwaysNetwork);
    // A source taken whole is asked for in full.
    if (m_stage == Stage::File && m_validatorsAddress == m_settings.address && !m_takeWhole) {
        // The server answers 304 when the file is the one already checked.
        if (!m_etag.isEmpty())
            request.setRawHeader("If-None-Match", m_etag);
        if (!m_lastModified.isEmpty())
            request.setRawHeader("If-Modified-Since", m_lastModified);
    }
    // One set of buffers serves both transfers, so it is reset here; onFinished() has to move the
    // file into m_file before it starts the signature's transfer.
    m_cap = cap;
    m_tooLarge = false;
    m_received.clear();
    m_reply = m_network->get(request);
    connect(m_reply, &QNetworkReply::readyRead, this, &SchoolScheduleFollower::onReadyRead);
    connect(m_reply, &QNetworkReply::finished, this, &SchoolScheduleFollower::onFinished);
}

void SchoolScheduleFollower::onReadyRead()
{
    if (!m_reply || m_tooLarge)
        return;
    // The cap holds while the body arrives, whatever the server says its length is.
    m_received += m_reply->read(m_cap + 1 - m_received.size());
    if (m_received.size() > m_cap) {
        // Must be set before abort(), which emits finished() at once and so runs onFinished()
        // inside this call. By the time abort() returns the reply is given up and the fetch has
        // ended, so nothing may follow it here.
        m_tooLarge = true;
        m_reply->abort();
    }
}

void SchoolScheduleFollower::noteServerDate(const QNetworkReply &reply)
{
    const QByteArray date = reply.rawHeader("Date");
    if (date.isEmpty())
        return;
    const QDateTime server = httpDate(date);
    if (!server.isValid())
        return;
    const QDateTime now = m_clock.now();
    // Positive when this PC is ahead. The offset is kept whatever its size, while m_clockSkew is
    // set only beyond the limit: 30 seconds is not told, 31 or -31 is.
    const qint64 skew = now.toSecsSinceEpoch() - server.toSecsSinceEpoch();
    m_clockOffset = skew;
    m_clockOffsetTime = now;
    const std::optional<qint64> told =
        qAbs(skew) > ClockSkewLimitSecs ? std::optional<qint64>(skew) : std::nullopt;
    if (told != m_clockSkew) {
        m_clockSkew = told;
        emit stateChanged();
    }
}

void SchoolScheduleFollower::onFinished()
{
    QNetworkReply *reply = m_reply;
    if (!reply)
        return;
    reply->deleteLater();
    // Given up before anything else, since startTransfer() below stores the signature's reply in
    // the same member. The local pointer stays valid, as deleteLater() acts only once control is
    // back in the event loop.
    m_reply = nullptr;
    // Bytes may have come in after the last readyRead; they are read under the same cap, and the
    // total is tested once more.
    if (!m_tooLarge && reply->bytesAvailable() > 0)
        m_received += reply->read(m_cap + 1 - m_received.size());
    if (m_received.size() > m_cap)
        m_tooLarge = true;
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (status != 0)
        noteServerDate(*reply);
    const Stage stage = m_stage;
    // A password in the address is shown to no one: not in the status line, history or log.
    const QString address = m_fileUrl.toDisplayString(QUrl::RemoveUserInfo);
    const QString shown = stage == Stage::File ? address : address + QLatin1String(".minisig");

    // Before the error test, because the abort in onReadyRead() leaves a cancelled reply that
    // would be told as a timeout.
    if (m_tooLarge) {
        refuse(tooLargeText(stage != Stage::File));
        finish();
        return;
    }
    // Has to come before the general status test, where 304 lies outside 200 to 299 and would
    // count as a failure.
    if (stage == Stage::File && status == 304) {
        // The file already checked: nothing to do, and nothing to tell but the journal.
        qCInfo(lcSchool).noquote() << m_source->logName() << "not modified since the last fetch";
        if (!m_problem.isEmpty()) {
            m_problem.clear();
            emit stateChanged();
        }
        finish();
        return;
    }
    if (reply->error() != QNetworkReply::NoError || status < 200 || status > 299) {
        refuse(transferFailureText(shown, int(reply->error()), status, reply->errorString()));
        finish();
        return;
    }
    if (stage == Stage::File) {
        m_file = m_received;
        // Only pending until check() has verified the signature. The present validators stay in
        // use meanwhile, should the signature fail or not arrive.
        m_pendingEtag = reply->rawHeader("ETag");
        m_pendingLastModified = reply->rawHeader("Last-Modified");
        QUrl signatureUrl = m_fileUrl;
        // Only the path gets the suffix, so a query stays at the end: zil.json?a=1 becomes
        // zil.json.minisig?a=1. The signature is asked for beside the address the user typed, even
        // when the file itself was redirected.
        signatureUrl.setPath(m_fileUrl.path() + QLatin1String(".minisig"));
        m_stage = Stage::Signature;
        startTransfer(signatureUrl, MaxSignatureSize);
        return;
    }
    // Local copies, because the check may run later from a timer, after the shared buffers have
    // been emptied.
    const QByteArray file = m_file;
    const QByteArray signature = m_received;
    m_received.clear();
    m_file.clear();
    checkWhenIdle(file, signature);
}

void SchoolScheduleFollower::checkWhenIdle(const QByteArray &file, const QByteArray &signature)
{
    if (m_busy && m_busy()) {
        // The fetch stays running until then, so no second one starts meanwhile.
        QTimer::singleShot(200, this, [this, file, signature] { checkWhenIdle(file, signature); });
        return;
    }
    // False means that sounds are still being fetched; soundsFetched() then brings the fetch to
    // its end, and finishing here would let a second one start over it.
    if (check(file, signature))
        finish();
}

void SchoolScheduleFollower::finish()
{
    // Idle before the signal, so that a slot of fetchFinished() may call fetchNow() straight away.
    m_stage = Stage::Idle;
    m_received.clear();
    m_file.clear();
    emit fetchFinished();
}

bool SchoolScheduleFollower::verify(const QByteArray &file, const QByteArray &signature,
                                    QString &why) const
{
    QBuffer data;
    data.setData(file);
    data.open(QIODevice::ReadOnly);
    // A minisign key is plain ASCII. A character outside Latin-1 becomes '?' in toLatin1(), so
    // such a key fails here and is not silently shortened.
    const auto verified =
        MinisignVerifier::verify(data, signature, m_settings.publicKey.toLatin1());
    if (verified.ok())
        return true;
    switch (verified.error()) {
    case VerifyError::KeyMalformed:
    case VerifyError::KeyUnreadable:
        why = tr("girilen açık anahtar bir minisign açık anahtarı değil.");
        break;
    // Kept apart from a bad signature because the cure differs: here another key has to be
    // entered, there the file has to be signed again.
    case VerifyError::KeyMismatch:
        why = tr("dosya başka bir anahtarla imzalanmış.");
        break;
    case VerifyError::BadSignature:
    case VerifyError::BadTrustedComment:
        why = tr("imza dosyayla uyuşmuyor; dosya imzalandıktan sonra değiştirilmiş.");
        break;
    case VerifyError::SignatureMalformed:
    case VerifyError::SignatureUnreadable:
    case VerifyError::UnsupportedAlgorithm:
        why = tr("imza dosyası bozuk ya da bir minisign imzası değil.");
        break;
    default:
        why = tr("imza doğrulanamadı.");
        break;
    }
    return false;
}

bool SchoolScheduleFollower::check(const QByteArray &file, const QByteArray &signature)
{
    QString why;
    // The signature comes first, so that read() parses only bytes the key's owner signed. A true
    // result from this method means that the fetch is over, not that the file was taken.
    if (!verify(file, signature, why)) {
        refuse(tr("%1 alınmadı: %2").arg(m_nouns.subject, why));
        return true;
    }
    qint64 revision = 0;
    QString name;
    if (!m_source->read(file, revision, name, why)) {
        refuse(tr("%1 alınmadı: %2").arg(m_nouns.subject, why));
        return true;
    }
    // Signed and well formed: the validators may spare the next fetches.
    m_validatorsAddress = m_settings.address;
    // Stored only now: validators of a file that failed its checks would bring a 304 at the next
    // poll, and the refusal would pass for a file already checked.
    m_etag = m_pendingEtag;
    m_lastModified = m_pendingLastModified;
    if (m_school != name) {
        m_school = name;
        emit stateChanged();
    }
    // With revision 7 applied, a file at 6 is refused, one at 7 is unchanged and one at 8 is
    // taken. m_takeWhole loosens only the middle case, so a 7 is then applied again while a 6 is
    // still refused.
    if (revision < m_settings.revision) {
        // An old signed file served again must not roll the schedule back.
        refuse(tr("%1 alınmadı: dosyanın revizyonu (%2) son alınandan (%3) eski.")
                   .arg(m_nouns.subject)
                   .arg(revision)
                   .arg(m_settings.revision));
        return true;
    }
    if (revision == m_settings.revision && !m_takeWhole) {
        qCInfo(lcSchool).noquote() << m_source->logName() << "unchanged at revision" << revision;
        // Makes up for a kept file that was deleted or could not be written when the revision was
        // taken.
        if (!QFileInfo::exists(keptFilePath()))
            keepApplied(file, signature);
        m_source->current();
        if (!m_problem.isEmpty()) {
            m_problem.clear();
            emit stateChanged();
        }
        return true;
    }
    if (!m_source->pendingSounds().isEmpty())
        return takeSounds(file, signature, revision);
    take(file, signature, revision);
    return true;
}

// The sounds a file names (a version 2 school file's, a district calendar's events') come from
// beside it, each checked by its hash; any that cannot be had refuses the whole revision.
bool SchoolScheduleFollower::takeSounds(const QByteArray &file, const QByteArray &signature,
                                        qint64 revision)
{
    const QString dataFolder = QFileInfo(m_db.databaseName()).absolutePath();
    if (isWebAddress(m_settings.address)) {
        // From here the fetch outlives this call. The file, signature and revision wait in the
        // pending members until soundsFetched(), and the Sounds stage keeps fetchNow() and stop()
        // aware of it.
        m_stage = Stage::Sounds;
        m_pendingFile = file;
        m_pendingSignature = signature;
        m_pendingRevision = revision;
        m_soundFetch->start(m_fileUrl, m_source->pendingSounds(), dataFolder);
        return false;
    }
    QString error;
    if (!SchoolSounds::keepFromFolder(QFileInfo(localPath(m_settings.address)).absolutePath(),
                                      dataFolder, m_source->pendingSounds(), &error)) {
        refuseSounds(error);
        return true;
    }
    // Only once all sounds are kept, and before take(), which puts in force what the source holds
    // by then. soundsFetched() keeps the same order.
    m_source->localizeSounds(dataFolder);
    take(file, signature, revision);
    return true;
}

void SchoolScheduleFollower::soundsFetched(const QString &error)
{
    // The exchange empties the pending members whichever way this ends. The stage stays Sounds
    // until finish(), so a wait in takeWhenIdle() still counts as a running fetch.
    const QByteArray file = std::exchange(m_pendingFile, QByteArray{});
    const QByteArray signature = std::exchange(m_pendingSignature, QByteArray{});
    if (!error.isEmpty()) {
        refuseSounds(error);
        finish();
        return;
    }
    m_source->localizeSounds(QFileInfo(m_db.databaseName()).absolutePath());
    takeWhenIdle(file, signature, m_pendingRevision);
}

void SchoolScheduleFollower::refuseSounds(const QString &error)
{
    // The file itself may stay the same while its sounds are put right: ask for it whole again.
    m_validatorsAddress.clear();
    refuse(tr("%1 alınmadı: %2").arg(m_nouns.subject, error));
}

void SchoolScheduleFollower::takeWhenIdle(const QByteArray &file, const QByteArray &signature,
                                          qint64 revision)
{
    // Asked again although checkWhenIdle() did so, because the sounds took time to arrive and a
    // bell may have started since. The signature and revision were settled before, so only the
    // taking is left.
    if (m_busy && m_busy()) {
        QTimer::singleShot(200, this, [this, file, signature, revision] {
            takeWhenIdle(file, signature, revision);
        });
        return;
    }
    take(file, signature, revision);
    finish();
}

void SchoolScheduleFollower::take(const QByteArray &file, const QByteArray &signature,
                                  qint64 revision)
{
    QString changes;
    QString why;
    if (!m_source->take(changes, why)) {
        refuse(why);
        return;
    }
    const QDateTime now = m_clock.now();
    SchoolScheduleSettingsStore settings(m_db, m_source->keys());
    // The schedule stands; should the revision not be stored, the next fetch applies the same
    // file again, which changes nothing.
    if (settings.saveApplied(revision, now)) {
        m_settings.revision = revision;
        m_settings.appliedAt = now;
    }
    // Cleared only after the source took the file; a take that failed above leaves the flag set.
    m_takeWhole = false;
    keepApplied(file, signature);
    // Carries over the error text of the store, so a revision that could not be saved shows in the
    // status line although the schedule itself is in force.
    m_problem = settings.errorString();
    m_problemTime = now;
    qCInfo(lcSchool).noquote() << m_source->logName() << "taken at revision" << revision;
    record(m_source->takenText(revision) + QLatin1Char(' ') + changes);
    // Emitted last, when the settings, problem and history are settled, so that the slots read the
    // new state.
    emit applied();
    emit stateChanged();
}

void SchoolScheduleFollower::refuse(const QString &reason)
{
    // Told once: the same reason at every poll is one row, not one every five minutes.
    if (reason == m_problem)
        return;
    m_problem = reason;
    m_problemTime = m_clock.now();
    // The reasons name the address without its user and password, never the key.
    qCInfo(lcSchool).noquote() << m_source->logName() << "refused:" << reason;
    record(reason);
    emit stateChanged();
}

void SchoolScheduleFollower::record(const QString &message)
{
    RingRecord row;
    row.time = m_clock.now();
    // Takings and refusals share this result value, so only the message tells them apart in the
    // history.
    row.result = RingResult::Schedule;
    row.message = message;
    RingHistory history(m_db);
    // The status line tells the same; a history that cannot be written now loses only this row.
    history.append(row);
}

} // namespace bell
