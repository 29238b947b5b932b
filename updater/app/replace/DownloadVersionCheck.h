#pragma once

#include <QCoreApplication>
#include <QString>

namespace travune::replace {

// Decides whether a download that passed the authenticity gate may replace the installed
// program: its own version block must read as the version on offer, so a page can neither pass
// off an older signed release nor loop on a mislabelled one.
class DownloadVersionCheck
{
    Q_DECLARE_TR_FUNCTIONS(travune::replace::DownloadVersionCheck)

public:
    // verifiedCopy: the copy the gate verified, the file that is then installed.
    bool verify(const QString &verifiedCopy, const QString &offeredVersion);
    // Why verify() failed, for the user in the user's language.
    QString errorString() const { return m_errorString; }

private:
    QString m_errorString;
};

} // namespace travune::replace
