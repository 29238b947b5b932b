#pragma once

#include <QString>

namespace travune::replace {

// What one replacement works on.
struct ReplaceRequest
{
    QString downloadedFile; // the complete download in the temporary folder
    QString targetFile;     // the installed program file; its publisher key is targetFile + ".pub"
    QString
        signatureFile; // the download's minisign signature, normally downloadedFile + ".minisig"
    QString offeredVersion; // the version the page offered, as major.minor.build
};

} // namespace travune::replace
