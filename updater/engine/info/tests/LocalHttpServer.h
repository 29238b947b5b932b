#pragma once

#include <QByteArray>
#include <QHash>
#include <QTcpServer>
#include <QUrl>

// A minimal HTTP/1.0 server on 127.0.0.1 for the dialog's tests: fixed pages by path, 404 else.
class LocalHttpServer : public QObject
{
    Q_OBJECT

public:
    explicit LocalHttpServer(QObject *parent = nullptr);

    bool start();
    void setPage(const QString &path, const QByteArray &html);
    QUrl url(const QString &path) const;

private:
    void serve(class QTcpSocket *socket);

    QTcpServer m_server;
    QHash<QString, QByteArray> m_pages;
};
