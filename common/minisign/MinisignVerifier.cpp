/*
 * Verifies a minisign signature with libsodium and reports the first check that fails. The path
 * variants read the small key and signature texts and open the data, then all end in verify().
 * That parses both texts and compares their key ids before it reads any data, checks the signature
 * over the hash or the whole message, and last the global signature over the comment. The data
 * device is read to its end on the way, so a caller that wants the bytes again has to reposition
 * it.
 */
#include "minisign/MinisignVerifier.h"

#include "minisign/PublicKey.h"
#include "minisign/SignatureFile.h"

#include <QFile>
#include <QFileInfo>

#include <sodium.h>

#include <algorithm>

namespace minisign {

namespace {

constexpr qint64 ChunkSize = 256 * 1024;

// Hashes from the current position on with one chunk in memory, whatever the size of the data. The
// length of the array is also the digest length, and has to match what was signed.
bool hashStreaming(QIODevice &data, std::array<uint8_t, crypto_generichash_BYTES_MAX> &hash)
{
    crypto_generichash_state state;
    if (crypto_generichash_init(&state, nullptr, 0, hash.size()) != 0)
        return false;
    QByteArray chunk(ChunkSize, Qt::Uninitialized);
    for (;;) {
        const qint64 n = data.read(chunk.data(), chunk.size());
        if (n < 0)
            return false;
        // A read of 0 bytes is not yet the end on a pipe or socket, so up to 30 seconds are
        // allowed for more to arrive. If some does, the empty update below changes nothing and the
        // loop reads again.
        if (n == 0 && (data.atEnd() || !data.waitForReadyRead(30000)))
            break;
        crypto_generichash_update(&state, reinterpret_cast<const uint8_t *>(chunk.constData()),
                                  static_cast<unsigned long long>(n));
    }
    return crypto_generichash_final(&state, hash.data(), hash.size()) == 0;
}

enum class ReadOutcome { Ok, Failed, TooLarge };

// The rest of the device in memory, for a legacy signature that covers the whole message. Read
// straight into one buffer sized up front when the size is known. (Not mapped: a file cut short
// under a mapping would crash the process instead of failing the check.)
ReadOutcome readWhole(QIODevice &data, QByteArray &out)
{
    // A sequential device has no known size. Its -1 passes the check below, and the limit is
    // applied in the loop as the bytes come in.
    const qint64 remaining = data.isSequential() ? -1 : data.size() - data.pos();
    if (remaining > MinisignVerifier::MaxLegacySize)
        return ReadOutcome::TooLarge;
    // One chunk more than the data needs, so that the last read, the one that finds the end, has
    // room without growing the buffer. With 1000000 bytes remaining the buffer gets 1262144.
    out.resize(std::max<qint64>(remaining, 0) + ChunkSize);
    qint64 filled = 0;
    for (;;) {
        // Keeps at least a chunk free before each read: with no room left a read would return 0
        // and look like the end. Growing by half keeps the number of copies low for long streams.
        if (out.size() - filled < ChunkSize)
            out.resize(out.size() + std::max<qint64>(out.size() / 2, ChunkSize));
        const qint64 n = data.read(out.data() + filled, out.size() - filled);
        if (n < 0)
            return ReadOutcome::Failed;
        if (n == 0 && (data.atEnd() || !data.waitForReadyRead(30000)))
            break;
        filled += n;
        // Also catches a file that has grown since its size was taken.
        if (filled > MinisignVerifier::MaxLegacySize)
            return ReadOutcome::TooLarge;
    }
    out.truncate(filled);
    return ReadOutcome::Ok;
}

} // namespace

VerifyResult MinisignVerifier::verify(QIODevice &data, QByteArrayView signatureText,
                                      QByteArrayView publicKeyText)
{
    // A repeated call returns 1, which is fine; only a negative result is a failure.
    if (sodium_init() < 0)
        return VerifyResult::failure(VerifyError::CryptoUnavailable);

    const auto key = PublicKey::parse(publicKeyText);
    if (!key)
        return VerifyResult::failure(VerifyError::KeyMalformed);
    VerifyError parseError = VerifyError::None;
    const auto sig = SignatureFile::parse(signatureText, parseError);
    if (!sig)
        return VerifyResult::failure(parseError);
    // Equal ids prove nothing by themselves; the check tells a wrong key apart from a bad
    // signature.
    if (sig->keyId != key->keyId)
        return VerifyResult::failure(VerifyError::KeyMismatch);
    if (!data.isOpen() || !data.isReadable())
        return VerifyResult::failure(VerifyError::DataUnreadable);

    int verified = -1;
    if (sig->algorithm == SignatureFile::Algorithm::Prehashed) {
        std::array<uint8_t, crypto_generichash_BYTES_MAX> hash{};
        if (!hashStreaming(data, hash))
            return VerifyResult::failure(VerifyError::DataUnreadable);
        verified = crypto_sign_verify_detached(sig->signature.data(), hash.data(), hash.size(),
                                               key->key.data());
    } else {
        QByteArray message;
        switch (readWhole(data, message)) {
        case ReadOutcome::Failed:
            return VerifyResult::failure(VerifyError::DataUnreadable);
        case ReadOutcome::TooLarge:
            return VerifyResult::failure(VerifyError::DataTooLarge);
        case ReadOutcome::Ok:
            break;
        }
        verified = crypto_sign_verify_detached(
            sig->signature.data(), reinterpret_cast<const uint8_t *>(message.constData()),
            static_cast<unsigned long long>(message.size()), key->key.data());
    }
    if (verified != 0)
        return VerifyResult::failure(VerifyError::BadSignature);

    // The global signature binds the trusted comment to this very signature.
    QByteArray signedComment(reinterpret_cast<const char *>(sig->signature.data()),
                             qsizetype(sig->signature.size()));
    // The signature bytes come first and the comment follows with no separator; the order is part
    // of what was signed.
    signedComment += sig->trustedComment;
    if (crypto_sign_verify_detached(sig->globalSignature.data(),
                                    reinterpret_cast<const uint8_t *>(signedComment.constData()),
                                    static_cast<unsigned long long>(signedComment.size()),
                                    key->key.data())
        != 0)
        return VerifyResult::failure(VerifyError::BadTrustedComment);

    return VerifyResult::success(QString::fromUtf8(sig->trustedComment));
}

VerifyResult MinisignVerifier::verifyFile(const QString &dataPath, QByteArrayView signatureText,
                                          QByteArrayView publicKeyText)
{
    QFile file(dataPath);
    // The check for a plain file comes before the open, which could block on a named pipe.
    if (!QFileInfo(dataPath).isFile() || !file.open(QIODevice::ReadOnly))
        return VerifyResult::failure(VerifyError::DataUnreadable);
    return verify(file, signatureText, publicKeyText);
}

std::optional<QByteArray> MinisignVerifier::readTextFile(const QString &path)
{
    QFile file(path);
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly))
        return std::nullopt;
    // One byte more than allowed is asked for: 65536 bytes pass, 65537 show that the file is too
    // large, and no more than that is read.
    QByteArray text = file.read(MaxTextFileSize + 1);
    if (text.size() > MaxTextFileSize)
        return std::nullopt;
    return text;
}

VerifyResult MinisignVerifier::verifyFiles(const QString &dataPath, const QString &signaturePath,
                                           const QString &publicKeyPath)
{
    const auto publicKeyText = readTextFile(publicKeyPath);
    if (!publicKeyText)
        return VerifyResult::failure(VerifyError::KeyUnreadable);
    const auto signatureText = readTextFile(signaturePath);
    if (!signatureText)
        return VerifyResult::failure(VerifyError::SignatureUnreadable);
    return verifyFile(dataPath, *signatureText, *publicKeyText);
}

} // namespace minisign
