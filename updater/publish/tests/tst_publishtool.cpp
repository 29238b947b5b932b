#include "UpdatePage.h"
#include "support/FileContents.h"
#include "support/MinisignTool.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <fcntl.h>
#include <unistd.h>

using publishtest::offering;
using testsupport::readAll;
using testsupport::runMinisign;
using testsupport::writeAll;

namespace {

// A descriptor number the test process never opens, so the tool is given a closed one.
constexpr int ClosedDescriptor = 200;

struct Run
{
    int exitCode = -1;
    QString out;
    QString err;
};

// The little-endian dwords of a version block's file version, a.b.c.d.
QByteArray fileVersionDwords(const QString &version)
{
    const QStringList parts = version.split(QLatin1Char('.'));
    QByteArray bytes;
    for (const int word : {1, 0, 3, 2}) {
        const uint16_t value = uint16_t(parts[word].toUInt());
        bytes += char(value & 0xff);
        bytes += char(value >> 8);
    }
    return bytes;
}

} // namespace

// travune-yayinla as a publisher runs it: from a script without a terminal, over files on
// disk, with keys from the real minisign tool. A refusal leaves the page and the folder as they
// were; the reason names what is wrong.
class tst_PublishTool : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void refusals_data();
    void refusals();
    void releasesInTurn_data();
    void releasesInTurn();
    void pageBehindALink();

private:
    QString path(const QString &name) const { return m_dir.filePath(name); }
    // A copy of the small release program carrying `version` (a.b.c.d) in its version block.
    bool writeRelease(const QString &file, const QString &version) const;
    QStringList withPaths(const QStringList &arguments) const;
    Run runTool(const QStringList &arguments) const;

    QTemporaryDir m_dir;
};

void tst_PublishTool::initTestCase()
{
    QVERIFY(m_dir.isValid());
    // The closed descriptor is closed here too, so the tool inherits nothing under it.
    QVERIFY(::fcntl(ClosedDescriptor, F_GETFD) < 0);
    QCOMPARE(runMinisign({"-G", "-W", "-p", path("yayinci.pub"), "-s", path("yayinci.key")}), 0);
    QCOMPARE(runMinisign({"-G", "-W", "-p", path("cift.pub"), "-s", path("cift.sec")}), 0);
    const QByteArray password = "gizli parola";
    QCOMPARE(runMinisign({"-G", "-p", path("sifreli.pub"), "-s", path("sifreli.key")},
                         password + '\n' + password + '\n'),
             0);
    QVERIFY(writeAll(path("etiketli.html"),
                     "<P>Yeni zil sesleri.</P>\n<META NAME=\"qvVersion\" CONTENT=\"9.9.9\">\n"));
}

void tst_PublishTool::init()
{
    QDir(path("site")).removeRecursively();
    QVERIFY(QDir().mkpath(path("site")));
}

bool tst_PublishTool::writeRelease(const QString &file, const QString &version) const
{
    QByteArray bytes = readAll(QStringLiteral(RELEASE_STUB));
    const QByteArray block = QByteArray("\xbd\x04\xef\xfe\x00\x00\x01\x00", 8);
    const QByteArray dwords = fileVersionDwords(version);
    // The section, and the debug information's copy of its bytes.
    qsizetype found = 0;
    for (qsizetype at = bytes.indexOf(block); at >= 0; at = bytes.indexOf(block, at + 1), ++found) {
        bytes.replace(at + 8, dwords.size(), dwords);
        bytes.replace(at + 16, dwords.size(), dwords); // the product version alike
    }
    if (found == 0)
        return false;
    QFile::remove(file);
    return writeAll(file, bytes);
}

QStringList tst_PublishTool::withPaths(const QStringList &arguments) const
{
    QStringList result;
    for (QString argument : arguments)
        result << argument.replace(QStringLiteral("%D"), m_dir.path());
    return result;
}

Run tst_PublishTool::runTool(const QStringList &arguments) const
{
    QProcess process;
    // Started from a script: a session of its own, without a controlling terminal.
    process.setChildProcessModifier([] { ::setsid(); });
    process.start(QStringLiteral(PUBLISH_TOOL), arguments);
    Run run;
    if (!process.waitForFinished(60000)) {
        process.kill();
        process.waitForFinished();
        return run;
    }
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.out = QString::fromLocal8Bit(process.readAllStandardOutput());
    run.err = QString::fromLocal8Bit(process.readAllStandardError());
    return run;
}

void tst_PublishTool::refusals_data()
{
    QTest::addColumn<QByteArray>("page");       // the page before; empty: none yet
    QTest::addColumn<QString>("fileVersion");   // the release's a.b.c.d
    QTest::addColumn<QStringList>("arguments"); // %D: the test's folder
    QTest::addColumn<QStringList>("reasons");   // all in the message
    QTest::addColumn<QString>("wrong");         // not in the message

    const QString key = QStringLiteral("%D/yayinci.key");
    const QString address = QStringLiteral("https://orvessa.example/indir/");
    const QString page = QStringLiteral("%D/site/guncelleme.html");
    const QString file = QStringLiteral("%D/site/zil.exe");
    const auto usual = [&](const QStringList &changed) {
        return changed + QStringList{"--sayfa", page, "--urun", "Zil", file};
    };

    QTest::addRow("address without a scheme")
        << QByteArray() << "1.0.0.5" << usual({"--anahtar", key, "--adres", "dosyalar/"})
        << QStringList{"dosyalar/", "http://"} << "";
    QTest::addRow("address on another scheme")
        << QByteArray() << "1.0.0.5" << usual({"--anahtar", key, "--adres", "ftp://h/dosyalar/"})
        << QStringList{"https://"} << "";
    QTest::addRow("space in the address")
        << QByteArray() << "1.0.0.5"
        << usual({"--anahtar", key, "--adres", "https://orvessa.example/yeni sürüm/"})
        << QStringList{"boşluk", "%20"} << "";
    QTest::addRow("missing secret key")
        << QByteArray() << "1.0.0.5" << usual({"--anahtar", "%D/yok.key", "--adres", address})
        << QStringList{"Gizli anahtar", "yok.key"} << "yok.pub";
    QTest::addRow("key's value forgotten")
        << QByteArray() << "1.0.0.5" << usual({"--anahtar", "--adres", address})
        << QStringList{"--anahtar", "--adres"} << "";
    QTest::addRow("HTML notes add a tag line")
        << QByteArray() << "1.0.0.5"
        << usual({"--anahtar", key, "--adres", address, "--notlar", "%D/etiketli.html"})
        << QStringList{"etiketli.html", "qvVersion"} << "";
    QTest::addRow("closed password descriptor")
        << QByteArray() << "1.0.0.5"
        << usual({"--anahtar", "%D/sifreli.key", "--adres", address, "--parola-fd",
                  QString::number(ClosedDescriptor)})
        << QStringList{QStringLiteral("--parola-fd %1").arg(ClosedDescriptor), "açık"} << "";
    QTest::addRow("no terminal to ask the password on")
        << QByteArray() << "1.0.0.5" << usual({"--anahtar", "%D/sifreli.key", "--adres", address})
        << QStringList{"terminal", "--parola-fd"} << "";
    QTest::addRow("blank product name")
        << QByteArray() << "1.0.0.5"
        << QStringList{"--anahtar", key, "--adres", address, "--sayfa", page, "--urun", "   ", file}
        << QStringList{"--urun"} << "";
    QTest::addRow("double dash for the file")
        << QByteArray() << "1.0.0.5"
        << QStringList{"--anahtar", key,      "--adres", address, "--sayfa",
                       page,        "--urun", "Zil",     "--",    "--"}
        << QStringList{"\"--\""} << "bulunamadı";
    QTest::addRow("hand-written page without qvClientSideName")
        << offering("1.0.3", "Zil", "") << "1.0.0.5"
        << usual({"--anahtar", key, "--adres", address})
        << QStringList{"qvClientSideName", "--istemci-adi"} << "";
    QTest::addRow("third number counts the releases")
        << QByteArray() << "1.0.5.0" << usual({"--anahtar", key, "--adres", address})
        << QStringList{"1.0.5.0", "1.0.0", "1.0.0.5"} << "";
    QTest::addRow("no version could follow")
        << QByteArray() << "9999.9999.0.65535" << usual({"--anahtar", key, "--adres", address})
        << QStringList{"9999.9999.65535", "65535"} << "";
}

void tst_PublishTool::refusals()
{
    QFETCH(QByteArray, page);
    QFETCH(QString, fileVersion);
    QFETCH(QStringList, arguments);
    QFETCH(QStringList, reasons);
    QFETCH(QString, wrong);

    if (!page.isEmpty())
        QVERIFY(writeAll(path("site/guncelleme.html"), page));
    QVERIFY(writeRelease(path("site/zil.exe"), fileVersion));

    const Run run = runTool(withPaths(arguments));
    QCOMPARE(run.exitCode, 1);
    for (const QString &reason : reasons)
        QVERIFY2(run.err.contains(reason), qPrintable(run.err));
    if (!wrong.isEmpty())
        QVERIFY2(!run.err.contains(wrong), qPrintable(run.err));
    QVERIFY(run.out.isEmpty());
    QCOMPARE(QFile::exists(path("site/guncelleme.html")), !page.isEmpty());
    if (!page.isEmpty())
        QCOMPARE(readAll(path("site/guncelleme.html")), page);
    const QStringList left =
        page.isEmpty() ? QStringList{"zil.exe"} : QStringList{"guncelleme.html", "zil.exe"};
    QCOMPARE(QDir(path("site")).entryList(QDir::Files | QDir::Hidden), left);
}

void tst_PublishTool::releasesInTurn_data()
{
    // Each step: the file version published, then "+" with the version installed copies compare,
    // or "-" with the file version the refusal suggests.
    QTest::addColumn<QStringList>("steps");

    QTest::addRow("the build number in the fourth place")
        << QStringList{"1.0.0.5 + 1.0.5", "1.0.0.7 + 1.0.7", "1.0.0.7 - 1.0.0.8"};
    QTest::addRow("1.0.9 then 1.0.10")
        << QStringList{"1.0.0.9 + 1.0.9", "1.0.0.10 - 1.1.0.0", "1.1.0.0 + 1.1.0"};
    QTest::addRow("past 9.9.9 only a longer last number")
        << QStringList{"9.9.0.9 + 9.9.9", "9.9.0.10 - 9.9.0.90", "9.9.0.90 + 9.9.90"};
    QTest::addRow("the last number at its largest")
        << QStringList{"1.0.0.65535 + 1.0.65535", "1.0.0.65535 - 1.1.0.0", "1.1.0.0 + 1.1.0"};
}

// Releases published one after another onto one page: what the tool takes, installed copies
// take, and what it suggests instead can be written into a version block and is taken.
void tst_PublishTool::releasesInTurn()
{
    QFETCH(QStringList, steps);

    bool first = true;
    for (const QString &step : steps) {
        const QStringList parts = step.split(QLatin1Char(' '));
        QVERIFY(writeRelease(path("site/zil.exe"), parts[0]));
        const QByteArray before = readAll(path("site/guncelleme.html"));
        QStringList arguments{"--anahtar", path("yayinci.key"),
                              "--adres",   "https://orvessa.example/indir",
                              "--sayfa",   path("site/guncelleme.html")};
        if (first)
            arguments << "--urun"
                      << "Zil"
                      << "--istemci-adi"
                      << "okul-zili.exe";
        first = false;
        const Run run = runTool(arguments << path("site/zil.exe"));
        if (parts[1] == "+") {
            QVERIFY2(run.exitCode == 0, qPrintable(step + ": " + run.err));
            QVERIFY2(run.out.contains(parts[2]), qPrintable(run.out));
            // The file's four numbers and the three compared are both shown.
            QVERIFY2(run.out.contains(parts[0]), qPrintable(run.out));
            const QString written = QString::fromUtf8(readAll(path("site/guncelleme.html")));
            QVERIFY(written.contains(
                QStringLiteral("<META NAME=\"qvVersion\" CONTENT=\"%1\">").arg(parts[2])));
            QVERIFY(written.contains(QStringLiteral("<TITLE>Zil %1</TITLE>").arg(parts[2])));
            // The name installed copies save the download under stays the page's.
            QVERIFY(written.contains("<META NAME=\"qvClientSideName\" CONTENT=\"okul-zili.exe\">"));
            QCOMPARE(
                runMinisign({"-V", "-q", "-m", path("site/zil.exe"), "-p", path("yayinci.pub")}),
                0);
        } else {
            QCOMPARE(run.exitCode, 1);
            QVERIFY2(run.err.contains(parts[2]), qPrintable(run.err));
            QVERIFY2(run.err.contains(parts[0]), qPrintable(run.err));
            QVERIFY2(!run.err.contains("65536"), qPrintable(run.err));
            QCOMPARE(readAll(path("site/guncelleme.html")), before);
        }
    }
}

// A page kept elsewhere and linked into the site is written where it lives; the link stays.
// The key pair is named as other key tools name it, a.sec beside a.pub.
void tst_PublishTool::pageBehindALink()
{
    QVERIFY(QDir().mkpath(path("sayfalar")));
    QVERIFY(writeAll(path("sayfalar/zil.html"), offering("1.0.3")));
    QVERIFY(QFile::link(QStringLiteral("../sayfalar/zil.html"), path("site/guncelleme.html")));
    QVERIFY(writeRelease(path("site/zil.exe"), "1.0.0.5"));

    const Run run =
        runTool({"--anahtar", path("cift.sec"), "--adres", "https://orvessa.example/indir/",
                 "--sayfa", path("site/guncelleme.html"), path("site/zil.exe")});
    QVERIFY2(run.exitCode == 0, qPrintable(run.err));
    QVERIFY(QFileInfo(path("site/guncelleme.html")).isSymLink());
    const QByteArray written = readAll(path("sayfalar/zil.html"));
    QVERIFY(written.contains("<META NAME=\"qvVersion\" CONTENT=\"1.0.5\">"));
    QCOMPARE(QDir(path("sayfalar")).entryList(QDir::Files | QDir::Hidden), QStringList{"zil.html"});
    QCOMPARE(runMinisign({"-V", "-q", "-m", path("site/zil.exe"), "-p", path("cift.pub")}), 0);
}

QTEST_GUILESS_MAIN(tst_PublishTool)
#include "tst_publishtool.moc"
