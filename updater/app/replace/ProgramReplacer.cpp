#include "replace/ProgramReplacer.h"

#include "replace/BackupName.h"
#include "replace/DownloadVersionCheck.h"
#include "replace/RealFileOperations.h"

#include "core/UpdateLog.h"
#include "verify/AuthenticityGate.h"

#include <QScopeGuard>

namespace travune::replace {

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
    return verify::AuthenticityGate::signatureFileFor(downloadedFile);
}

QString ProgramReplacer::copyFailedWarning()
{
    return tr("Kopyalama yapılamadı. Eski program çalışıyor olabilir. "
              "Eski programdan çıkıp yeniden deneyiniz.");
}

QString ProgramReplacer::successMessage()
{
    return tr("Güncelleme işlemi başarıyla tamamlandı!");
}

QString ProgramReplacer::installLaterMessage(const QString &downloadedFile)
{
    return tr("Internetten yüklenen programı daha sonra %1 konumundan kendiniz yükleyebilirsiniz.")
        .arg(downloadedFile);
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
    // A program file installed as a link is replaced at the file the link names; the link and
    // the backups' place (beside that file) follow from it.
    const QString target = m_files->resolve(request.targetFile);

    // Only a private copy of the download is checked and installed: the download itself sits
    // in a shared folder and could be changed after its check. The key is the one beside the
    // installed program, never one that came with the update.
    const verify::GateResult gate = verify::AuthenticityGate::passForProgram(
        request.downloadedFile, request.signatureFile, request.targetFile,
        [&](const QString &download) {
            QString staged;
            while ((staged = m_files->stage(download, target)).isEmpty()) {
                if (!m_prompt || m_prompt() != CopyFailureAnswer::Retry)
                    break;
            }
            return staged;
        });
    if (gate.outcome() == verify::GateResult::Outcome::CopyFailed) {
        qCWarning(lcUpdate).noquote() << "update not installed: no private copy of"
                                      << request.downloadedFile << "could be made";
        return ReplaceResult(ReplaceOutcome::Abandoned,
                             installLaterMessage(request.downloadedFile));
    }
    if (!gate.ok()) {
        qCWarning(lcUpdate).noquote() << "update refused:" << gate.errorString();
        return ReplaceResult(ReplaceOutcome::VerificationFailed,
                             gate.errorString() + QLatin1Char('\n') + tr("Program güncellenmedi."));
    }
    const QString staged = gate.copy();
    const auto removeStaged = qScopeGuard([&] { m_files->remove(staged); });

    DownloadVersionCheck versionCheck;
    if (!versionCheck.verify(staged, request.offeredVersion)) {
        qCWarning(lcUpdate).noquote() << "update refused:" << versionCheck.errorString();
        return ReplaceResult(ReplaceOutcome::VerificationFailed,
                             versionCheck.errorString() + QLatin1Char('\n')
                                 + tr("Program güncellenmedi."));
    }

    const FileAttributes attributes =
        m_files->attributes(target).value_or(FileAttributes{FallbackPermissions, {}, {}});
    const QString backup = moveAside(target);

    while (!m_files->copy(staged, target, attributes)) {
        if (m_prompt && m_prompt() == CopyFailureAnswer::Retry)
            continue;
        // Put the old program back so that it keeps working.
        QString message = installLaterMessage(request.downloadedFile);
        QString leftBackup;
        if (!backup.isEmpty() && !m_files->rename(backup, target)) {
            leftBackup = backup;
            message += QLatin1Char('\n') + tr("Eski program %1 adıyla saklanıyor.").arg(backup);
        }
        qCWarning(lcUpdate).noquote()
            << "update not installed: copying over" << target << "failed; old program kept"
            << (leftBackup.isEmpty() ? QString() : "as " + leftBackup);
        return ReplaceResult(ReplaceOutcome::Abandoned, message, leftBackup);
    }
    qCInfo(lcUpdate).noquote() << "program" << target << "replaced with version"
                               << request.offeredVersion << "backup"
                               << (backup.isEmpty() ? QStringLiteral("(none)") : backup);
    return ReplaceResult(ReplaceOutcome::Succeeded, successMessage(), backup);
}

} // namespace travune::replace
