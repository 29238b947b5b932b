/*
 * Converts page bytes to text and back in one of two encodings. detect() picks one encoding for a
 * whole list of lines, and the caller hands it to decode() and encode(). Both single-byte
 * directions rest on fromCodePage(), so their mappings cannot drift apart.
 */
#include "core/PageText.h"

#include <QStringDecoder>

#include <array>

namespace travune::PageText {
namespace {

// Windows-1254 differs from Latin-1 in 0x80..0x9F and in six Turkish letters. Kept as a
// table so decoding does not depend on how Qt was built (ICU or not).
constexpr std::array<char16_t, 32> HighControls = {
    0x20AC, 0xFFFD, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, // 80..87
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0xFFFD, 0xFFFD, 0xFFFD, // 88..8F
    0xFFFD, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, // 90..97
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0xFFFD, 0xFFFD, 0x0178, // 98..9F
};

char16_t fromCodePage(unsigned char byte)
{
    switch (byte) {
    case 0xD0:
        return 0x011E; // Ğ
    case 0xDD:
        return 0x0130; // İ
    case 0xDE:
        return 0x015E; // Ş
    case 0xF0:
        return 0x011F; // ğ
    case 0xFD:
        return 0x0131; // ı
    case 0xFE:
        return 0x015F; // ş
    default:
        break;
    }
    if (byte >= 0x80 && byte <= 0x9F)
        return HighControls[byte - 0x80];
    return byte;
}

} // namespace

bool isValidUtf8(QByteArrayView bytes)
{
    // Stateless makes a sequence cut off at the end of the bytes an error too.
    QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    // The decoder runs only on this conversion to QString, so hasError() must come after it.
    const QString text = decoder(bytes);
    return !decoder.hasError();
}

Encoding detect(const QList<QByteArray> &lines)
{
    // One invalid line switches the whole page to Windows-1254; an empty list gives UTF-8.
    for (const QByteArray &line : lines) {
        if (!isValidUtf8(line))
            return Encoding::Windows1254;
    }
    return Encoding::Utf8;
}

QString decode(QByteArrayView bytes, Encoding encoding)
{
    if (encoding == Encoding::Utf8)
        return QString::fromUtf8(bytes);
    // Each byte yields exactly one UTF-16 unit, so the loop fills every uninitialised place.
    QString text(bytes.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < bytes.size(); ++i)
        text[i] = QChar(fromCodePage(static_cast<unsigned char>(bytes[i])));
    return text;
}

std::optional<QByteArray> encode(const QString &text, Encoding encoding)
{
    if (encoding == Encoding::Utf8)
        return text.toUtf8();
    QByteArray bytes;
    bytes.reserve(text.size());
    for (const QChar c : text) {
        int found = -1;
        for (int b = 0; b < 256 && found < 0; ++b) {
            // U+FFFD marks undefined bytes; without this exclusion it would be encoded as 0x81.
            if (fromCodePage(static_cast<unsigned char>(b)) == c.unicode() && c.unicode() != 0xFFFD)
                found = b;
        }
        if (found < 0)
            return std::nullopt;
        bytes.append(static_cast<char>(found));
    }
    return bytes;
}

} // namespace travune::PageText
