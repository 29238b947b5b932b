#include "info/InfoPageText.h"

#include "core/PageText.h"

#include <QList>
#include <QRegularExpression>
#include <QStringDecoder>

#include <algorithm>

namespace travune::InfoPageText {
namespace {

// Browsers look for the META charset in the first 1024 bytes; pages with many tag lines
// before it get some more room here.
constexpr qsizetype MetaScanSize = 8 * 1024;

bool isUtf8Label(const QByteArray &label)
{
    return label == "utf-8" || label == "utf8" || label == "unicode-1-1-utf-8";
}

// Browsers read all of these as Windows-1254; ISO-8859-9 differs only in unused controls.
bool isTurkishLabel(const QByteArray &label)
{
    static const QList<QByteArray> labels = {
        "windows-1254", "cp1254",          "x-cp1254",   "iso-8859-9", "iso8859-9", "iso88599",
        "iso_8859-9",   "iso_8859-9:1989", "iso-ir-148", "latin5",     "l5",        "csisolatin5"};
    return labels.contains(label);
}

QByteArray cleanLabel(QByteArrayView value)
{
    QByteArray label = value.toByteArray().trimmed().toLower();
    if (label.size() >= 2 && (label.front() == '"' || label.front() == '\''))
        label = label.mid(1, label.size() - 2).trimmed();
    return label;
}

QString decodeDefault(QByteArrayView page)
{
    return PageText::decode(page, PageText::isValidUtf8(page) ? PageText::Encoding::Utf8
                                                              : PageText::Encoding::Windows1254);
}

} // namespace

QByteArray charsetOfContentType(QByteArrayView contentType)
{
    const QList<QByteArray> parts = contentType.toByteArray().split(';');
    for (qsizetype i = 1; i < parts.size(); ++i) {
        const QByteArray part = parts[i].trimmed();
        const qsizetype equals = part.indexOf('=');
        if (equals > 0 && part.left(equals).trimmed().toLower() == "charset")
            return cleanLabel(QByteArrayView(part).sliced(equals + 1));
    }
    return QByteArray();
}

QByteArray charsetOfMeta(QByteArrayView page)
{
    // Both <meta charset="x"> and <meta http-equiv="Content-Type" content="text/html; charset=x">.
    static const QRegularExpression meta(
        QStringLiteral(R"(<meta\s[^>]*?charset\s*=\s*["']?\s*([A-Za-z0-9._:-]+))"),
        QRegularExpression::CaseInsensitiveOption);
    const QString head = QString::fromLatin1(page.first(std::min(page.size(), MetaScanSize)));
    const QRegularExpressionMatch match = meta.match(head);
    return match.hasMatch() ? match.captured(1).toLatin1().toLower() : QByteArray();
}

QString decode(QByteArrayView page, QByteArrayView contentType)
{
    if (page.startsWith("\xEF\xBB\xBF"))
        return QString::fromUtf8(page.sliced(3));
    if (page.startsWith("\xFF\xFE") || page.startsWith("\xFE\xFF")) {
        QStringDecoder utf16(QStringConverter::Utf16);
        return utf16(page);
    }

    QByteArray label = charsetOfContentType(contentType);
    if (label.isEmpty())
        label = charsetOfMeta(page);
    if (isUtf8Label(label))
        return QString::fromUtf8(page);
    if (isTurkishLabel(label))
        return PageText::decode(page, PageText::Encoding::Windows1254);
    if (!label.isEmpty()) {
        QStringDecoder named(label.constData());
        // A page that names a UTF-16 form but holds bytes without a BOM would decode as noise.
        if (named.isValid() && !label.startsWith("utf-16"))
            return named(page);
    }
    return decodeDefault(page);
}

} // namespace travune::InfoPageText
