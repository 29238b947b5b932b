#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QTimer>
#include <QUrl>

#include <memory>

namespace travune {

class TransferEngine;

// One GET over TransferEngine (so under the rules of every transfer: https, status, redirects,
// credentials only to `credentialOrigin`) that collects the body in memory up to `maxSize`
// bytes. It never blocks: finished() tells when it is over.
class PageFetch : public QObject
{
    Q_OBJECT

public:
    PageFetch(const QUrl &url, const QString &userName, const QString &password,
              const QUrl &credentialOrigin, qint64 maxSize, QObject *parent = nullptr);
    ~PageFetch() override;

    // Gives up after `ms` milliseconds in all; without it only the transfer's idle limit holds.
    void setTimeLimit(int ms);
    void start();

    QUrl url() const { return m_url; }
    bool isFinished() const { return m_finished; }
    bool succeeded() const { return m_finished && m_errorString.isEmpty(); }
    QByteArray body() const { return m_body; }
    // The final response's Content-Type header, as sent.
    QByteArray contentType() const { return m_contentType; }
    // Why the fetch failed, one short sentence for the user; empty after success.
    QString errorString() const { return m_errorString; }

signals:
    void finished();

private:
    void progress();
    void finish(const QString &errorString);

    QUrl m_url;
    QString m_userName;
    QString m_password;
    QUrl m_credentialOrigin;
    qint64 m_maxSize;
    std::unique_ptr<TransferEngine> m_transfer;
    bool m_accepted = false;
    QTimer m_timeLimit;
    bool m_finished = false;
    QByteArray m_body;
    QByteArray m_contentType;
    QString m_errorString;
};

} // namespace travune
