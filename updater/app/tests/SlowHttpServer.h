#pragma once

#include <QByteArray>
#include <QHash>
#include <QStringList>
#include <QTcpServer>

// A small HTTP/1.0 server on 127.0.0.1 for the window tests: serves fixed bodies by path,
// optionally in small pieces with a pause between them so a download takes a while.
class SlowHttpServer : public QObject
{
    Q_OBJECT

public:
    struct Route
    {
        int status = 200;
        QByteArray body;
        int chunkSize = 0; // 0: the whole body at once
        int chunkDelayMs = 0;
    };

    explicit SlowHttpServer(QObject *parent = nullptr);

    bool listen();
    quint16 port() const { return m_server.serverPort(); }
    QString url(const QString &path) const;

    void setRoute(const QString &path, const Route &route) { m_routes.insert(path, route); }
    // Paths asked for by the update component (agent "TqvTravune"), in order; the information
    // dialog's web view asks for pages too.
    QStringList requests() const { return m_requests; }

private:
    void serve(QTcpSocket *socket);

    QTcpServer m_server;
    QHash<QString, Route> m_routes;
    QStringList m_requests;
};
