#include "core/HttpTransfer.h"

#include "core/UrlParts.h"

#include <QAuthenticator>
#include <QEventLoop>
#include <QNetworkProxyFactory>
#include <QNetworkReply>
#include <QNetworkRequest>

namespace travune {
namespace {

// The system's configured proxies, for this manager only (not application-wide).
class SystemProxyFactory : public QNetworkProxyFactory
{
public:
    QList<QNetworkProxy> queryProxy(const QNetworkProxyQuery &query) override
    {
        return systemProxyForQuery(query);
    }
};

// How much the network side may buffer ahead of the reader.
constexpr qint64 ReadAhead = 1 << 20;
// A request that shows no activity for this long is given up.
constexpr int DefaultIdleTimeoutMs = 60'000;

} // namespace

HttpTransfer::HttpTransfer(const QUrl &url, const QString &userName, const QString &password,
                           const QUrl &credentialOrigin)
    : m_url(url)
    , m_userName(userName)
    , m_password(password)
    , m_credentialOrigin(credentialOrigin)
    , m_idleTimeoutMs(DefaultIdleTimeoutMs)
{
    m_manager.setProxyFactory(new SystemProxyFactory);
    m_manager.setRedirectPolicy(QNetworkRequest::NoLessSafeRedirectPolicy);
    connect(&m_manager, &QNetworkAccessManager::authenticationRequired, this,
            [this](QNetworkReply *reply, QAuthenticator *authenticator) {
                if (m_credentialsOffered || (m_userName.isEmpty() && m_password.isEmpty())
                    || !sameOrigin(reply->url(), m_credentialOrigin))
                    return; // left empty, the request ends with the server's 401
                m_credentialsOffered = true;
                authenticator->setUser(m_userName);
                authenticator->setPassword(m_password);
            });
}

HttpTransfer::~HttpTransfer()
{
    if (m_reply) {
        m_reply->disconnect(this);
        m_reply->abort();
        m_reply.reset();
    }
}

void HttpTransfer::start()
{
    QNetworkRequest request(m_url);
    request.setHeader(QNetworkRequest::UserAgentHeader, QByteArrayLiteral("TqvTravune"));
    request.setRawHeader("Accept", "*/*");
    // Content-Length must describe the bytes handed on, so no transparent decompression.
    request.setRawHeader("Accept-Encoding", "identity");
    request.setRawHeader("Cache-Control", "no-cache");
    request.setRawHeader("Pragma", "no-cache");
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute,
                         QNetworkRequest::AlwaysNetwork);
    request.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
    request.setAttribute(QNetworkRequest::Http2AllowedAttribute, false);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::NoLessSafeRedirectPolicy);
    request.setMaximumRedirectsAllowed(MaxRedirects);
    request.setTransferTimeout(m_idleTimeoutMs);

    m_reply.reset(m_manager.get(request));
    m_reply->setReadBufferSize(ReadAhead);
    connect(m_reply.get(), &QNetworkReply::metaDataChanged, this,
            [this] { m_metaDataSeen = true; });
    // The headers seen so far belonged to a redirect: wait for the next response's.
    connect(m_reply.get(), &QNetworkReply::redirected, this, [this] {
        m_metaDataSeen = false;
        m_redirected = true;
    });
    connect(m_reply.get(), &QNetworkReply::metaDataChanged, this, &HttpTransfer::progressed);
    connect(m_reply.get(), &QNetworkReply::readyRead, this, &HttpTransfer::progressed);
    connect(m_reply.get(), &QNetworkReply::finished, this, &HttpTransfer::progressed);
}

template<typename Done>
void HttpTransfer::waitUntil(Done done)
{
    m_interrupted = m_quitting;
    // Most waits find their data already buffered: no loop is set up for them.
    if (!m_reply || done() || m_reply->isFinished())
        return;
    QEventLoop loop;
    const QMetaObject::Connection connections[] = {
        connect(m_reply.get(), &QNetworkReply::metaDataChanged, &loop, &QEventLoop::quit),
        connect(m_reply.get(), &QNetworkReply::readyRead, &loop, &QEventLoop::quit),
        connect(m_reply.get(), &QNetworkReply::finished, &loop, &QEventLoop::quit),
    };
    m_loop = &loop;
    while (!done() && !m_reply->isFinished() && !m_interrupted) {
        // Once the application is quitting, every event loop returns at once without waiting:
        // looping on would spin forever, so the wait ends as if interrupted.
        if (loop.exec() != 0) {
            m_quitting = true;
            m_interrupted = true;
            break;
        }
    }
    m_loop = nullptr;
    for (const auto &connection : connections)
        disconnect(connection);
}

void HttpTransfer::waitForResponse()
{
    waitUntil([this] { return hasResponse(); });
}

void HttpTransfer::waitForData()
{
    waitUntil([this] { return m_reply->bytesAvailable() > 0; });
}

void HttpTransfer::interrupt()
{
    m_interrupted = true;
    if (m_loop)
        m_loop->quit();
}

bool HttpTransfer::hasResponse() const
{
    if (!m_reply)
        return false;
    if (m_reply->isFinished())
        return statusCode() != 0;
    const int status = statusCode();
    if (!m_metaDataSeen || status == 0)
        return false;
    // A redirect about to be followed is not the final response; a 3xx without a target is.
    return !(status >= 300 && status <= 399 && m_reply->hasRawHeader("Location"));
}

int HttpTransfer::statusCode() const
{
    return m_reply ? m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt() : 0;
}

QByteArray HttpTransfer::statusText() const
{
    return m_reply ? m_reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toByteArray()
                   : QByteArray();
}

std::optional<QByteArray> HttpTransfer::contentLength() const
{
    if (!m_reply || !m_reply->hasRawHeader("Content-Length"))
        return std::nullopt;
    const QByteArray value = m_reply->rawHeader("Content-Length");
    // After a redirect Qt may keep the redirect response's headers and append the final
    // response's to them ("5, 26"); the final response's value comes last.
    if (m_redirected)
        return value.mid(value.lastIndexOf(',') + 1).trimmed();
    return value;
}

QByteArray HttpTransfer::contentType() const
{
    return m_reply ? m_reply->rawHeader("Content-Type") : QByteArray();
}

qint64 HttpTransfer::read(char *data, qint64 maxSize)
{
    if (!m_reply)
        return -1;
    if (m_reply->bytesAvailable() > 0)
        return m_reply->read(data, maxSize);
    return m_reply->isFinished() ? -1 : 0;
}

bool HttpTransfer::networkFailed() const
{
    return !m_reply || (m_reply->error() != QNetworkReply::NoError && statusCode() == 0);
}

QString HttpTransfer::errorString() const
{
    if (!m_reply)
        return QString();
    switch (m_reply->error()) {
    case QNetworkReply::NoError:
        return QString();
    case QNetworkReply::ConnectionRefusedError:
        return tr("Sunucu bağlantıyı reddetti.");
    case QNetworkReply::RemoteHostClosedError:
        return tr("Sunucu bağlantıyı beklenmedik biçimde kapattı.");
    case QNetworkReply::HostNotFoundError:
        return tr("Sunucu bulunamadı: %1").arg(m_reply->url().host());
    case QNetworkReply::TimeoutError:
    case QNetworkReply::OperationCanceledError:
        return tr("Sunucu zamanında yanıt vermedi.");
    case QNetworkReply::SslHandshakeFailedError:
        return tr("Güvenli bağlantı kurulamadı: sunucunun sertifikası doğrulanamadı.");
    case QNetworkReply::TooManyRedirectsError:
        return tr("Sunucu %1 kereden fazla yönlendirdi.").arg(MaxRedirects);
    case QNetworkReply::InsecureRedirectError:
        return tr(
            "Güvenli (https) bir adresten güvensiz (http) bir adrese yönlendirme reddedildi.");
    case QNetworkReply::AuthenticationRequiredError:
        return tr("Sunucu kimlik doğrulaması istedi; kullanıcı adı ya da parola kabul edilmedi.");
    case QNetworkReply::ProxyConnectionRefusedError:
    case QNetworkReply::ProxyConnectionClosedError:
    case QNetworkReply::ProxyNotFoundError:
    case QNetworkReply::ProxyTimeoutError:
    case QNetworkReply::ProxyAuthenticationRequiredError:
        return tr("Vekil sunucu (proxy) üzerinden bağlanılamadı: %1").arg(m_reply->errorString());
    default:
        return tr("Ağ hatası: %1").arg(m_reply->errorString());
    }
}

} // namespace travune
