#pragma once

#include "minisign/VerifyResult.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <optional>

class QIODevice;

namespace minisign {

// Checks that a file was signed with minisign by the holder of a given Ed25519 key: exact sizes
// of the decoded material, key id match, the signature over the file (or over its BLAKE2b-512
// hash for "ED"), then the global signature that protects the trusted comment. Anything that
// is not a complete success is a failure.
class MinisignVerifier
{
public:
    // A legacy ("Ed") signature covers the whole file, which must then be held in memory.
    static constexpr qint64 MaxLegacySize = qint64(1) << 30;
    // Signature and key files are a few hundred bytes; anything larger is not one.
    static constexpr qint64 MaxTextFileSize = 64 * 1024;

    // A signature or key file read whole within MaxTextFileSize; nothing when it is missing,
    // not a plain file, unreadable or too large.
    static std::optional<QByteArray> readTextFile(const QString &path);

    // data must be open for reading; it is read from its current position to its end.
    static VerifyResult verify(QIODevice &data, QByteArrayView signatureText,
                               QByteArrayView publicKeyText);
    static VerifyResult verifyFile(const QString &dataPath, QByteArrayView signatureText,
                                   QByteArrayView publicKeyText);
    // Reads the signature (.minisig) and public key (.pub) texts from files as well.
    static VerifyResult verifyFiles(const QString &dataPath, const QString &signaturePath,
                                    const QString &publicKeyPath);
};

} // namespace minisign
