#include "info/PageFetch.h"

#include "core/HttpTransfer.h"

#include <array>

namespace travune {

PageFetch::PageFetch(const QUrl &url, const QString &userName, const QString &password,
                     const QUrl &credentialOrigin, qint64 maxSize, QObject *parent)
    : QObject(parent)
    , m_url(url)
    , m_userName(userName)
    , m_password(password)
    , m_credentialOrigin(credentialOrigin)
    , m_maxSize(maxSize)
{
    m_timeLimit.setSingleShot(true);
    connect(&m_timeLimit, &QTimer::timeout, this,
            [this] { finish(tr("Sunucu zamanında yanıt vermedi.")); });
}

PageFetch::~PageFetch() = default;

void PageFetch::setTimeLimit(int ms)
{
    m_timeLimit.setInterval(ms);
}

void PageFetch::start()
{
    if (m_http || m_finished)
        return;
    m_http = std::make_unique<HttpTransfer>(m_url, m_userName, m_password, m_credentialOrigin);
    connect(m_http.get(), &HttpTransfer::progressed, this, &PageFetch::progress);
    m_http->start();
    if (m_timeLimit.interval() > 0)
        m_timeLimit.start();
}

void PageFetch::progress()
{
    if (m_finished || !m_http)
        return;
    if (!m_http->hasResponse()) {
        if (m_http->networkFailed())
            finish(tr("Sunucuya ulaşılamadı. %1").arg(m_http->errorString()).trimmed());
        return;
    }
    const int status = m_http->statusCode();
    if (status < 200 || status > 299) {
        finish(tr("Sunucu sayfayı vermedi (HTTP %1).").arg(status));
        return;
    }
    const QString tooLarge = tr("Sayfa %1 KiB sınırından büyük.").arg(m_maxSize / 1024);
    if (const auto length = m_http->contentLength();
        length && length->trimmed().toLongLong() > m_maxSize) {
        finish(tooLarge);
        return;
    }
    m_contentType = m_http->contentType();

    std::array<char, 16 * 1024> block;
    for (;;) {
        const qint64 count = m_http->read(block.data(), block.size());
        if (count == 0)
            return; // more to come
        if (count < 0) {
            // Everything was read; a body cut short still counts as a failure.
            finish(m_http->errorString());
            return;
        }
        if (count > m_maxSize - m_body.size()) {
            finish(tooLarge);
            return;
        }
        m_body.append(block.data(), count);
    }
}

void PageFetch::finish(const QString &errorString)
{
    m_finished = true;
    m_errorString = errorString;
    m_timeLimit.stop();
    if (!m_errorString.isEmpty())
        m_body.clear();
    // This may run inside the request's own signal: the request goes once that has returned.
    if (m_http) {
        m_http->disconnect(this);
        m_http.release()->deleteLater();
    }
    emit finished();
}

} // namespace travune
