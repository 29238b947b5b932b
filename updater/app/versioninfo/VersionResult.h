#pragma once

#include "versioninfo/FileVersion.h"

#include <QString>

namespace travune::versioninfo {

enum class VersionError {
    None,
    Unreadable,         // the file could not be opened or read
    UnknownFormat,      // neither a PE nor an ELF file
    CorruptFile,        // the program file's headers are damaged or truncated
    NoVersionInfo,      // a sound program file that carries no version block
    CorruptVersionInfo, // a version block is there but damaged
};

// Either the file version or an error with a text for the user, in the user's language.
class VersionResult
{
public:
    static VersionResult success(const FileVersion &version);
    static VersionResult failure(VersionError error, const QString &detail = {});

    bool ok() const { return m_error == VersionError::None; }
    VersionError error() const { return m_error; }
    const FileVersion &version() const { return m_version; }
    QString errorString() const { return m_errorString; }

private:
    FileVersion m_version;
    VersionError m_error = VersionError::None;
    QString m_errorString;
};

} // namespace travune::versioninfo
