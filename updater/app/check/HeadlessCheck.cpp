/*
 * Runs an update check without a window: reads the installed version, fetches the page, compares
 * the versions, then downloads the offered file and verifies its signature and version without
 * installing it. run() takes these steps in order and leaves at the first failure, or with
 * NoUpdate after the comparison, adding its findings to the report on the way. The download goes
 * to a temporary folder that lasts only as long as run(). stop() sets a flag and cancels the
 * transfer of the component in use; run() looks at the flag around its network steps.
 */
#include "check/HeadlessCheck.h"

#include "core/ClientFileName.h"
#include "core/UpdateLog.h"
#include "core/VersionCompare.h"
#include "core/qvTravune.h"
#include "replace/DownloadVersionCheck.h"
#include "verify/AuthenticityGate.h"
#include "versioninfo/VersionReader.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QTemporaryDir>

namespace travune {

namespace {

// The component with its downloads sent into a folder of the check's own.
class CheckingComponent : public TqvTravune
{
public:
    explicit CheckingComponent(const QString &folder)
        : m_folder(folder)
    {
    }

protected:
    QString GetDownloadFileName() override
    {
        // The name comes from the page, and QDir::filePath() returns an absolute name unchanged,
        // so it is reduced before it is joined to the folder. An empty name stays empty instead of
        // turning into the folder's own path.
        const QString name = ClientFileName::reduce(WebClientFileName());
        return name.isEmpty() ? QString() : QDir(m_folder).filePath(name);
    }

private:
    QString m_folder;
};

} // namespace

void HeadlessCheck::stop()
{
    // Set before the cancel, so that run() already sees the flag when the cancelled transfer
    // returns. With no component in use, setting the flag is all that happens.
    m_stopped = true;
    if (m_component)
        m_component->CancelTransfer();
}

HeadlessCheck::Result HeadlessCheck::run(const QString &programFile, const QString &pageAddress)
{
    Result result;
    QString &report = result.report;
    // Each failure leaves through here. report refers into result, so the lines gathered so far
    // are returned along with the error.
    const auto fail = [&](const QString &error) {
        result.verdict = Verdict::Failed;
        // A cancelled transfer can look like a network error, so a stop takes precedence over the
        // message passed in.
        result.error = m_stopped ? tr("Denetim durduruldu.") : error;
        report += tr("Denetlenemedi: %1").arg(result.error) + QLatin1Char('\n');
        // The page address with its user and password out: the network's messages may quote it.
        qCWarning(lcUpdate).noquote()
            << "check failed:" << withoutCredentials(result.error, pageAddress);
        return result;
    };

    if (!QFileInfo(programFile).isFile())
        return fail(tr("Güncellenecek dosya bulunamadı: %1").arg(programFile));
    const versioninfo::VersionResult version = versioninfo::VersionReader::readFile(programFile);
    if (!version.ok())
        return fail(
            tr("Güncellenecek dosyanın sürüm bilgisi okunamadı: %1").arg(version.errorString()));
    const QString installed = version.version().installedVersionText();
    report += tr("Yüklü sürüm: %1 (%2)").arg(installed, programFile) + QLatin1Char('\n');

    // Made before the component, so that the component (and any file it holds open) goes first.
    QTemporaryDir folder;
    if (!folder.isValid())
        return fail(tr("Geçici klasör oluşturulamadı: %1").arg(folder.errorString()));
    CheckingComponent component(folder.path());
    m_component = &component;
    // Declared after the component, so it runs before the component's destructor on every return
    // and m_component is never left pointing at a destroyed object.
    const auto forget = qScopeGuard([this] { m_component = nullptr; });
    component.ProductInfo().SetVersionFormat(vfString);
    component.ProductInfo().SetVersion(installed);
    component.ProductInfo().SetURL(pageAddress);
    component.GetInfo();
    if (!component.Succeeded() || m_stopped)
        return fail(tr("Güncelleme sayfası alınamadı: %1").arg(component.ErrorString()));

    report += tr("Sayfa: %1").arg(pageAddress) + QLatin1Char('\n');
    const TqvTagInfo &tags = component.TagInfo();
    const QList<std::pair<QString, QString>> found = {
        {tags.ProductName(), component.WebProductName()},
        {tags.Author(), component.WebAuthor()},
        {tags.Email(), component.WebEmail()},
        {tags.Version(), component.WebVersion()},
        {tags.Download(), component.WebDownload()},
        {tags.ClientFileName(), component.WebClientFileName()},
        {tags.RunParameters(), component.WebRunParameters()},
    };
    for (const auto &[name, value] : found) {
        if (!value.isEmpty())
            report += QStringLiteral("  %1: %2\n").arg(name, value);
    }
    const QString offered = component.WebVersion();
    // Both values are required: a page without a product name fails even when it gives a version.
    if (component.WebProductName().isEmpty() || offered.isEmpty())
        return fail(tr("Güncelleme sayfasında ürün adı (%1) ya da sürüm (%2) yok.")
                        .arg(tags.ProductName(), tags.Version()));

    if (!component.IsNewerVersion()) {
        QString answer = tr("Güncelleme yok: sunulan %1, yüklü %2 sürümünden metin olarak "
                            "karşılaştırıldığında yeni değil.")
                             .arg(offered, installed);
        // Explains a surprising "no update". With 9.0 installed and 10.0 offered, the text
        // comparison sets "1" against "9" and finds nothing newer, while by number 10 is above 9,
        // so the extra sentence is added. The verdict stays NoUpdate.
        if (VersionCompare::isNewer(installed, offered, vfStandard))
            answer += QLatin1Char(' ')
                      + tr("Sayı olarak daha yeni olsa da Travune sürümleri metin olarak "
                           "karşılaştırır.");
        report += answer + QLatin1Char('\n');
        result.verdict = Verdict::NoUpdate;
        return result;
    }
    report += tr("Karar: sunulan %1, yüklü %2 sürümünden metin olarak karşılaştırıldığında yeni.")
                  .arg(offered, installed)
              + QLatin1Char('\n');

    const QString publicKey = verify::AuthenticityGate::publicKeyFileFor(programFile);
    // The key file's path derives from the installed program, not from the page. It is looked for
    // before the download, so a missing key ends the check without one.
    if (!QFileInfo(publicKey).isFile())
        return fail(tr("Yayıncının açık anahtarı bulunamadı: %1").arg(publicKey));
    // The empty text is never shown, since fail() puts the stop message in its place.
    if (m_stopped)
        return fail(QString());
    component.DownloadUpdate();
    if (!component.Succeeded() || m_stopped)
        return fail(tr("Dosya ya da imzası indirilemedi: %1").arg(component.ErrorString()));
    // The same gate as an update: the copy that is verified is the copy whose version is read.
    const QString downloaded = component.DownloadFileName();
    const verify::GateResult gate = verify::AuthenticityGate::passForProgram(
        downloaded, verify::AuthenticityGate::signatureFileFor(downloaded), programFile,
        [&](const QString &download) {
            // A folder of its own, so that no download name can already hold the copy's.
            QDir checked(folder.path());
            if (!checked.mkdir(QStringLiteral("verified"))
                || !checked.cd(QStringLiteral("verified")))
                return QString();
            const QString copy = checked.filePath(QFileInfo(download).fileName());
            // QFile::copy() does not overwrite an existing file; an empty path tells the gate that
            // there is no copy.
            return QFile::copy(download, copy) ? copy : QString();
        });
    if (!gate.ok())
        return fail(gate.outcome() == verify::GateResult::Outcome::CopyFailed
                        ? tr("İndirilen dosya denetim için kopyalanamadı: %1").arg(downloaded)
                        : gate.errorString());
    replace::DownloadVersionCheck versionCheck;
    // Reads the copy that passed the gate, not the download, and holds it against the version the
    // page offered.
    if (!versionCheck.verify(gate.copy(), offered))
        return fail(versionCheck.errorString());

    report += tr("Güncelleme hazır: %1 indirildi; imzası %2 ile, sürümü %3 olarak doğrulandı.")
                  .arg(component.WebDownload(), QFileInfo(publicKey).fileName(), offered)
              + QLatin1Char('\n');
    qCInfo(lcUpdate).noquote() << "update" << offered << "downloaded and verified with"
                               << QFileInfo(publicKey).fileName();
    result.verdict = Verdict::Ready;
    return result;
}

} // namespace travune
