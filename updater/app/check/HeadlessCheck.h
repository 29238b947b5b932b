#pragma once

#include <QCoreApplication>
#include <QString>

namespace travune {

// The update check without a window (Travune --denetle): reads the installed version, fetches
// the page, compares as the window does and, when the offer is newer, downloads the file and
// its signature into a private temporary folder and verifies both as a replacement would.
// Installs nothing; the folder is gone when run() returns. Needs a QCoreApplication only.
class HeadlessCheck
{
    Q_DECLARE_TR_FUNCTIONS(travune::HeadlessCheck)

public:
    // Also the program's exit codes.
    enum class Verdict {
        Ready = 0,    // newer, downloaded, signature and version verified
        NoUpdate = 1, // the page offers nothing newer
        Failed = 2,   // the check could not be made, or the download did not verify
    };

    struct Result
    {
        Verdict verdict = Verdict::Failed;
        QString report; // what was found, line by line, the answer last (standard output)
        QString error;  // why it failed (standard error)
    };

    static Result run(const QString &programFile, const QString &pageAddress);
};

} // namespace travune
