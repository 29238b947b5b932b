#include "core/TransferEngine.h"

#include <QCoreApplication>
#include <QElapsedTimer>

namespace travune {
namespace {

// A length header as a 32-bit signed whole number; anything else does not convert.
std::optional<qint32> readLength(const QByteArray &text)
{
    bool ok = false;
    const qint32 value = text.trimmed().toInt(&ok, 10);
    return ok ? std::optional<qint32>(value) : std::nullopt;
}

} // namespace

TransferEngine::TransferEngine(const QUrl &url, const QString &userName, const QString &password,
                               const QUrl &credentialOrigin, const Limits &limits, QObject *parent)
    : QObject(parent)
    , m_http(url, userName, password, credentialOrigin)
    , m_limits(limits)
    , m_block(limits.blockSize, Qt::Uninitialized)
{
    m_http.setIdleTimeout(limits.idleTimeoutMs);
    connect(&m_http, &HttpTransfer::progressed, this, &TransferEngine::progressed);
}

TransferEngine::~TransferEngine() = default;

void TransferEngine::start()
{
    m_http.start();
}

TransferEngine::Response TransferEngine::refuse(const QString &message)
{
    m_errorString = message;
    return Response::Refused;
}

TransferEngine::Response TransferEngine::checkResponse()
{
    if (!m_http.hasResponse()) {
        if (m_http.networkFailed())
            return refuse(tr("Sunucuya ulaşılamadı. %1").arg(m_http.errorString()).trimmed());
        return Response::Pending;
    }
    const int status = m_http.statusCode();
    if (status < 200 || status > 299) {
        // An error page or a redirect that could not be followed is never taken for the
        // page or the file that was asked for.
        const QString reason = m_http.errorString();
        if (status >= 300 && status <= 399)
            return refuse(tr("Sunucunun yönlendirmesi izlenemedi (HTTP %1). %2")
                              .arg(status)
                              .arg(reason)
                              .trimmed());
        if (status == 401)
            return refuse(tr("Sunucu erişime izin vermedi (HTTP 401): kullanıcı adı ya da parola "
                             "gerekli veya yanlış."));
        return refuse(tr("Sunucu istenen adresi vermedi: HTTP %1 %2")
                          .arg(status)
                          .arg(QString::fromLatin1(m_http.statusText()))
                          .trimmed());
    }

    const std::optional<QByteArray> lengthText = m_http.contentLength();
    if (!lengthText && m_limits.lengthRequired)
        return refuse(tr("Sunucu dosyanın uzunluğunu bildirmedi."));
    if (lengthText) {
        const std::optional<qint32> length = readLength(*lengthText);
        if (!length || *length < 0)
            return refuse(
                tr("Sunucunun bildirdiği uzunluk okunamadı ya da 2 GiB sınırını aşıyor: %1")
                    .arg(QString::fromLatin1(lengthText->left(40))));
        if (*length > m_limits.maxSize)
            return refuse(tr("Sayfa %1 KiB sınırından büyük.").arg(m_limits.maxSize / 1024));
        m_contentLength = *length;
    }
    return Response::Accepted;
}

TransferEngine::Response TransferEngine::waitForResponse(const StopRequest &stop)
{
    m_http.waitForResponse();
    if (stop())
        return Response::Stopped;
    const Response response = checkResponse();
    // The wait is over: a response still missing now never comes.
    if (response == Response::Pending)
        return refuse(tr("Sunucuya ulaşılamadı. %1").arg(m_http.errorString()).trimmed());
    return response;
}

qint64 TransferEngine::readBlock(const Sink &sink)
{
    const qint64 count = m_http.read(m_block.data(), m_limits.blockSize);
    if (count <= 0)
        return count;
    if (count > m_limits.maxSize - m_received) {
        m_errorString = m_limits.maxSize >= MaxTransferSize
                            ? tr("Aktarılan veri 2 GiB sınırını aştı.")
                            : tr("Sayfa %1 KiB sınırından büyük.").arg(m_limits.maxSize / 1024);
        return -2;
    }
    m_received += count;
    return sink(m_block.constData(), count) ? count : -2;
}

TransferEngine::Read TransferEngine::readAvailable(const Sink &sink)
{
    for (;;) {
        const qint64 count = readBlock(sink);
        if (count == 0)
            return Read::Pending;
        if (count == -1)
            return Read::Ended;
        if (count < 0)
            return Read::Refused;
    }
}

TransferEngine::Read TransferEngine::readAll(const Sink &sink, const StopRequest &stop)
{
    // The application's events are handled every few milliseconds, not after every block:
    // the windows stay live and a cancel still takes effect within that time.
    QElapsedTimer sinceEvents;
    sinceEvents.start();
    for (;;) {
        if (stop())
            return Read::Stopped;
        m_http.waitForData();
        if (stop())
            continue;
        const qint64 count = readBlock(sink);
        if (count == -1)
            return Read::Ended;
        if (count < 0)
            return Read::Refused;
        if (count == 0)
            continue;
        if (sinceEvents.hasExpired(EventPassIntervalMs)) {
            QCoreApplication::processEvents();
            sinceEvents.restart();
        }
    }
}

} // namespace travune
