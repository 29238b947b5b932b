#pragma once

#include <QByteArray>
#include <QNetworkAccessManager>
#include <QObject>
#include <QString>
#include <QUrl>

#include <memory>
#include <optional>

class QEventLoop;
class QNetworkReply;

namespace travune {

// One GET over Qt Network, driven from the calling (GUI) thread. Each wait runs a local
// event loop, so the application keeps handling its events while the request is under
// way, and the caller sees a sequence of calls that return when something happened.
// Destroying the object aborts the request and releases the connection.
class HttpTransfer : public QObject
{
    Q_OBJECT

public:
    static constexpr int MaxRedirects = 10;

    // Credentials are offered only when the server that asks for them has the scheme,
    // host and port of `credentialOrigin`, and only once per transfer.
    HttpTransfer(const QUrl &url, const QString &userName, const QString &password,
                 const QUrl &credentialOrigin);
    ~HttpTransfer() override;

    // How long the request may show no activity before it is given up; set before start().
    void setIdleTimeout(int milliseconds) { m_idleTimeoutMs = milliseconds; }
    void start();

    // Each wait returns once its condition holds, the request has ended, or interrupt()
    // was called from an event handler running meanwhile.
    void waitForResponse();
    void waitForData();
    void interrupt();
    // The application began to quit during a wait: no wait can be served any more, so the
    // transfer has to end as if cancelled.
    bool applicationQuitting() const { return m_quitting; }

    // The final response's headers are known (after any redirects).
    bool hasResponse() const;
    int statusCode() const;
    QByteArray statusText() const;
    std::optional<QByteArray> contentLength() const;
    QByteArray contentType() const;

    // Copies what has arrived, up to maxSize bytes. Returns 0 when nothing is buffered
    // yet and -1 once the response has ended and everything was read.
    qint64 read(char *data, qint64 maxSize);

    bool networkFailed() const;
    QString errorString() const;

signals:
    // Headers, data or the end of the request arrived: for callers that do not wait.
    void progressed();

private:
    template<typename Done>
    void waitUntil(Done done);

    QUrl m_url;
    QString m_userName;
    QString m_password;
    QUrl m_credentialOrigin;
    bool m_credentialsOffered = false;
    bool m_metaDataSeen = false;
    bool m_interrupted = false;
    bool m_quitting = false;
    bool m_redirected = false;
    int m_idleTimeoutMs;
    QEventLoop *m_loop = nullptr;
    QNetworkAccessManager m_manager;
    std::unique_ptr<QNetworkReply> m_reply;
};

} // namespace travune
