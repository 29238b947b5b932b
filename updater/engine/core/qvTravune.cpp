#include "qvTravune.h"

#include "HttpTransfer.h"
#include "PageText.h"
#include "TagParser.h"
#include "VersionCompare.h"

#include <QCoreApplication>
#include <QFile>

#include <array>
#include <exception>
#include <limits>
#include <memory>
#include <optional>
#include <utility>

namespace {

// Makes `slot` point at the running transfer for as long as it runs, so CancelTransfer
// can wake it; a transfer started from a handler of another restores the outer one.
class ActiveTransfer
{
public:
    ActiveTransfer(travune::HttpTransfer *&slot, travune::HttpTransfer *transfer)
        : m_slot(slot), m_previous(std::exchange(slot, transfer))
    {
    }
    ~ActiveTransfer() { m_slot = m_previous; }
    ActiveTransfer(const ActiveTransfer &) = delete;
    ActiveTransfer &operator=(const ActiveTransfer &) = delete;

private:
    travune::HttpTransfer *&m_slot;
    travune::HttpTransfer *m_previous;
};

// A length header as a 32-bit signed whole number; anything else does not convert.
std::optional<qint32> readLength(const QByteArray &text)
{
    bool ok = false;
    const qint32 value = text.trimmed().toInt(&ok, 10);
    return ok ? std::optional<qint32>(value) : std::nullopt;
}

} // namespace

TqvTravune::TqvTravune(QObject *owner)
    : QObject(owner)
{
}

TqvTravune::~TqvTravune()
{
    CancelTransfer();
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
                *tag.result = travune::PageText::decode(travune::TagParser::extractContent(line), encoding);
        }
    }
}

QString TqvTravune::ExtractContent(QByteArrayView line) const
{
    const auto encoding = travune::PageText::isValidUtf8(line) ? travune::PageText::Encoding::Utf8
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
    for (int followed = 0;; ++followed) {
        ClearGetInfoResults();
        const QString address = m_webRedirection.isEmpty() ? m_productInfo.URL() : m_webRedirection;
        if (followed > MaxPageRedirections) {
            // Pages that keep naming further pages (or each other) would never let a check
            // end: the chain fails like a page that cannot be fetched.
            m_succeeded = false;
            m_errorString = tr("Güncelleme sayfası %1 kereden fazla başka bir sayfaya yönlendiriyor.")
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

void TqvTravune::Transfer(const QString &address, const QString &userName, const QString &password,
                          bool lengthRequired, bool toFile, const QString &fileName)
{
    m_aborted = false;
    m_succeeded = false;
    m_errorString.clear();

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
            travune::HttpTransfer http(url, userName, password, credentialOrigin);
            ActiveTransfer active(m_activeTransfer, &http);
            outcome = RunTransfer(http, lengthRequired, toFile, fileName, page);
        } // the request, its connection and the file are released here, on every path
    } catch (const std::exception &error) {
        outcome = Outcome::Stopped;
        m_errorString = tr("Aktarım bir hata ile kesildi: %1").arg(QString::fromLocal8Bit(error.what()));
    } catch (...) {
        outcome = Outcome::Stopped;
        m_errorString = tr("Aktarım bir hata ile kesildi.");
    }

    try {
        if (outcome == Outcome::Succeeded) {
            m_succeeded = true;
            if (!toFile)
                m_infoLines = travune::TagParser::splitLines(page);
        } else if (outcome == Outcome::Failed) {
            DoDownloadError();
        }
    } catch (...) {
        // A handler of OnDownloadError that raises still leaves a failed transfer behind.
        m_succeeded = false;
    }
}

TqvTravune::Outcome TqvTravune::Fail(const QString &message)
{
    m_errorString = message;
    return Outcome::Failed;
}

TqvTravune::Outcome TqvTravune::RunTransfer(travune::HttpTransfer &http, bool lengthRequired,
                                            bool toFile, const QString &fileName, QByteArray &page)
{
    const QString cancelled = tr("Aktarım iptal edildi.");

    http.start();
    http.waitForResponse();
    if (m_aborted) {
        m_errorString = cancelled;
        return Outcome::Stopped;
    }

    if (!http.hasResponse())
        return Fail(tr("Sunucuya ulaşılamadı. %1").arg(http.errorString()).trimmed());
    const int status = http.statusCode();
    if (status < 200 || status > 299) {
        // An error page or a redirect that could not be followed is never taken for the
        // page or the file that was asked for.
        const QString reason = http.errorString();
        if (status >= 300 && status <= 399)
            return Fail(tr("Sunucunun yönlendirmesi izlenemedi (HTTP %1). %2").arg(status).arg(reason).trimmed());
        if (status == 401)
            return Fail(tr("Sunucu erişime izin vermedi (HTTP 401): kullanıcı adı ya da parola gerekli veya yanlış."));
        return Fail(tr("Sunucu istenen adresi vermedi: HTTP %1 %2")
                        .arg(status)
                        .arg(QString::fromLatin1(http.statusText()))
                        .trimmed());
    }

    const std::optional<QByteArray> lengthText = http.contentLength();
    if (!lengthText && lengthRequired)
        return Fail(tr("Sunucu dosyanın uzunluğunu bildirmedi."));
    if (lengthText) {
        const std::optional<qint32> length = readLength(*lengthText);
        if (!length || *length < 0) {
            m_errorString = tr("Sunucunun bildirdiği uzunluk okunamadı: %1")
                                .arg(QString::fromLatin1(lengthText->left(40)));
            return Outcome::Stopped;
        }
        m_totalSize = *length;
    }
    m_downloaded = 0;

    std::unique_ptr<QFile> file;
    if (toFile) {
        file = std::make_unique<QFile>(fileName);
        if (fileName.isEmpty() || !file->open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            m_errorString = tr("İndirilen dosya oluşturulamadı: %1").arg(fileName);
            return Outcome::Stopped;
        }
    }

    char block[ReadBlockSize];
    for (;;) {
        if (m_aborted) {
            m_errorString = cancelled;
            return Outcome::Stopped; // a partly written file stays as it is
        }
        http.waitForData();
        if (m_aborted)
            continue;
        const qint64 count = http.read(block, ReadBlockSize);
        if (count < 0)
            break;
        if (count == 0)
            continue;
        if (count > std::numeric_limits<qint32>::max() - m_downloaded) {
            m_errorString = tr("Aktarılan veri 2 GiB sınırını aştı.");
            return Outcome::Stopped;
        }
        if (file) {
            if (file->write(block, count) != count) {
                m_errorString = tr("İndirilen dosyaya yazılamadı: %1").arg(file->errorString());
                return Outcome::Stopped;
            }
        } else {
            page.append(block, count);
        }
        m_downloaded += static_cast<qint32>(count);
        DoDownload();
        QCoreApplication::processEvents();
    }

    if (file) {
        if (m_downloaded != m_totalSize)
            return Fail(tr("Dosya eksik indirildi: %1 bayttan %2 bayt alındı.").arg(m_totalSize).arg(m_downloaded));
        if (!file->flush()) {
            m_errorString = tr("İndirilen dosyaya yazılamadı: %1").arg(file->errorString());
            return Outcome::Stopped;
        }
        file->close();
        return Outcome::Succeeded;
    }
    if (m_downloaded == 0)
        return Fail(tr("Sunucudan veri gelmedi. %1").arg(http.errorString()).trimmed());
    return Outcome::Succeeded;
}

void TqvTravune::DoDownload()
{
    emit OnDownload(this, m_totalSize, m_downloaded);
}

void TqvTravune::DoDownloadError()
{
    emit OnDownloadError(this);
}

void TqvTravune::DoNoUpdateFound()
{
    emit OnNoUpdateFound(this);
}
