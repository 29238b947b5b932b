#include "core/VersionCompare.h"

#include "core/PageText.h"

#include <QList>

#include <cmath>
#include <limits>

namespace travune::VersionCompare {
namespace {

bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

int hexValue(QChar c)
{
    if (isDigit(c))
        return c.unicode() - u'0';
    if (c >= u'a' && c <= u'f')
        return c.unicode() - u'a' + 10;
    if (c >= u'A' && c <= u'F')
        return c.unicode() - u'A' + 10;
    return -1;
}

qsizetype skipBlanks(QStringView text)
{
    qsizetype i = 0;
    while (i < text.size() && text[i] == u' ')
        ++i;
    return i;
}

bool standardIsNewer(const QString &installed, const QString &offered)
{
    QList<QStringView> a = QStringView(installed).split(u'.');
    QList<QStringView> b = QStringView(offered).split(u'.');
    // Versions with fewer parts count their missing parts as 0: 1.2 equals 1.2.0.
    const qsizetype parts = qMax(a.size(), b.size());
    for (qsizetype i = 0; i < parts; ++i) {
        const qint32 na = i < a.size() ? readPart(a[i]) : 0;
        const qint32 nb = i < b.size() ? readPart(b[i]) : 0;
        if (nb != na)
            return nb > na;
    }
    return false;
}

// The text as the Turkish code page holds it, so that letters such as "Ğ" (0xD0) and "ü"
// (0xFC) keep their order there; a character the code page lacks becomes "?", as the
// system's conversion makes it.
QByteArray codePageBytes(const QString &text)
{
    QByteArray bytes;
    bytes.reserve(text.size());
    for (const char32_t c : text.toUcs4()) {
        const std::optional<QByteArray> byte =
            PageText::encode(QString::fromUcs4(&c, 1), PageText::Encoding::Windows1254);
        bytes += byte ? *byte : QByteArrayLiteral("?");
    }
    return bytes;
}

bool numberIsNewer(const QString &installed, const QString &offered)
{
    const std::optional<double> a = readNumber(installed);
    if (!a)
        return false;
    const std::optional<double> b = readNumber(offered);
    return b && *b > *a;
}

} // namespace

qint32 readPart(QStringView part)
{
    qsizetype i = skipBlanks(part);
    bool negative = false;
    if (i < part.size() && (part[i] == u'+' || part[i] == u'-')) {
        negative = part[i] == u'-';
        ++i;
    }

    int base = 10;
    if (i < part.size() && (part[i] == u'$' || part[i] == u'x' || part[i] == u'X')) {
        base = 16;
        ++i;
    } else if (i + 1 < part.size() && part[i] == u'0'
               && (part[i + 1] == u'x' || part[i + 1] == u'X')) {
        base = 16;
        i += 2;
    }
    if (i == part.size())
        return 0;

    // Accumulate the magnitude in 64 bits; it may reach 2^31 only for the most negative value.
    constexpr qint64 limit = qint64(std::numeric_limits<qint32>::max()) + 1;
    qint64 magnitude = 0;
    for (; i < part.size(); ++i) {
        const int digit =
            base == 16 ? hexValue(part[i]) : (isDigit(part[i]) ? part[i].unicode() - u'0' : -1);
        if (digit < 0)
            return 0;
        magnitude = magnitude * base + digit;
        if (magnitude > limit)
            return 0;
    }
    if (!negative && magnitude == limit)
        return 0;
    return static_cast<qint32>(negative ? -magnitude : magnitude);
}

std::optional<double> readNumber(QStringView text)
{
    qsizetype i = skipBlanks(text);
    const qsizetype start = i;
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-'))
        ++i;
    qsizetype digits = 0;
    for (; i < text.size() && isDigit(text[i]); ++i)
        ++digits;
    if (i < text.size() && text[i] == u'.') {
        ++i;
        for (; i < text.size() && isDigit(text[i]); ++i)
            ++digits;
    }
    if (digits == 0)
        return std::nullopt;
    if (i < text.size() && (text[i] == u'e' || text[i] == u'E')) {
        ++i;
        if (i < text.size() && (text[i] == u'+' || text[i] == u'-'))
            ++i;
        qsizetype exponentDigits = 0;
        for (; i < text.size() && isDigit(text[i]); ++i)
            ++exponentDigits;
        if (exponentDigits == 0)
            return std::nullopt;
    }
    if (i != text.size())
        return std::nullopt;

    bool ok = false;
    const double value = text.sliced(start).toString().toLatin1().toDouble(&ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

bool isNewer(const QString &installed, const QString &offered, TqvVersionFormat format)
{
    switch (format) {
    case vfStandard:
        return standardIsNewer(installed, offered);
    case vfString:
        // Plain order of the code-page bytes, no locale and no letter case; a text is
        // smaller than any longer text that starts with it.
        return codePageBytes(installed) < codePageBytes(offered);
    case vfNumber:
        return numberIsNewer(installed, offered);
    }
    return false;
}

} // namespace travune::VersionCompare
