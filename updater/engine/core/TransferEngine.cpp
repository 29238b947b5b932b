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
    m_timeLimit.setSingleShot(true);
    connect(&m_timeLimit, &QTimer::timeout, this, &TransferEngine::timeLimitReached);
}

TransferEngine::~TransferEngine() = default;

void TransferEngine::start()
{
    m_http.start();
    m_clock.start();
    m_timeLimit.start(TimeLimitMs);
}

void TransferEngine::timeLimitReached()
{
    m_cut = true;
    m_errorString =
        tr("Sunucu yanıtını %1 saniye içinde bitirmedi; aktarım kesildi.").arg(TimeLimitMs / 1000);
    // A blocking wait returns and finds the refusal; callers that do not block are told.
    m_http.interrupt();
    emit progressed();
}

TransferEngine::Response TransferEngine::refuse(const QString &message)
{
    m_errorString = message;
    return Response::Refused;
}

TransferEngine::Response TransferEngine::checkResponse()
{
    if (m_cut)
        return Response::Refused;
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
    if (!m_pace) {
        m_pace.emplace(m_clock.elapsed());
        if (!m_limits.bodyWithinTimeLimit)
            m_timeLimit.stop();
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
    if (m_cut)
        return -2;
    const qint64 count = m_http.read(m_block.data(), m_limits.blockSize);
    if (count == 0 && tooSlow())
        return -2;
    if (count <= 0)
        return count;
    if (count > m_limits.maxSize - m_received) {
        m_errorString = m_limits.maxSize >= MaxTransferSize
                            ? tr("Aktarılan veri 2 GiB sınırını aştı.")
                            : tr("Sayfa %1 KiB sınırından büyük.").arg(m_limits.maxSize / 1024);
        return -2;
    }
    m_received += count;
    if (m_pace)
        m_pace->received(m_clock.elapsed(), count);
    return sink(m_block.constData(), count) ? count : -2;
}

bool TransferEngine::tooSlow()
{
    // A body that is all there is no longer waiting on the server.
    if (!m_pace || (m_contentLength && m_received >= *m_contentLength))
        return false;
    const qint64 now = m_clock.elapsed();
    if (!m_pace->tooSlow(now))
        return false;
    m_cut = true;
    m_errorString = tr("Sunucu veriyi çok yavaş gönderiyor: son %1 saniyede %2 bayt geldi, en az "
                       "%3 bayt gerekir; aktarım kesildi.")
                        .arg(TransferPace::WindowMs / 1000)
                        .arg(m_pace->bytesInWindow(now))
                        .arg(TransferPace::MinimumBytes);
    return true;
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
        // Read first and wait only once everything buffered is taken: that is where the pace
        // of the body is judged.
        const qint64 count = readBlock(sink);
        if (count == -1)
            return Read::Ended;
        if (count < 0)
            return Read::Refused;
        if (count == 0) {
            m_http.waitForData();
            continue;
        }
        if (sinceEvents.hasExpired(EventPassIntervalMs)) {
            QCoreApplication::processEvents();
            sinceEvents.restart();
        }
    }
}

} // namespace travune
