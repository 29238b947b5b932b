#include "check/HeadlessCheck.h"
#include "support/FileContents.h"
#include "support/TestHttpServer.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using testsupport::readAll;
using testsupport::TestHttpServer;
using testsupport::writeAll;
using travune::HeadlessCheck;

Q_DECLARE_METATYPE(travune::HeadlessCheck::Verdict)

namespace {

bool run(const QString &program, const QStringList &arguments)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p.setStandardOutputFile(QProcess::nullDevice());
    p.start(program, arguments);
    return p.waitForFinished(120000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

QByteArray page(const QString &version, const QByteArray &download)
{
    return "<HTML><HEAD>\n<META NAME=\"qvProduct\" CONTENT=\"Deneme\">\n"
           "<META NAME=\"qvVersion\" CONTENT=\""
           + version.toUtf8() + "\">\n<META NAME=\"qvDownload\" CONTENT=\"" + download
           + "\">\n<META NAME=\"qvClientSideName\" CONTENT=\"tool.exe\">\n</HEAD></HTML>\n";
}

} // namespace

// Travune --denetle's check against a real server: the verdict and its reason.
class tst_HeadlessCheck : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void verdicts_data();
    void verdicts();

private:
    QString path(const QString &name) const { return m_dir.filePath(name); }

    QTemporaryDir m_dir;
    QByteArray m_release;
    QByteArray m_signature;
};

void tst_HeadlessCheck::initTestCase()
{
    QVERIFY(m_dir.isValid());
    const QString script = QStringLiteral(PE_FIXTURE_SCRIPT);
    QVERIFY(run("bash", {script, "x86_64", "version", "1.0.0.5", path("tool.exe")}));
    QVERIFY(run("bash", {script, "x86_64", "version", "1.0.0.7", path("tool-1.0.7.exe")}));
    QVERIFY(run("minisign", {"-G", "-W", "-p", path("tool.exe.pub"), "-s", path("k.key")}));
    QVERIFY(run("minisign", {"-S", "-s", path("k.key"), "-m", path("tool-1.0.7.exe")}));
    m_release = readAll(path("tool-1.0.7.exe"));
    m_signature = readAll(path("tool-1.0.7.exe.minisig"));
}

void tst_HeadlessCheck::verdicts_data()
{
    QTest::addColumn<QString>("offered");
    QTest::addColumn<QString>("change");
    QTest::addColumn<HeadlessCheck::Verdict>("verdict");
    QTest::addColumn<QString>("answer"); // in the report's last line, or in the error

    using V = HeadlessCheck::Verdict;
    QTest::addRow("newer, signed") << "1.0.7"
                                   << "" << V::Ready << "Güncelleme hazır";
    QTest::addRow("the installed version") << "1.0.5"
                                           << "" << V::NoUpdate << "Güncelleme yok";
    QTest::addRow("newer as numbers only")
        << "1.0.10"
        << "" << V::NoUpdate << "Travune sürümleri metin olarak karşılaştırır";
    QTest::addRow("file changed") << "1.0.7"
                                  << "tamper" << V::Failed << "imza";
    QTest::addRow("no signature") << "1.0.7"
                                  << "no signature" << V::Failed << "minisig";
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
    QByteArray release = m_release;
    if (change == "tamper")
        release[700] = char(release[700] ^ 0x20);
    server.route("/d/tool-1.0.7.exe", TestHttpServer::ok(release));
    if (change != "no signature")
        server.route("/d/tool-1.0.7.exe.minisig", TestHttpServer::ok(m_signature));

    QTemporaryDir programFolder;
    QVERIFY(programFolder.isValid());
    QString program = programFolder.filePath("tool.exe");
    QVERIFY(QFile::copy(path("tool.exe"), program));
    if (change != "no key")
        QVERIFY(QFile::copy(path("tool.exe.pub"), program + ".pub"));
    if (change == "no program")
        program = programFolder.filePath("yok.exe");

    const HeadlessCheck::Result result =
        HeadlessCheck::run(program, server.url("/surum.html").toString());
    QCOMPARE(result.verdict, verdict);
    if (verdict == HeadlessCheck::Verdict::Failed) {
        QVERIFY2(result.error.contains(answer), qPrintable(result.error));
    } else {
        QVERIFY(result.error.isEmpty());
        QVERIFY2(result.report.trimmed().split('\n').last().contains(answer),
                 qPrintable(result.report));
        if (verdict == HeadlessCheck::Verdict::Ready)
            QVERIFY(result.report.contains("Yüklü sürüm: 1.0.5"));
    }
    // Nothing is installed.
    QCOMPARE(readAll(programFolder.filePath("tool.exe")), readAll(path("tool.exe")));
}

QTEST_GUILESS_MAIN(tst_HeadlessCheck)
#include "tst_headlesscheck.moc"
