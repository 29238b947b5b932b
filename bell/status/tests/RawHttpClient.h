#pragma once

// A client that writes whatever bytes a test gives, as a hostile or careless one does, and reads
// the answer without blocking the event loop the server in the same process runs on.

#include <QByteArray>
#include <QHostAddress>
#include <QTcpSocket>
#include <QTest>

#include <memory>

namespace statustest {

class RawHttpClient
{
public:
    explicit RawHttpClient(quint16 port)
        : m_socket(std::make_unique<QTcpSocket>())
    {
        QObject::connect(m_socket.get(), &QTcpSocket::readyRead,
                         [this] { m_received += m_socket->readAll(); });
        QObject::connect(m_socket.get(), &QTcpSocket::disconnected, [this] { m_closed = true; });
        QObject::connect(m_socket.get(), &QTcpSocket::errorOccurred, [this] { m_closed = true; });
        m_socket->connectToHost(QHostAddress::LocalHost, port);
    }

    bool waitConnected(int ms = 5000)
    {
        return QTest::qWaitFor(
                   [this] {
                       return m_socket->state() == QAbstractSocket::ConnectedState || m_closed;
                   },
                   ms)
               && !m_closed;
    }
    void send(const QByteArray &bytes) { m_socket->write(bytes); }

    // Waits until a whole answer has come or the server closed; false on the deadline.
    bool waitDone(int ms = 5000)
    {
        return QTest::qWaitFor([this] { return m_closed || hasWholeAnswer(); }, ms);
    }
    bool isClosed() const { return m_closed; }
    // The status of the answer; 0 when none came.
    int status() const
    {
        if (!m_received.startsWith("HTTP/1."))
            return 0;
        return m_received.mid(9, 3).toInt();
    }
    QByteArray header(const QByteArray &name) const
    {
        for (const QByteArray &line : head().split('\n')) {
            const qsizetype colon = line.indexOf(':');
            if (colon > 0 && line.left(colon).trimmed().compare(name, Qt::CaseInsensitive) == 0)
                return line.mid(colon + 1).trimmed();
        }
        return {};
    }
    QByteArray body() const
    {
        const qsizetype end = m_received.indexOf("\r\n\r\n");
        return end < 0 ? QByteArray() : m_received.mid(end + 4);
    }

private:
    QByteArray head() const
    {
        const qsizetype end = m_received.indexOf("\r\n\r\n");
        return end < 0 ? QByteArray() : m_received.left(end);
    }
    bool hasWholeAnswer() const
    {
        const qsizetype end = m_received.indexOf("\r\n\r\n");
        if (end < 0)
            return false;
        return body().size() >= header("Content-Length").toLongLong();
    }

    std::unique_ptr<QTcpSocket> m_socket;
    QByteArray m_received;
    bool m_closed = false;
};

} // namespace statustest
