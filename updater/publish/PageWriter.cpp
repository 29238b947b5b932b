/*
 * Writes the META tags of an update page, into a new page or over an existing one, and reads them
 * back. Over an existing page write() checks the values, strips old tags and charset elements line
 * by line, picks the place for the new ones, renews the title, inserts the tag lines and last
 * swaps the body. The order matters, because the insertion index counts the stripped lines. The
 * object's only state is the error text, cleared at the start of write() and set through fail().
 */
#include "publish/PageWriter.h"

#include "core/PageText.h"
#include "core/TagParser.h"
#include "core/TqvTagInfo.h"
#include "core/qvTravune.h"

#include <QRegularExpression>
#include <QStringList>

namespace travune::publish {

namespace {

// The order here is the order of the tag lines on the page. The redirection tag is not among them,
// so write() puts none on the page.
QList<std::pair<QString, QString>> namedValues(const PageTags &tags)
{
    const TqvTagInfo names;
    return {
        {names.ProductName(), tags.productName},
        {names.Author(), tags.author},
        {names.Email(), tags.email},
        {names.Version(), tags.version},
        {names.Download(), tags.download},
        {names.ClientFileName(), tags.clientFileName},
        {names.RunParameters(), tags.runParameters},
    };
}

// Unlike namedValues() this includes the redirection tag, so write() strips an old redirection
// although it writes no new one.
QStringList allTagNames()
{
    const TqvTagInfo names;
    return {names.ProductName(), names.Author(),       names.Email(),
            names.Version(),     names.Download(),     names.ClientFileName(),
            names.Redirection(), names.RunParameters()};
}

// Where the META element that starts at `from` ends: its '>' outside quotes, or -1.
qsizetype elementEnd(const QString &line, qsizetype from)
{
    // A '>' inside a quoted value is skipped: in CONTENT="x>y"> the second one ends the element. A
    // quote left open on the line gives -1.
    bool quoted = false;
    for (qsizetype i = from; i < line.size(); ++i) {
        if (line[i] == QLatin1Char('"'))
            quoted = !quoted;
        else if (line[i] == QLatin1Char('>') && !quoted)
            return i;
    }
    return -1;
}

const QRegularExpression &charsetElement()
{
    // Finds both the short charset form and the older one with charset inside a content value. It
    // is tried on single lines, so the element has to start and end on the same one.
    static const QRegularExpression pattern(QStringLiteral(R"(<meta\b[^>]*charset[^>]*>)"),
                                            QRegularExpression::CaseInsensitiveOption);
    return pattern;
}

QString htmlEscaped(const QString &text)
{
    return text.toHtmlEscaped();
}

// A title that names the old version names the new one: browsers and search results show it.
void followVersionInTitle(QString &text, const QString &oldVersion, const QString &newVersion)
{
    // An empty old version would leave a pattern that matches between characters and scatter the
    // new version over the title.
    if (oldVersion.isEmpty() || oldVersion == newVersion)
        return;
    static const QRegularExpression titleOpen(QStringLiteral(R"(<title\b[^>]*>)"),
                                              QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch open = titleOpen.match(text);
    if (!open.hasMatch())
        return;
    const qsizetype start = open.capturedEnd();
    const qsizetype end = text.indexOf(QStringLiteral("</title"), start, Qt::CaseInsensitive);
    if (end < 0)
        return;
    // The whole version only: 1.0.5 is not a part of 1.0.50 or 11.0.5.
    const QRegularExpression version(QStringLiteral(R"((?<![0-9.])%1(?!\.?[0-9]))")
                                         .arg(QRegularExpression::escape(htmlEscaped(oldVersion))));
    QString inner = text.mid(start, end - start);
    inner.replace(version, htmlEscaped(newVersion));
    text.replace(start, end - start, inner);
}

} // namespace

QString PageWriter::checkValue(const QString &tagName, const QString &value)
{
    // The limit counts bytes, not characters: 127 letters of two bytes each make 254 and pass, 128
    // make 256 and are refused.
    const QByteArray bytes = value.toUtf8();
    // write() puts the value between double quotes without escaping it, so a quote inside would
    // end it early.
    if (value.contains(QLatin1Char('"')))
        return tr("%1 değerinde çift tırnak (\") olamaz: %2").arg(tagName, value);
    for (const QChar c : value) {
        // A line break would spread the tag over two lines, while the tags are looked for line by
        // line.
        if (c.unicode() < 0x20 || c.unicode() == 0x7f)
            return tr("%1 değerinde satır sonu ya da denetim karakteri olamaz.").arg(tagName);
    }
    if (bytes.size() > MaxValueBytes)
        return tr("%1 değeri %2 bayt; Travune en çok %3 baytlık bir değeri okur, daha uzunu boş "
                  "okunur.")
            .arg(tagName)
            .arg(bytes.size())
            .arg(MaxValueBytes);
    return {};
}

QString PageWriter::notesToHtml(const QString &notes)
{
    const QString trimmed = notes.trimmed();
    // Text that starts with a tag is taken as HTML and returned without escaping.
    if (trimmed.startsWith(QLatin1Char('<')))
        return trimmed;
    QStringList paragraphs;
    static const QRegularExpression blankLines(QStringLiteral(R"(\n[ \t]*\n)"));
    QString text = trimmed;
    // blankLines knows only '\n', so CRLF pairs are turned first; otherwise two paragraphs from a
    // Windows editor would stay one.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    for (const QString &paragraph : text.split(blankLines, Qt::SkipEmptyParts)) {
        // Escaping comes before the line breaks go in, or the BR elements would be escaped as
        // well.
        QString html = htmlEscaped(paragraph.trimmed());
        html.replace(QLatin1Char('\n'), QStringLiteral("<BR>\n"));
        paragraphs << QStringLiteral("<P>%1</P>").arg(html);
    }
    return paragraphs.join(QLatin1Char('\n'));
}

QString PageWriter::tagLineIn(const QString &html)
{
    const QStringList ours = allTagNames();
    for (const QByteArray &line : TagParser::splitLines(html.toUtf8())) {
        const QByteArrayView name = TagParser::tagName(line);
        if (!name.isNull() && ours.contains(QString::fromUtf8(name)))
            return QString::fromUtf8(name);
    }
    return {};
}

bool PageWriter::fail(const QString &message)
{
    m_errorString = message;
    return false;
}

bool PageWriter::write(const QByteArray &existing, const PageTags &tags,
                       const std::optional<QString> &bodyHtml, QByteArray &page)
{
    // On failure page keeps what the caller had in it, since it is assigned only right before the
    // two successful returns.
    m_errorString.clear();
    if (tags.productName.isEmpty() || tags.version.isEmpty())
        return fail(tr("Sayfa ürün adı ve sürüm olmadan yazılamaz."));
    // The page is always written as UTF-8, whatever the old encoding was, so a fresh charset line
    // leads the tags.
    QStringList tagLines{QStringLiteral("<META charset=\"utf-8\">")};
    for (const auto &[name, value] : namedValues(tags)) {
        if (value.isEmpty())
            continue;
        if (const QString why = checkValue(name, value); !why.isEmpty())
            return fail(why);
        // Passing name and value in one arg() call fills both places at once. In a chained call, a
        // %2 inside the first text would be taken for a placeholder.
        tagLines << QStringLiteral("<META NAME=\"%1\" CONTENT=\"%2\">").arg(name, value);
    }

    if (existing.trimmed().isEmpty()) {
        // Gives "Tool 1.0.7" for product Tool; it also serves as the heading when there are no
        // release notes.
        const QString title = htmlEscaped(tags.productName + QLatin1Char(' ') + tags.version);
        QStringList lines{QStringLiteral("<!DOCTYPE html>"), QStringLiteral("<HTML>"),
                          QStringLiteral("<HEAD>")};
        lines << tagLines;
        lines << QStringLiteral("<TITLE>%1</TITLE>").arg(title) << QStringLiteral("</HEAD>")
              << QStringLiteral("<BODY>")
              << bodyHtml.value_or(QStringLiteral("<H1>%1</H1>").arg(title))
              << QStringLiteral("</BODY>") << QStringLiteral("</HTML>");
        page = lines.join(QLatin1Char('\n')).toUtf8() + '\n';
        return true;
    }

    // The parser stops at a NUL byte; what follows could not be kept as a browser shows it.
    if (existing.contains('\0'))
        return fail(tr("Mevcut sayfada NUL baytı var; sayfa korunarak yazılamaz."));
    const QList<QByteArray> rawLines = TagParser::splitLines(existing);
    // The encoding is settled on the untouched lines, because the loop below takes the charset
    // elements out.
    const PageText::Encoding encoding = PageText::detect(rawLines);
    const QStringList ours = allTagNames();

    QStringList lines;
    qsizetype insertAt = -1;
    for (const QByteArray &raw : rawLines) {
        QString line = PageText::decode(raw, encoding);
        // Taking one element out can make the next one on the line the one the parser reads,
        // so the line is looked at again until it gives none of ours.
        bool removed = false;
        for (;;) {
            const QByteArray bytes = line.toUtf8();
            const QByteArrayView name = TagParser::tagName(bytes);
            if (!name.isNull() && ours.contains(QString::fromUtf8(name))) {
                const qsizetype meta = line.indexOf(QStringLiteral("META NAME"));
                // Takes the opening bracket along when it stands right before META.
                const qsizetype start =
                    meta > 0 && line[meta - 1] == QLatin1Char('<') ? meta - 1 : meta;
                // With the element at 5 and its '>' at 40, 36 characters go. Without an end on
                // this line, the rest of the line goes.
                const qsizetype end = elementEnd(line, meta);
                line.remove(start, end < 0 ? line.size() - start : end + 1 - start);
            } else if (const QRegularExpressionMatch charset = charsetElement().match(line);
                       charset.hasMatch()) {
                line.remove(charset.capturedStart(), charset.capturedLength());
            } else {
                break;
            }
            removed = true;
        }
        if (removed) {
            // Remembers where the first stripped element stood, counted in the lines kept so far.
            // It is the fallback place for the new tags.
            if (insertAt < 0)
                insertAt = lines.size();
            // A line emptied by the stripping is dropped, while lines that were blank from the
            // start stay.
            if (line.trimmed().isEmpty())
                continue;
        }
        lines << line;
    }
    // The tags go to the head, or before the body: the body is replaced by new notes.
    static const QRegularExpression head(QStringLiteral(R"(<head\b[^>]*>)"),
                                         QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression bodyStart(QStringLiteral(R"(<body\b)"),
                                              QRegularExpression::CaseInsensitiveOption);
    qsizetype headAt = -1;
    qsizetype bodyAt = -1;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (headAt < 0 && lines[i].contains(head))
            headAt = i + 1;
        if (bodyAt < 0 && lines[i].contains(bodyStart))
            bodyAt = i;
    }
    // The line after the opening head tag comes first. Without one the old place is kept unless it
    // lies past the body: old tags at 6 and a body at 4 give 4. With none of these the tags open
    // the page.
    if (headAt >= 0)
        insertAt = headAt;
    else if (bodyAt >= 0 && (insertAt < 0 || insertAt > bodyAt))
        insertAt = bodyAt;
    else if (insertAt < 0)
        insertAt = 0;
    // The title follows the version before our lines go in: a title that spans lines may enclose
    // the place they go, and its rewrite must never touch a tag.
    QString kept = lines.join(QLatin1Char('\n'));
    // The old version is read from the original bytes, as its tag is already gone from kept. The
    // new version passed checkValue() and has no line break, so it adds no line and insertAt still
    // fits after the split.
    followVersionInTitle(kept, read(existing).version, tags.version);
    lines = kept.split(QLatin1Char('\n'));
    for (qsizetype i = 0; i < tagLines.size(); ++i)
        lines.insert(insertAt + i, tagLines[i]);
    QString text = lines.join(QLatin1Char('\n')) + QLatin1Char('\n');

    if (bodyHtml) {
        static const QRegularExpression bodyOpen(QStringLiteral(R"(<body\b[^>]*>)"),
                                                 QRegularExpression::CaseInsensitiveOption);
        static const QRegularExpression bodyClose(QStringLiteral(R"(</body\s*>)"),
                                                  QRegularExpression::CaseInsensitiveOption);
        const QRegularExpressionMatch open = bodyOpen.match(text);
        // The search starts after the opening tag, so an earlier closing tag cannot give a
        // negative length.
        const QRegularExpressionMatch close =
            bodyClose.match(text, open.hasMatch() ? open.capturedEnd() : 0);
        const QString body = QLatin1Char('\n') + *bodyHtml + QLatin1Char('\n');
        // Only what lies between the two tags is replaced; the attributes of the opening tag
        // survive.
        if (open.hasMatch() && close.hasMatch()) {
            text.replace(open.capturedEnd(), close.capturedStart() - open.capturedEnd(), body);
        } else {
            static const QRegularExpression htmlClose(QStringLiteral(R"(</html\s*>)"),
                                                      QRegularExpression::CaseInsensitiveOption);
            // The new element goes before the closing html tag, or at the end of the text when
            // there is none.
            const QRegularExpressionMatch end = htmlClose.match(text);
            const QString element = QStringLiteral("<BODY>%1</BODY>\n").arg(body);
            text.insert(end.hasMatch() ? end.capturedStart() : text.size(), element);
        }
    }
    page = text.toUtf8();
    return true;
}

PageTags PageWriter::read(const QByteArray &page, QString *redirection)
{
    TqvTravune component;
    // The lines have to be in place before ParseInfo(), and the values are taken from the
    // component after it.
    component.InfoLines() = TagParser::splitLines(page);
    component.ParseInfo();
    if (redirection)
        *redirection = component.WebRedirection();
    // The order must follow the fields of PageTags: all seven are strings, so a swapped pair would
    // compile unnoticed.
    return {component.WebProductName(),  component.WebAuthor(),   component.WebEmail(),
            component.WebVersion(),      component.WebDownload(), component.WebClientFileName(),
            component.WebRunParameters()};
}

} // namespace travune::publish
