#pragma once

#include "status/LimitedTcpServer.h"
#include "status/StatusSnapshot.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QObject>
#include <QString>

#include <memory>

class QHttpServer;

namespace bell {

// The read-only status endpoint: GET /durum (JSON) and GET /metrics (Prometheus text) on a TCP
// port of every address, answered from the last snapshot the session handed in. A request
// reads nothing else and never waits, so however many come, the bell's timer runs between
// them on the same thread. Every other method or path gets 4xx; see LimitedTcpServer for what
// is closed.
class StatusServer : public QObject
{
    Q_OBJECT

public:
    explicit StatusServer(LimitedTcpServer::Limits limits = {}, QObject *parent = nullptr);
    ~StatusServer() override;

    // Listens on the port of every address; 0 lets the system choose. False, with the reason in
    // Turkish in errorString(), when the port cannot be taken.
    bool listen(quint16 port);
    bool isListening() const;
    quint16 port() const;
    int openConnections() const;

    // The answers are written once here, not per request.
    void setSnapshot(const StatusSnapshot &snapshot);

    QString errorString() const;

private:
    LimitedTcpServer *m_tcp = nullptr;
    std::unique_ptr<QHttpServer> m_http;
    QByteArray m_json;
    QByteArray m_metrics;
    QString m_error;
};

} // namespace bell
