/*
 * Checks in memory that a release's tags can be written into a new or existing page and read back
 * unchanged, and that unsuitable values, versions and addresses are refused. Each data-driven slot
 * takes its rows from the slot of the same name ending in _data. release() builds the tags that
 * the writing tests start from, and HandWritten serves as an old page to rewrite. Written pages
 * are either parsed again with PageWriter::read or decoded and searched as text. Checks that
 * return a string explain a refusal with it, so an empty string means accepted.
 */
#include "publish/PageWriter.h"
#include "publish/ReleaseCheck.h"

#include <QTest>

using travune::publish::PageTags;
using travune::publish::PageWriter;
using travune::publish::ReleaseCheck;

namespace {

// The product and author hold letters outside ASCII, so every page written from these tags also
// exercises the UTF-8 encoding. Run parameters stay unset; a test that needs them sets them
// itself.
PageTags release(const QString &version)
{
    PageTags tags;
    tags.productName = QStringLiteral("Okul Zili Çağrı");
    tags.author = QStringLiteral("Işık Yazılım");
    tags.email = QStringLiteral("destek@orvessa.example");
    tags.version = version;
    tags.download = QStringLiteral("http://127.0.0.1:8080/dosyalar/zil-%1.exe").arg(version);
    tags.clientFileName = QStringLiteral("zil.exe");
    return tags;
}

// A page as a publisher typed it by hand, in the Turkish code page.
const QByteArray HandWritten = QByteArray("<HTML>\r\n<HEAD>\r\n"
                                          "<META HTTP-EQUIV=\"Content-Type\" "
                                          "CONTENT=\"text/html; charset=windows-1254\">\r\n"
                                          "<META NAME=\"qvProduct\" CONTENT=\"Okul Zili \xc7")
                               + "a\xf0r\xfd\">\r\n"
                                 "<META NAME=\"qvVersion\" CONTENT=\"1.0.5\">\r\n"
                                 "<META NAME=\"Description\" CONTENT=\"Zil program\xfd\">\r\n"
                                 "<meta name=\"qvVersion\" content=\"9.9.9\">\r\n"
                                 "<TITLE>Zil</TITLE><META NAME=\"qvRunParameters\" "
                                 "CONTENT=\"/sessiz\"><LINK REL=\"stylesheet\" HREF=\"s.css\">\r\n"
                                 "</HEAD>\r\n<BODY>\r\n<P>Eski notlar \xfc</P>\r\n"
                                 "<META NAME=\"qvDownload\" CONTENT=\"http://eski/zil.exe\">\r\n"
                                 "</BODY>\r\n</HTML>\r\n";

} // namespace

class tst_PageWriter : public QObject
{
    Q_OBJECT

private slots:
    void checkValue_data();
    void checkValue();
    void writtenTagsReadBack_data();
    void writtenTagsReadBack();
    void keepsTheRestOfThePage();
    void notes_data();
    void notes();
    void titleFollowsVersion_data();
    void titleFollowsVersion();
    void releaseRefusal_data();
    void releaseRefusal();
    void downloadAddress_data();
    void downloadAddress();
};

// The limit counts UTF-8 bytes, not characters: 254 bytes pass and 255 do not. Quotes and control
// characters such as a line break or tab are refused, because a value has to stay within one
// quoted attribute on one line.
void tst_PageWriter::checkValue_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<bool>("accepted");

    QTest::addRow("plain") << "1.0.7" << true;
    QTest::addRow("254 bytes") << QString(254, 'a') << true;
    QTest::addRow("255 bytes read as empty") << QString(255, 'a') << false;
    // U+011F takes two bytes in UTF-8, so 127 letters make exactly the 254 bytes still accepted. A
    // limit on characters would wrongly let the next row through.
    QTest::addRow("127 two-byte letters") << QString(127, QChar(0x011F)) << true;
    QTest::addRow("128 two-byte letters: 256 bytes") << QString(128, QChar(0x011F)) << false;
    QTest::addRow("double quote") << "Zil \"Pro\"" << false;
    QTest::addRow("line break") << "a\nb" << false;
    QTest::addRow("tab") << "a\tb" << false;
    QTest::addRow("blanks kept") << " 1.0.7 " << true;
    QTest::addRow("angle brackets and ampersand") << "a<b>&c" << true;
}

void tst_PageWriter::checkValue()
{
    QFETCH(QString, value);
    QFETCH(bool, accepted);

    // The value is judged twice, directly here and then as the author in a full write, so
    // checkValue() and write() cannot drift apart.
    QCOMPARE(PageWriter::checkValue(QStringLiteral("qvProduct"), value).isEmpty(), accepted);
    PageTags tags = release(QStringLiteral("1.0.7"));
    // The other tags stay valid, so a refused write can only come from this value.
    tags.author = value;
    PageWriter writer;
    QByteArray page;
    QCOMPARE(writer.write({}, tags, std::nullopt, page), accepted);
    // Reading back compares the whole set of tags, which also shows that blanks at the ends, angle
    // brackets and ampersands come through unchanged.
    if (accepted)
        QCOMPARE(PageWriter::read(page), tags);
    else
        QVERIFY(!writer.errorString().isEmpty());
}

void tst_PageWriter::writtenTagsReadBack_data()
{
    QTest::addColumn<QByteArray>("existing");
    QTest::addColumn<bool>("notes");

    QTest::addRow("new page") << QByteArray() << false;
    QTest::addRow("new page with notes") << QByteArray() << true;
    QTest::addRow("hand-written code-page page") << HandWritten << false;
    QTest::addRow("hand-written page with new notes") << HandWritten << true;
    QTest::addRow("no head, no body")
        << QByteArray("<META NAME=\"qvVersion\" CONTENT=\"1\">\n") << true;
    // Head, title and body share one line here, so the old tag cannot be found or removed by
    // relying on line ends.
    QTest::addRow("one line") << QByteArray("<html><head><title>x</title></head><body>"
                                            "<META NAME=\"qvProduct\" CONTENT=\"A\"></body></html>")
                              << true;
    // The title opens on the head's line and closes lines later, around where the tags go; the
    // old version "on" is also a part of the tag names.
    QTest::addRow("title around the tags")
        << QByteArray("<HTML><HEAD><TITLE>Zil on\n<META NAME=\"qvVersion\" CONTENT=\"on\">\n"
                      "Zil</TITLE>\n</HEAD></HTML>\n")
        << false;
}

// Whatever the page held, Travune's parser reads exactly the tags written, and only those.
void tst_PageWriter::writtenTagsReadBack()
{
    QFETCH(QByteArray, existing);
    QFETCH(bool, notes);

    const PageTags tags = release(QStringLiteral("1.0.7"));
    PageWriter writer;
    QByteArray page;
    // std::nullopt means that no notes are given, which is different from giving a text to put on
    // the page.
    QVERIFY2(
        writer.write(existing, tags,
                     notes ? std::optional<QString>(QStringLiteral("<P>Yeni</P>")) : std::nullopt,
                     page),
        qPrintable(writer.errorString()));
    // read() reports a redirection apart from the tags, so it needs its own check: a page that
    // sends readers elsewhere would not offer this release.
    QString redirection;
    QCOMPARE(PageWriter::read(page, &redirection), tags);
    QVERIFY(redirection.isEmpty());
    // Bytes that are not valid UTF-8 turn into replacement characters when decoded and would not
    // encode back to the same bytes. Equality therefore shows that no windows-1254 byte was copied
    // over unconverted.
    QVERIFY(QString::fromUtf8(page).toUtf8() == page);
    // The hand-written page already declares a charset. That declaration has to be replaced, since
    // a second one beside it would raise the count to 2.
    QCOMPARE(page.count("charset"), 1);
    QVERIFY(page.contains("<META charset=\"utf-8\">"));
    QCOMPARE(page.contains("<P>Yeni</P>"), notes);
}

void tst_PageWriter::keepsTheRestOfThePage()
{
    PageTags tags = release(QStringLiteral("1.0.7"));
    // The same value as in the old page's qvRunParameters tag, which stands in the middle of a
    // line between the title and a link.
    tags.runParameters = QStringLiteral("/sessiz");
    PageWriter writer;
    QByteArray page;
    QVERIFY(writer.write(HandWritten, tags, std::nullopt, page));
    const QString text = QString::fromUtf8(page);
    // Other META lines, the title, links and the body stay, re-encoded in UTF-8.
    QVERIFY(text.contains(QStringLiteral("<META NAME=\"Description\" CONTENT=\"Zil programı\">")));
    // This lower-case line counts as ordinary markup and stays. Even so, writtenTagsReadBack()
    // reads 1.0.7 from the same page, not 9.9.9.
    QVERIFY(text.contains(QStringLiteral("<meta name=\"qvVersion\" content=\"9.9.9\">")));
    // The old qvRunParameters tag stood between these two elements. Only the tag is cut out, and
    // its neighbours on the line stay joined as they were.
    QVERIFY(text.contains(
        QStringLiteral("<TITLE>Zil</TITLE><LINK REL=\"stylesheet\" HREF=\"s.css\">")));
    // In the old page ü is the single byte 0xfc. It must be decoded by the page's old charset
    // before the new one is declared; in UTF-8 it becomes the two bytes c3 bc.
    QVERIFY(text.contains(QStringLiteral("<P>Eski notlar ü</P>")));
    // Old tag lines are gone, wherever they stood.
    QVERIFY(!text.contains(QStringLiteral("http://eski/zil.exe")));
    QVERIFY(!text.contains(QStringLiteral("1.0.5")));
    QVERIFY(!text.contains(QStringLiteral("windows-1254")));
}

// In plain text a blank line starts a new paragraph and a single line break becomes a BR. Markup
// characters are escaped, unless the text is HTML already, which is kept apart from its final line
// break.
void tst_PageWriter::notes_data()
{
    QTest::addColumn<QString>("notes");
    QTest::addColumn<QString>("html");

    QTest::addRow("plain paragraphs") << "Hata giderildi.\nDaha hızlı.\n\nYeni zil sesi."
                                      << "<P>Hata giderildi.<BR>\nDaha hızlı.</P>\n"
                                         "<P>Yeni zil sesi.</P>";
    QTest::addRow("plain text with markup characters") << "a < b & \"c\""
                                                       << "<P>a &lt; b &amp; &quot;c&quot;</P>";
    QTest::addRow("simple HTML kept") << "<UL><LI>Bir</LI></UL>\n"
                                      << "<UL><LI>Bir</LI></UL>";
}

void tst_PageWriter::notes()
{
    QFETCH(QString, notes);
    QFETCH(QString, html);
    QCOMPARE(PageWriter::notesToHtml(notes), html);
}

// A release must be newer than the page's version both by its numbers and as text. 1.0.10 beats
// 1.0.9 by number, but as text its last part starts with 1, which sorts before 9. An empty onPage
// means nothing has been published yet.
void tst_PageWriter::releaseRefusal_data()
{
    QTest::addColumn<QString>("onPage");
    QTest::addColumn<QString>("release");
    QTest::addColumn<bool>("refused");
    QTest::addColumn<QString>("suggestion");

    QTest::addRow("first release") << ""
                                   << "1.0.0" << false << "";
    QTest::addRow("newer") << "1.0.5"
                           << "1.0.7" << false << "";
    QTest::addRow("newer minor") << "1.0.9"
                                 << "1.1.0" << false << "";
    QTest::addRow("1.0.10 sorts before 1.0.9") << "1.0.9"
                                               << "1.0.10" << true << "1.1.0";
    // 1.10.0 is no way out here, because as text 1.1 sorts before 1.9. The first part has to rise,
    // giving 2.0.0.
    QTest::addRow("1.9.10 sorts before 1.9.9") << "1.9.9"
                                               << "1.9.10" << true << "2.0.0";
    // 1.0.8 would be newer than the page but lower than the refused 1.0.10, so the suggestion
    // moves on to 1.1.0.
    QTest::addRow("1.0.10 sorts before 1.0.7") << "1.0.7"
                                               << "1.0.10" << true << "1.1.0";
    QTest::addRow("same version") << "1.0.7"
                                  << "1.0.7" << true << "1.0.8";
    QTest::addRow("older") << "1.0.7"
                           << "1.0.6" << true << "1.0.8";
    // The reverse case: 1.9.0 sorts after 1.10.0 as text but is older by number, as 9 is less than
    // 10.
    QTest::addRow("newer as text only") << "1.10.0"
                                        << "1.9.0" << true << "1.10.1";
    // 9.10.0 and 10.0.0 both sort before 9.9.9 as text. 9.9.90 continues the same text and is also
    // higher by number.
    QTest::addRow("past 9.9.9 only a longer last part") << "9.9.9"
                                                        << "9.9.10" << true << "9.9.90";
    // 9.9.90 would follow the page's version but is lower than the refused 9.9.100, hence 9.9.900.
    QTest::addRow("past 9.9.9, not older than 9.9.100") << "9.9.9"
                                                        << "9.9.100" << true << "9.9.900";
    QTest::addRow("no part above 65535") << "1.0.65535"
                                         << "1.0.65535" << true << "1.1.0";
    // The last part cannot exceed 65535, and a first or second part from 10000 to 65535 starts
    // with a digit from 1 to 6, which sorts before 9999. So the suggestion is empty.
    QTest::addRow("nothing writable is newer as both") << "9999.9999.65535"
                                                       << "9999.9999.65535" << true << "";
    // Refused even with no earlier release, since publishing it would leave no version for the
    // next one.
    QTest::addRow("first release no version could follow") << ""
                                                           << "9999.9999.65535" << true << "";
    // Accepted, because 1.1.0 can still follow.
    QTest::addRow("first release at the largest last part") << ""
                                                            << "1.0.65535" << false << "";
}

void tst_PageWriter::releaseRefusal()
{
    QFETCH(QString, onPage);
    QFETCH(QString, release);
    QFETCH(bool, refused);
    QFETCH(QString, suggestion);

    const QString why = ReleaseCheck::refusal(onPage, release);
    QCOMPARE(!why.isEmpty(), refused);
    if (!refused)
        return;
    QCOMPARE(ReleaseCheck::suggestion(onPage, release), suggestion);
    // An empty suggestion means no version can follow, so there is nothing to look for in the
    // message or to try again.
    if (!suggestion.isEmpty()) {
        QVERIFY2(why.contains(suggestion), qPrintable(why));
        // What is suggested is taken.
        QCOMPARE(ReleaseCheck::refusal(onPage, suggestion), QString());
    }
}

void tst_PageWriter::titleFollowsVersion_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("written");

    QTest::addRow("product and version") << "Zil 1.0.5"
                                         << "Zil 1.0.7";
    QTest::addRow("version within words") << "Zil 1.0.5 sürüm notları"
                                          << "Zil 1.0.7 sürüm notları";
    QTest::addRow("no version") << "Zil"
                                << "Zil";
    // Replacing 1.0.5 wherever it occurs would turn this into 1.0.70, so the version must match as
    // a whole; in the next row it would give 11.0.7.
    QTest::addRow("another version that starts alike") << "Zil 1.0.50"
                                                       << "Zil 1.0.50";
    QTest::addRow("another version that ends alike") << "Zil 11.0.5"
                                                     << "Zil 11.0.5";
}

// The title names the version on offer; the body is the publisher's and stays.
void tst_PageWriter::titleFollowsVersion()
{
    QFETCH(QString, title);
    QFETCH(QString, written);

    // The old version stands in the title, the tag and the body, so the test can tell which of the
    // three follow the new one.
    const QByteArray existing = QStringLiteral("<HTML><HEAD><TITLE>%1</TITLE>\n"
                                               "<META NAME=\"qvVersion\" CONTENT=\"1.0.5\">\n"
                                               "</HEAD><BODY><P>1.0.5</P></BODY></HTML>\n")
                                    .arg(title)
                                    .toUtf8();
    PageWriter writer;
    QByteArray page;
    QVERIFY(writer.write(existing, release(QStringLiteral("1.0.7")), std::nullopt, page));
    const QString text = QString::fromUtf8(page);
    QVERIFY2(text.contains(QStringLiteral("<TITLE>%1</TITLE>").arg(written)), qPrintable(text));
    QVERIFY(text.contains(QStringLiteral("<BODY><P>1.0.5</P></BODY>")));
}

// Accepted addresses are complete: http or https in either case, a server, no user name, a port
// within range and no raw space. An encoded space, %20, is fine.
void tst_PageWriter::downloadAddress_data()
{
    QTest::addColumn<QString>("download");
    QTest::addColumn<bool>("accepted");

    QTest::addRow("https") << "https://orvessa.example/indir/zil.exe" << true;
    QTest::addRow("http with a port") << "http://127.0.0.1:8080/dosyalar/zil.exe" << true;
    QTest::addRow("encoded name") << "https://orvessa.example/indir/Zil%20Kurulum.exe" << true;
    QTest::addRow("capital scheme") << "HTTPS://orvessa.example/zil.exe" << true;
    QTest::addRow("folder without a scheme: a server named dosyalar") << "dosyalar/tool-6" << false;
    QTest::addRow("server without a scheme") << "orvessa.example/indir/zil.exe" << false;
    QTest::addRow("scheme-relative") << "//orvessa.example/zil.exe" << false;
    QTest::addRow("another scheme") << "ftp://orvessa.example/zil.exe" << false;
    // The server would stand between the second and third slash, and nothing is there.
    QTest::addRow("no server") << "https:///zil.exe" << false;
    QTest::addRow("user in the address") << "https://ali@orvessa.example/zil.exe" << false;
    QTest::addRow("port out of range") << "https://orvessa.example:70000/zil.exe" << false;
    QTest::addRow("space") << "https://orvessa.example/yeni sürüm/zil.exe" << false;
}

// Accepted exactly when Travune requests that same address for the file and its signature.
void tst_PageWriter::downloadAddress()
{
    QFETCH(QString, download);
    QFETCH(bool, accepted);
    const QString why = ReleaseCheck::downloadRefusal(download);
    QVERIFY2(why.isEmpty() == accepted, qPrintable(why));
    // The reason must quote the address, so that the publisher sees which value was refused.
    if (!accepted)
        QVERIFY2(why.contains(download), qPrintable(why));
}

// Runs the slots under a QCoreApplication, without a display. The moc file is included below
// because the Q_OBJECT class is declared in this source file.
QTEST_GUILESS_MAIN(tst_PageWriter)
#include "tst_pagewriter.moc"
