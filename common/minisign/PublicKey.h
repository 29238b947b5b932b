#pragma once

#include <QByteArrayView>

#include <array>
#include <cstdint>
#include <optional>

namespace minisign {

// A minisign public key: base64 of "Ed", an 8-byte key id and the 32-byte Ed25519 key. The text
// is either the key file (an "untrusted comment:" line, then the base64 line) or the base64
// line alone, as minisign prints it for -P.
struct PublicKey
{
    std::array<uint8_t, 8> keyId{};
    std::array<uint8_t, 32> key{};

    static std::optional<PublicKey> parse(QByteArrayView text);
};

} // namespace minisign
