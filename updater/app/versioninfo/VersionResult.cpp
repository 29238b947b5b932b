/*
 * Builds the two kinds of result. failure() stores the code together with a translated sentence
 * from messageFor(), while success() sets only the version and leaves the error at its default
 * None, which is what ok() tests.
 */
#include "versioninfo/VersionResult.h"

#include <QCoreApplication>

namespace travune::versioninfo {

namespace {

// The texts' translation context.
struct Texts
{
    Q_DECLARE_TR_FUNCTIONS(travune::versioninfo::VersionResult)
};

QString messageFor(VersionError error)
{
    switch (error) {
    case VersionError::None:
        return {};
    case VersionError::Unreadable:
        return Texts::tr("Program dosyası okunamadı.");
    case VersionError::UnknownFormat:
        return Texts::tr("Dosya tanınan bir program dosyası değil.");
    case VersionError::CorruptFile:
        return Texts::tr("Program dosyası bozuk.");
    case VersionError::NoVersionInfo:
        return Texts::tr("Program dosyasında sürüm bilgisi yok.");
    case VersionError::CorruptVersionInfo:
        return Texts::tr("Program dosyasının sürüm bilgisi bozuk.");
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
    // The detail follows the sentence as it is, untranslated: Unreadable with x.exe gives a text
    // ending in "okunamadı. x.exe".
    if (!detail.isEmpty())
        r.m_errorString += QLatin1Char(' ') + detail;
    return r;
}

} // namespace travune::versioninfo
