#include "VersionResult.h"

namespace versioninfo {

namespace {

QString messageFor(VersionError error)
{
    switch (error) {
    case VersionError::None:
        return {};
    case VersionError::Unreadable:
        return QStringLiteral("Program dosyası okunamadı.");
    case VersionError::UnknownFormat:
        return QStringLiteral("Dosya tanınan bir program dosyası değil.");
    case VersionError::CorruptFile:
        return QStringLiteral("Program dosyası bozuk.");
    case VersionError::NoVersionInfo:
        return QStringLiteral("Program dosyasında sürüm bilgisi yok.");
    case VersionError::CorruptVersionInfo:
        return QStringLiteral("Program dosyasının sürüm bilgisi bozuk.");
    }
    return {};
}

} // namespace

VersionResult VersionResult::success(const FileVersion &version)
{
    VersionResult r;
    r.m_version = version;
    return r;
}

VersionResult VersionResult::failure(VersionError error, const QString &detail)
{
    VersionResult r;
    r.m_error = error;
    r.m_errorString = messageFor(error);
    if (!detail.isEmpty())
        r.m_errorString += QLatin1Char(' ') + detail;
    return r;
}

} // namespace versioninfo
