/*
 * Answers HTTP or HTTPS requests on the loopback interface with prepared responses. A new
 * connection gets a plain or TLS socket, serve() collects its bytes until the request header is
 * complete and records the request, and answer() looks the path up in m_routes and writes the
 * response, faults included. One request is handled per connection. Everything is driven by
 * signals, so the server's thread has to run an event loop.
 */
#include "support/TestHttpServer.h"

#include <QHostAddress>
#include <QPointer>
#include <QSslSocket>
#include <QTimer>

namespace testsupport {

namespace {

QByteArray reasonPhrase(int status)
{
    switch (status) {
    case 200:
        return "OK";
    case 301:
        return "Moved Permanently";
    case 302:
        return "Found";
    case 401:
        return "Unauthorized";
    case 404:
        return "Not Found";
    case 500:
        return "Internal Server Error";
    default:
        return "Status";
    }
}

} // namespace

TestHttpServer::TestHttpServer(const QSslConfiguration &tls, QObject *parent)
    : QTcpServer(parent)
    , m_tls(!tls.localCertificate().isNull())
    , m_tlsConfiguration(tls)
{
    // Port 0 lets the system pick a free port, so several servers can run at once; url() reads the
    // chosen one back.
    listen(QHostAddress::LocalHost, 0);
}

// The path is appended directly to the port, so it has to begin with a slash.
QUrl TestHttpServer::url(const QByteArray &path) const
{
    return QUrl(QStringLiteral("%1://127.0.0.1:%2%3")
                    .arg(m_tls ? QStringLiteral("https") : QStringLiteral("http"))
                    .arg(serverPort())
                    .arg(QString::fromLatin1(path)));
}

// Compares with the raw request target, so "/a" and "/a?x=1" are counted apart.
int TestHttpServer::count(const QByteArray &path) const
{
    int n = 0;
    for (const Request &request : m_requests)
        n += request.path == path;
    return n;
}

TestHttpServer::Response TestHttpServer::ok(const QByteArray &body)
{
    Response response;
    response.body = body;
    return response;
}

TestHttpServer::Response TestHttpServer::slow(const QByteArray &body, int chunkSize, int intervalMs)
{
    Response response = ok(body);
    // A positive chunk size makes answer() send by timer: 10 bytes in chunks of 4 go out as 4, 4
    // and 2.
    response.chunkSize = chunkSize;
    response.chunkIntervalMs = intervalMs;
    return response;
}

TestHttpServer::Response TestHttpServer::redirect(int status, const QByteArray &location)
{
    Response response;
    response.status = status;
    response.body = "moved";
    response.headers.append(std::pair<QByteArray, QByteArray>("Location", location));
    return response;
}

void TestHttpServer::incomingConnection(qintptr descriptor)
{
    QTcpSocket *socket = nullptr;
    if (m_tls) {
        auto *tlsSocket = new QSslSocket(this);
        tlsSocket->setSocketDescriptor(descriptor);
        tlsSocket->setSslConfiguration(m_tlsConfiguration);
        // A client that refuses the certificate just goes away.
        connect(tlsSocket, &QSslSocket::sslErrors, tlsSocket, &QObject::deleteLater);
        tlsSocket->startServerEncryption();
        socket = tlsSocket;
    } else {
        socket = new QTcpSocket(this);
        socket->setSocketDescriptor(descriptor);
    }
    // Both signals may arrive for one socket; repeated deleteLater() calls still delete it once.
    connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    connect(socket, &QTcpSocket::errorOccurred, socket, &QObject::deleteLater);
    serve(socket);
}

void TestHttpServer::serve(QTcpSocket *socket)
{
    // Shared because a request header may arrive in several pieces, each in its own call of the
    // lambda.
    auto buffer = std::make_shared<QByteArray>();
    connect(socket, &QTcpSocket::readyRead, this, [this, socket, buffer] {
        buffer->append(socket->readAll());
        const qsizetype end = buffer->indexOf("\r\n\r\n");
        if (end < 0)
            return;
        const QList<QByteArray> lines = buffer->left(end).split('\n');
        buffer->clear();
        // Later bytes, such as a request body, must not be parsed as a second request.
        disconnect(socket, &QTcpSocket::readyRead, this, nullptr);

        Request request;
        // "GET /a.htm HTTP/1.1" gives "/a.htm" at index 1; value() returns an empty path for a
        // malformed line instead of reading out of range.
        const QList<QByteArray> requestLine = lines.value(0).trimmed().split(' ');
        request.path = requestLine.value(1);
        for (qsizetype i = 1; i < lines.size(); ++i) {
            const qsizetype colon = lines[i].indexOf(':');
            if (colon > 0)
                request.headers.insert(lines[i].left(colon).trimmed().toLower(),
                                       lines[i].mid(colon + 1).trimmed());
        }
        m_requests.append(request);
        answer(socket, request);
    });
}

void TestHttpServer::answer(QTcpSocket *socket, const Request &request)
{
    Response missing;
    missing.status = 404;
    missing.body = "not here";
    Response response = m_routes.value(request.path, missing);
    // The connection stays open and silent, so the client runs into its own timeout; the request
    // has already been counted.
    if (response.neverAnswer)
        return;
    if (response.dropWithoutAnswer) {
        socket->abort();
        return;
    }
    // basicAuth holds the plain credentials, encoded here for the comparison. On a mismatch the
    // whole response is replaced, so its length and chunk settings fall back to the defaults as
    // well.
    if (!response.basicAuth.isEmpty()
        && request.headers.value("authorization") != "Basic " + response.basicAuth.toBase64()) {
        response = Response();
        response.status = 401;
        response.body = "who are you";
        response.headers.append(
            std::pair<QByteArray, QByteArray>("WWW-Authenticate", "Basic realm=\"test\""));
    }

    QByteArray head = "HTTP/1.1 " + QByteArray::number(response.status) + " "
                      + reasonPhrase(response.status) + "\r\nConnection: close\r\n";
    for (const auto &[name, value] : std::as_const(response.headers))
        head += name + ": " + value + "\r\n";
    QByteArray body = response.body;
    // Chooses what length is announced: for the body "moved", Exact announces 5 and sends 5, while
    // OneShort announces 5 and sends 4. With Omit the client learns the end only from the close.
    switch (response.length) {
    case Response::Length::Exact:
        head += "Content-Length: " + QByteArray::number(body.size()) + "\r\n";
        break;
    case Response::Length::OneShort:
        head += "Content-Length: " + QByteArray::number(body.size()) + "\r\n";
        body.chop(1);
        break;
    case Response::Length::Given:
        head += "Content-Length: " + response.givenLength + "\r\n";
        break;
    case Response::Length::Omit:
        break;
    }
    socket->write(head + "\r\n");

    if (response.chunkSize <= 0) {
        socket->write(body);
        // disconnectFromHost() closes only after the pending bytes are written, whereas abort()
        // would discard them.
        if (!response.keepOpen)
            socket->disconnectFromHost();
        return;
    }
    // As a child of the socket, the timer goes away with it. The first chunk leaves after one
    // interval, while the header has already been written.
    auto *timer = new QTimer(socket);
    auto sent = std::make_shared<qsizetype>(0);
    QPointer<QTcpSocket> guarded(socket);
    connect(timer, &QTimer::timeout, socket,
            [guarded, timer, body, sent, size = response.chunkSize] {
                if (!guarded || guarded->state() != QAbstractSocket::ConnectedState) {
                    timer->stop();
                    return;
                }
                guarded->write(body.mid(*sent, size));
                *sent += size;
                // An empty body ends at the first tick. This path closes the connection without
                // looking at keepOpen.
                if (*sent >= body.size()) {
                    timer->stop();
                    guarded->disconnectFromHost();
                }
            });
    timer->start(response.chunkIntervalMs);
}

} // namespace testsupport
