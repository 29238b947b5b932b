#pragma once

#include <QCoreApplication>
#include <QString>

class TqvTravune;

namespace travune {

// The update check without a window (Travune --denetle): reads the installed version, fetches
// the page, compares as the window does and, when the offer is newer, downloads the file and
// its signature into a private temporary folder and verifies both as a replacement would.
// Installs nothing; the folder is gone when run() returns, stopped or not. Needs a
// QCoreApplication only.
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
        // What was found, line by line (standard output). The last line is always the answer,
        // for a failure too, so that a script reading only that line is never misled by the
        // decision line before it.
        QString report;
        QString error; // why it failed (standard error)
    };

    Result run(const QString &programFile, const QString &pageAddress);
    // Called from an event handler while run() waits on the network (a termination signal):
    // the transfer is cancelled and run() returns Failed soon after.
    void stop();

private:
    TqvTravune *m_component = nullptr; // while run() has one
    bool m_stopped = false;
};

} // namespace travune
