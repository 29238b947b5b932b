#include "core/TagParser.h"

namespace travune::TagParser {
namespace {

// The text from byte offset `start` up to the first quote inside the window; empty when
// the window holds no quote or starts beyond the line.
QByteArrayView quotedWindow(QByteArrayView line, qsizetype start)
{
    if (start > line.size())
        return QByteArrayView("", 0);
    const QByteArrayView window = line.sliced(start).first(qMin(Window, line.size() - start));
    const qsizetype quote = window.indexOf('"');
    return quote < 0 ? QByteArrayView("", 0) : window.first(quote);
}

char asciiUpper(char c)
{
    return (c >= 'a' && c <= 'z') ? char(c - 'a' + 'A') : c;
}

} // namespace

QByteArrayView tagName(QByteArrayView line)
{
    static constexpr QByteArrayView marker("META NAME");
    const qsizetype at = line.indexOf(marker);
    if (at < 0)
        return {};
    return quotedWindow(line, at + marker.size() + 2);
}

QByteArrayView extractContent(QByteArrayView line)
{
    static constexpr QByteArrayView marker("CONTENT=");
    // A case-blind search over ASCII letters only: other bytes never fold.
    qsizetype at = -1;
    for (qsizetype i = 0; i + marker.size() <= line.size() && at < 0; ++i) {
        qsizetype k = 0;
        while (k < marker.size() && asciiUpper(line[i + k]) == marker[k])
            ++k;
        if (k == marker.size())
            at = i;
    }
    if (at < 0)
        return QByteArrayView("", 0);
    return quotedWindow(line, at + marker.size() + 1);
}

QList<QByteArray> splitLines(QByteArrayView body)
{
    const qsizetype nul = body.indexOf('\0');
    if (nul >= 0)
        body = body.first(nul);

    QList<QByteArray> lines;
    qsizetype start = 0;
    for (qsizetype i = 0; i < body.size(); ++i) {
        const char c = body[i];
        if (c != '\r' && c != '\n')
            continue;
        lines.append(body.sliced(start, i - start).toByteArray());
        if (c == '\r' && i + 1 < body.size() && body[i + 1] == '\n')
            ++i;
        start = i + 1;
    }
    if (start < body.size())
        lines.append(body.sliced(start).toByteArray());
    return lines;
}

} // namespace travune::TagParser
