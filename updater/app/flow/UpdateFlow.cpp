#include "flow/UpdateFlow.h"

#include "core/UpdateLog.h"
#include "core/qvTravune.h"

namespace travune {

UpdateFlow::UpdateFlow(TqvTravune &component, Callbacks callbacks)
    : m_component(component)
    , m_callbacks(std::move(callbacks))
{
}

void UpdateFlow::run()
{
    m_component.RunUpdateCheck();
    // After a replacement the application has been asked to end already.
    if (m_closeRequested && !m_replaced && m_callbacks.terminate)
        m_callbacks.terminate();
}

UpdateFlow::CloseAnswer UpdateFlow::requestClose()
{
    if (!m_component.Busy())
        return CloseAnswer::CloseNow;
    // A running check ends first, and run() ends the application once it has. A replacement
    // that has begun is finished or rolled back, so the window stays until then.
    m_closeRequested = true;
    if (m_callbacks.closeQuestions)
        m_callbacks.closeQuestions();
    if (InfoForm *dialog = m_component.InfoForm())
        dialog->dismiss();
    if (m_replacing)
        return CloseAnswer::StayOpen;
    m_component.CancelTransfer();
    return CloseAnswer::CloseAndWindUp;
}

void UpdateFlow::downloadError(const QString &reason)
{
    if (m_closeRequested || !m_callbacks.showError)
        return;
    // The component says why, when it knows (a status, a refused address, a full disk).
    QString text = tr("Program internetten yüklenemedi!");
    if (!reason.isEmpty())
        text += QStringLiteral("\n\n") + reason;
    m_callbacks.showError(text);
}

void UpdateFlow::noUpdateFound()
{
    if (!m_closeRequested && m_callbacks.showError)
        m_callbacks.showError(tr("Henüz yeni sürüm yok!"));
}

bool UpdateFlow::confirmUpdate(const QString &actualVersion, const QString &newVersion)
{
    const bool accepted = !m_closeRequested && m_callbacks.confirmUpdate
                          && m_callbacks.confirmUpdate(actualVersion, newVersion);
    if (!accepted)
        qCInfo(lcUpdate).noquote() << "update to" << newVersion << "declined";
    return accepted;
}

void UpdateFlow::afterDownload(const QString &fileName, const QString &offeredVersion)
{
    using replace::CopyFailureAnswer;
    using replace::ReplaceOutcome;
    m_replacing = true;
    m_replaced = true;
    replace::ProgramReplacer replacer;
    replacer.setCopyFailurePrompt([this] {
        // A request to end the program (which closes the warning) gives up and puts the old
        // program back.
        if (m_closeRequested || !m_callbacks.copyFailed)
            return CopyFailureAnswer::Abort;
        const CopyFailureAnswer answer = m_callbacks.copyFailed();
        return m_closeRequested ? CopyFailureAnswer::Abort : answer;
    });
    const replace::ReplaceResult result = replacer.replace(
        {fileName, m_targetFile, replace::ProgramReplacer::defaultSignatureFile(fileName),
         offeredVersion});
    m_replacing = false;
    if (result.outcome() == ReplaceOutcome::Succeeded && m_callbacks.replaced)
        m_callbacks.replaced();
    if (!m_closeRequested) {
        const auto &show = result.outcome() == ReplaceOutcome::VerificationFailed
                               ? m_callbacks.showError
                               : m_callbacks.showMessage;
        if (show)
            show(result.message());
    }
    // Every way through ends the updater; it takes effect back in the message loop.
    if (m_callbacks.terminate)
        m_callbacks.terminate();
}

} // namespace travune
