#include "replace/DownloadVersionCheck.h"

#include "versioninfo/VersionReader.h"

namespace travune::replace {

bool DownloadVersionCheck::verify(const QString &verifiedCopy, const QString &offeredVersion)
{
    m_errorString.clear();
    // Only called after the signature passed: only a file known to be the publisher's is worth
    // parsing.
    const versioninfo::VersionResult version = versioninfo::VersionReader::readFile(verifiedCopy);
    if (!version.ok()) {
        m_errorString =
            tr("Dosya doğrulanamadı: sürüm bilgisi okunamadı. %1").arg(version.errorString());
        return false;
    }
    const QString fileVersion = version.version().installedVersionText();
    if (fileVersion != offeredVersion) {
        m_errorString = tr("Dosya doğrulanamadı: dosyanın sürümü %1, sunulan sürüm %2.")
                            .arg(fileVersion, offeredVersion);
        return false;
    }
    return true;
}

} // namespace travune::replace
