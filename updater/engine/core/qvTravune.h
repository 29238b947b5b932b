#pragma once

#include "core/InfoForm.h"
#include "core/TqvInfoCaption.h"
#include "core/TqvProductInfo.h"
#include "core/TqvTagInfo.h"
#include "core/TqvUpdateOption.h"
#include "core/UrlParts.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace travune {
class TransferEngine;
}

// The update component: reads the update-information page, compares versions and
// downloads the new program file, reporting every stage through its events. Everything
// runs on the GUI thread; transfers keep the application's events flowing after every
// block they read.
class QFile;

class TqvTravune : public QObject
{
    Q_OBJECT

public:
    // Redirections named by pages (the redirection tag) followed by one GetInfo.
    static constexpr int MaxPageRedirections = 10;
    // Bytes asked for by every read of a transfer.
    static constexpr qint64 ReadBlockSize = 1025;

    // Starts a program file with command-line parameters; false when it could not be started.
    using Launcher = std::function<bool(const QString &fileName, const QString &parameters)>;

    explicit TqvTravune(QObject *owner = nullptr);
    ~TqvTravune() override;

    // The component's own version, "1.1". Setting it does nothing, so a stored value is
    // ignored.
    QString Version() const;
    void SetVersion(const QString &) {}

    // Runs one whole update check. True when a newer version was downloaded (also when the
    // launch that follows failed); false when the check stopped anywhere or another check
    // is already running. A handler that raised an error (RaiseHandlerError) stops the check
    // there: false, with the error in HandlerError().
    bool RunUpdateCheck();
    // Downloads WebDownload into DownloadFileName, then its signature into
    // DownloadFileName + ".minisig". The outcome is left in Succeeded.
    void DownloadUpdate();
    bool Busy() const { return m_busy; }
    QString DownloadFileName() const { return m_downloadFileName; }

    TqvUpdateOptions Options() const { return m_options; }
    void SetOptions(TqvUpdateOptions value) { m_options = value; }
    TqvInfoCaption &InfoCaption() { return m_infoCaption; }
    const TqvInfoCaption &InfoCaption() const { return m_infoCaption; }

    // The publisher's minisign public key (the text of its .pub file). A download is launched
    // only when its signature verifies against this key; without a key nothing is launched.
    QString PublisherKey() const { return m_publisherKey; }
    void SetPublisherKey(const QString &value) { m_publisherKey = value; }

    // The information dialog, made on first use by the installed factory; null before that.
    travune::InfoForm *InfoForm() const { return m_infoForm.get(); }
    // The factory every component uses unless it has one of its own; the application
    // installs it once (the widget library offers a one-call installer).
    static void SetDefaultInfoFormFactory(travune::InfoFormFactory factory);
    void SetInfoFormFactory(travune::InfoFormFactory factory)
    {
        m_infoFormFactory = std::move(factory);
    }

    // Replaces the launch of the download (tests, other platforms); an empty one restores
    // the default, a detached process with the parameters split like a command line.
    void SetLauncher(Launcher launcher) { m_launcher = std::move(launcher); }
    // Replaces the request to quit the application that uoTerminate makes.
    void SetTerminateRequest(std::function<void()> request)
    {
        m_terminateRequest = std::move(request);
    }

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
    // Why the last transfer, page fetch, download or authenticity check failed, in words for
    // the user; empty after a successful transfer.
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
    // cancel or an error raised by an event handler (see ErrorString). The file is created
    // anew, never written through whatever held its name.
    void Transfer(const QString &address, const QString &userName, const QString &password,
                  bool lengthRequired, bool toFile, const QString &fileName = QString());
    // Asks a running transfer to stop at its next poll. A download it was writing is removed.
    void CancelTransfer();
    // For event handlers: the handler's error, which stops the check or transfer under way once
    // the handler returns, as the error path of the events asks; no event fires for it. An
    // empty message stops silently. Handlers never throw: no exception crosses an emission.
    void RaiseHandlerError(const QString &message = QString());
    // The error a handler raised during the last check or transfer; empty when none did.
    std::optional<QString> HandlerError() const { return m_handlerError; }
    // How long a transfer may go without any data before it fails (default one minute).
    int IdleTimeout() const { return m_idleTimeoutMs; }
    void SetIdleTimeout(int milliseconds) { m_idleTimeoutMs = milliseconds; }
    // Splits an address into scheme, server name (with any port) and object path.
    virtual travune::UrlParts SplitUrl(const QString &address) const;

signals:
    // In-out parameters are references: a handler connected directly (the default on the
    // same thread) writes its answer back into the component.
    void OnBeforeDownload(TqvTravune *sender, const QString &fileName);
    void OnAfterDownload(TqvTravune *sender, const QString &fileName);
    void OnUpdateAvailable(TqvTravune *sender, const QString &actualVersion,
                           const QString &newVersion, bool &canUpdate);
    void OnGetClientFileName(TqvTravune *sender, QString &fileName);
    void OnClientFileExists(TqvTravune *sender, QString &fileName, bool &overwrite);
    void OnBeforeShowInfo(TqvTravune *sender, bool &showInfo, bool &checkForUpdate);
    void OnAfterShowInfo(TqvTravune *sender, bool checkForUpdate);
    void OnBeforeGetInfo(TqvTravune *sender);
    void OnCannotExecute(TqvTravune *sender);
    void OnAfterGetInfo(TqvTravune *sender);
    void OnNoUpdateFound(TqvTravune *sender);
    void OnDownload(TqvTravune *sender, qint32 total, qint32 downloaded);
    void OnDownloadError(TqvTravune *sender);

protected:
    virtual void DoDownload();
    virtual void DoDownloadError();
    virtual void DoBeforeDownload(const QString &fileName);
    virtual void DoAfterDownload(const QString &fileName);
    virtual void DoNoUpdateFound();
    virtual void DoAfterGetInfo();
    virtual void DoBeforeGetInfo();
    virtual void DoCannotExecute();
    // Shows the information dialog; false when the user did not confirm or no dialog can be
    // made (no factory installed).
    virtual bool ShowInfo();
    // The temporary folder plus the client file name from the page reduced to a plain name;
    // empty when that name is refused.
    virtual QString GetDownloadFileName();

private:
    enum class Outcome { Succeeded, Failed, Stopped };

    Outcome RunTransfer(travune::TransferEngine &engine, bool toFile, const QString &fileName,
                        QByteArray &page);
    Outcome Fail(const QString &message);
    // Whether a handler has raised an error in this check or transfer.
    bool stoppedByHandler() const { return m_handlerError.has_value(); }
    // A new file at fileName that no one else has opened; null with ErrorString's reason.
    std::unique_ptr<QFile> createExclusively(const QString &fileName);
    void FetchSignature();
    // A private copy of the download verified against its signature and PublisherKey, the
    // only file that may be started; nothing, with ErrorString set, when it does not pass.
    std::optional<QString> VerifiedCopy();
    // A text for the log with every address's user and password, and the password, taken out.
    QString Loggable(const QString &text) const;
    void ClearGetInfoResults();

    // Declared first so that it goes last, after the property groups.
    std::unique_ptr<travune::InfoForm> m_infoForm;
    travune::InfoFormFactory m_infoFormFactory;
    Launcher m_launcher;
    std::function<void()> m_terminateRequest;

    TqvUpdateOptions m_options = TqvUpdateOptions(uoRunUpdate) | uoTerminate;
    TqvProductInfo m_productInfo;
    TqvTagInfo m_tagInfo;
    TqvInfoCaption m_infoCaption;
    QString m_publisherKey;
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

    QString m_downloadFileName;
    bool m_busy = false;
    bool m_fetchingSignature = false; // that transfer shows no progress of its own
    bool m_succeeded = false;
    bool m_aborted = false;
    qint32 m_totalSize = 0;
    qint32 m_downloaded = 0;
    int m_idleTimeoutMs = 60'000;
    QString m_errorString;
    std::optional<QString> m_handlerError;
    QList<QByteArray> m_infoLines;
    travune::TransferEngine *m_activeTransfer = nullptr;
};
