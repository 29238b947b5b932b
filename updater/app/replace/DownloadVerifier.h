#pragma once

#include <QCoreApplication>
#include <QString>

namespace travune::replace {

// Decides whether a downloaded program file may replace the installed one: it must carry a
// minisign signature by the installed program's publisher, and its own version block must read
// as the version on offer, so a page can neither pass off an older signed release nor loop on a
// mislabelled one.
class DownloadVerifier
{
    Q_DECLARE_TR_FUNCTIONS(travune::replace::DownloadVerifier)

public:
    bool verify(const QString &downloadedFile, const QString &signatureFile,
                const QString &publicKeyFile, const QString &offeredVersion);
    // Why verify() failed, for the user in the user's language.
    QString errorString() const { return m_errorString; }

private:
    QString m_errorString;
};

} // namespace travune::replace
