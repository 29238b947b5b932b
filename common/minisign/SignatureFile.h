#pragma once

#include "minisign/VerifyResult.h"

#include <QByteArray>
#include <QByteArrayView>

#include <array>
#include <cstdint>
#include <optional>

namespace minisign {

// A minisign signature file (.minisig), four lines:
//   untrusted comment: TEXT
//   base64 of the 2-byte algorithm, the 8-byte key id and the 64-byte signature
//   trusted comment: TEXT
//   base64 of the 64-byte global signature over signature || trusted comment
// Algorithm "Ed" signs the file itself, "ED" its BLAKE2b-512 hash.
struct SignatureFile
{
    enum class Algorithm { Legacy, Prehashed };

    Algorithm algorithm = Algorithm::Prehashed;
    std::array<uint8_t, 8> keyId{};
    std::array<uint8_t, 64> signature{};
    QByteArray trustedComment;
    std::array<uint8_t, 64> globalSignature{};

    // Sets error to SignatureMalformed or UnsupportedAlgorithm when it yields nothing.
    static std::optional<SignatureFile> parse(QByteArrayView text, VerifyError &error);
};

} // namespace minisign
