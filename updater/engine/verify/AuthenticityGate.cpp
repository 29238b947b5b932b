/*
 * Stages a download as a private copy, verifies that copy and returns either its path or the
 * reason there is none. passForProgram() only reads the key text beside the installed program and
 * leaves the rest to pass(), which stages first, then reads the signature, then verifies. The
 * methods are static and keep nothing between calls; the outcome travels in a GateResult.
 */
#include "verify/AuthenticityGate.h"

#include "minisign/MinisignVerifier.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

namespace travune::verify {

GateResult GateResult::passed(const QString &copy, const VerifyResult &verify)
{
    GateResult result;
    result.m_outcome = Outcome::Passed;
    result.m_copy = copy;
    result.m_verify = verify;
    return result;
}

GateResult GateResult::copyFailed()
{
    // A default GateResult already stands for CopyFailed with an empty path.
    return GateResult();
}

GateResult GateResult::refused(const VerifyResult &verify)
{
    GateResult result;
    result.m_outcome = Outcome::Refused;
    result.m_verify = verify;
    return result;
}

QString AuthenticityGate::signatureFileFor(const QString &download)
{
    return download + SignatureSuffix;
}

QString AuthenticityGate::publicKeyFileFor(const QString &installedProgram)
{
    return installedProgram + PublicKeySuffix;
}

QString AuthenticityGate::privateCopy(const QString &download)
{
    QFile source(download);
    const QString name = QFileInfo(download).fileName();
    // A path that ends in a slash has no file name, and isFile() turns folders away before the
    // open.
    if (name.isEmpty() || !QFileInfo(download).isFile() || !source.open(QIODevice::ReadOnly))
        return QString();
    // QTemporaryDir makes the folder readable by its owner only.
    QTemporaryDir folder(QDir(QDir::tempPath()).filePath(QStringLiteral("travune-XXXXXX")));
    if (!folder.isValid())
        return QString();
    const QString copyPath = folder.filePath(name);
    QFile copy(copyPath);
    // NewOnly makes the open fail when the name already exists, so nothing is written over.
    if (!copy.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        return QString();
    constexpr qint64 BlockSize = 1 << 20;
    for (;;) {
        // read() gives an empty block both at the end and on an error; source.error() after the
        // loop tells them apart.
        const QByteArray block = source.read(BlockSize);
        if (block.isEmpty())
            break;
        if (copy.write(block) != block.size())
            return QString();
    }
    if (source.error() != QFileDevice::NoError || !copy.flush())
        return QString();
    copy.close();
    copy.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadUser
                        | QFile::WriteUser | QFile::ExeUser);
    // Until here an early return lets the destructor delete the folder with its partial copy. From
    // here on both belong to the caller.
    folder.setAutoRemove(false);
    return copyPath;
}

GateResult AuthenticityGate::passForProgram(const QString &download, const QString &signatureFile,
                                            const QString &installedProgram, const Stage &stage)
{
    return pass(download, signatureFile,
                minisign::MinisignVerifier::readTextFile(publicKeyFileFor(installedProgram)),
                stage);
}

GateResult AuthenticityGate::pass(const QString &download, const QString &signatureFile,
                                  const std::optional<QByteArray> &publicKeyText,
                                  const Stage &stage)
{
    const QString copy = stage(download);
    if (copy.isEmpty())
        return GateResult::copyFailed();

    // Without key text this value stands and the signature file is not even read.
    VerifyResult verify = VerifyResult::failure(VerifyError::KeyUnreadable);
    if (publicKeyText) {
        const std::optional<QByteArray> signatureText =
            minisign::MinisignVerifier::readTextFile(signatureFile);
        verify = signatureText
                     ? minisign::MinisignVerifier::verifyFile(copy, *signatureText, *publicKeyText)
                     : VerifyResult::failure(VerifyError::SignatureUnreadable);
    }
    if (verify.ok())
        return GateResult::passed(copy, verify);
    // Only the file goes; a folder made by the stage function is left to whoever supplied it.
    QFile::remove(copy);
    return GateResult::refused(verify);
}

} // namespace travune::verify
