#pragma once

#include "replace/FileOperations.h"
#include "replace/ReplaceRequest.h"
#include "replace/ReplaceResult.h"

#include <QCoreApplication>
#include <QString>

#include <functional>
#include <memory>

namespace travune::replace {

enum class CopyFailureAnswer { Abort, Retry };

// Replaces an installed program file with a verified download: copies the download into a file
// of its own, checks that copy's authenticity, moves the old file aside under the first free
// backup name, puts the checked copy into its place and asks the user what to do while a copy
// fails. Shows nothing itself: the caller answers the
// prompt with the abort-or-retry warning ("&Sonlandır" is Abort; "&Tekrar Dene" and closing the
// box are Retry), shows the result's message (an error message for VerificationFailed, a plain
// one otherwise; after success it first sets the progress bar to 0) and ends the application.
class ProgramReplacer
{
    Q_DECLARE_TR_FUNCTIONS(travune::replace::ProgramReplacer)

public:
    // Asked after each failed copy; the warning is copyFailedWarning().
    using CopyFailurePrompt = std::function<CopyFailureAnswer()>;

    // Works on real files unless a file layer is given; the replacer does not own it.
    explicit ProgramReplacer(FileOperations *files = nullptr);
    ~ProgramReplacer();

    // Without a prompt a failed copy is abandoned at once.
    void setCopyFailurePrompt(CopyFailurePrompt prompt) { m_prompt = std::move(prompt); }

    ReplaceResult replace(const ReplaceRequest &request);

    // Moves the program file aside under the first free backup name. Returns that name, or an
    // empty text when the move failed (the copy then overwrites the program file in place).
    QString moveAside(const QString &programFile);

    static QString defaultSignatureFile(const QString &downloadedFile);
    static QString copyFailedWarning();
    static QString successMessage();
    static QString installLaterMessage(const QString &downloadedFile);

private:
    std::unique_ptr<FileOperations> m_ownFiles;
    FileOperations *m_files;
    CopyFailurePrompt m_prompt;
};

} // namespace travune::replace
