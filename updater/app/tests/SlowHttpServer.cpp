/*
 * Gives each connection one canned answer and then closes it. Request bytes gather in properties
 * of the socket itself until the header is complete; serve() then looks the path up in m_routes
 * and writes the body, whole or in timed pieces.
 */
#include "SlowHttpServer.h"

#include <QPointer>
#include <QTcpSocket>
#include <QTimer>

SlowHttpServer::SlowHttpServer(QObject *parent)
    : QObject(parent)
{
    connect(&m_server, &QTcpServer::newConnection, this, [this] {
        while (QTcpSocket *socket = m_server.nextPendingConnection()) {
            connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            connect(socket, &QTcpSocket::readyRead, this, [this, socket] { serve(socket); });
        }
    });
}

bool SlowHttpServer::listen()
{
    // Port 0 lets the system pick a free port, so url() is usable only after this succeeds.
    return m_server.listen(QHostAddress::LocalHost, 0);
}

QString SlowHttpServer::url(const QString &path) const
{
    return QStringLiteral("http://127.0.0.1:%1%2").arg(port()).arg(path);
}

void SlowHttpServer::serve(QTcpSocket *socket)
{
    if (socket->property("answered").toBool())
        return;
    // One readyRead may bring only part of the header, so earlier bytes are kept and joined.
    QByteArray request = socket->property("request").toByteArray() + socket->readAll();
    socket->setProperty("request", request);
    if (!request.contains("\r\n\r\n"))
        return;
    socket->setProperty("answered", true);

    const QList<QByteArray> words = request.left(request.indexOf("\r\n")).split(' ');
    const QString path = QString::fromLatin1(words.value(1));
    if (request.contains("\r\nUser-Agent: TqvTravune\r\n"))
        m_requests << path;
    const auto found = m_routes.constFind(path);
    // A copy, so a later setRoute() leaves a running download unchanged.
    const Route route = found != m_routes.cend() ? *found : Route{404, "yok", 0, 0};

    QByteArray head = "HTTP/1.0 " + QByteArray::number(route.status)
        + (route.status == 200 ? " OK" : " Not Found") + "\r\nContent-Length: "
        + QByteArray::number(route.body.size()) + "\r\nConnection: close\r\n\r\n";
    socket->write(head);
    if (route.chunkSize <= 0) {
        socket->write(route.body);
        socket->disconnectFromHost();
        return;
    }
    // Piece by piece on a timer; the socket may go away in between.
    QPointer<QTcpSocket> guard(socket);
    auto *timer = new QTimer(socket);
    // Shared, so the offset survives from one tick to the next.
    auto sent = std::make_shared<qsizetype>(0);
    connect(timer, &QTimer::timeout, socket, [guard, timer, sent, route] {
        if (!guard)
            return;
        guard->write(route.body.mid(*sent, route.chunkSize));
        *sent += route.chunkSize;
        // With 10 bytes and chunkSize 4 the ticks write 4, 4 and 2; the offset reaches 12 and the
        // connection closes.
        if (*sent >= route.body.size()) {
            timer->stop();
            guard->disconnectFromHost();
        }
    });
    timer->start(route.chunkDelayMs);
}
