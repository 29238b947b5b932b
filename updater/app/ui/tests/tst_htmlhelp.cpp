/*
 * Tests the help pages and the choice of a page for a topic. The built-in pages are written once
 * into a temporary folder that the tests share, and a catcher receives the file URL that would
 * otherwise open a browser. A page is recognised by its title, which tells languages and topics
 * apart. One test replaces the topic map and works in a folder of its own, so the shared pages
 * stay as written.
 */
#include "support/UrlCatcher.h"
#include "ui/HtmlHelp.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using cli::Language;
using testsupport::UrlCatcher;
using travune::HtmlHelp;

namespace {

// Empty both for a file that cannot be opened and for a page without a title. The dot matches no
// line break, so the title has to stand on one line.
QString pageTitle(const QUrl &url)
{
    QFile file(url.toLocalFile());
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QRegularExpression title(QStringLiteral("<title>(.*)</title>"));
    return title.match(QString::fromUtf8(file.readAll())).captured(1);
}

} // namespace

class TestHtmlHelp : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void topics_data();
    void topics();
    void builtInPagesAreComplete_data();
    void builtInPagesAreComplete();
    void languageFollowsTheLocale();
    void hostileMapStaysInsideTheFolder();

private:
    QTemporaryDir m_pages;
    // Stands in for the desktop's browser: QDesktopServices hands file URLs to it.
    UrlCatcher m_catcher{{QStringLiteral("file")}};
};

void TestHtmlHelp::initTestCase()
{
    QVERIFY(m_pages.isValid());
    // When this fails, Qt Test skips the other tests, so none works on a half-written folder.
    QVERIFY(HtmlHelp::extractBuiltInPages(m_pages.path()));
}

void TestHtmlHelp::topics_data()
{
    QTest::addColumn<Language>("language");
    QTest::addColumn<QString>("request");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("folder"); // inside the help folder
    const Language tr = Language::Turkish;
    QTest::addRow("contents") << tr << "contents"
                              << "Travune Yardım: İçindekiler"
                              << "";
    QTest::addRow("information dialog's context") << tr << "context 1034"
                                                  << "Travune Yardım: Güncelleme bilgi penceresi"
                                                  << "";
    // No page belongs to 5, so the contents page must open and the call still reports success.
    QTest::addRow("unknown context") << tr << "context 5"
                                     << "Travune Yardım: İçindekiler"
                                     << "";
    QTest::addRow("keyword") << tr << "keyword mesajlar"
                             << "Travune Yardım: Mesajlar"
                             << "";
    // Asked in capitals, the letter Ü included, a keyword must still find its page.
    QTest::addRow("keyword in capitals") << tr << "keyword GÜNCELLEME"
                                         << "Travune Yardım: Ana pencere"
                                         << "";
    QTest::addRow("unknown keyword") << tr << "keyword yok"
                                     << "Travune Yardım: İçindekiler"
                                     << "";
    // The English pages answer the same topics.
    const Language en = Language::English;
    QTest::addRow("English contents") << en << "contents"
                                      << "Travune Help: Contents"
                                      << "en";
    QTest::addRow("English context") << en << "context 1034"
                                     << "Travune Help: Update information window"
                                     << "en";
    QTest::addRow("English keyword") << en << "keyword mesajlar"
                                     << "Travune Help: Messages"
                                     << "en";
    QTest::addRow("English unknown keyword") << en << "keyword yok"
                                             << "Travune Help: Contents"
                                             << "en";
}

void TestHtmlHelp::topics()
{
    QFETCH(Language, language);
    QFETCH(QString, request);
    QFETCH(QString, title);
    QFETCH(QString, folder);

    HtmlHelp help(m_pages.path(), language);
    // The catcher serves all rows, so URLs of earlier rows would spoil the count below.
    m_catcher.urls.clear();
    // Everything after the first space: "context 1034" gives "1034", and "contents" gives an empty
    // string.
    const QString argument = request.section(QLatin1Char(' '), 1);
    bool shown = false;
    if (request == "contents")
        shown = help.showContents();
    else if (request.startsWith("context"))
        shown = help.showContext(argument.toInt());
    else
        shown = help.showKeyword(argument);
    QVERIFY(shown);
    // The returned success alone does not prove that a page was opened, or that it was opened
    // once.
    QCOMPARE(m_catcher.urls.size(), 1);
    const QUrl url = m_catcher.urls.first();
    QVERIFY(url.isLocalFile());
    // An empty folder name stands for the help folder itself, where the Turkish pages lie.
    QCOMPARE(QFileInfo(url.toLocalFile()).absolutePath(),
             QFileInfo(QDir(m_pages.path()).filePath(folder)).absoluteFilePath());
    QCOMPARE(pageTitle(url), title);
}

void TestHtmlHelp::builtInPagesAreComplete_data()
{
    QTest::addColumn<Language>("language");
    QTest::addColumn<QString>("folder");
    QTest::addRow("Turkish") << Language::Turkish << "";
    QTest::addRow("English") << Language::English << "en";
}

void TestHtmlHelp::builtInPagesAreComplete()
{
    QFETCH(Language, language);
    QFETCH(QString, folder);

    // Every page the map names and every link in a page exists; both sets have the same pages.
    const QDir dir(QDir(m_pages.path()).filePath(folder));
    // For English this compares the file names in en/ with those in the help folder.
    QCOMPARE(dir.entryList({"*.html"}, QDir::Files),
             QDir(m_pages.path()).entryList({"*.html"}, QDir::Files));
    const QStringList pages = dir.entryList({"*.html"}, QDir::Files);
    QVERIFY(pages.contains("index.html"));
    // The match stops at #, so "mesajlar.html#x" is checked as "mesajlar.html"; a link that starts
    // with # does not match at all.
    const QRegularExpression link(QStringLiteral("href=\"([^\"#]+)"));
    for (const QString &page : pages) {
        QFile file(dir.filePath(page));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(file.readAll());
        QVERIFY2(!pageTitle(QUrl::fromLocalFile(dir.filePath(page))).isEmpty(), qPrintable(page));
        for (auto it = link.globalMatch(text); it.hasNext();) {
            const QString target = it.next().captured(1);
            QVERIFY2(dir.exists(target), qPrintable(page + " -> " + target));
        }
    }
    HtmlHelp help(m_pages.path(), language);
    for (const char *keyword : {"ana pencere", "güncelleme", "bilgi penceresi", "mesajlar"}) {
        const QString page = help.keywordUrl(QString::fromUtf8(keyword)).toLocalFile();
        // An unknown keyword falls back to index.html, so that ending would mean the keyword led
        // to no page of its own.
        QVERIFY2(!page.endsWith("index.html"), keyword);
        QCOMPARE(QFileInfo(page).absolutePath(), dir.absolutePath());
    }
}

void TestHtmlHelp::languageFollowsTheLocale()
{
    // Without a language given, the user's locale picks the pages, as it picks the texts.
    const QLocale before;
    // The default argument reads QLocale() when the object is built, so the locale has to change
    // before that.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    HtmlHelp help(m_pages.path());
    const QUrl contents = help.contentsUrl();
    // Restored before the comparison, because a failing QCOMPARE returns and would leave English
    // set for later tests.
    QLocale::setDefault(before);
    QCOMPARE(pageTitle(contents), QStringLiteral("Travune Help: Contents"));
}

void TestHtmlHelp::hostileMapStaysInsideTheFolder()
{
    QTemporaryDir dir;
    QVERIFY(HtmlHelp::extractBuiltInPages(dir.path()));
    QFile map(dir.filePath("konular.json"));
    QVERIFY(map.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // The entries point above the folder, to an absolute path, at the parent folder itself and to
    // a page that does not exist; the checks below expect the contents page for these.
    map.write(R"({"contexts": {"1": "../../etc/passwd", "2": "/etc/passwd", "x": "mesajlar.html"},
                  "keywords": {"a": "..", "b": "yok.html"}})");
    // Closed so that buffered text is in the file before the help reads the map.
    map.close();
    HtmlHelp help(dir.path(), Language::Turkish);
    const QString contents = QFileInfo(dir.filePath("index.html")).absoluteFilePath();
    QCOMPARE(help.contextUrl(1).toLocalFile(), contents);
    QCOMPARE(help.contextUrl(2).toLocalFile(), contents);
    QCOMPARE(help.keywordUrl("a").toLocalFile(), contents);
    QCOMPARE(help.keywordUrl("b").toLocalFile(), contents);
}

QTEST_MAIN(TestHtmlHelp)
#include "tst_htmlhelp.moc"
