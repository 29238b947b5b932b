#include "HtmlHelp.h"
#include "support/UrlCatcher.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using testsupport::UrlCatcher;
using travune::HtmlHelp;

namespace {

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
    void builtInPagesAreComplete();
    void hostileMapStaysInsideTheFolder();

private:
    QTemporaryDir m_pages;
    // Stands in for the desktop's browser: QDesktopServices hands file URLs to it.
    UrlCatcher m_catcher{{QStringLiteral("file")}};
};

void TestHtmlHelp::initTestCase()
{
    QVERIFY(m_pages.isValid());
    QVERIFY(HtmlHelp::extractBuiltInPages(m_pages.path()));
}

void TestHtmlHelp::topics_data()
{
    QTest::addColumn<QString>("request");
    QTest::addColumn<QString>("title");
    QTest::addRow("contents") << "contents" << "Travune Yardım: İçindekiler";
    QTest::addRow("information dialog's context")
        << "context 1034" << "Travune Yardım: Güncelleme bilgi penceresi";
    QTest::addRow("unknown context") << "context 5" << "Travune Yardım: İçindekiler";
    QTest::addRow("keyword") << "keyword mesajlar" << "Travune Yardım: Mesajlar";
    QTest::addRow("keyword in capitals") << "keyword GÜNCELLEME"
                                         << "Travune Yardım: Ana pencere";
    QTest::addRow("unknown keyword") << "keyword yok" << "Travune Yardım: İçindekiler";
}

void TestHtmlHelp::topics()
{
    QFETCH(QString, request);
    QFETCH(QString, title);

    HtmlHelp help(m_pages.path());
    m_catcher.urls.clear();
    const QString argument = request.section(QLatin1Char(' '), 1);
    bool shown = false;
    if (request == "contents")
        shown = help.showContents();
    else if (request.startsWith("context"))
        shown = help.showContext(argument.toInt());
    else
        shown = help.showKeyword(argument);
    QVERIFY(shown);
    QCOMPARE(m_catcher.urls.size(), 1);
    const QUrl url = m_catcher.urls.first();
    QVERIFY(url.isLocalFile());
    QCOMPARE(QFileInfo(url.toLocalFile()).absolutePath(), QFileInfo(m_pages.path()).absoluteFilePath());
    QCOMPARE(pageTitle(url), title);
}

void TestHtmlHelp::builtInPagesAreComplete()
{
    // Every page the map names and every link in a page exists.
    const QDir dir(m_pages.path());
    const QStringList pages = dir.entryList({"*.html"}, QDir::Files);
    QVERIFY(pages.contains("index.html"));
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
    HtmlHelp help(m_pages.path());
    for (const char *keyword : {"ana pencere", "güncelleme", "bilgi penceresi", "mesajlar"}) {
        QVERIFY2(!help.keywordUrl(QString::fromUtf8(keyword)).toLocalFile().endsWith("index.html"),
                 keyword);
    }
}

void TestHtmlHelp::hostileMapStaysInsideTheFolder()
{
    QTemporaryDir dir;
    QVERIFY(HtmlHelp::extractBuiltInPages(dir.path()));
    QFile map(dir.filePath("konular.json"));
    QVERIFY(map.open(QIODevice::WriteOnly | QIODevice::Truncate));
    map.write(R"({"contexts": {"1": "../../etc/passwd", "2": "/etc/passwd", "x": "mesajlar.html"},
                  "keywords": {"a": "..", "b": "yok.html"}})");
    map.close();
    HtmlHelp help(dir.path());
    const QString contents = QFileInfo(dir.filePath("index.html")).absoluteFilePath();
    QCOMPARE(help.contextUrl(1).toLocalFile(), contents);
    QCOMPARE(help.contextUrl(2).toLocalFile(), contents);
    QCOMPARE(help.keywordUrl("a").toLocalFile(), contents);
    QCOMPARE(help.keywordUrl("b").toLocalFile(), contents);
}

QTEST_MAIN(TestHtmlHelp)
#include "tst_htmlhelp.moc"
