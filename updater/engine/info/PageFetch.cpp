/*
 * Runs one transfer, gathers its body in memory and reports the end through finished(). start()
 * creates the TransferEngine, whose progressed() signal drives progress(): first the response is
 * judged, then the bytes at hand are appended until the body ends. A refusal, a stop, the end of
 * the body and the time limit all lead to finish(), where an empty error text means success.
 */
#include "info/PageFetch.h"

#include "core/TransferEngine.h"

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
    // A fetch is good for one run: finish() leaves m_transfer null again, so m_finished is what
    // blocks a second start.
    if (m_transfer || m_finished)
        return;
    TransferEngine::Limits limits;
    limits.maxSize = m_maxSize;
    limits.bodyWithinTimeLimit = true;
    m_transfer =
        std::make_unique<TransferEngine>(m_url, m_userName, m_password, m_credentialOrigin, limits);
    connect(m_transfer.get(), &TransferEngine::progressed, this, &PageFetch::progress);
    m_transfer->start();
    if (m_timeLimit.interval() > 0)
        m_timeLimit.start();
}

void PageFetch::progress()
{
    if (m_finished || !m_transfer)
        return;
    // The response is judged until it is accepted; the same call then goes on to read, as body
    // bytes may already be waiting.
    if (!m_accepted) {
        switch (m_transfer->checkResponse()) {
        case TransferEngine::Response::Pending:
            return;
        case TransferEngine::Response::Refused:
        case TransferEngine::Response::Stopped:
            finish(m_transfer->errorString());
            return;
        case TransferEngine::Response::Accepted:
            m_accepted = true;
            m_contentType = m_transfer->contentType();
            break;
        }
    }
    const auto append = [this](const char *data, qint64 count) {
        m_body.append(data, count);
        return true;
    };
    switch (m_transfer->readAvailable(append)) {
    case TransferEngine::Read::Pending:
        return; // more to come
    case TransferEngine::Read::Ended:
        // Everything was read; a body cut short still counts as a failure.
        finish(m_transfer->networkErrorString());
        return;
    case TransferEngine::Read::Refused:
    case TransferEngine::Read::Stopped:
        finish(m_transfer->errorString());
        return;
    }
}

void PageFetch::finish(const QString &errorString)
{
    m_finished = true;
    m_errorString = errorString;
    m_timeLimit.stop();
    // A failed fetch offers no partial body.
    if (!m_errorString.isEmpty())
        m_body.clear();
    // This may run inside the request's own signal: the request goes once that has returned.
    if (m_transfer) {
        m_transfer->disconnect(this);
        m_transfer.release()->deleteLater();
    }
    // Emitted last, with the state settled, so a receiver can read the result and schedule this
    // object's deletion.
    emit finished();
}

} // namespace travune
