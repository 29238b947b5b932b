/*
 * Splits minisign texts into lines and decodes base64 of a known length. The lines are views into
 * the caller's text, which must outlive them.
 */
#include "minisign/MinisignText.h"

namespace minisign::minisigntext {

QList<QByteArrayView> lines(QByteArrayView text)
{
    QList<QByteArrayView> result;
    qsizetype start = 0;
    while (start < text.size()) {
        qsizetype end = text.indexOf('\n', start);
        // An empty line in the middle is kept: "a\n\nb" gives "a", "" and "b".
        const qsizetype next = end < 0 ? text.size() : end + 1;
        if (end < 0)
            end = text.size();
        QByteArrayView line = text.sliced(start, end - start);
        while (line.endsWith('\r'))
            line.chop(1);
        result.append(line);
        start = next;
    }
    return result;
}

std::optional<QByteArray> decodeExact(QByteArrayView line, qsizetype size)
{
    const QByteArrayView trimmed = line.trimmed();
    if (trimmed.isEmpty())
        return std::nullopt;
    // Without the abort option Qt skips characters outside the alphabet, and a damaged line could
    // still decode.
    const auto decoded = QByteArray::fromBase64Encoding(trimmed.toByteArray(),
                                                        QByteArray::AbortOnBase64DecodingErrors);
    if (decoded.decodingStatus != QByteArray::Base64DecodingStatus::Ok
        || decoded.decoded.size() != size)
        return std::nullopt;
    return decoded.decoded;
}

} // namespace minisign::minisigntext
