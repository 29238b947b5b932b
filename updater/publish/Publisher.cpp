/*
 * Publishes one release: reads the program's version, merges the request into the tags of the
 * current page, signs the program and replaces the page and the signature file. publish() runs the
 * whole path, and its order matters. Refusals that need no key come first, so the password is
 * asked for late. Both outputs are then staged as temporary files, checked, and renamed into
 * place, signature before page. A step that fails returns through fail(), which keeps the reason
 * for errorString().
 */
#include "publish/Publisher.h"

#include "core/ClientFileName.h"
#include "core/PageText.h"
#include "core/TqvTagInfo.h"
#include "minisign/MinisignVerifier.h"
#include "minisign/PublicKey.h"
#include "minisign/SecretKey.h"
#include "minisign/Signer.h"
#include "publish/PageWriter.h"
#include "publish/ReleaseCheck.h"
#include "verify/AuthenticityGate.h"
#include "versioninfo/VersionReader.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QStringList>
#include <QTemporaryFile>
#include <QUrl>

#include <array>
#include <filesystem>

namespace travune::publish {

namespace {

// Pages, keys and notes are small; anything larger is not what was meant.
constexpr qint64 MaxTextFileSize = 4 * 1024 * 1024;

std::optional<QByteArray> readSmallFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() > MaxTextFileSize)
        return std::nullopt;
    // Asks for one byte more than the limit: size() can be 0 for something that is not a regular
    // file, or out of date if the file has grown, and the extra byte shows that there was more.
    QByteArray bytes = file.read(MaxTextFileSize + 1);
    if (bytes.size() > MaxTextFileSize)
        return std::nullopt;
    return bytes;
}

// Where a file is written: a symbolic link's target, so that the link stays a link.
QString writtenPath(const QString &path)
{
    QFileInfo info(path);
    // A link may point at another link, so the chain is followed; the cap of 40 ends the loop when
    // links point at each other.
    for (int hops = 0; info.isSymLink() && hops < 40; ++hops)
        info.setFile(info.symLinkTarget());
    return info.absoluteFilePath();
}

// A file written beside its final name, moved over it only once everything has been checked.
class StagedFile
{
public:
    // The temporary sits in the target's own directory because a rename cannot cross file systems.
    // For page.html the template is .page.html.XXXXXX, whose X's QTemporaryFile replaces with a
    // unique ending. The initializer reads m_target, so m_target must stay declared before m_file.
    explicit StagedFile(const QString &target)
        : m_target(writtenPath(target))
        , m_file(QFileInfo(m_target)
                     .absoluteDir()
                     .filePath(QStringLiteral(".%1.XXXXXX"))
                     .arg(QFileInfo(m_target).fileName()))
    {
    }

    bool write(const QByteArray &bytes)
    {
        if (!m_file.open() || m_file.write(bytes) != bytes.size() || !m_file.flush())
            return false;
        // Served by a web server: readable by all, as a new file would be.
        const QFileDevice::Permissions permissions =
            QFileInfo::exists(m_target) ? QFile::permissions(m_target)
                                        : QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                              | QFileDevice::ReadGroup | QFileDevice::ReadOther;
        // QTemporaryFile creates its file for the owner alone and a rename keeps the mode, so the
        // mode has to be set before commit().
        m_file.setPermissions(permissions);
        m_file.close();
        return true;
    }
    QString path() const { return m_file.fileName(); }
    QString errorString() const { return m_file.errorString(); }

    bool commit()
    {
        // std::filesystem::rename replaces an existing target, while QFile::rename refuses when
        // there is one.
        std::error_code error;
        std::filesystem::rename(QFile::encodeName(m_file.fileName()).toStdString(),
                                QFile::encodeName(m_target).toStdString(), error);
        if (error)
            return false;
        // Until the rename has worked, auto-remove stays on, so a StagedFile destroyed without a
        // commit takes its temporary with it and leaves the target alone.
        m_file.setAutoRemove(false);
        return true;
    }

private:
    QString m_target;
    QTemporaryFile m_file;
};

// Gives the free functions below a tr() under Publisher's own translation context, so their
// messages are looked up together with those of the class.
struct Texts
{
    Q_DECLARE_TR_FUNCTIONS(travune::publish::Publisher)
};

// What --adres cannot hold, said before the address is put together.
QString baseUrlRefusal(const QString &baseUrl)
{
    for (const QChar c : baseUrl) {
        // isSpace() also covers tabs and line ends. The %20 in the message survives arg(), which
        // fills the lowest-numbered marker, here %1, and leaves the other.
        if (c.isSpace())
            return Texts::tr("--adres içinde boşluk olamaz: \"%1\". Adresteki boşluğu %20 olarak "
                             "yazın.")
                .arg(baseUrl);
    }
    if (baseUrl.contains(QLatin1Char('?')) || baseUrl.contains(QLatin1Char('#')))
        return Texts::tr("--adres içinde \"?\" ya da \"#\" olamaz: %1. Dosyanın adı ve imzanın "
                         ".minisig eki adresin sonuna eklenir.")
            .arg(baseUrl);
    return {};
}

// The tags of the written page that Travune does not read as they were written.
QString differingTags(const PageTags &wanted, const PageTags &got, const QString &redirection)
{
    const TqvTagInfo names;
    QStringList differing;
    // Points into wanted and got, so no tag value is copied. A tag added to PageTags needs a row
    // here, or a mismatch in it would be refused without being named.
    const std::pair<QString, std::pair<const QString *, const QString *>> tags[] = {
        {names.ProductName(), {&wanted.productName, &got.productName}},
        {names.Author(), {&wanted.author, &got.author}},
        {names.Email(), {&wanted.email, &got.email}},
        {names.Version(), {&wanted.version, &got.version}},
        {names.Download(), {&wanted.download, &got.download}},
        {names.ClientFileName(), {&wanted.clientFileName, &got.clientFileName}},
        {names.RunParameters(), {&wanted.runParameters, &got.runParameters}},
    };
    for (const auto &[name, values] : tags) {
        if (*values.first != *values.second)
            differing << (values.second->isEmpty()
                              ? Texts::tr("%1 okunmuyor").arg(name)
                              : Texts::tr("%1 \"%2\" okunuyor").arg(name, *values.second));
    }
    // publish() accepts no redirection in a written page, so one that is found is reported even
    // when the tags agree.
    if (!redirection.isEmpty())
        differing << Texts::tr("%1 okunuyor").arg(names.Redirection());
    return differing.join(QStringLiteral(", "));
}

QString fileUrl(const QString &baseUrl, const QString &fileName)
{
    // The base is taken as already encoded and gets at most a slash; the name is encoded whole. A
    // base ending in /dl and the name "my app.exe" give /dl/my%20app.exe.
    QString base = baseUrl;
    if (!base.endsWith(QLatin1Char('/')))
        base += QLatin1Char('/');
    return base + QString::fromLatin1(QUrl::toPercentEncoding(fileName));
}

} // namespace

QString Publisher::publicKeyBeside(const QString &secretKey)
{
    QString path = secretKey;
    // Both endings are four characters long. Another name keeps its ending: release.bin gives
    // release.bin.pub.
    if (path.endsWith(QStringLiteral(".key")) || path.endsWith(QStringLiteral(".sec")))
        path.chop(4);
    return path + QStringLiteral(".pub");
}

bool Publisher::fail(const QString &message)
{
    m_errorString = message;
    return false;
}

// Returns true with summary() set, or false with errorString() set. Both are cleared first, so a
// reused Publisher shows nothing of an earlier run.
bool Publisher::publish(const PublishRequest &request, const PasswordSource &password)
{
    m_errorString.clear();
    m_summary.clear();

    // The release's own version, read as Travune reads the installed file.
    if (!QFileInfo(request.file).isFile())
        return fail(tr("Yayınlanacak dosya bulunamadı: %1").arg(request.file));
    const versioninfo::VersionResult fileVersion =
        versioninfo::VersionReader::readFile(request.file);
    if (!fileVersion.ok())
        return fail(tr("%1 dosyasının sürüm bilgisi okunamadı; Travune böyle bir dosyayla "
                       "güncelleyemez. %2")
                        .arg(request.file, fileVersion.errorString()));
    const QString version = fileVersion.version().installedVersionText();
    const QString fullVersion = fileVersion.version().fullText();
    const QString compared =
        tr("dosyanın sürüm bilgisi %1; yüklü kopyalar bunun birinci, ikinci ve dördüncü "
           "sayısını, %2 olarak karşılaştırır")
            .arg(fullVersion, version);

    // The page as installed copies read it now.
    QByteArray existing;
    // Stays empty for a new page. Below, an empty old.version means that no release is out yet,
    // whether the page is missing or lacks the tag.
    PageTags old;
    if (QFileInfo::exists(request.page)) {
        const std::optional<QByteArray> bytes = readSmallFile(request.page);
        if (!bytes)
            return fail(tr("Mevcut sayfa okunamadı: %1").arg(request.page));
        existing = *bytes;
        QString redirection;
        old = PageWriter::read(existing, &redirection);
        if (!redirection.isEmpty())
            return fail(tr("%1 sayfası başka bir sayfaya yönlendiriyor (%2); Travune o sayfayı "
                           "okur. Sürümü o sayfada yayınlayın.")
                            .arg(request.page, redirection));
    }
    const std::array<uint16_t, 4> &parts = fileVersion.version().parts;
    // A publisher who counts releases in the third number, which clients do not compare,
    // could never publish the next one: say so before the first.
    if (old.version.isEmpty() && parts[2] != 0 && parts[3] == 0)
        return fail(tr("%1 sürümü yayınlanmadı (%2). Üçüncü sayı (%3) karşılaştırılmaz; onu "
                       "artıran bir sonraki sürüm yeni sayılmaz. Sürümü dördüncü sayıda sayın: "
                       "dosyanın sürüm bilgisi %4.%5.0.%3 olmalı.")
                        .arg(version, compared)
                        .arg(parts[2])
                        .arg(parts[0])
                        .arg(parts[1]));
    if (const QString why = ReleaseCheck::refusal(old.version, version); !why.isEmpty())
        return fail(tr("%1 sürümü yayınlanmadı (%2). %3").arg(version, compared, why));
    // Starting from the old tags carries over what the request leaves empty, and also the run
    // parameters, for which a request has no field.
    PageTags tags = old;
    if (!request.productName.isEmpty()) {
        if (!old.productName.isEmpty() && old.productName != request.productName)
            return fail(tr("Ürün adı değişemez: sayfada \"%1\", verilen \"%2\". Yüklü kopyalar "
                           "ürün adını sayfadan okur; aynı adı verin.")
                            .arg(old.productName, request.productName));
        tags.productName = request.productName;
    }
    if (tags.productName.isEmpty())
        return fail(tr("Ürün adı gerekli: sayfada yok, --urun ile verin."));
    if (!request.author.isEmpty())
        tags.author = request.author;
    if (!request.email.isEmpty())
        tags.email = request.email;
    tags.version = version;
    const QString fileName = QFileInfo(request.file).fileName();
    // Installed copies save the download under the page's name; a page in use keeps it.
    if (!request.clientFileName.isEmpty()) {
        tags.clientFileName = request.clientFileName;
    } else if (old.clientFileName.isEmpty()) {
        // Reached with no name given and none on the page. A page that already announces a version
        // is refused here instead of getting a guessed name; one without a version takes the
        // program's own file name.
        if (!old.version.isEmpty())
            return fail(tr("%1 sayfasında qvClientSideName etiketi yok: yüklü kopyalar "
                           "indirilen dosyayı bu adla kaydeder. Adı --istemci-adi ile verin.")
                            .arg(request.page));
        tags.clientFileName = fileName;
    }
    // A name that reduce() would change is refused, not corrected, so the page never carries a
    // name that differs from its reduced form.
    if (ClientFileName::reduce(tags.clientFileName) != tags.clientFileName)
        return fail(
            tr("İstemci dosya adı yalnız bir dosya adı olmalı: %1").arg(tags.clientFileName));
    if (const QString why = baseUrlRefusal(request.baseUrl); !why.isEmpty())
        return fail(why);
    tags.download = fileUrl(request.baseUrl, fileName);
    // The address as Travune will request it, for the file and for its signature.
    if (const QString why = ReleaseCheck::downloadRefusal(tags.download); !why.isEmpty())
        return fail(tr("--adres %1 kullanılamıyor. %2").arg(request.baseUrl, why));

    // No value tells the writer to keep the page's body. A notes file that is empty still sets a
    // value.
    std::optional<QString> body;
    if (!request.notes.isEmpty()) {
        const std::optional<QByteArray> notes = readSmallFile(request.notes);
        if (!notes)
            return fail(tr("Sürüm notları okunamadı: %1").arg(request.notes));
        // Checked before fromUtf8(), which would put replacement characters for bad bytes without
        // reporting them.
        if (!PageText::isValidUtf8(*notes))
            return fail(tr("Sürüm notları UTF-8 değil: %1").arg(request.notes));
        body = PageWriter::notesToHtml(QString::fromUtf8(*notes));
        if (const QString tag = PageWriter::tagLineIn(*body); !tag.isEmpty())
            return fail(tr("Sürüm notlarında (%1) Travune'un %2 etiketi olarak okuyacağı bir "
                           "satır var; yüklü kopyalar onu sayfanın etiketi sanır. O satırı "
                           "notlardan çıkarın.")
                            .arg(request.notes, tag));
    }
    PageWriter writer;
    QByteArray page;
    if (!writer.write(existing, tags, body, page))
        return fail(writer.errorString());

    // The keys: the secret key first, then the public key the installed copies hold.
    std::optional<QByteArray> keyText = readSmallFile(request.secretKey);
    if (!keyText)
        return fail(tr("Gizli anahtar okunamadı: %1").arg(request.secretKey));
    // Overwrites the key text on each return from here on. It has to follow the check above, as
    // the lambda dereferences keyText, and keyText must be declared earlier so that it outlives
    // the guard.
    const auto wipeKey = qScopeGuard([&] { keyText->fill('\0'); });
    const QString publicKeyPath =
        request.publicKey.isEmpty() ? publicKeyBeside(request.secretKey) : request.publicKey;
    const std::optional<QByteArray> publicKeyText = readSmallFile(publicKeyPath);
    if (!publicKeyText)
        return fail(
            tr("Açık anahtar okunamadı: %1 (--acik-anahtar ile verilebilir).").arg(publicKeyPath));
    const std::optional<minisign::PublicKey> publicKey = minisign::PublicKey::parse(*publicKeyText);
    if (!publicKey)
        return fail(tr("%1 bir minisign açık anahtarı değil.").arg(publicKeyPath));
    // Declared outside the block because signing needs it; the block ends the life of the password
    // and the key reader once the key is read.
    minisign::SecretKey secret;
    {
        minisign::SecretKeyFile keyFile;
        std::optional<QByteArray> pass;
        // When it cannot be told whether the key is encrypted, no password is asked for and read()
        // below decides about the text.
        if (minisign::SecretKeyFile::isEncrypted(*keyText).value_or(false)) {
            QString why;
            pass = password ? password(why) : std::nullopt;
            if (!pass)
                return fail(why.isEmpty() ? tr("Gizli anahtarın parolası alınamadı.")
                                          : tr("Gizli anahtarın parolası alınamadı: %1").arg(why));
        }
        // The result is held in a variable so that the password is overwritten on success and
        // failure alike, before either leaves the block.
        const bool read = keyFile.read(*keyText, pass.value_or(QByteArray()), secret);
        if (pass)
            pass->fill('\0');
        if (!read)
            return fail(keyFile.errorString());
    }
    // Installed copies check against the public key, so a signature from another pair would fail
    // there. The id is a label stored beside the key, so the key bytes are compared too.
    if (secret.keyId() != publicKey->keyId || secret.publicKey() != publicKey->key)
        return fail(
            tr("Gizli anahtar ile %1 açık anahtarı aynı çiftten değil.").arg(publicKeyPath));

    // minisign signs this comment too, so the time and name in it cannot be changed without
    // failing verification. Tabs separate the fields.
    const QByteArray trustedComment = QStringLiteral("timestamp:%1\tfile:%2\thashed")
                                          .arg(QDateTime::currentSecsSinceEpoch())
                                          .arg(fileName)
                                          .toUtf8();
    const std::optional<QByteArray> signatureText =
        minisign::Signer::signFile(request.file, secret, trustedComment);
    if (!signatureText)
        return fail(tr("%1 imzalanamadı: dosya okunamadı.").arg(request.file));

    const QString signaturePath = verify::AuthenticityGate::signatureFileFor(request.file);
    // Both staged files live until publish() returns, so any failure before their commit() removes
    // the temporaries without further code.
    StagedFile stagedSignature(signaturePath);
    if (!stagedSignature.write(*signatureText))
        return fail(
            tr("İmza yazılamadı: %1 (%2)").arg(signaturePath, stagedSignature.errorString()));
    StagedFile stagedPage(request.page);
    if (!stagedPage.write(page))
        return fail(tr("Sayfa yazılamadı: %1 (%2)").arg(request.page, stagedPage.errorString()));

    // As a client: the written page read back by the engine, the written signature against the
    // public key, the file's version again.
    const std::optional<QByteArray> written = readSmallFile(stagedPage.path());
    QString redirection;
    // An unreadable file gives empty tags, and differingTags() then lists each non-empty wanted
    // tag as not read.
    const PageTags readBack = written ? PageWriter::read(*written, &redirection) : PageTags();
    if (!written || readBack != tags || !redirection.isEmpty())
        return fail(tr("Yazılan sayfa Travune'un okuyacağı etiketleri vermiyor (%1); eski sayfa "
                       "yerinde bırakıldı.")
                        .arg(differingTags(tags, readBack, redirection)));
    const minisign::VerifyResult verified = minisign::MinisignVerifier::verifyFiles(
        request.file, stagedSignature.path(), publicKeyPath);
    if (!verified.ok())
        return fail(tr("Yazılan imza doğrulanamadı: %1").arg(verified.errorString()));
    // The page announces the version read at the start, which a program replaced by another
    // version would no longer match. Content changed after signing already fails the signature
    // check above.
    const versioninfo::VersionResult again = versioninfo::VersionReader::readFile(request.file);
    if (!again.ok() || again.version() != fileVersion.version())
        return fail(tr("%1 dosyası yayın sırasında değişti.").arg(request.file));

    // The signature first: a client that reads the new page must find it.
    if (!stagedSignature.commit())
        return fail(tr("İmza yerine konamadı: %1").arg(signaturePath));
    if (!stagedPage.commit())
        return fail(tr("Sayfa yerine konamadı: %1").arg(request.page));
    // arg() with several strings fills them in one pass. Chained calls could take the %20 of an
    // encoded download address for a place marker.
    m_summary = tr("%1 %2 yayınlandı (%3): %4 sayfası yazıldı, %5 imzalandı (%6). İndirme "
                   "adresi: %7")
                    .arg(tags.productName, version, compared, request.page, fileName,
                         QFileInfo(signaturePath).fileName(), tags.download);
    return true;
}

} // namespace travune::publish
