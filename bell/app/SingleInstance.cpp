/*
 * Lets a start find out whether another Belvane already holds the same data folder, and ask that
 * one to show itself. The constructor derives a lock file and a local socket name from the folder.
 * claim() then either takes the lock and listens, or connects and sends the request, which
 * readRequest() in the first process turns into showRequested(). Without a runtime folder there is
 * no lock, and claim() answers Unguarded.
 */
#include "app/SingleInstance.h"

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QLocalSocket>
#include <QStandardPaths>
#include <QThread>

namespace bell {

namespace {

const QByteArray ShowRequest = QByteArrayLiteral("show\n");
// The first Belvane takes its lock a moment before it listens.
constexpr int ConnectWaitMs = 5000;

} // namespace

SingleInstance::SingleInstance(const QString &folder, QObject *parent)
    : QObject(parent)
{
    QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (runtime.isEmpty())
        return;
    // The canonical path resolves symbolic links, so two routes to one folder give the same key.
    // It is empty for a folder that does not exist, hence the fallback to the absolute path. The
    // hash makes the key 40 hex digits however long the path is.
    const QString canonical = QFileInfo(folder).canonicalFilePath();
    const QByteArray key =
        QCryptographicHash::hash(
            (canonical.isEmpty() ? QFileInfo(folder).absoluteFilePath() : canonical).toUtf8(),
            QCryptographicHash::Sha1)
            .toHex();
    const QString base =
        QDir(runtime).filePath(QStringLiteral("belvane-") + QString::fromLatin1(key));
    m_serverName = base;
    m_lock = std::make_unique<QLockFile>(base + QStringLiteral(".lock"));
    // Only a dead owner makes the lock stale, however long the first Belvane runs.
    m_lock->setStaleLockTime(0);
    m_server.setSocketOptions(QLocalServer::UserAccessOption);
    connect(&m_server, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket *socket = m_server.nextPendingConnection()) {
            connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
            connect(socket, &QLocalSocket::readyRead, this,
                    [this, socket] { readRequest(socket); });
            // The request may have arrived before readyRead was connected, so it is looked for at
            // once; if it is still incomplete, the signal brings the rest.
            readRequest(socket);
        }
    });
}

SingleInstance::~SingleInstance()
{
    m_server.close();
}

SingleInstance::Claim SingleInstance::claim(bool show)
{
    if (!m_lock)
        return Claim::Unguarded;
    // Zero means no waiting. Only the lock's holder goes on to remove the socket name, so a
    // running first Belvane does not lose its socket to a later start.
    if (m_lock->tryLock(0)) {
        // A socket left by a Belvane that was killed is in the way.
        QLocalServer::removeServer(m_serverName);
        m_server.listen(m_serverName);
        return Claim::First;
    }
    // LockFailedError means that another process holds the lock; other errors say nothing about a
    // second Belvane.
    if (m_lock->error() != QLockFile::LockFailedError)
        return Claim::Unguarded;
    if (!show)
        return Claim::Another;
    // At least one attempt is made. The deadline is checked only between attempts, so the call can
    // last somewhat longer than ConnectWaitMs.
    QDeadlineTimer deadline(ConnectWaitMs);
    do {
        QLocalSocket socket;
        socket.connectToServer(m_serverName);
        if (socket.waitForConnected(500)) {
            socket.write(ShowRequest);
            const bool sent = socket.waitForBytesWritten(2000);
            socket.disconnectFromServer();
            if (socket.state() != QLocalSocket::UnconnectedState)
                socket.waitForDisconnected(1000);
            if (sent)
                return Claim::Another;
        }
        QThread::msleep(100);
    } while (!deadline.hasExpired());
    return Claim::Unreachable;
}

void SingleInstance::readRequest(QLocalSocket *socket)
{
    // Only the one request is known; anything else, or more, is dropped.
    if (socket->bytesAvailable() < ShowRequest.size())
        return;
    const QByteArray request = socket->read(ShowRequest.size());
    if (request == ShowRequest)
        emit showRequested();
    // One connection carries one request: closing it drops any further bytes, and the disconnect
    // leads to the socket's deleteLater().
    socket->abort();
}

} // namespace bell
