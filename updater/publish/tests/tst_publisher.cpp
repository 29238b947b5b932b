/*
 * Publishes through Publisher into a temporary folder, then inspects the page, the signature and
 * whatever else is left there. initTestCase() makes the first key pairs and the release file once,
 * while init() clears the page and signature before each test and each data row. request() returns
 * a complete request, which the failing cases spoil in one place. publish() returns false and
 * explains itself in errorString() when it refuses; its second argument is a callback that
 * supplies the key's password.
 */
#include "UpdatePage.h"
#include "publish/Publisher.h"
#include "support/FileContents.h"
#include "support/MinisignTool.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using publishtest::offering;
using testsupport::readAll;
using testsupport::writeAll;
using travune::publish::Publisher;
using travune::publish::PublishRequest;

namespace {

using testsupport::runMinisign;

} // namespace

// The publisher over real files: this test program is the release (it carries version 1.0.0.7),
// keys come from the real minisign tool, which also checks the signatures.
class tst_Publisher : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void publishes();
    void refusals_data();
    void refusals();
    void encryptedKey();

private:
    QString path(const QString &name) const { return m_dir.filePath(name); }
    PublishRequest request() const;

    // Holds the keys and the site folder, and deletes them all when the test object goes.
    QTemporaryDir m_dir;
    QString m_release;
};

void tst_Publisher::initTestCase()
{
    QVERIFY(m_dir.isValid());
    // -W makes a key without a password, so neither this command nor publishing with the key has
    // to ask for one.
    QCOMPARE(runMinisign({"-G", "-W", "-p", path("yayinci.pub"), "-s", path("yayinci.key")}), 0);
    // An unrelated pair, whose public key cannot verify what yayinci.key signs.
    QCOMPARE(runMinisign({"-G", "-W", "-p", path("baska.pub"), "-s", path("baska.key")}), 0);
    // The site has a folder of its own, so publishes() can compare its full listing without the
    // keys appearing in it. It must exist before the copy below, as QFile::copy() creates no
    // folders.
    QVERIFY(QDir().mkpath(path("site")));
    m_release = path("site/zil.exe");
    QVERIFY(QFile::copy(QCoreApplication::applicationFilePath(), m_release));
}

// Qt Test calls this before each data row too, so no row sees the page or signature of the one
// before. The results are ignored because the files may not exist yet.
void tst_Publisher::init()
{
    QFile::remove(path("site/guncelleme.html"));
    QFile::remove(m_release + ".minisig");
}

// Public key, author, notes and client name are left unset, so a test that sets one of them
// changes just that part.
PublishRequest tst_Publisher::request() const
{
    PublishRequest r;
    r.file = m_release;
    r.secretKey = path("yayinci.key");
    // There is no slash at the end; publishes() expects one to be added before the file name,
    // giving indir/zil.exe.
    r.baseUrl = QStringLiteral("https://orvessa.example/indir");
    r.page = path("site/guncelleme.html");
    r.productName = QStringLiteral("Zil");
    return r;
}

void tst_Publisher::publishes()
{
    // The page offers 1.0.5, which the release, 1.0.7, may follow.
    QVERIFY(writeAll(path("site/guncelleme.html"), offering("1.0.5")));
    Publisher publisher;
    // The callback can be empty because this key has no password.
    QVERIFY2(publisher.publish(request(), {}), qPrintable(publisher.errorString()));
    const QByteArray page = readAll(path("site/guncelleme.html"));
    QVERIFY(page.contains("<META NAME=\"qvVersion\" CONTENT=\"1.0.7\">"));
    QVERIFY(page.contains(
        "<META NAME=\"qvDownload\" CONTENT=\"https://orvessa.example/indir/zil.exe\">"));
    // Installed copies keep the name the page gave them.
    QVERIFY(page.contains("<META NAME=\"qvClientSideName\" CONTENT=\"okul-zili.exe\">"));
    // minisign looks for the signature beside the file as zil.exe.minisig, so this checks its name
    // and place as well as its content.
    QCOMPARE(runMinisign({"-V", "-q", "-m", m_release, "-p", path("yayinci.pub")}), 0);
    QVERIFY(!publisher.summary().isEmpty());
    // Nothing else is left in the folder.
    QCOMPARE(QDir(path("site")).entryList(QDir::Files | QDir::Hidden),
             (QStringList{"guncelleme.html", "zil.exe", "zil.exe.minisig"}));
}

// With an empty change the request stays as it is, and the page alone causes the refusal.
void tst_Publisher::refusals_data()
{
    QTest::addColumn<QByteArray>("page"); // empty: no page yet
    QTest::addColumn<QString>("change");
    QTest::addColumn<QString>("reason"); // a part of the message

    QTest::addRow("same version on the page") << offering("1.0.7") << ""
                                              << "1.0.8";
    // The suggestion is 1.1.0, not 1.0.10, which would sort before 1.0.9 as text.
    QTest::addRow("newer version on the page") << offering("1.0.9") << ""
                                               << "1.1.0";
    // The request says Zil while the page says Başka, and the message must name the page's
    // product.
    QTest::addRow("product name changes") << offering("1.0.5", "Başka") << ""
                                          << "Başka";
    QTest::addRow("page redirects")
        << QByteArray("<META NAME=\"qvRedirection\" CONTENT=\"http://h/s.html\">\n") << ""
        << "http://h/s.html";
    // With no page in place there is no earlier product name to fall back on.
    QTest::addRow("no product name for a new page") << QByteArray() << "no product"
                                                    << "--urun";
    QTest::addRow("double quote in the author") << QByteArray() << "quoted author"
                                                << "\"";
    QTest::addRow("file without a version") << QByteArray() << "text file"
                                            << "sürüm";
    QTest::addRow("key of another pair") << QByteArray() << "other public key"
                                         << "baska.pub";
    QTest::addRow("client name with a folder") << QByteArray() << "client folder"
                                               << "../zil.exe";
    QTest::addRow("no public key") << QByteArray() << "no public key"
                                   << "yok.pub";
    QTest::addRow("no secret key") << QByteArray() << "no secret key"
                                   << "Gizli anahtar okunamadı";
    QTest::addRow("address without a scheme") << QByteArray() << "relative address"
                                              << "http://";
    QTest::addRow("space in the address") << QByteArray() << "space in address"
                                          << "boşluk";
    QTest::addRow("notes add a tag line") << QByteArray() << "tag line in notes"
                                          << "notlar.html";
    // The empty client name leaves the tag off the page, and the request gives no name either.
    QTest::addRow("page in use without qvClientSideName") << offering("1.0.5", "Zil", "") << ""
                                                          << "qvClientSideName";
}

// A refused release leaves the page as it was and writes no signature.
void tst_Publisher::refusals()
{
    QFETCH(QByteArray, page);
    QFETCH(QString, change);
    QFETCH(QString, reason);

    if (!page.isEmpty())
        QVERIFY(writeAll(path("site/guncelleme.html"), page));
    PublishRequest r = request();
    // Each change spoils one part of a valid request, so the refusal can be put down to it.
    if (change == "no product")
        r.productName.clear();
    else if (change == "quoted author")
        r.author = QStringLiteral("Zil \"Pro\" Yazılım");
    else if (change == "text file") {
        QVERIFY(writeAll(path("site/notlar.txt"), "sürüm yok"));
        r.file = path("site/notlar.txt");
    } else if (change == "other public key")
        r.publicKey = path("baska.pub");
    else if (change == "client folder")
        r.clientFileName = QStringLiteral("../zil.exe");
    else if (change == "no public key")
        r.publicKey = path("yok.pub");
    else if (change == "no secret key")
        r.secretKey = path("yok.key");
    else if (change == "relative address")
        r.baseUrl = QStringLiteral("dosyalar/");
    else if (change == "space in address")
        r.baseUrl = QStringLiteral("https://orvessa.example/yeni sürüm/");
    else if (change == "tag line in notes") {
        QVERIFY(writeAll(path("site/notlar.html"),
                         "<P>Yeni.</P>\n<META NAME=\"qvDownload\" CONTENT=\"http://h/x\">\n"));
        r.notes = path("site/notlar.html");
    }

    Publisher publisher;
    QVERIFY(!publisher.publish(r, {}));
    QVERIFY2(publisher.errorString().contains(reason), qPrintable(publisher.errorString()));
    // The page exists afterwards exactly when it did before, so a refused first release must not
    // create one.
    QCOMPARE(QFile::exists(path("site/guncelleme.html")), !page.isEmpty());
    if (!page.isEmpty())
        QCOMPARE(readAll(path("site/guncelleme.html")), page);
    // Uses the request's file rather than m_release, because one row publishes a text file
    // instead.
    QVERIFY(!QFile::exists(r.file + ".minisig"));
    // Names starting with a dot would be unfinished files left behind.
    QVERIFY(QDir(path("site")).entryList({".*"}, QDir::Files | QDir::Hidden).isEmpty());
    // init() does not clear these two, so they are removed here to keep the next row's folder as
    // expected.
    QFile::remove(path("site/notlar.txt"));
    QFile::remove(path("site/notlar.html"));
}

// A password-protected key made by minisign -G: the password is asked for once, and a wrong
// or missing one refuses the release.
void tst_Publisher::encryptedKey()
{
    const QByteArray password = "çok gizli";
    // Without -W minisign asks for the new password twice, hence the two lines of input.
    QCOMPARE(runMinisign({"-G", "-p", path("sifreli.pub"), "-s", path("sifreli.key")},
                         password + '\n' + password + '\n'),
             0);
    PublishRequest r = request();
    r.secretKey = path("sifreli.key");

    int asked = 0;
    Publisher publisher;
    // std::nullopt stands for a password that was not given, which must end the attempt without a
    // second question.
    QVERIFY(!publisher.publish(r, [&](QString &) -> std::optional<QByteArray> {
        ++asked;
        return std::nullopt;
    }));
    QCOMPARE(asked, 1);
    QVERIFY(!QFile::exists(r.page));

    QVERIFY(
        !publisher.publish(r, [&](QString &) -> std::optional<QByteArray> { return "yanlış"; }));
    QVERIFY(!QFile::exists(r.page));

    // The same Publisher succeeds after two refusals, so neither leaves anything behind that
    // blocks a later attempt.
    QVERIFY2(publisher.publish(r, [&](QString &) -> std::optional<QByteArray> { return password; }),
             qPrintable(publisher.errorString()));
    // Checked with the public half of the encrypted pair, which shows that this key signed the
    // file.
    QCOMPARE(runMinisign({"-V", "-q", "-m", m_release, "-p", path("sifreli.pub")}), 0);
}

// The application object created here is also what lets initTestCase() find this program's own
// path to copy.
QTEST_GUILESS_MAIN(tst_Publisher)
#include "tst_publisher.moc"
