#include "status/LimitedTcpServer.h"

#include <QTcpSocket>
#include <QTimer>

namespace bell {

LimitedTcpServer::LimitedTcpServer(Limits limits, QObject *parent)
    : QTcpServer(parent)
    , m_limits(limits)
{
}

int LimitedTcpServer::openConnections()
{
    m_open.removeAll(nullptr);
    return int(m_open.size());
}

void LimitedTcpServer::incomingConnection(qintptr descriptor)
{
    auto *socket = new QTcpSocket(this);
    if (!socket->setSocketDescriptor(descriptor)) {
        delete socket;
        return;
    }
    if (openConnections() >= m_limits.maxConnections) {
        socket->abort();
        delete socket;
        return;
    }
    m_open.append(socket);
    // Connected before the HTTP server's own reader, so a request over its size is cut before
    // it is buffered further. The server reads in a transaction, which keeps a request's bytes
    // waiting until it is whole: what waits is the request so far.
    connect(socket, &QTcpSocket::readyRead, this, [this, socket] {
        if (socket->bytesAvailable() > m_limits.maxRequestBytes)
            close(socket);
    });
    QTimer::singleShot(m_limits.lifetimeMs, socket, [this, socket] { close(socket); });
    addPendingConnection(socket);
}

void LimitedTcpServer::close(QTcpSocket *socket)
{
    if (m_reader)
        socket->disconnect(m_reader);
    socket->abort();
    // The HTTP server deletes a socket when it disconnects, but not one whose request it could
    // not parse: that one it cuts off from every signal, its own deletion included.
    socket->deleteLater();
    m_open.removeAll(socket);
}

} // namespace bell
