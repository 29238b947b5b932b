/*
 * Runs HeadlessCheck inside the test process against a local HTTP server and checks its verdict,
 * its report and error texts and its log lines. The fixture is made once; each data row then gets
 * its own server and a fresh copy of the program, so no row can disturb the next. Rows differ in
 * the version offered and in what is withheld or altered before run() is called.
 */
#include "CheckFixture.h"
#include "check/HeadlessCheck.h"
#include "support/FileContents.h"
#include "support/LogCapture.h"
#include "support/TestHttpServer.h"

#include <QTemporaryDir>
#include <QTest>

#include <algorithm>

using checktest::page;
using testsupport::readAll;
using testsupport::TestHttpServer;
using travune::HeadlessCheck;

Q_DECLARE_METATYPE(travune::HeadlessCheck::Verdict)

// Travune --denetle's check against a real server: the verdict and its reason.
class tst_HeadlessCheck : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void verdicts_data();
    void verdicts();
    void decisionsAreLogged_data();
    void decisionsAreLogged();

private:
    QString path(const QString &name) const { return m_fixture.path(name); }

    checktest::Release m_fixture;
};

void tst_HeadlessCheck::initTestCase()
{
    // A failure here makes Qt Test skip the test functions, which would have nothing to serve.
    QVERIFY(m_fixture.make());
}

void tst_HeadlessCheck::verdicts_data()
{
    QTest::addColumn<QString>("offered");
    // Must match a comparison in verdicts() to the letter; a misspelt change would run the row
    // unaltered.
    QTest::addColumn<QString>("change");
    QTest::addColumn<HeadlessCheck::Verdict>("verdict");
    // In the report's last line, for a failure also in the error.
    QTest::addColumn<QString>("answer");

    using V = HeadlessCheck::Verdict;
    QTest::addRow("newer, signed") << "1.0.7"
                                   << "" << V::Ready << "Güncelleme hazır";
    QTest::addRow("the installed version") << "1.0.5"
                                           << "" << V::NoUpdate << "Güncelleme yok";
    // As text 1.0.10 comes before 1.0.5, because '1' sorts before '5' in the last part, so there
    // is no update although 10 is the greater number.
    QTest::addRow("newer as numbers only")
        << "1.0.10"
        << "" << V::NoUpdate << "Travune sürümleri metin olarak karşılaştırır";
    QTest::addRow("file changed") << "1.0.7"
                                  << "tamper" << V::Failed << "imza";
    QTest::addRow("no signature") << "1.0.7"
                                  << "no signature" << V::Failed << "minisig";
    // 1.0.9 is newer than 1.0.5, so the download goes ahead and its signature matches, but the
    // file itself is 1.0.7 and the check must fail on that.
    QTest::addRow("file of another version") << "1.0.9"
                                             << "" << V::Failed << "1.0.9";
    QTest::addRow("page not found") << "1.0.7"
                                    << "no page" << V::Failed << "404";
    QTest::addRow("page without a version") << ""
                                            << "" << V::Failed << "qvVersion";
    QTest::addRow("no public key") << "1.0.7"
                                   << "no key" << V::Failed << "tool.exe.pub";
    QTest::addRow("no program") << "1.0.7"
                                << "no program" << V::Failed << "yok.exe";
}

void tst_HeadlessCheck::verdicts()
{
    QFETCH(QString, offered);
    QFETCH(QString, change);
    QFETCH(HeadlessCheck::Verdict, verdict);
    QFETCH(QString, answer);

    TestHttpServer server;
    const QByteArray download = server.url("/d/tool-1.0.7.exe").toEncoded();
    if (change != "no page")
        server.route("/surum.html", TestHttpServer::ok(page(offered, download)));
    QByteArray release = m_fixture.file;
    // One flipped bit keeps the length, and the signature served is still that of the unchanged
    // file. The fixture's bytes stay as they were, since release is a copy.
    if (change == "tamper")
        release[700] = char(release[700] ^ 0x20);
    server.route("/d/tool-1.0.7.exe", TestHttpServer::ok(release));
    if (change != "no signature")
        server.route("/d/tool-1.0.7.exe.minisig", TestHttpServer::ok(m_fixture.signature));

    QTemporaryDir programFolder;
    QVERIFY(programFolder.isValid());
    QString program = programFolder.filePath("tool.exe");
    QVERIFY(QFile::copy(path("tool.exe"), program));
    if (change != "no key")
        QVERIFY(QFile::copy(path("tool.exe.pub"), program + ".pub"));
    // Changed only after the copying, so tool.exe is still there for the comparison at the end.
    if (change == "no program")
        program = programFolder.filePath("yok.exe");

    // Events are handled while run() waits on the network, which lets the server answer from this
    // same test.
    const HeadlessCheck::Result result =
        HeadlessCheck().run(program, server.url("/surum.html").toString());
    QCOMPARE(result.verdict, verdict);
    // A script reading only the last line of the report is never misled by the decision line
    // that comes before a failed download.
    const QString lastLine = result.report.trimmed().split('\n').last();
    // Without trimmed() a closing line break would make the last piece of the split empty.
    QVERIFY2(lastLine.contains(answer), qPrintable(result.report));
    if (verdict == HeadlessCheck::Verdict::Failed) {
        QVERIFY2(result.error.contains(answer), qPrintable(result.error));
        QCOMPARE(lastLine, "Denetlenemedi: " + result.error);
    } else {
        QVERIFY(result.error.isEmpty());
        if (verdict == HeadlessCheck::Verdict::Ready)
            QVERIFY(result.report.contains("Yüklü sürüm: 1.0.5"));
    }
    // Nothing is installed.
    QCOMPARE(readAll(programFolder.filePath("tool.exe")), readAll(path("tool.exe")));
}

void tst_HeadlessCheck::decisionsAreLogged_data()
{
    QTest::addColumn<QString>("offered");
    QTest::addColumn<QString>("userInfo");
    QTest::addColumn<QString>("line");
    // The program is 1.0.5 already, so an equal version counts as no update.
    QTest::addRow("no update") << "1.0.5"
                               << ""
                               << "no update: offered 1.0.5 installed 1.0.5";
    QTest::addRow("downloaded and verified")
        << "1.0.7"
        << ""
        << "update 1.0.7 downloaded and verified with tool.exe.pub";
    // The page is not found, so its address is in play in the failure's line.
    QTest::addRow("credentialed address") << ""
                                          << "user:secret@"
                                          << "check failed: ";
}

void tst_HeadlessCheck::decisionsAreLogged()
{
    QFETCH(QString, offered);
    QFETCH(QString, userInfo);
    QFETCH(QString, line);

    TestHttpServer server;
    // An empty offer leaves the page unserved, which brings about the failure that the last row
    // needs.
    if (!offered.isEmpty())
        server.route("/surum.html", TestHttpServer::ok(page(
                                        offered, server.url("/d/tool-1.0.7.exe").toEncoded())));
    server.route("/d/tool-1.0.7.exe", TestHttpServer::ok(m_fixture.file));
    server.route("/d/tool-1.0.7.exe.minisig", TestHttpServer::ok(m_fixture.signature));
    QTemporaryDir programFolder;
    QVERIFY(programFolder.isValid());
    const QString program = programFolder.filePath("tool.exe");
    QVERIFY(QFile::copy(path("tool.exe"), program));
    QVERIFY(QFile::copy(path("tool.exe.pub"), program + ".pub"));
    QString address = server.url("/surum.html").toString();
    // Puts the credentials where a URL carries them, between scheme and host; with an empty
    // userInfo the address stays the same.
    address.replace("http://", "http://" + userInfo);

    // Has to exist before run() starts, or the decision would be logged with nothing collecting
    // it.
    const testsupport::LogCapture log("travune.update");
    HeadlessCheck().run(program, address);
    const QStringList texts = log.texts();
    // Only the start is compared, because a failure's line goes on with its reason.
    QVERIFY2(std::any_of(texts.cbegin(), texts.cend(),
                         [&](const QString &text) { return text.startsWith(line); }),
             qPrintable(texts.join('\n')));
    // Looks through every captured line, as the password could also show up in one other than the
    // decision.
    for (const QString &text : texts)
        QVERIFY2(!text.contains("secret"), qPrintable(text));
}

// No GUI application is created, in keeping with a check that needs a QCoreApplication only.
QTEST_GUILESS_MAIN(tst_HeadlessCheck)
#include "tst_headlesscheck.moc"
