#include "core/qvTravune.h"

#include "core/ClientFileName.h"
#include "core/PageText.h"
#include "core/TagParser.h"
#include "core/TransferEngine.h"
#include "core/VersionCompare.h"

#include "core/UpdateLog.h"
#include "verify/AuthenticityGate.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QScopeGuard>

#include <array>
#include <exception>
#include <memory>
#include <optional>
#include <utility>

namespace {

// Makes `slot` point at the running transfer for as long as it runs, so CancelTransfer
// can wake it; a transfer started from a handler of another restores the outer one.
class ActiveTransfer
{
public:
    ActiveTransfer(travune::TransferEngine *&slot, travune::TransferEngine *transfer)
        : m_slot(slot)
        , m_previous(std::exchange(slot, transfer))
    {
    }
    ~ActiveTransfer() { m_slot = m_previous; }
    ActiveTransfer(const ActiveTransfer &) = delete;
    ActiveTransfer &operator=(const ActiveTransfer &) = delete;

private:
    travune::TransferEngine *&m_slot;
    travune::TransferEngine *m_previous;
};

// Clears the busy flag however RunUpdateCheck ends.
class BusyGuard
{
public:
    explicit BusyGuard(bool &busy)
        : m_busy(busy)
    {
        m_busy = true;
    }
    ~BusyGuard() { m_busy = false; }
    BusyGuard(const BusyGuard &) = delete;
    BusyGuard &operator=(const BusyGuard &) = delete;

private:
    bool &m_busy;
};

constexpr int VersionMajor = 1;
constexpr int VersionMinor = 1;

travune::InfoFormFactory &defaultInfoFormFactory()
{
    static travune::InfoFormFactory factory;
    return factory;
}

bool launchDetached(const QString &fileName, const QString &parameters)
{
#ifndef Q_OS_WIN
    // A fresh download is not executable here; "open" on a program means running it.
    QFile file(fileName);
    const QFile::Permissions permissions = file.permissions();
    if (!(permissions & QFile::ExeOwner))
        file.setPermissions(permissions | QFile::ExeOwner | QFile::ExeUser);
#endif
    return QProcess::startDetached(fileName, QProcess::splitCommand(parameters));
}

void quitApplication()
{
    // Queued: the application ends once control is back in its event loop.
    if (QCoreApplication *app = QCoreApplication::instance())
        QMetaObject::invokeMethod(
            app, [] { QCoreApplication::quit(); }, Qt::QueuedConnection);
}

} // namespace

TqvTravune::TqvTravune(QObject *owner)
    : QObject(owner)
{
    // Options, the property groups with their defaults (ProductInfo.URL "http://"), an empty
    // WebRedirection and empty InfoLines come from the members' initialisers, in this order.
}

TqvTravune::~TqvTravune()
{
    // Does not wait: the component is never destroyed while a check runs. The property
    // groups go next and the information dialog last, with the members.
    CancelTransfer();
}

QString TqvTravune::Version() const
{
    return QString::asprintf("%d.%d", VersionMajor, VersionMinor);
}

void TqvTravune::SetDefaultInfoFormFactory(travune::InfoFormFactory factory)
{
    defaultInfoFormFactory() = std::move(factory);
}

bool TqvTravune::RunUpdateCheck()
{
    if (m_busy)
        return false;
    const BusyGuard busy(m_busy);
    m_handlerError.reset();

    m_webRedirection.clear();
    DoBeforeGetInfo();
    if (stoppedByHandler())
        return false;
    GetInfo();
    if (stoppedByHandler())
        return false;
    DoAfterGetInfo();
    if (stoppedByHandler())
        return false;
    if (m_webProductName.isEmpty() || m_webVersion.isEmpty()) {
        // After a failed fetch ErrorString already says why; otherwise the page lacks a tag.
        if (m_succeeded)
            m_errorString = tr("Güncelleme sayfasında ürün adı ya da sürüm bilgisi yok.");
        m_succeeded = false;
        DoDownloadError();
    }
    if (!m_succeeded)
        return false;
    if (!IsNewerVersion())
        return false;

    bool canUpdate = true;
    emit OnUpdateAvailable(this, m_productInfo.Version(), m_webVersion, canUpdate);
    if (!canUpdate || stoppedByHandler())
        return false;
    if (!ShowInfo() || stoppedByHandler())
        return false;

    DownloadUpdate();
    if (!m_succeeded || stoppedByHandler())
        return false;

    if (m_options.testFlag(uoRunUpdate)) {
        // Nothing unverified is ever started, and what starts is the copy that was verified,
        // never the download that anyone may change in the shared folder.
        const std::optional<QString> verified = VerifiedCopy();
        if (!verified) {
            // A failed check is a failed download.
            m_succeeded = false;
            DoDownloadError();
            return false;
        }
        const Launcher &launch = m_launcher ? m_launcher : Launcher(launchDetached);
        if (!launch(*verified, m_webRunParameters)) {
            DoCannotExecute();
            if (stoppedByHandler())
                return false;
        }
        if (m_options.testFlag(uoTerminate)) {
            if (m_terminateRequest)
                m_terminateRequest();
            else
                quitApplication();
        }
    }
    return true;
}

bool TqvTravune::ShowInfo()
{
    bool showInfo = true;
    bool checkForUpdate = true;
    emit OnBeforeShowInfo(this, showInfo, checkForUpdate);
    if (stoppedByHandler())
        return false;
    if (!showInfo)
        return true;

    if (!m_infoForm) {
        const travune::InfoFormFactory &factory =
            m_infoFormFactory ? m_infoFormFactory : defaultInfoFormFactory();
        if (factory)
            m_infoForm = factory();
        if (!m_infoForm) {
            // Without a dialog the user cannot confirm: the check stops.
            m_errorString = tr("Güncelleme bilgi penceresi açılamadı.");
            qCWarning(travune::lcUpdate).noquote() << "update stopped:" << m_errorString;
            return false;
        }
    }
    m_infoForm->setFutureUpdate(checkForUpdate);
    m_infoForm->setCaptions(m_infoCaption.OkButton(), m_infoCaption.CancelButton(),
                            m_infoCaption.CheckForUpdate());
    m_infoForm->setCredentials(m_userName, m_password);
    // The page the check started from, not a redirection target.
    m_infoForm->navigate(SplitUrl(m_productInfo.URL()).requestUrl());
    emit OnAfterShowInfo(this, m_infoForm->futureUpdate());
    if (stoppedByHandler())
        return false;
    const bool accepted = m_infoForm->showModal();
    if (!accepted)
        qCInfo(travune::lcUpdate).noquote()
            << "update to" << m_webVersion << "declined in the information window";
    return accepted;
}

QString TqvTravune::GetDownloadFileName()
{
    const QString name = travune::ClientFileName::reduce(m_webClientFileName);
    const QString folder = QDir::tempPath();
    if (name.isEmpty() || folder.isEmpty())
        return QString();
    return QDir::toNativeSeparators(QDir(folder).filePath(name));
}

void TqvTravune::DownloadUpdate()
{
    m_downloadFileName = GetDownloadFileName();
    emit OnGetClientFileName(this, m_downloadFileName);
    m_succeeded = false;
    if (stoppedByHandler())
        return;

    if (m_downloadFileName.isEmpty()) {
        m_errorString = travune::ClientFileName::reduce(m_webClientFileName).isEmpty()
                            ? tr("Güncelleme sayfasındaki dosya adı kullanılamıyor: \"%1\"")
                                  .arg(m_webClientFileName)
                            : tr("Geçici klasör bulunamadı.");
        DoDownloadError();
        return;
    }

    // A link or a folder takes the name as well as a file does.
    const QFileInfo taken(m_downloadFileName);
    if (taken.exists() || taken.isSymLink()) {
        bool overwrite = m_options.testFlag(uoOverwrite);
        emit OnClientFileExists(this, m_downloadFileName, overwrite);
        if (stoppedByHandler())
            return;
        if (!overwrite) {
            m_errorString = tr("İndirilecek dosya zaten var: %1").arg(m_downloadFileName);
            DoDownloadError();
            return;
        }
    }

    const QString fileName = m_downloadFileName;
    DoBeforeDownload(fileName);
    if (stoppedByHandler())
        return;
    Transfer(m_webDownload, m_userName, m_password, true, true, fileName);
    if (!m_succeeded)
        return;
    FetchSignature();
    if (!m_succeeded) {
        // A cancelled check leaves no download behind, not even a complete one.
        if (m_aborted)
            QFile::remove(fileName);
        return;
    }
    DoAfterDownload(fileName);
}

void TqvTravune::FetchSignature()
{
    const QString signatureFile =
        travune::verify::AuthenticityGate::signatureFileFor(m_downloadFileName);
    // A signature left from an earlier download must never stand in for this one.
    QFile::remove(signatureFile);
    const qint32 totalSize = m_totalSize;
    const qint32 downloaded = m_downloaded;
    m_fetchingSignature = true;
    const auto restore = qScopeGuard([&] {
        m_fetchingSignature = false;
        // TotalSize and Downloaded keep describing the download itself.
        m_totalSize = totalSize;
        m_downloaded = downloaded;
    });
    Transfer(travune::verify::AuthenticityGate::signatureFileFor(m_webDownload), m_userName,
             m_password, true, true, signatureFile);
}

std::optional<QString> TqvTravune::VerifiedCopy()
{
    using travune::verify::AuthenticityGate;
    using travune::verify::GateResult;
    if (m_publisherKey.trimmed().isEmpty()) {
        m_errorString = tr("Dosya doğrulanamadı: yayıncının açık anahtarı tanımlı değil.");
        return std::nullopt;
    }
    QString staged;
    const GateResult gate = AuthenticityGate::pass(
        m_downloadFileName, AuthenticityGate::signatureFileFor(m_downloadFileName),
        m_publisherKey.toUtf8(), [&staged](const QString &download) {
            staged = AuthenticityGate::privateCopy(download);
            return staged;
        });
    switch (gate.outcome()) {
    case GateResult::Outcome::Passed:
        qCInfo(travune::lcUpdate).noquote()
            << "update" << m_webVersion << "downloaded and verified";
        return gate.copy();
    case GateResult::Outcome::CopyFailed:
        m_errorString = tr("Dosya doğrulanamadı: indirilen dosyanın özel bir kopyası geçici "
                           "klasörde oluşturulamadı.");
        return std::nullopt;
    case GateResult::Outcome::Refused:
        // The private folder goes with the refused copy.
        QDir().rmdir(QFileInfo(staged).absolutePath());
        m_errorString = gate.errorString();
        return std::nullopt;
    }
    return std::nullopt;
}

void TqvTravune::ParseInfo()
{
    m_webRedirection.clear();
    m_webVersion.clear();
    m_webDownload.clear();
    m_webClientFileName.clear();
    m_webAuthor.clear();
    m_webEmail.clear();
    m_webProductName.clear();
    m_webRunParameters.clear();

    using travune::PageText::Encoding;
    const Encoding encoding = travune::PageText::detect(m_infoLines);

    struct Tag
    {
        std::optional<QByteArray> name; // as it must appear on this page, byte for byte
        QString *result;
    };
    const std::array<Tag, 8> tags = {{
        {travune::PageText::encode(m_tagInfo.ProductName(), encoding), &m_webProductName},
        {travune::PageText::encode(m_tagInfo.ClientFileName(), encoding), &m_webClientFileName},
        {travune::PageText::encode(m_tagInfo.Version(), encoding), &m_webVersion},
        {travune::PageText::encode(m_tagInfo.Author(), encoding), &m_webAuthor},
        {travune::PageText::encode(m_tagInfo.Email(), encoding), &m_webEmail},
        {travune::PageText::encode(m_tagInfo.Download(), encoding), &m_webDownload},
        {travune::PageText::encode(m_tagInfo.Redirection(), encoding), &m_webRedirection},
        {travune::PageText::encode(m_tagInfo.RunParameters(), encoding), &m_webRunParameters},
    }};

    for (const QByteArray &line : std::as_const(m_infoLines)) {
        const QByteArrayView name = travune::TagParser::tagName(line);
        if (name.isNull())
            continue;
        // Every tag whose name matches takes the value: one line may fill two results.
        for (const Tag &tag : tags) {
            if (tag.name && QByteArrayView(*tag.name) == name)
                *tag.result =
                    travune::PageText::decode(travune::TagParser::extractContent(line), encoding);
        }
    }
}

QString TqvTravune::ExtractContent(QByteArrayView line) const
{
    const auto encoding = travune::PageText::isValidUtf8(line)
                              ? travune::PageText::Encoding::Utf8
                              : travune::PageText::Encoding::Windows1254;
    return travune::PageText::decode(travune::TagParser::extractContent(line), encoding);
}

void TqvTravune::ClearGetInfoResults()
{
    m_webVersion.clear();
    m_webDownload.clear();
    m_webAuthor.clear();
    m_webEmail.clear();
    m_webProductName.clear();
    m_webRunParameters.clear();
}

void TqvTravune::GetInfo()
{
    QString previous;
    for (int followed = 0;; ++followed) {
        ClearGetInfoResults();
        const QString address = m_webRedirection.isEmpty() ? m_productInfo.URL() : m_webRedirection;
        if (followed > 0 && SplitUrl(previous).requestUrl().scheme() == QLatin1String("https")
            && SplitUrl(address).requestUrl().scheme() != QLatin1String("https")) {
            // A page fetched securely must not hand the check over to one that is not, the same
            // rule as for the server's own redirects.
            m_succeeded = false;
            m_errorString = tr("Güvenli (https) bir sayfadan güvensiz (http) bir sayfaya "
                               "yönlendirme reddedildi: %1")
                                .arg(address);
            DoDownloadError();
            return;
        }
        previous = address;
        if (followed > MaxPageRedirections) {
            // Pages that keep naming further pages (or each other) would never let a check
            // end: the chain fails like a page that cannot be fetched.
            m_succeeded = false;
            m_errorString =
                tr("Güncelleme sayfası %1 kereden fazla başka bir sayfaya yönlendiriyor.")
                    .arg(MaxPageRedirections);
            DoDownloadError();
            return;
        }
        Transfer(address, m_userName, m_password, false, false);
        if (!m_succeeded)
            return;
        ParseInfo();
        if (m_webRedirection.isEmpty())
            return;
    }
}

bool TqvTravune::IsNewerVersion()
{
    const bool newer = travune::VersionCompare::isNewer(m_productInfo.Version(), m_webVersion,
                                                        m_productInfo.VersionFormat());
    if (newer)
        qCInfo(travune::lcUpdate).noquote()
            << "new version offered:" << m_webVersion << "installed" << m_productInfo.Version();
    else
        qCInfo(travune::lcUpdate).noquote()
            << "no update: offered" << m_webVersion << "installed" << m_productInfo.Version();
    if (!newer)
        DoNoUpdateFound();
    return newer;
}

travune::UrlParts TqvTravune::SplitUrl(const QString &address) const
{
    return travune::UrlParts::fromAddress(address);
}

void TqvTravune::CancelTransfer()
{
    m_aborted = true;
    if (m_activeTransfer)
        m_activeTransfer->interrupt();
}

void TqvTravune::RaiseHandlerError(const QString &message)
{
    m_handlerError = message;
}

void TqvTravune::Transfer(const QString &address, const QString &userName, const QString &password,
                          bool lengthRequired, bool toFile, const QString &fileName)
{
    m_aborted = false;
    m_succeeded = false;
    m_errorString.clear();
    m_handlerError.reset();

    Outcome outcome = Outcome::Stopped;
    QByteArray page;
    try {
        const QUrl url = SplitUrl(address).requestUrl();
        // Credentials belong to the server of the product's own page and go nowhere else,
        // neither to a redirection target nor to a download host.
        const QUrl credentialOrigin = SplitUrl(m_productInfo.URL()).requestUrl();
        if (!url.isValid()) {
            outcome = Fail(tr("Adres geçersiz: %1").arg(address));
        } else {
            travune::TransferEngine::Limits limits;
            limits.lengthRequired = lengthRequired;
            limits.idleTimeoutMs = m_idleTimeoutMs;
            limits.blockSize = ReadBlockSize;
            limits.bodyWithinTimeLimit = !toFile;
            travune::TransferEngine engine(url, userName, password, credentialOrigin, limits);
            ActiveTransfer active(m_activeTransfer, &engine);
            outcome = RunTransfer(engine, toFile, fileName, page);
        } // the request, its connection and the file are released here, on every path
    } catch (const std::exception &error) {
        // Our own failures (memory); handlers raise their errors as results.
        outcome = Outcome::Stopped;
        m_errorString =
            tr("Aktarım bir hata ile kesildi: %1").arg(QString::fromLocal8Bit(error.what()));
    } catch (...) {
        outcome = Outcome::Stopped;
        m_errorString = tr("Aktarım bir hata ile kesildi.");
    }

    if (outcome != Outcome::Succeeded && m_fetchingSignature)
        m_errorString = tr("İmza dosyası (%1) alınamadı. %2")
                            .arg(travune::verify::AuthenticityGate::SignatureSuffix, m_errorString)
                            .trimmed();

    if (outcome == Outcome::Succeeded) {
        m_succeeded = true;
        if (!toFile)
            m_infoLines = travune::TagParser::splitLines(page);
    } else if (outcome == Outcome::Failed) {
        DoDownloadError();
    }
}

TqvTravune::Outcome TqvTravune::Fail(const QString &message)
{
    m_errorString = message;
    return Outcome::Failed;
}

TqvTravune::Outcome TqvTravune::RunTransfer(travune::TransferEngine &engine, bool toFile,
                                            const QString &fileName, QByteArray &page)
{
    using travune::TransferEngine;
    const QString cancelled = tr("Aktarım iptal edildi.");
    // An application that quits cancels its transfer.
    const auto stopped = [&] {
        m_aborted = m_aborted || engine.applicationQuitting();
        return m_aborted;
    };

    engine.start();
    switch (engine.waitForResponse(stopped)) {
    case TransferEngine::Response::Stopped:
        m_errorString = cancelled;
        return Outcome::Stopped;
    case TransferEngine::Response::Accepted:
        break;
    case TransferEngine::Response::Pending:
    case TransferEngine::Response::Refused:
        return Fail(engine.errorString());
    }
    if (const std::optional<qint32> length = engine.contentLength())
        m_totalSize = *length;
    m_downloaded = 0;

    std::unique_ptr<QFile> file;
    // A file this transfer made is removed again when the transfer is cancelled or the disk
    // has no more room. A download cut short by the server stays, as does one whose handler
    // raised an error.
    const auto discardFile = [&file] {
        if (file) {
            file->close();
            file->remove();
        }
    };
    if (toFile) {
        file = createExclusively(fileName);
        if (!file)
            return Fail(tr("İndirilen dosya oluşturulamadı: %1\n%2").arg(fileName, m_errorString));
    }

    const QString writeFailed = tr("İndirilen dosyaya yazılamadı (disk dolu olabilir): %1");
    const auto sink = [&](const char *data, qint64 count) {
        if (file) {
            if (file->write(data, count) != count) {
                discardFile();
                m_errorString = writeFailed.arg(fileName);
                return false;
            }
        } else {
            page.append(data, count);
        }
        m_downloaded += static_cast<qint32>(count);
        if (!m_fetchingSignature)
            DoDownload();
        return !stoppedByHandler();
    };
    const TransferEngine::Read read = engine.readAll(sink, stopped);
    if (stoppedByHandler()) {
        // The handler's error ends the transfer without OnDownloadError; what was written stays.
        if (file)
            file->close();
        m_errorString = m_handlerError->isEmpty()
                            ? tr("Aktarım bir hata ile kesildi.")
                            : tr("Aktarım bir hata ile kesildi: %1").arg(*m_handlerError);
        return Outcome::Stopped;
    }
    switch (read) {
    case TransferEngine::Read::Stopped:
        discardFile();
        m_errorString = cancelled;
        return Outcome::Stopped;
    case TransferEngine::Read::Refused:
        return Fail(engine.errorString().isEmpty() ? m_errorString : engine.errorString());
    case TransferEngine::Read::Pending:
    case TransferEngine::Read::Ended:
        break;
    }

    if (file) {
        if (m_downloaded != m_totalSize)
            return Fail(tr("Dosya eksik indirildi: %1 bayttan %2 bayt alındı. %3")
                            .arg(m_totalSize)
                            .arg(m_downloaded)
                            .arg(engine.networkErrorString())
                            .trimmed());
        if (!file->flush()) {
            discardFile();
            return Fail(writeFailed.arg(fileName));
        }
        file->close();
        return Outcome::Succeeded;
    }
    if (m_downloaded == 0)
        return Fail(tr("Sunucudan veri gelmedi. %1").arg(engine.networkErrorString()).trimmed());
    return Outcome::Succeeded;
}

std::unique_ptr<QFile> TqvTravune::createExclusively(const QString &fileName)
{
    // Whatever holds the name (an earlier download, a link, a file another user put into the
    // shared folder) is taken away, never written through: the download goes into a new file
    // that only this process has opened.
    auto file = std::make_unique<QFile>(fileName);
    const QFileInfo existing(fileName);
    const bool removed = !(existing.exists() || existing.isSymLink()) || file->remove();
    if (!fileName.isEmpty() && removed && file->open(QIODevice::WriteOnly | QIODevice::NewOnly))
        return file;

    const QFileInfo folder(existing.absolutePath());
    if (fileName.isEmpty())
        m_errorString = tr("Dosya adı boş.");
    else if (!folder.exists())
        m_errorString = tr("Klasör yok: %1").arg(QDir::toNativeSeparators(folder.filePath()));
    else if (!folder.isDir())
        m_errorString =
            tr("Klasör yerinde bir dosya var: %1").arg(QDir::toNativeSeparators(folder.filePath()));
    else if (!removed)
        m_errorString = tr("Bu adı taşıyan eski dosya ya da klasör kaldırılamadı.");
    else
        m_errorString =
            tr("Klasöre yazılamıyor: %1").arg(QDir::toNativeSeparators(folder.filePath()));
    return nullptr;
}

void TqvTravune::DoDownload()
{
    emit OnDownload(this, m_totalSize, m_downloaded);
}

void TqvTravune::DoDownloadError()
{
    qCWarning(travune::lcUpdate).noquote() << "update stopped:" << Loggable(m_errorString);
    emit OnDownloadError(this);
}

void TqvTravune::DoBeforeDownload(const QString &fileName)
{
    emit OnBeforeDownload(this, fileName);
}

void TqvTravune::DoAfterDownload(const QString &fileName)
{
    emit OnAfterDownload(this, fileName);
}

void TqvTravune::DoNoUpdateFound()
{
    emit OnNoUpdateFound(this);
}

void TqvTravune::DoAfterGetInfo()
{
    emit OnAfterGetInfo(this);
}

void TqvTravune::DoBeforeGetInfo()
{
    emit OnBeforeGetInfo(this);
}

void TqvTravune::DoCannotExecute()
{
    emit OnCannotExecute(this);
}

QString TqvTravune::Loggable(const QString &text) const
{
    QString shown = travune::withoutCredentials(text, m_productInfo.URL(), m_password);
    shown = travune::withoutCredentials(shown, m_webRedirection);
    return travune::withoutCredentials(shown, m_webDownload);
}
