/*
 * Parses the text of a signature file into its fields and checks form only: no signature is
 * verified here. The error is set to SignatureMalformed up front, so the early returns need not
 * set it, and it becomes None only once every field is filled.
 */
#include "minisign/SignatureFile.h"

#include "minisign/MinisignText.h"

#include <algorithm>

namespace minisign {

std::optional<SignatureFile> SignatureFile::parse(QByteArrayView text, VerifyError &error)
{
    using namespace minisigntext;
    error = VerifyError::SignatureMalformed;
    const QList<QByteArrayView> lines = minisigntext::lines(text);
    if (lines.size() < 4 || !lines[0].startsWith(UntrustedCommentPrefix)
        || !lines[2].startsWith(TrustedCommentPrefix))
        return std::nullopt;
    // Anything after the four lines must be blank.
    for (qsizetype i = 4; i < lines.size(); ++i) {
        if (!lines[i].trimmed().isEmpty())
            return std::nullopt;
    }

    // 2 + 8 + 64 = 74 bytes. The copies below rely on these sizes: the key id is taken from bytes
    // 2 to 9 and the signature from 10 to 73.
    const auto signatureBlob = decodeExact(lines[1], 2 + 8 + 64);
    const auto global = decodeExact(lines[3], 64);
    if (!signatureBlob || !global)
        return std::nullopt;

    SignatureFile sig;
    if (signatureBlob->startsWith("ED")) {
        sig.algorithm = Algorithm::Prehashed;
    } else if (signatureBlob->startsWith("Ed")) {
        sig.algorithm = Algorithm::Legacy;
    } else {
        error = VerifyError::UnsupportedAlgorithm;
        return std::nullopt;
    }
    const auto *blob = reinterpret_cast<const uint8_t *>(signatureBlob->constData());
    std::copy_n(blob + 2, sig.keyId.size(), sig.keyId.begin());
    std::copy_n(blob + 10, sig.signature.size(), sig.signature.begin());
    // Copied out of the view, so the result does not depend on the caller's text.
    sig.trustedComment = lines[2].sliced(TrustedCommentPrefix.size()).toByteArray();
    std::copy_n(reinterpret_cast<const uint8_t *>(global->constData()), 64,
                sig.globalSignature.begin());
    error = VerifyError::None;
    return sig;
}

} // namespace minisign
