/*
 * Checks that page bytes become the right text and that a page's HTML becomes a document with
 * capped images. A _data() method fills a table, and QtTest runs the method of the same name once
 * per row. The decode rows pit bytes against what the server, a META tag or a BOM declares; the
 * document rows list the image sizes expected in page order, with a loader that refuses every
 * image.
 */
#include "info/InfoPageDocument.h"
#include "info/InfoPageText.h"

#include <QTest>
#include <QTextBlock>
#include <QTextFragment>
#include <QTextImageFormat>

using namespace travune;

// How the information dialog reads the bytes of an update page.
class TestInfoPageText : public QObject
{
    Q_OBJECT

private slots:
    void decode_data();
    void decode();
    void charsetOfContentType_data();
    void charsetOfContentType();
    void document_data();
    void document();
};

void TestInfoPageText::decode_data()
{
    QTest::addColumn<QByteArray>("page");
    QTest::addColumn<QByteArray>("contentType");
    QTest::addColumn<QString>("text");

    const QString turkish = QStringLiteral("Deneme Aracı 1.0.7: sürüm, ŞĞİ şğı");
    const QByteArray utf8 = turkish.toUtf8();
    // The same sentence in Windows-1254, one byte a letter: FD is ı, FC ü, DE Ş, D0 Ğ, DD İ, FE ş
    // and F0 ğ. No escape is followed by a hex digit, which it would swallow.
    const QByteArray cp1254 = "Deneme Arac\xFD 1.0.7: s\xFCr\xFCm, \xDE\xD0\xDD \xFE\xF0\xFD";

    QTest::addRow("utf-8, nothing declared") << utf8 << QByteArray("text/html") << turkish;
    // The byte FD cannot occur in UTF-8, so the validity check fails and the page is read as
    // Windows-1254.
    QTest::addRow("windows-1254, nothing declared") << cp1254 << QByteArray() << turkish;
    QTest::addRow("utf-8 declared by the server")
        << utf8 << QByteArray("text/html; charset=UTF-8") << turkish;
    QTest::addRow("windows-1254 declared by the server")
        << cp1254 << QByteArray("text/html;charset=\"windows-1254\"") << turkish;
    QTest::addRow("iso-8859-9 declared by the server")
        << cp1254 << QByteArray("text/html; charset=ISO-8859-9") << turkish;
    // The tag is plain ASCII and stays in the decoded text, so the expected string carries it as
    // well.
    QTest::addRow("meta charset") << "<meta charset=\"windows-1254\">" + cp1254 << QByteArray()
                                  << "<meta charset=\"windows-1254\">" + turkish;
    QTest::addRow("meta http-equiv")
        << "<META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; charset=iso-8859-9\">" + cp1254
        << QByteArray("text/html")
        << "<META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; charset=iso-8859-9\">" + turkish;
    // Bytes that are valid UTF-8 and valid Windows-1254 alike: only the declaration decides.
    QTest::addRow("latin-1 declared over utf-8 bytes")
        << QByteArray("\xC3\xBC") << QByteArray("text/html; charset=iso-8859-1")
        << QStringLiteral("Ã¼");
    // Read as UTF-8, as the META tag asks, the single Turkish bytes would become replacement
    // characters, so this row fails if the order is swapped.
    QTest::addRow("server wins over meta")
        << "<meta charset=\"utf-8\">" + cp1254 << QByteArray("text/html; charset=windows-1254")
        << "<meta charset=\"utf-8\">" + turkish;
    QTest::addRow("unknown charset falls back")
        << utf8 << QByteArray("text/html; charset=x-unheard-of") << turkish;
    // The three BOM bytes outrank the server's label and are dropped from the text.
    QTest::addRow("utf-8 bom") << "\xEF\xBB\xBF" + utf8
                               << QByteArray("text/html; charset=windows-1254") << turkish;
}

void TestInfoPageText::decode()
{
    QFETCH(QByteArray, page);
    QFETCH(QByteArray, contentType);
    QFETCH(QString, text);
    QCOMPARE(InfoPageText::decode(page, contentType), text);
}

void TestInfoPageText::charsetOfContentType_data()
{
    QTest::addColumn<QByteArray>("contentType");
    QTest::addColumn<QByteArray>("charset");
    QTest::addRow("none") << QByteArray("text/html") << QByteArray();
    QTest::addRow("plain") << QByteArray("text/html; charset=utf-8") << QByteArray("utf-8");
    // Trimming on both sides of the equals sign, lower-casing and removing the quotes leave
    // windows-1254.
    QTest::addRow("quoted, spaced")
        << QByteArray("text/html ; Charset = \"Windows-1254\" ") << QByteArray("windows-1254");
    QTest::addRow("after another parameter")
        << QByteArray("text/html; q=1; charset=latin5") << QByteArray("latin5");
    // The part before the first semicolon is the media type and is skipped, even when it looks
    // like a parameter.
    QTest::addRow("charset as the type") << QByteArray("charset=utf-8") << QByteArray();
}

void TestInfoPageText::charsetOfContentType()
{
    QFETCH(QByteArray, contentType);
    QFETCH(QByteArray, charset);
    QCOMPARE(InfoPageText::charsetOfContentType(contentType), charset);
}

// The document the dialog shows a page in: the page's image sizes are capped before the layout
// sees them, and no image is loaded by the document itself. Rows named after what a page does
// wrong come from the page fuzzer's finds.
void TestInfoPageText::document_data()
{
    QTest::addColumn<QByteArray>("page");
    QTest::addColumn<QList<QSizeF>>("images");
    const qreal max = InfoPageDocument::MaxImageSide;

    QTest::addRow("ordinary image")
        << QByteArray("<IMG SRC=\"a.png\" WIDTH=\"120\" HEIGHT=\"80\">x")
        << QList<QSizeF>{{120, 80}};
    // Both sides are above the limit and each is cut by itself to 4096, so the proportions are not
    // kept.
    QTest::addRow("image ten million pixels tall before text")
        << QByteArray("<IMG SRC=\"a.png\" WIDTH=\"9898\" HEIGHT=\"9999999\">x")
        << QList<QSizeF>{{max, max}};
    QTest::addRow("image too wide in a list")
        << QByteArray("<OL><LI><IMG SRC=\"a.png\" WIDTH=\"99999999\" HEIGHT=\"10\">x</OL>")
        << QList<QSizeF>{{max, 10}};
    // Laid out without widgets, a picture that is not there had no size: never finished.
    QTest::addRow("images with only a width, one in a table cell")
        << QByteArray("<IMG SRC=\"a.png\" WIDTH=\"50\"><TABLE><TR><TD><IMG SRC=\"b.png\" "
                      "WIDTH=\"9\">x</TD></TR></TABLE>")
        << QList<QSizeF>{{50, 0}, {9, 0}};
    // R is no number and counts as 0; a height that is not given is expected as 0 too.
    QTest::addRow("images with only a width, a cell without a table")
        << QByteArray("<IMG WIDTH=R><TD><IMG WIDTH=9>x") << QList<QSizeF>{{0, 0}, {9, 0}};
}

void TestInfoPageText::document()
{
    QFETCH(QByteArray, page);
    QFETCH(QList<QSizeF>, images);

    // Images refused: the document loads nothing by itself.
    InfoPageDocument document([](int, const QUrl &) { return QVariant(); });
    document.setBaseUrl(QUrl(QStringLiteral("http://127.0.0.1/sayfa/")));
    document.setPage(InfoPageText::decode(page, "text/html"));

    QList<QSizeF> found;
    // Table cells and list items have their blocks in this same chain, so one walk meets their
    // images too.
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextImageFormat image = it.fragment().charFormat().toImageFormat();
            if (image.isValid())
                found << QSizeF(image.width(), image.height());
        }
    }
    QCOMPARE(found, images);
    // Laid out at the dialog's width, in no time worth a timeout.
    document.setTextWidth(480);
    // For the row with a height of 4096 this shows that the layout really makes room for the
    // capped size.
    for (const QSizeF &image : std::as_const(images))
        QVERIFY(document.size().height() >= image.height());
    // The page of every row holds an x; finding it shows that the text beside the images survived
    // the capping.
    QVERIFY(document.toPlainText().contains(u'x'));
}

QTEST_MAIN(TestInfoPageText)
#include "tst_infopagetext.moc"
