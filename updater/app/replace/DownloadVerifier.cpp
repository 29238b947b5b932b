/*
 * Checks a download in two stages: its minisign signature against the given key file, then the
 * version in its own version block against the offered text. The first stage to fail stores its
 * reason for errorString() and ends the check.
 */
#include "replace/DownloadVerifier.h"

#include "signature/MinisignVerifier.h"
#include "versioninfo/VersionReader.h"

namespace travune::replace {

bool DownloadVerifier::verify(const QString &downloadedFile, const QString &signatureFile,
                              const QString &publicKeyFile, const QString &offeredVersion)
{
    // Drops the reason left by an earlier call, so a later success does not keep it.
    m_errorString.clear();

    // The signature comes first: only a file known to be the publisher's is worth parsing.
    const signature::VerifyResult signature =
        signature::MinisignVerifier::verifyFiles(downloadedFile, signatureFile, publicKeyFile);
    if (!signature.ok()) {
        m_errorString = signature.errorString();
        return false;
    }

    const versioninfo::VersionResult version = versioninfo::VersionReader::readFile(downloadedFile);
    if (!version.ok()) {
        m_errorString =
            tr("Dosya doğrulanamadı: sürüm bilgisi okunamadı. %1").arg(version.errorString());
        return false;
    }
    const QString fileVersion = version.version().installedVersionText();
    // The texts must match exactly: an offer of 1.0.7 refuses a file that reads 1.0.6.
    if (fileVersion != offeredVersion) {
        m_errorString = tr("Dosya doğrulanamadı: dosyanın sürümü %1, sunulan sürüm %2.")
                            .arg(fileVersion, offeredVersion);
        return false;
    }
    return true;
}

} // namespace travune::replace
