#pragma once

#include "TqvProductInfo.h"
#include "TqvTagInfo.h"
#include "UrlParts.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QObject>
#include <QString>

namespace travune {
class HttpTransfer;
}

// The update component: reads the update-information page, compares versions and
// downloads the new program file, reporting every stage through its events. Everything
// runs on the GUI thread; transfers keep the application's events flowing after every
// block they read.
class TqvTravune : public QObject
{
    Q_OBJECT

public:
    // Redirections named by pages (the redirection tag) followed by one GetInfo.
    static constexpr int MaxPageRedirections = 10;
    // Bytes asked for by every read of a transfer.
    static constexpr qint64 ReadBlockSize = 1025;

    explicit TqvTravune(QObject *owner = nullptr);
    ~TqvTravune() override;

    // Property groups, owned by the component and never replaced.
    TqvTagInfo &TagInfo() { return m_tagInfo; }
    const TqvTagInfo &TagInfo() const { return m_tagInfo; }
    TqvProductInfo &ProductInfo() { return m_productInfo; }
    const TqvProductInfo &ProductInfo() const { return m_productInfo; }

    QString UserName() const { return m_userName; }
    void SetUserName(const QString &value) { m_userName = value; }
    QString Password() const { return m_password; }
    void SetPassword(const QString &value) { m_password = value; }

    // Results of the last page read; only the component sets them.
    QString WebProductName() const { return m_webProductName; }
    QString WebAuthor() const { return m_webAuthor; }
    QString WebEmail() const { return m_webEmail; }
    QString WebVersion() const { return m_webVersion; }
    QString WebDownload() const { return m_webDownload; }
    QString WebClientFileName() const { return m_webClientFileName; }
    QString WebRedirection() const { return m_webRedirection; }
    QString WebRunParameters() const { return m_webRunParameters; }

    // State of the last transfer.
    bool Succeeded() const { return m_succeeded; }
    bool Aborted() const { return m_aborted; }
    qint32 TotalSize() const { return m_totalSize; }
    qint32 Downloaded() const { return m_downloaded; }
    // Why the last transfer or page fetch failed, in words for the user; empty after success.
    QString ErrorString() const { return m_errorString; }

    // The raw lines of the last page fetched successfully.
    QList<QByteArray> &InfoLines() { return m_infoLines; }
    const QList<QByteArray> &InfoLines() const { return m_infoLines; }

    // Reads the tags of InfoLines into the eight results.
    void ParseInfo();
    // The value of one tag line, decoded for display.
    QString ExtractContent(QByteArrayView line) const;
    // Fetches the page at ProductInfo.URL (or WebRedirection) and follows redirections.
    void GetInfo();

    // True when WebVersion is newer than ProductInfo.Version; otherwise OnNoUpdateFound
    // has fired exactly once.
    bool IsNewerVersion();

    // One GET of `address`: into InfoLines, or into `fileName` when `toFile` is set.
    // The outcome is left in Succeeded; failures fire OnDownloadError except after a
    // cancel or an error raised on the way (see ErrorString).
    void Transfer(const QString &address, const QString &userName, const QString &password,
                  bool lengthRequired, bool toFile, const QString &fileName = QString());
    // Asks a running transfer to stop at its next poll.
    void CancelTransfer();
    // Splits an address into scheme, server name (with any port) and object path.
    virtual travune::UrlParts SplitUrl(const QString &address) const;

signals:
    void OnDownload(TqvTravune *sender, qint32 total, qint32 downloaded);
    void OnDownloadError(TqvTravune *sender);
    void OnNoUpdateFound(TqvTravune *sender);

protected:
    virtual void DoDownload();
    virtual void DoDownloadError();
    virtual void DoNoUpdateFound();

private:
    enum class Outcome { Succeeded, Failed, Stopped };

    Outcome RunTransfer(travune::HttpTransfer &http, bool lengthRequired, bool toFile,
                        const QString &fileName, QByteArray &page);
    Outcome Fail(const QString &message);
    void ClearGetInfoResults();

    TqvTagInfo m_tagInfo;
    TqvProductInfo m_productInfo;
    QString m_userName;
    QString m_password;

    QString m_webProductName;
    QString m_webAuthor;
    QString m_webEmail;
    QString m_webVersion;
    QString m_webDownload;
    QString m_webClientFileName;
    QString m_webRedirection;
    QString m_webRunParameters;

    bool m_succeeded = false;
    bool m_aborted = false;
    qint32 m_totalSize = 0;
    qint32 m_downloaded = 0;
    QString m_errorString;
    QList<QByteArray> m_infoLines;
    travune::HttpTransfer *m_activeTransfer = nullptr;
};
