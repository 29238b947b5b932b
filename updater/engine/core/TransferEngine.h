#pragma once

#include "core/HttpTransfer.h"
#include "core/TransferPace.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QObject>
#include <QString>
#include <QTimer>
#include <QUrl>

#include <functional>
#include <optional>

namespace travune {

// The mechanics of one GET that every fetch of the updater shares: the request over
// HttpTransfer, the final response's status and length judged once, the body handed on in
// blocks within a size cap. Callers drive it either blocking (waitForResponse, readAll: the
// application's events keep flowing) or from its progressed() signal (checkResponse,
// readAvailable); what counts as a complete result stays theirs.
class TransferEngine : public QObject
{
    Q_OBJECT

public:
    // The most a transfer may deliver: its sizes are 32-bit signed counts.
    static constexpr qint64 MaxTransferSize = 0x7FFFFFFF;
    // Longest time between two passes of event handling while blocks keep coming.
    static constexpr qint64 EventPassIntervalMs = 4;
    // The final response's headers must be complete this long after the request, and a page's
    // whole body too: a small page takes seconds even on a poor line, while a server that never
    // quite stops sending would otherwise hold the check for ever. A file's body may take longer
    // on a slow line and is held to TransferPace's floor instead.
    static constexpr int TimeLimitMs = 120'000;

    struct Limits
    {
        // A response without Content-Length is refused.
        bool lengthRequired = false;
        // Bytes the body may have; a larger announced length or body is refused.
        qint64 maxSize = MaxTransferSize;
        // How long the request may show no activity before it is given up.
        int idleTimeoutMs = 60'000;
        // Bytes handed on per block.
        qint64 blockSize = 16 * 1024;
        // The body, too, must be complete within TimeLimitMs (a page, not a file).
        bool bodyWithinTimeLimit = false;
    };

    enum class Response { Pending, Accepted, Refused, Stopped };
    enum class Read { Pending, Ended, Refused, Stopped };

    // Takes one block; false stops the transfer (the sink keeps its own reason).
    using Sink = std::function<bool(const char *data, qint64 count)>;
    // Polled between steps of a blocking transfer: true ends it as cancelled.
    using StopRequest = std::function<bool()>;

    TransferEngine(const QUrl &url, const QString &userName, const QString &password,
                   const QUrl &credentialOrigin, const Limits &limits, QObject *parent = nullptr);
    ~TransferEngine() override;

    void start();
    // Ends a blocking wait at once; the caller's StopRequest decides what follows.
    void interrupt() { m_http.interrupt(); }
    // The application began to quit during a wait: the transfer has to end as if cancelled.
    bool applicationQuitting() const { return m_http.applicationQuitting(); }

    // Judges the final response once its headers are there: Refused with errorString() for an
    // unreachable server, a status other than 2xx, a missing (when required), unreadable or
    // too large length.
    Response checkResponse();
    // Blocks until checkResponse() decides, or `stop` asks to end.
    Response waitForResponse(const StopRequest &stop);

    // Hands on what has arrived: Pending when more is to come, Ended once everything was read,
    // Refused when the body outgrew its cap, came too slowly, ran out of time (errorString) or
    // the sink said no.
    Read readAvailable(const Sink &sink);
    // Blocks until the body has been read; the application's events are handled every few
    // milliseconds meanwhile, so windows stay live and `stop` can take effect.
    Read readAll(const Sink &sink, const StopRequest &stop);

    // The announced length of the accepted response, when it had one.
    std::optional<qint32> contentLength() const { return m_contentLength; }
    QByteArray contentType() const { return m_http.contentType(); }
    qint64 received() const { return m_received; }
    // Why the request failed at the network level (a body cut short included); empty if not.
    QString networkErrorString() const { return m_http.errorString(); }
    // Why checkResponse() or a read refused, one sentence for the user.
    QString errorString() const { return m_errorString; }

signals:
    // Headers, data or the end of the request arrived: for callers that do not block.
    void progressed();

private:
    Response refuse(const QString &message);
    // One block; -1 at the end, 0 when nothing is buffered, -2 after a refusal.
    qint64 readBlock(const Sink &sink);
    // Everything that arrived has been read: true, with the reason, when the body trickles.
    bool tooSlow();
    void timeLimitReached();

    HttpTransfer m_http;
    Limits m_limits;
    QByteArray m_block;
    std::optional<qint32> m_contentLength;
    qint64 m_received = 0;
    QString m_errorString;
    QElapsedTimer m_clock;
    QTimer m_timeLimit;
    std::optional<TransferPace> m_pace; // from the accepted response on
    bool m_cut = false;                 // ended by a time or rate rule, m_errorString says which
};

} // namespace travune
