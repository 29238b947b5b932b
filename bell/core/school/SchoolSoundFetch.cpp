/*
 * Downloads the sounds a schedule names, one at a time, from beside the schedule file. start()
 * fills the queue, next() skips sounds already kept and requests the first one that is not, and
 * onFinished() stores it and calls next() again. The replies share m_current, m_received and
 * m_total, so two requests must not run at once. Every run that completes or fails goes through
 * end(), which emits finished() with an empty text on success.
 */
#include "core/school/SchoolSoundFetch.h"

#include "core/school/SchoolScheduleFollower.h"
#include "core/school/SchoolSounds.h"

#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

namespace bell {

SchoolSoundFetch::SchoolSoundFetch(QNetworkAccessManager &network, QObject *parent)
    : QObject(parent)
    , m_network(network)
{
}

SchoolSoundFetch::~SchoolSoundFetch()
{
    if (m_reply) {
        // abort() emits finished(), so the signals are cut first; otherwise onFinished() would run
        // on an object being destroyed and might emit to its listeners.
        m_reply->disconnect(this);
        m_reply->abort();
    }
}

void SchoolSoundFetch::start(const QUrl &fileUrl, const QList<SchoolSchedule::SoundFile> &sounds,
                             const QString &dataFolder)
{
    m_fileUrl = fileUrl;
    m_dataFolder = dataFolder;
    m_pending = sounds;
    m_total = 0;
    next();
}

void SchoolSoundFetch::next()
{
    while (!m_pending.isEmpty()) {
        m_current = m_pending.takeFirst();
        if (!SchoolSounds::isKept(m_dataFolder, m_current))
            break;
        m_total += QFileInfo(SchoolSounds::keptPath(m_dataFolder, m_current)).size();
        // Cleared so that an empty sha256 after the loop means the queue ran out; a sound that
        // needs fetching leaves the loop with m_current still set.
        m_current = {};
    }
    if (m_current.sha256.isEmpty()) {
        // Sizes of kept sounds are added in the loop without a test, so the total is checked here
        // too. Without this, a list whose last sounds are already on disk could pass the limit
        // unnoticed.
        if (m_total > SchoolSounds::MaxTotalSize)
            return end(tr("çizelgenin sesleri toplam %1 MiB'tan büyük.")
                           .arg(SchoolSounds::MaxTotalSize / (1024 * 1024)));
        return end({});
    }
    // The name is a plain file name: percent-encoded it stays inside the file's folder.
    const QUrl url =
        m_fileUrl.resolved(QUrl(QString::fromLatin1(QUrl::toPercentEncoding(m_current.name))));
    QNetworkRequest request(url);
    request.setMaximumRedirectsAllowed(10);
    request.setTransferTimeout(SchoolScheduleFollower::TransferTimeoutMs);
    m_received.clear();
    m_tooLarge = false;
    m_reply = m_network.get(request);
    connect(m_reply, &QNetworkReply::readyRead, this, &SchoolSoundFetch::onReadyRead);
    connect(m_reply, &QNetworkReply::finished, this, &SchoolSoundFetch::onFinished);
}

void SchoolSoundFetch::onReadyRead()
{
    if (!m_reply || m_tooLarge)
        return;
    // Asks for at most one byte over the limit: with 10 bytes of room left it reads up to 11, and
    // the 11th shows that the file is too large without buffering the rest.
    m_received += m_reply->read(SchoolSounds::MaxFileSize + 1 - m_received.size());
    if (m_received.size() > SchoolSounds::MaxFileSize) {
        // Must be set before abort(), which emits finished() and so can run onFinished() inside
        // this call; the flag makes it report the size and not a network error.
        m_tooLarge = true;
        m_reply->abort();
    }
}

void SchoolSoundFetch::onFinished()
{
    QNetworkReply *reply = m_reply;
    if (!reply)
        return;
    // The reply is still emitting its signal, so it can't be deleted directly. m_reply is cleared
    // before next() can put a new request there.
    reply->deleteLater();
    m_reply = nullptr;
    // Collects bytes that arrived without a readyRead() being handled, under the same limit.
    if (!m_tooLarge && reply->bytesAvailable() > 0)
        m_received += reply->read(SchoolSounds::MaxFileSize + 1 - m_received.size());
    if (m_tooLarge || m_received.size() > SchoolSounds::MaxFileSize)
        return end(SchoolSounds::tooLarge(m_current.name));
    // Without an HTTP response the attribute is missing and toInt() gives 0, which fails the range
    // test and selects the message about an unreachable server.
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (reply->error() != QNetworkReply::NoError || status < 200 || status > 299) {
        // A user name or password in the address is left out of the message.
        const QString address = reply->url().toDisplayString(QUrl::RemoveUserInfo);
        return end(
            status
                ? tr("%1 sesi alınamadı (%2): sunucu %3 ile yanıt verdi.")
                      .arg(m_current.name, address)
                      .arg(status)
                : tr("%1 sesi alınamadı (%2): sunucuya ulaşılamadı.").arg(m_current.name, address));
    }
    m_total += m_received.size();
    if (m_total > SchoolSounds::MaxTotalSize)
        return end(tr("çizelgenin sesleri toplam %1 MiB'tan büyük.")
                       .arg(SchoolSounds::MaxTotalSize / (1024 * 1024)));
    QString error;
    // A failure ends the whole run, but sounds stored earlier stay, and next() skips those that
    // isKept() recognizes when start() is called again.
    if (!SchoolSounds::keep(m_dataFolder, m_current, m_received, &error))
        return end(error);
    m_received.clear();
    m_current = {};
    next();
}

void SchoolSoundFetch::end(const QString &error)
{
    m_pending.clear();
    m_current = {};
    m_received.clear();
    // Emitted last, after the state is cleared, so a directly connected slot may call start()
    // again without this method wiping the new queue.
    emit finished(error);
}

} // namespace bell
