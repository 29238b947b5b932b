#pragma once

#include <QList>
#include <QPointer>
#include <QTcpServer>

class QTcpSocket;

namespace bell {

// The listening socket under the status endpoint's HTTP server. Qt HTTP Server 6.4 sets no limits
// of its own: it keeps every connection a client opens, buffers a request until it is whole,
// and after a request it cannot parse leaves the connection open. So each connection is accepted
// here only while fewer than maxConnections are open, closed once a request waiting in it
// exceeds maxRequestBytes, and closed after lifetimeMs whatever it does (a slow client, an idle
// keep-alive, a refused request); the client opens a new one for its next request.
class LimitedTcpServer : public QTcpServer
{
    Q_OBJECT

public:
    struct Limits
    {
        int maxConnections = 32;
        qint64 maxRequestBytes = 8 * 1024;
        int lifetimeMs = 10 * 1000;
    };

    explicit LimitedTcpServer(Limits limits, QObject *parent = nullptr);

    // The object that reads the sockets (the HTTP server): it is cut off from a socket that is
    // closed for its size, before it reads what is waiting there.
    void setReader(QObject *reader) { m_reader = reader; }
    int openConnections();

protected:
    void incomingConnection(qintptr descriptor) override;

private:
    void close(QTcpSocket *socket);

    Limits m_limits;
    QPointer<QObject> m_reader;
    QList<QPointer<QTcpSocket>> m_open;
};

} // namespace bell
