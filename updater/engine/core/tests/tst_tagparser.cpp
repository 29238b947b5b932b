/*
 * Checks, from tables of byte strings and addresses, how tag lines are read, pages cut into lines
 * and addresses split and compared. The parser's static functions are tried first on raw bytes.
 * Then a component gets its InfoLines set by hand, runs ParseInfo and has its results compared, so
 * no transfer takes place. Tests build their own component, so no state passes from one to the
 * next. A slot ending in _data fills the table for the slot of the same name, which fetches its
 * columns by name.
 */
#include "core/PageText.h"
#include "core/TagParser.h"
#include "core/UrlParts.h"
#include "core/qvTravune.h"

#include <QTest>

using namespace travune;

namespace {

// Both parts go in unescaped, so a quote inside the value would end it early when parsed. The
// markers are in capitals because the tag name marker is matched by letter case.
QByteArray meta(const QByteArray &name, const QByteArray &value)
{
    return "<META NAME=\"" + name + "\" CONTENT=\"" + value + "\">";
}

// The eight results in one row, in a fixed order, for table comparisons.
QStringList results(const TqvTravune &c)
{
    // The order here must match the expected lists in workedExample and parseInfo_data. A failed
    // comparison reports the index of the first difference, which then tells which result is
    // wrong.
    return {c.WebProductName(), c.WebAuthor(),         c.WebEmail(),       c.WebVersion(),
            c.WebDownload(),    c.WebClientFileName(), c.WebRedirection(), c.WebRunParameters()};
}

} // namespace

// Qt Test runs the private slots in order of declaration and pairs them by name, so renaming a
// test without its _data slot leaves it with no table to fetch from.
class TagParserTest : public QObject
{
    Q_OBJECT

private slots:
    void extractContent_data();
    void extractContent();
    void tagName_data();
    void tagName();
    void splitLines_data();
    void splitLines();
    void workedExample();
    void parseInfo_data();
    void parseInfo();
    void sameNameForTwoTags();
    void decoding_data();
    void decoding();
    void splitUrl_data();
    void splitUrl();
    void sameOrigin_data();
    void sameOrigin();
};

// The expected value is the raw bytes between the quote after the marker and the next quote. Where
// either end is missing, the result is empty.
void TagParserTest::extractContent_data()
{
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<QByteArray>("value");

    QTest::addRow("plain") << meta("qvVersion", "2.1.0") << QByteArray("2.1.0");
    QTest::addRow("lower-case content=")
        << QByteArray(R"(<META NAME="x" content="abc">)") << QByteArray("abc");
    QTest::addRow("mixed-case Content=")
        << QByteArray(R"(<META NAME="x" Content="abc">)") << QByteArray("abc");
    QTest::addRow("blanks kept") << meta("x", "  a b  ") << QByteArray("  a b  ");
    QTest::addRow("letter case kept") << meta("x", "SeTuP.ExE") << QByteArray("SeTuP.ExE");
    QTest::addRow("empty value") << meta("x", "") << QByteArray("");
    // The value stops at its own closing quote, so the second tag of the line is never reached.
    QTest::addRow("first CONTENT= of the line")
        << QByteArray(meta("x", "first") + meta("y", "second")) << QByteArray("first");
    // The value is found by its own marker alone, wherever the name stands.
    QTest::addRow("content before name")
        << QByteArray(R"(<META CONTENT="v" NAME="x">)") << QByteArray("v");
    QTest::addRow("no CONTENT=") << QByteArray(R"(<META NAME="x">)") << QByteArray("");
    // An unfinished value is dropped, not read up to the end of the line.
    QTest::addRow("no closing quote")
        << QByteArray(R"(<META NAME="x" CONTENT="abc)") << QByteArray("");
    // Nothing follows the marker, so there is no byte to skip; the parser must not step past the
    // end of the line.
    QTest::addRow("CONTENT= at the very end") << QByteArray("CONTENT=") << QByteArray("");
    QTest::addRow("CONTENT= and one byte") << QByteArray("CONTENT=\"") << QByteArray("");
    // The byte after "CONTENT=" is skipped unread, quote or not.
    QTest::addRow("unquoted value") << QByteArray("CONTENT=abc\"def") << QByteArray("bc");
    // 254 bytes is the longest value accepted. One byte more gives an empty value and not a
    // shortened one, as the next row shows.
    QTest::addRow("254 bytes read whole")
        << meta("x", QByteArray(254, 'v')) << QByteArray(254, 'v');
    QTest::addRow("255 bytes read as empty") << meta("x", QByteArray(255, 'v')) << QByteArray("");
    // Bytes above 127 come back undecoded; turning them into text is a later step, tested in
    // decoding.
    QTest::addRow("non-ASCII bytes kept")
        << meta("x", "\xDE\xFD\xE7\xF0") << QByteArray("\xDE\xFD\xE7\xF0");
    // Only a to z fold: a dotless i or any other byte never turns into a letter of the marker.
    QTest::addRow("only ASCII folds") << QByteArray("CONT\xC4\xB0NT=\"x\"") << QByteArray("");
}

void TagParserTest::extractContent()
{
    QFETCH(QByteArray, line);
    QFETCH(QByteArray, value);
    // The view owns no bytes, so line has to stay alive until the comparison is done. Null and
    // empty compare equal once copied, so this test does not tell them apart.
    const QByteArrayView got = TagParser::extractContent(line);
    QCOMPARE(got.toByteArray(), value);
}

// The isTag column separates two outcomes: a line without the marker gives a null view, while a
// tag line with an unusable name gives an empty view that is not null. Unlike CONTENT=, the name
// marker does not fold case.
void TagParserTest::tagName_data()
{
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<bool>("isTag");
    QTest::addColumn<QByteArray>("name");

    QTest::addRow("capitals") << meta("qvProduct", "x") << true << QByteArray("qvProduct");
    QTest::addRow("meta name") << QByteArray(R"(<meta name="qvProduct" content="x">)") << false
                               << QByteArray();
    QTest::addRow("Meta Name") << QByteArray(R"(<Meta Name="qvProduct" content="x">)") << false
                               << QByteArray();
    // The two bytes after "META NAME" are skipped unread.
    QTest::addRow("blank before =")
        << QByteArray(R"(<META NAME ="qvProduct" CONTENT="x">)") << true << QByteArray("");
    // The skipped bytes are the equals sign and the blank, so reading starts on the opening quote,
    // which at once ends the name.
    QTest::addRow("blank after =")
        << QByteArray(R"(<META NAME= "qvProduct" CONTENT="x">)") << true << QByteArray("");
    // The equals sign and the q are skipped, then the name runs to the next quote, which is the
    // one that opens the value.
    QTest::addRow("unquoted name") << QByteArray(R"(<META NAME=qvProduct CONTENT="x">)") << true
                                   << QByteArray("vProduct CONTENT=");
    QTest::addRow("first META NAME of the line")
        << QByteArray(meta("a", "1") + meta("b", "2")) << true << QByteArray("a");
    QTest::addRow("254-byte name")
        << meta(QByteArray(254, 'n'), "x") << true << QByteArray(254, 'n');
    // A name over the 254-byte limit still leaves the line a tag line, only with an empty name.
    QTest::addRow("255-byte name") << meta(QByteArray(255, 'n'), "x") << true << QByteArray("");
    QTest::addRow("line ends after the marker")
        << QByteArray("META NAME") << true << QByteArray("");
    QTest::addRow("no tag") << QByteArray("<TITLE>META</TITLE>") << false << QByteArray();
}

void TagParserTest::tagName()
{
    QFETCH(QByteArray, line);
    QFETCH(bool, isTag);
    QFETCH(QByteArray, name);
    const QByteArrayView got = TagParser::tagName(line);
    // This must look at the view itself, since the copy compared next would be equal for null and
    // empty.
    QCOMPARE(!got.isNull(), isTag);
    QCOMPARE(got.toByteArray(), name);
}

void TagParserTest::splitLines_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QList<QByteArray>>("lines");

    // CR and LF each end a line, but a CR directly followed by LF counts as one break, so three
    // breaks give four lines.
    QTest::addRow("CR, LF and CR LF")
        << QByteArray("a\rb\nc\r\nd") << QList<QByteArray>{"a", "b", "c", "d"};
    // Four breaks stand between a and b, which leaves three empty lines.
    QTest::addRow("empty lines kept")
        << QByteArray("a\n\n\r\rb") << QList<QByteArray>{"a", "", "", "", "b"};
    QTest::addRow("LF CR is two breaks") << QByteArray("a\n\rb") << QList<QByteArray>{"a", "", "b"};
    QTest::addRow("final break adds no line") << QByteArray("a\r\n") << QList<QByteArray>{"a"};
    // The length is given because a constructor working from the literal alone would stop at the
    // NUL and never pass on the bytes behind it.
    QTest::addRow("NUL ends the text")
        << QByteArray("a\nb\0c\nd", 7) << QList<QByteArray>{"a", "b"};
    // No text before the NUL gives no lines at all, not one empty line.
    QTest::addRow("NUL first") << QByteArray("\0a", 2) << QList<QByteArray>{};
    QTest::addRow("nothing") << QByteArray() << QList<QByteArray>{};
}

void TagParserTest::splitLines()
{
    QFETCH(QByteArray, body);
    QFETCH(QList<QByteArray>, lines);
    QCOMPARE(TagParser::splitLines(body), lines);
}

// A whole page in small. The author line is passed over because its name marker is in lower case,
// Description matches no tag, and the second qvVersion replaces 2.1.0 with 2.1.1.
void TagParserTest::workedExample()
{
    TqvTravune component;
    component.InfoLines() = {
        "<HTML><HEAD><TITLE>Example Product</TITLE>",
        meta("qvProduct", "Example Product"),
        meta("qvVersion", "2.1.0"),
        meta("qvDownload", "http://example.test/files/setup.exe"),
        meta("qvClientSideName", "setup.exe"),
        R"(<META name="qvAuthor" CONTENT="Someone">)",
        meta("Description", "An example"),
        meta("qvVersion", "2.1.1"),
    };
    component.ParseInfo();
    QCOMPARE(results(component),
             (QStringList{"Example Product", "", "", "2.1.1", "http://example.test/files/setup.exe",
                          "setup.exe", "", ""}));
}

// These rows rely on the tag names a new component starts with, as the test leaves TagInfo alone.
void TagParserTest::parseInfo_data()
{
    QTest::addColumn<QList<QByteArray>>("lines");
    QTest::addColumn<QStringList>(
        "expected"); // product, author, email, version, download, client, redirection, run

    QTest::addRow("all eight")
        << QList<QByteArray>{meta("qvProduct", "P"),     meta("qvAuthor", "A"),
                             meta("qvEmail", "E"),       meta("qvVersion", "V"),
                             meta("qvDownload", "D"),    meta("qvClientSideName", "C"),
                             meta("qvRedirection", "R"), meta("qvRunParameters", "/S")}
        << QStringList{"P", "A", "E", "V", "D", "C", "R", "/S"};
    QTest::addRow("later line wins")
        << QList<QByteArray>{meta("qvVersion", "1"), meta("qvVersion", "2")}
        << QStringList{"", "", "", "2", "", "", "", ""};
    QTest::addRow("empty value overwrites")
        << QList<QByteArray>{meta("qvVersion", "1"), meta("qvVersion", "")}
        << QStringList{"", "", "", "", "", "", "", ""};
    // 300 bytes exceed the 254-byte limit, so the second line reads as empty and still replaces P.
    QTest::addRow("too long value overwrites with empty")
        << QList<QByteArray>{meta("qvProduct", "P"), meta("qvProduct", QByteArray(300, 'p'))}
        << QStringList{"", "", "", "", "", "", "", ""};
    QTest::addRow("tag names match case-sensitively")
        << QList<QByteArray>{meta("QVVERSION", "1"), meta("qvproduct", "P")}
        << QStringList{"", "", "", "", "", "", "", ""};
    QTest::addRow("one tag per line: the first name")
        << QList<QByteArray>{meta("qvProduct", "P") + meta("qvVersion", "V")}
        << QStringList{"P", "", "", "", "", "", "", ""};
    // The first blank and the equals sign are skipped, so the name read is the single blank before
    // the quote, which matches no tag.
    QTest::addRow("blanks around = break the line")
        << QList<QByteArray>{R"(<META NAME = "qvVersion" CONTENT="1">)"}
        << QStringList{"", "", "", "", "", "", "", ""};
    QTest::addRow("value blanks kept") << QList<QByteArray>{meta("qvAuthor", " Ali ")}
                                       << QStringList{"", " Ali ", "", "", "", "", "", ""};
    // A matching name is enough to overwrite: without CONTENT= the value is empty, and the earlier
    // A is lost.
    QTest::addRow("tag line without CONTENT= yields empty")
        << QList<QByteArray>{meta("qvAuthor", "A"), R"(<META NAME="qvAuthor">)"}
        << QStringList{"", "", "", "", "", "", "", ""};
}

void TagParserTest::parseInfo()
{
    QFETCH(QList<QByteArray>, lines);
    QFETCH(QStringList, expected);

    TqvTravune component;
    // Results of an earlier page never survive a parse.
    component.InfoLines() = {meta("qvProduct", "old"), meta("qvAuthor", "old"),
                             meta("qvEmail", "old"), meta("qvClientSideName", "old"),
                             meta("qvRedirection", "old")};
    // This first parse puts "old" into five results. Rows that expect those fields empty would
    // fail if the second parse did not clear them first.
    component.ParseInfo();
    component.InfoLines() = lines;
    component.ParseInfo();
    QCOMPARE(results(component), expected);
}

// One line fills both results when two tags share a name, so matching must not stop at the first
// hit. The default qvAuthor is no longer recognised once the name is replaced.
void TagParserTest::sameNameForTwoTags()
{
    TqvTravune component;
    component.TagInfo().SetAuthor(QStringLiteral("sahip"));
    component.TagInfo().SetEmail(QStringLiteral("sahip"));
    component.InfoLines() = {meta("sahip", "Okul"), meta("qvAuthor", "ignored")};
    component.ParseInfo();
    QCOMPARE(component.WebAuthor(), QStringLiteral("Okul"));
    QCOMPARE(component.WebEmail(), QStringLiteral("Okul"));
}

// The encoding is chosen for the page as a whole: UTF-8 when its lines are valid UTF-8, otherwise
// Windows-1254. ExtractContent sees a single line and can therefore decide differently for the
// same bytes.
void TagParserTest::decoding_data()
{
    QTest::addColumn<QList<QByteArray>>("lines");
    QTest::addColumn<QString>("author");
    QTest::addColumn<QString>("product");
    QTest::addColumn<QString>("firstLineAlone"); // ExtractContent decides by its one line

    const QString author = QStringLiteral("Şükrü Ağıl");
    const QString product = QStringLiteral("Zil Çalar İĞÜŞÖÇ");
    QTest::addRow("UTF-8 page") << QList<QByteArray>{meta("qvAuthor", author.toUtf8()),
                                                     meta("qvProduct", product.toUtf8())}
                                << author << product << author;
    // The letter a after \xC7 is written as \x61 because a hex escape takes in following hex
    // digits, and a is one of them.
    QTest::addRow("Windows-1254 page")
        << QList<QByteArray>{meta("qvAuthor", "\xDE\xFCkr\xFC A\xF0\xFDl"),
                             meta("qvProduct", "Zil \xC7\x61lar \xDD\xD0\xDC\xDE\xD6\xC7")}
        << author << product << author;
    // One invalid line makes the whole page single-byte, valid-looking values included.
    QTest::addRow("mixed page is Windows-1254")
        << QList<QByteArray>{meta("qvAuthor", "\xC3\xBC"), "<P>\xFE</P>"} << QStringLiteral("Ã¼")
        << QString() << QStringLiteral("ü");
    // The tag name is decoded too: byte FD is a dotless i in Windows-1254, so it matches the name
    // the test sets for this row.
    QTest::addRow("Windows-1254 tag name")
        << QList<QByteArray>{"<META NAME=\"yazar\xFD\" CONTENT=\"Ali \xFE\">"}
        << QStringLiteral("Ali ş") << QString() << QStringLiteral("Ali ş");
}

void TagParserTest::decoding()
{
    QFETCH(QList<QByteArray>, lines);
    QFETCH(QString, author);
    QFETCH(QString, product);
    QFETCH(QString, firstLineAlone);

    TqvTravune component;
    // This ties the setup to the row's exact title. If the row were renamed, the default author
    // tag would stay in place and the author would come out empty.
    if (QTest::currentDataTag() == QByteArray("Windows-1254 tag name"))
        component.TagInfo().SetAuthor(QStringLiteral("yazarı"));
    component.InfoLines() = lines;
    component.ParseInfo();
    QCOMPARE(component.WebAuthor(), author);
    QCOMPARE(component.WebProductName(), product);
    // The first line has to be the author line. In the mixed row, its bytes C3 BC are valid UTF-8
    // alone and give one letter here, while the page result above has two.
    QCOMPARE(component.ExtractContent(lines.first()), firstLineAlone);
}

// Splitting and requesting are judged apart: an address can split into server and path and still
// give an empty request URL.
void TagParserTest::splitUrl_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("server");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QUrl>("request"); // empty: cannot be requested

    QTest::addRow("root") << "http://host/"
                          << "host"
                          << "/" << QUrl("http://host/");
    // The scheme is recognised in either case and the server name keeps its capitals; the host is
    // in lower case only in the request URL.
    QTest::addRow("capitals") << "HTTP://Host/x"
                              << "Host"
                              << "/x" << QUrl("http://host/x");
    // An address without a scheme is requested over http.
    QTest::addRow("no scheme") << "host/dir/file.exe"
                               << "host"
                               << "/dir/file.exe" << QUrl("http://host/dir/file.exe");
    QTest::addRow("explicit port") << "http://host:8080/a"
                                   << "host:8080"
                                   << "/a" << QUrl("http://host:8080/a");
    // The query stays part of the object path.
    QTest::addRow("https") << "https://host/a?b=1"
                           << "host"
                           << "/a?b=1" << QUrl("https://host/a?b=1");
    QTest::addRow("no path means the root") << "http://host"
                                            << "host"
                                            << "/" << QUrl("http://host/");
    QTest::addRow("bare scheme") << "http://"
                                 << ""
                                 << "/" << QUrl();
    QTest::addRow("empty") << ""
                           << ""
                           << "/" << QUrl();
    QTest::addRow("user info refused") << "http://u:p@host/x"
                                       << "u:p@host"
                                       << "/x" << QUrl();
    // The scheme is not recognised, so the text is cut at its first slash: "ftp:" becomes the
    // server and the rest the path.
    QTest::addRow("other scheme") << "ftp://host/x"
                                  << "ftp:"
                                  << "//host/x" << QUrl();
    // The colons inside the brackets belong to the host; only the one after the closing bracket
    // starts the port.
    QTest::addRow("IPv6 with port") << "http://[::1]:81/x"
                                    << "[::1]:81"
                                    << "/x" << QUrl("http://[::1]:81/x");
    QTest::addRow("port out of form") << "http://host:80a/x"
                                      << "host:80a"
                                      << "/x" << QUrl();
}

void TagParserTest::splitUrl()
{
    QFETCH(QString, address);
    QFETCH(QString, server);
    QFETCH(QString, path);
    QFETCH(QUrl, request);

    TqvTravune component;
    const UrlParts parts = component.SplitUrl(address);
    QCOMPARE(parts.serverName, server);
    QCOMPARE(parts.objectPath, path);
    QCOMPARE(parts.requestUrl(), request);
    // The fallback passed to port() stands in where no port is written, 443 for https and 80
    // otherwise. Rows with an empty request have no port to compare.
    if (request.isValid())
        QCOMPARE(parts.requestUrl().port(request.scheme() == u"https" ? 443 : 80),
                 request.port(request.scheme() == u"https" ? 443 : 80));
}

void TagParserTest::sameOrigin_data()
{
    QTest::addColumn<QUrl>("a");
    QTest::addColumn<QUrl>("b");
    QTest::addColumn<bool>("same");

    // Host names compare without regard to case, and a missing port counts as the scheme's
    // default, here 80.
    QTest::addRow("default port written out")
        << QUrl("http://host/a") << QUrl("http://HOST:80/b") << true;
    QTest::addRow("https default port")
        << QUrl("https://host/a") << QUrl("https://host:443/") << true;
    QTest::addRow("other port") << QUrl("http://host/a") << QUrl("http://host:8080/a") << false;
    QTest::addRow("other scheme") << QUrl("http://host/a") << QUrl("https://host/a") << false;
    // The whole host must match; sharing its beginning is not enough.
    QTest::addRow("other host") << QUrl("http://host/a") << QUrl("http://host.evil/a") << false;
    // Two empty URLs are equal as values but have no origin, so they must not count as the same
    // one.
    QTest::addRow("no origin") << QUrl() << QUrl() << false;
}

void TagParserTest::sameOrigin()
{
    QFETCH(QUrl, a);
    QFETCH(QUrl, b);
    QFETCH(bool, same);
    // The namespace is needed because the test slot of the same name would otherwise hide the
    // function.
    QCOMPARE(travune::sameOrigin(a, b), same);
}

// Runs the tests under a QCoreApplication, as nothing here needs a window. The moc output is
// included below because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TagParserTest)
#include "tst_tagparser.moc"
