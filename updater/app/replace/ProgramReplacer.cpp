#include "ProgramReplacer.h"

#include "BackupName.h"
#include "DownloadVerifier.h"
#include "RealFileOperations.h"

namespace replace {

namespace {

// Used when the old file's bits cannot be read: a program file must stay executable.
constexpr QFileDevice::Permissions FallbackPermissions =
    QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner
    | QFileDevice::ReadGroup | QFileDevice::ExeGroup | QFileDevice::ReadOther
    | QFileDevice::ExeOther;

} // namespace

ProgramReplacer::ProgramReplacer(FileOperations *files)
{
    if (!files) {
        m_ownFiles = std::make_unique<RealFileOperations>();
        files = m_ownFiles.get();
    }
    m_files = files;
}

ProgramReplacer::~ProgramReplacer() = default;

QString ProgramReplacer::defaultSignatureFile(const QString &downloadedFile)
{
    return downloadedFile + QStringLiteral(".minisig");
}

QString ProgramReplacer::publicKeyFile(const QString &programFile)
{
    return programFile + QStringLiteral(".pub");
}

QString ProgramReplacer::copyFailedWarning()
{
    return QStringLiteral("Kopyalama yapılamadı. Eski program çalışıyor olabilir. "
                          "Eski programdan çıkıp yeniden deneyiniz.");
}

QString ProgramReplacer::successMessage()
{
    return QStringLiteral("Güncelleme işlemi başarıyla tamamlandı!");
}

QString ProgramReplacer::installLaterMessage(const QString &downloadedFile)
{
    return QStringLiteral("Internetten yüklenen programı daha sonra ") + downloadedFile
        + QStringLiteral(" konumundan kendiniz yükleyebilirsiniz.");
}

QString ProgramReplacer::moveAside(const QString &programFile)
{
    // The first free number is taken, so gaps left by deleted backups are filled.
    for (uint64_t counter = 1;; ++counter) {
        const QString backup = BackupName::forCounter(programFile, counter);
        if (m_files->exists(backup))
            continue;
        return m_files->rename(programFile, backup) ? backup : QString();
    }
}

ReplaceResult ProgramReplacer::replace(const ReplaceRequest &request)
{
    // The key beside the installed program, never one that came with the update.
    DownloadVerifier verifier;
    if (!verifier.verify(request.downloadedFile, request.signatureFile,
                         publicKeyFile(request.targetFile), request.offeredVersion)) {
        return ReplaceResult(ReplaceOutcome::VerificationFailed,
                             verifier.errorString() + QStringLiteral("\nProgram güncellenmedi."));
    }

    const QFileDevice::Permissions permissions =
        m_files->permissions(request.targetFile).value_or(FallbackPermissions);
    const QString backup = moveAside(request.targetFile);

    while (!m_files->copy(request.downloadedFile, request.targetFile, permissions)) {
        if (m_prompt && m_prompt() == CopyFailureAnswer::Retry)
            continue;
        // Put the old program back so that it keeps working.
        QString message = installLaterMessage(request.downloadedFile);
        QString leftBackup;
        if (!backup.isEmpty() && !m_files->rename(backup, request.targetFile)) {
            leftBackup = backup;
            message += QStringLiteral("\nEski program %1 adıyla saklanıyor.").arg(backup);
        }
        return ReplaceResult(ReplaceOutcome::Abandoned, message, leftBackup);
    }
    return ReplaceResult(ReplaceOutcome::Succeeded, successMessage(), backup);
}

} // namespace replace
