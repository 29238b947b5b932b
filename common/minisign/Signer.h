#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <optional>

class QIODevice;

namespace minisign {

class SecretKey;

// Writes minisign signatures in the prehashed form ("ED"): the Ed25519 signature of the file's
// BLAKE2b-512 hash, and the global signature over that signature and the trusted comment.
class Signer
{
public:
    // The signature file's text (four lines), or nothing when the data cannot be read to its
    // end or a comment holds a line break or a NUL. data is read from its current position.
    static std::optional<QByteArray> sign(QIODevice &data, const SecretKey &key,
                                          QByteArrayView trustedComment,
                                          QByteArrayView untrustedComment = {});
    static std::optional<QByteArray> signFile(const QString &path, const SecretKey &key,
                                              QByteArrayView trustedComment,
                                              QByteArrayView untrustedComment = {});
};

} // namespace minisign
