/*
 * Reads a public key from its text: picks the base64 line, decodes it and copies out the two
 * fields, or returns nothing.
 */
#include "minisign/PublicKey.h"

#include "minisign/MinisignText.h"

#include <algorithm>

namespace minisign {

std::optional<PublicKey> PublicKey::parse(QByteArrayView text)
{
    using namespace minisigntext;
    QList<QByteArrayView> lines = minisigntext::lines(text);
    // Blank lines at the end must not count, since the number of lines decides the form.
    while (!lines.isEmpty() && lines.last().trimmed().isEmpty())
        lines.removeLast();

    QByteArrayView keyLine;
    if (lines.size() == 2 && lines[0].startsWith(UntrustedCommentPrefix))
        keyLine = lines[1];
    else if (lines.size() == 1)
        keyLine = lines[0];
    else
        return std::nullopt;

    // 42 bytes: "Ed" at 0, the key id at 2 to 9, the key at 10 to 41.
    const auto decoded = decodeExact(keyLine, 2 + 8 + 32);
    if (!decoded || !decoded->startsWith("Ed"))
        return std::nullopt;
    PublicKey key;
    const auto *bytes = reinterpret_cast<const uint8_t *>(decoded->constData());
    std::copy_n(bytes + 2, key.keyId.size(), key.keyId.begin());
    std::copy_n(bytes + 10, key.key.size(), key.key.begin());
    return key;
}

} // namespace minisign
