#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QSslConfiguration>
#include <QTcpServer>
#include <QUrl>

namespace testsupport {

// An HTTP/1.1 server on 127.0.0.1 (any free port) for the tests and benchmarks. Every route
// answers one way, including on purpose the wrong ways: no or wrong lengths, dropped
// connections, slow bodies, redirects, authentication. One request per connection.
class TestHttpServer : public QTcpServer
{
    Q_OBJECT

public:
    struct Response
    {
        int status = 200;
        QByteArray body;
        QList<std::pair<QByteArray, QByteArray>> headers;
        enum class Length { Exact, Omit, OneShort, Given } length = Length::Exact;
        QByteArray givenLength; // Length::Given: sent as is, body follows regardless
        bool dropWithoutAnswer = false;
        bool neverAnswer = false; // reads the request, then keeps the line open in silence
        bool keepOpen = false;    // after the body the line stays open in silence
        int chunkSize = 0;        // > 0: the body goes out in chunks ...
        int chunkIntervalMs = 0;  // ... this far apart
        QByteArray basicAuth;     // "user:password" that must come, else 401
    };

    struct Request
    {
        QByteArray path;
        QHash<QByteArray, QByteArray> headers; // names in lower case
    };

    // With a TLS configuration (certificate and key) the server speaks https.
    explicit TestHttpServer(const QSslConfiguration &tls = QSslConfiguration(),
                            QObject *parent = nullptr);

    void route(const QByteArray &path, const Response &response)
    {
        m_routes.insert(path, response);
    }
    QUrl url(const QByteArray &path) const;
    const QList<Request> &requests() const { return m_requests; }
    int count(const QByteArray &path) const;
    void clearRequests() { m_requests.clear(); }

    static Response ok(const QByteArray &body);
    // The body in pieces of chunkSize bytes, intervalMs apart, so that a download takes a while.
    static Response slow(const QByteArray &body, int chunkSize, int intervalMs);
    static Response redirect(int status, const QByteArray &location);

protected:
    void incomingConnection(qintptr descriptor) override;

private:
    void serve(QTcpSocket *socket);
    void answer(QTcpSocket *socket, const Request &request);

    bool m_tls = false;
    QSslConfiguration m_tlsConfiguration;
    QHash<QByteArray, Response> m_routes;
    QList<Request> m_requests;
};

} // namespace testsupport
