/*
 * Answers a local connection with one stored page or a 404 and then closes it. Pages are keyed by
 * path in m_pages; start() must succeed before url() can give a usable address, because the port
 * is known only then.
 */
#include "LocalHttpServer.h"

#include <QTcpSocket>

LocalHttpServer::LocalHttpServer(QObject *parent)
    : QObject(parent)
{
    connect(&m_server, &QTcpServer::newConnection, this, [this] {
        while (QTcpSocket *socket = m_server.nextPendingConnection()) {
            connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            connect(socket, &QTcpSocket::readyRead, this, [this, socket] { serve(socket); });
        }
    });
}

bool LocalHttpServer::start()
{
    // Port 0 lets the system pick a free one, so tests running side by side do not collide.
    return m_server.listen(QHostAddress::LocalHost, 0);
}

void LocalHttpServer::setPage(const QString &path, const QByteArray &html)
{
    m_pages.insert(path, html);
}

QUrl LocalHttpServer::url(const QString &path) const
{
    return QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(m_server.serverPort()).arg(path));
}

void LocalHttpServer::serve(QTcpSocket *socket)
{
    // Wait for the whole request head; only the request line matters here.
    if (!socket->canReadLine() || !socket->peek(64 * 1024).contains("\r\n\r\n"))
        return;
    // The peek above leaves a partial request in the buffer, so the next readyRead checks it again
    // from the start. "GET /a HTTP/1.1" splits into three parts and gives the path /a.
    const QList<QByteArray> requestLine = socket->readLine().trimmed().split(' ');
    socket->readAll();
    const QString path = requestLine.size() >= 2 ? QString::fromLatin1(requestLine.at(1)) : QString();

    QByteArray head;
    QByteArray body;
    if (m_pages.contains(path)) {
        body = m_pages.value(path);
        head = "HTTP/1.0 200 OK\r\nContent-Type: text/html; charset=utf-8\r\n";
    } else {
        body = "<html><head><title>404</title></head><body>yok</body></html>";
        head = "HTTP/1.0 404 Not Found\r\nContent-Type: text/html\r\n";
    }
    head += "Content-Length: " + QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n";
    socket->write(head + body);
    socket->disconnectFromHost();
}
