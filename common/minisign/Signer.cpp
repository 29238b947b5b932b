/*
 * Builds the four lines of a signature file for a device or a path. The data is hashed in blocks,
 * so its size does not decide the memory needed; the hash is signed, and that signature together
 * with the trusted comment is signed again. The key is only read, and signFile() merely opens the
 * file and hands it to sign().
 */
#include "minisign/Signer.h"

#include "minisign/SecretKey.h"

#include <QFile>
#include <QIODevice>

#include <sodium.h>

#include <array>

namespace minisign {

namespace {

constexpr qint64 BlockSize = 64 * 1024;
constexpr QByteArrayView DefaultUntrustedComment = "signature from minisign secret key";

bool isOneLine(QByteArrayView comment)
{
    // A line break would shift the lines that a parser finds by position, such as the global
    // signature on the fourth.
    return !comment.contains('\n') && !comment.contains('\r') && !comment.contains('\0');
}

} // namespace

std::optional<QByteArray> Signer::sign(QIODevice &data, const SecretKey &key,
                                       QByteArrayView trustedComment,
                                       QByteArrayView untrustedComment)
{
    // Replaced before the check, so an empty comment is accepted and the default passes the same
    // test.
    if (untrustedComment.isEmpty())
        untrustedComment = DefaultUntrustedComment;
    if (!isOneLine(trustedComment) || !isOneLine(untrustedComment) || sodium_init() < 0)
        return std::nullopt;

    std::array<unsigned char, crypto_generichash_BYTES_MAX> hash{};
    crypto_generichash_state state;
    // Asks for the full 64 bytes, the BLAKE2b-512 length; the length is part of the hash
    // parameters, so a shorter one would not just cut the result.
    crypto_generichash_init(&state, nullptr, 0, hash.size());
    QByteArray block(BlockSize, Qt::Uninitialized);
    for (;;) {
        // A read may return less than a block, so only the bytes received are hashed. With full
        // reads, 300003 bytes take four blocks of 65536 and one of 37859.
        const qint64 got = data.read(block.data(), BlockSize);
        if (got < 0)
            return std::nullopt;
        if (got == 0) {
            // Zero bytes without reaching the end means that data is missing for now, as on a
            // sequential device. Stopping there as if finished would sign only the part read so
            // far.
            if (!data.atEnd())
                return std::nullopt;
            break;
        }
        crypto_generichash_update(&state, reinterpret_cast<const unsigned char *>(block.data()),
                                  size_t(got));
    }
    crypto_generichash_final(&state, hash.data(), hash.size());

    std::array<unsigned char, crypto_sign_BYTES> signature{};
    crypto_sign_detached(signature.data(), nullptr, hash.data(), hash.size(), key.secret().data());

    QByteArray signatureLine("ED");
    signatureLine.append(reinterpret_cast<const char *>(key.keyId().data()),
                         qsizetype(key.keyId().size()));
    signatureLine.append(reinterpret_cast<const char *>(signature.data()),
                         qsizetype(signature.size()));

    // The global signature covers the signature and the trusted comment, so the comment
    // cannot be changed without the key.
    QByteArray global(reinterpret_cast<const char *>(signature.data()),
                      qsizetype(signature.size()));
    // Just the comment's own bytes, without the "trusted comment: " prefix or the line break that
    // the text below adds.
    global.append(trustedComment.data(), trustedComment.size());
    std::array<unsigned char, crypto_sign_BYTES> globalSignature{};
    crypto_sign_detached(globalSignature.data(), nullptr,
                         reinterpret_cast<const unsigned char *>(global.constData()),
                         size_t(global.size()), key.secret().data());

    QByteArray text;
    text += "untrusted comment: " + untrustedComment.toByteArray() + '\n';
    text += signatureLine.toBase64() + '\n';
    text += "trusted comment: " + trustedComment.toByteArray() + '\n';
    text += QByteArray(reinterpret_cast<const char *>(globalSignature.data()),
                       qsizetype(globalSignature.size()))
                .toBase64()
            + '\n';
    return text;
}

std::optional<QByteArray> Signer::signFile(const QString &path, const SecretKey &key,
                                           QByteArrayView trustedComment,
                                           QByteArrayView untrustedComment)
{
    QFile file(path);
    // A file that cannot be opened gives the same empty result as a refused comment or a failed
    // read; the caller cannot tell them apart.
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return sign(file, key, trustedComment, untrustedComment);
}

} // namespace minisign
