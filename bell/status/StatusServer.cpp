#include "status/StatusServer.h"

#include "status/StatusDocuments.h"

#include <QHttpServer>
#include <QHttpServerRequest>
#include <QHttpServerResponse>

namespace bell {

namespace {

QHttpServerResponse answer(const QHttpServerRequest &request, const char *type,
                           const QByteArray &body)
{
    if (request.method() != QHttpServerRequest::Method::Get)
        return QHttpServerResponse(QHttpServerResponder::StatusCode::MethodNotAllowed);
    return QHttpServerResponse(QByteArray(type), body);
}

} // namespace

StatusServer::StatusServer(LimitedTcpServer::Limits limits, QObject *parent)
    : QObject(parent)
    , m_tcp(new LimitedTcpServer(limits, this))
    , m_http(std::make_unique<QHttpServer>())
{
    m_tcp->setReader(m_http.get());
    m_http->route(QStringLiteral("/durum"), [this](const QHttpServerRequest &request) {
        return answer(request, "application/json", m_json);
    });
    m_http->route(QStringLiteral("/metrics"), [this](const QHttpServerRequest &request) {
        return answer(request, "text/plain; version=0.0.4; charset=utf-8", m_metrics);
    });
    // Any other path: the server's own 404.
    setSnapshot(StatusSnapshot());
}

StatusServer::~StatusServer()
{
    // The HTTP server goes first: it holds the sockets' requests.
    m_http.reset();
}

bool StatusServer::listen(quint16 port)
{
    m_error.clear();
    if (!m_tcp->listen(QHostAddress::Any, port)) {
        m_error = tr("Durum bildirimi %1 numaralı kapıda açılamadı: %2")
                      .arg(port)
                      .arg(m_tcp->serverError() == QAbstractSocket::AddressInUseError
                               ? tr("kapıyı başka bir program kullanıyor")
                               : tr("sistem izin vermedi"));
        return false;
    }
    m_http->bind(m_tcp);
    return true;
}

bool StatusServer::isListening() const
{
    return m_tcp->isListening();
}

quint16 StatusServer::port() const
{
    return m_tcp->serverPort();
}

int StatusServer::openConnections() const
{
    return m_tcp->openConnections();
}

void StatusServer::setSnapshot(const StatusSnapshot &snapshot)
{
    m_json = StatusDocuments::json(snapshot);
    m_metrics = StatusDocuments::metrics(snapshot);
}

QString StatusServer::errorString() const
{
    return m_error;
}

} // namespace bell
