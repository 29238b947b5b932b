#include "XWindowDriver.h"
#include "support/FileContents.h"
#include "versioninfo/VersionReader.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using testsupport::readAll;

// The real Travune program updates real program files from a real local server: started with
// its two arguments on a scenario of the end-to-end rig and driven by keys under X.
class TestTravuneEndToEnd : public QObject
{
    Q_OBJECT

private slots:
    void builtProgramsCarryTheirVersion();
    void init();
    void cleanup();
    void peUpdateTwice();
    void elfUpdateTwice();
    void extraArgumentsIgnored();
    void publishAndCheck();
    void refusedDownload_data();
    void refusedDownload();
    void copyFailure_data();
    void copyFailure();
    void closeDuringCheck_data();
    void closeDuringCheck();
    void unusableTemporaryFolder_data();
    void unusableTemporaryFolder();

private:
    // stall: paths (shell patterns) the server leaves hanging halfway through their body.
    bool prepare(bool withElf, const QStringList &stall = {});
    bool waitForStall(int timeoutMs = 60000);
    void startTravune(QProcess &travune, const QString &program, const QString &offer,
                      const QString &tempFolder);
    QString offerUrl(const QString &offer) const;
    // Runs Travune on the program with the offer through the steps; true when it went through
    // them and then ended by itself with exit code 0.
    bool update(const QString &program, const QString &offer,
                const QList<XWindowDriver::Step> &steps);
    // Waits until Travune has ended by itself; true for a normal exit with code 0.
    static bool endsCleanly(QProcess &travune, int timeoutMs);
    QString scenario(const QString &relative) const { return m_dir->filePath("s/" + relative); }
    QString tempFolder() const { return m_dir->filePath("gecici"); }

    std::unique_ptr<QTemporaryDir> m_dir;
    QProcess m_server;
    QByteArray m_serverOutput;
    quint16 m_port = 0;
    QStringList m_immutable;      // made immutable by a test; freed whatever happens
    QStringList m_extraArguments; // given after Travune's two
};

namespace {

struct Run
{
    int exitCode = -1;
    QString output;
    QString error;
};

// A command-line program as a script over SSH starts it: no display, no session bus.
Run runHeadless(const QString &program, const QStringList &arguments,
                const QString &tempFolder = QString())
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "DBUS_SESSION_BUS_ADDRESS",
                             "QT_QPA_PLATFORM", "XDG_RUNTIME_DIR"})
        env.remove(QString::fromLatin1(name));
    if (!tempFolder.isEmpty())
        env.insert(QStringLiteral("TMPDIR"), tempFolder);
    p.setProcessEnvironment(env);
    p.start(program, arguments);
    Run run;
    if (!p.waitForFinished(120000) || p.exitStatus() != QProcess::NormalExit) {
        p.kill();
        p.waitForFinished(10000);
        return run;
    }
    run.exitCode = p.exitCode();
    run.output = QString::fromLocal8Bit(p.readAllStandardOutput());
    run.error = QString::fromLocal8Bit(p.readAllStandardError());
    return run;
}

bool run(const QString &program, const QStringList &arguments)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p.setStandardOutputFile(QProcess::nullDevice());
    p.start(program, arguments);
    return p.waitForFinished(120000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

QString fileVersion(const QString &path)
{
    const travune::versioninfo::VersionResult r =
        travune::versioninfo::VersionReader::readFile(path);
    return r.ok() ? r.version().fullText() : r.errorString();
}

QStringList backups(const QString &folder)
{
    return QDir(folder).entryList({QStringLiteral("*.000*")}, QDir::Files, QDir::Name);
}

const QString MainTitle = QStringLiteral("Yeni Sürüm Kontrolü");
const QString InfoTitle = QStringLiteral("qvTravune");

// Yükle, Evet, the information dialog's OK, then the box that ends the update.
QList<XWindowDriver::Step> throughDownload(const QString &lastTitle)
{
    return {
        {MainTitle}, {QStringLiteral("Dikkat")}, {InfoTitle, QStringLiteral("alt+t")}, {lastTitle}};
}

} // namespace

// The programs as built carry the release version in their own version section, so Travune
// can update them.
void TestTravuneEndToEnd::builtProgramsCarryTheirVersion()
{
    QCOMPARE(fileVersion(QStringLiteral(TRAVUNE_PROGRAM)),
             QStringLiteral(PROJECT_RELEASE_VERSION_TEXT));
#ifdef BELVANE_PROGRAM
    QCOMPARE(fileVersion(QStringLiteral(BELVANE_PROGRAM)),
             QStringLiteral(PROJECT_RELEASE_VERSION_TEXT));
#endif
}

void TestTravuneEndToEnd::init()
{
    m_extraArguments.clear();
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    QVERIFY(QDir().mkpath(tempFolder()));
}

void TestTravuneEndToEnd::cleanup()
{
    if (!m_immutable.isEmpty()) {
        run(QStringLiteral("chattr"), QStringList{QStringLiteral("-i")} + m_immutable);
        m_immutable.clear();
    }
    if (m_server.state() != QProcess::NotRunning) {
        m_server.terminate();
        if (!m_server.waitForFinished(10000)) {
            m_server.kill();
            m_server.waitForFinished(10000);
        }
    }
    m_dir.reset();
}

bool TestTravuneEndToEnd::prepare(bool withElf, const QStringList &stall)
{
    QStringList args{QStringLiteral(E2E_DIR "/make-scenario.sh"), m_dir->filePath("s")};
    if (withElf)
        args << QStringLiteral("--elf") << QStringLiteral(BELVANE_PROGRAM);
    if (!run(QStringLiteral("bash"), args))
        return false;
    const QString portFile = m_dir->filePath("port");
    // Standard output is read for the server's STALL lines.
    m_server.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QStringList serverArgs{QStringLiteral(E2E_DIR "/serve.py"), scenario("www"),
                           QStringLiteral("--quiet"), QStringLiteral("--port-file"), portFile};
    for (const QString &pattern : stall)
        serverArgs << QStringLiteral("--stall") << pattern;
    m_serverOutput.clear();
    m_server.start(QStringLiteral("python3"), serverArgs);
    if (!QTest::qWaitFor([&] { return QFileInfo(portFile).size() > 0; }, 20000))
        return false;
    m_port = readAll(portFile).trimmed().toUShort();
    return m_port != 0;
}

QString TestTravuneEndToEnd::offerUrl(const QString &offer) const
{
    return QStringLiteral("http://127.0.0.1:%1/%2/guncelleme.html").arg(m_port).arg(offer);
}

bool TestTravuneEndToEnd::waitForStall(int timeoutMs)
{
    return QTest::qWaitFor(
        [&] {
            m_serverOutput += m_server.readAllStandardOutput();
            return m_serverOutput.contains("STALL ");
        },
        timeoutMs);
}

void TestTravuneEndToEnd::startTravune(QProcess &travune, const QString &program,
                                       const QString &offer, const QString &tempFolder)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("TMPDIR"), tempFolder);
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    travune.setProcessEnvironment(env);
    travune.setProcessChannelMode(QProcess::MergedChannels);
    travune.start(QStringLiteral(TRAVUNE_PROGRAM),
                  QStringList{program, offerUrl(offer)} + m_extraArguments);
}

bool TestTravuneEndToEnd::endsCleanly(QProcess &travune, int timeoutMs)
{
    const bool ended = travune.waitForFinished(timeoutMs);
    if (!ended) {
        travune.kill();
        travune.waitForFinished(10000);
    }
    if (!ended || travune.exitStatus() != QProcess::NormalExit || travune.exitCode() != 0) {
        qWarning("Travune (%s, exit code %d): %s", ended ? "ended" : "still running",
                 travune.exitCode(), travune.readAll().right(2000).constData());
        return false;
    }
    return true;
}

bool TestTravuneEndToEnd::update(const QString &program, const QString &offer,
                                 const QList<XWindowDriver::Step> &steps)
{
    QProcess travune;
    startTravune(travune, program, offer, tempFolder());
    if (!travune.waitForStarted(20000))
        return false;
    XWindowDriver driver(travune.processId());
    const bool driven = driver.run(steps);
    if (!driven)
        qWarning("%s", qPrintable(driver.errorString()));
    return endsCleanly(travune, driven ? 30000 : 1000) && driven;
}

// Installed 1.0.5 is replaced by 1.0.7 (backup 00001), then by 1.0.9 (backup 00002).
void TestTravuneEndToEnd::peUpdateTwice()
{
    QVERIFY(prepare(false));
    const QString program = scenario("pe/Uygulama/tool.exe");
    const QByteArray installed = readAll(program);
    const QString success = MainTitle;

    QVERIFY(update(program, "pe", throughDownload(success)));
    QCOMPARE(readAll(program), readAll(scenario("www/pe/dosyalar/tool-1.0.7.exe")));
    QCOMPARE(readAll(program + ".00001.exe"), installed);
    QCOMPARE(fileVersion(program), QStringLiteral("1.0.0.7"));
    // The download stays in the temporary folder.
    QCOMPARE(readAll(tempFolder() + "/tool.exe"), readAll(program));
    QVERIFY(QFileInfo(program).permissions().testFlag(QFileDevice::ExeOwner));

    QVERIFY(update(program, "pe-ileri", throughDownload(success)));
    QCOMPARE(fileVersion(program), QStringLiteral("1.0.0.9"));
    QCOMPARE(fileVersion(program + ".00002.exe"), QStringLiteral("1.0.0.7"));
    QCOMPARE(backups(scenario("pe/Uygulama")),
             (QStringList{"tool.exe.00001.exe", "tool.exe.00002.exe"}));
}

// Our own Linux build: a Belvane of 1.0.5 becomes a Belvane of 1.0.7, read through its version
// section, and stays executable; then 1.0.9.
void TestTravuneEndToEnd::elfUpdateTwice()
{
#ifndef BELVANE_PROGRAM
    QSKIP("Belvane is not part of this build");
#else
    QVERIFY(prepare(true));
    const QString program = scenario("elf/Uygulama/Belvane");
    QCOMPARE(fileVersion(program), QStringLiteral("1.0.0.5"));

    QVERIFY(update(program, "elf", throughDownload(MainTitle)));
    QCOMPARE(fileVersion(program), QStringLiteral("1.0.0.7"));
    QCOMPARE(fileVersion(program + ".00001"), QStringLiteral("1.0.0.5"));
    QVERIFY(QFileInfo(program).isExecutable());

    QVERIFY(update(program, "elf-ileri", throughDownload(MainTitle)));
    QCOMPARE(fileVersion(program), QStringLiteral("1.0.0.9"));
    QCOMPARE(fileVersion(program + ".00002"), QStringLiteral("1.0.0.7"));
    QVERIFY(QFileInfo(program).isExecutable());
#endif
}

// A caller that adds switches of its own after the two arguments still gets its update.
void TestTravuneEndToEnd::extraArgumentsIgnored()
{
    QVERIFY(prepare(false));
    const QString program = scenario("pe/Uygulama/tool.exe");
    m_extraArguments = {QStringLiteral("--sessiz"), QStringLiteral("-v"), QStringLiteral("--help")};
    QVERIFY(update(program, "pe", throughDownload(MainTitle)));
    QCOMPARE(fileVersion(program), QStringLiteral("1.0.0.7"));
}

// A publisher's round: each release published with travune-yayinla into a served folder,
// checked with Travune --denetle, installed by Travune; a release installed copies would not
// take is refused with the reason, and a file changed after publishing fails the check.
void TestTravuneEndToEnd::publishAndCheck()
{
    QVERIFY(prepare(false));
    const QString program = scenario("pe/Uygulama/tool.exe");
    const QString site = scenario("www/yayin");
    QVERIFY(QDir().mkpath(site));
    const QString page = site + "/guncelleme.html";
    const QString notes = m_dir->filePath("notlar.txt");
    QVERIFY(testsupport::writeAll(notes, "Hatalar giderildi.\n\nYeni: sessiz kip."));
    const QString temp = tempFolder();

    const auto publish = [&](const QString &release, const QStringList &more = {}) {
        return runHeadless(QStringLiteral(YAYINLA_PROGRAM),
                           QStringList{"--anahtar", scenario("keys/yayinci.key"), "--adres",
                                       QStringLiteral("http://127.0.0.1:%1/yayin").arg(m_port),
                                       "--sayfa", page}
                               + more + QStringList{release});
    };
    const auto check = [&] {
        return runHeadless(QStringLiteral(TRAVUNE_PROGRAM),
                           {"--denetle", program, offerUrl("yayin")}, temp);
    };
    const auto place = [&](const QString &from, const QString &name) {
        return QFile::copy(scenario(from), site + "/" + name);
    };

    // The first page offers the installed 1.0.5: nothing to do.
    QVERIFY(place("www/pe-ayni/dosyalar/tool-1.0.5.exe", "tool-1.0.5.exe"));
    Run r = publish(site + "/tool-1.0.5.exe", {"--urun", "Deneme Aracı", "--yazar", "Yayıncı"});
    QVERIFY2(r.exitCode == 0, qPrintable(r.error));
    r = check();
    QCOMPARE(r.exitCode, 1);
    QVERIFY2(r.output.contains("1.0.5"), qPrintable(r.output));

    // 1.0.7 over it: ready, verified, and installed by a full update.
    QVERIFY(place("www/pe/dosyalar/tool-1.0.7.exe", "tool-1.0.7.exe"));
    r = publish(site + "/tool-1.0.7.exe", {"--notlar", notes});
    QVERIFY2(r.exitCode == 0, qPrintable(r.error));
    QVERIFY(readAll(page).contains("<P>Hatalar giderildi.</P>"));
    r = check();
    QVERIFY2(r.exitCode == 0, qPrintable(r.output + r.error));
    QVERIFY(r.output.trimmed().split('\n').last().contains("1.0.7"));
    // The check downloaded into a folder of its own and left nothing behind.
    QCOMPARE(QDir(temp).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
             QStringList{});
    QVERIFY(update(program, "yayin", throughDownload(MainTitle)));
    QCOMPARE(fileVersion(program), QStringLiteral("1.0.0.7"));

    // 1.0.9, then 1.0.10, which installed copies would read as older.
    QVERIFY(place("www/pe-ileri/dosyalar/tool-1.0.9.exe", "tool-1.0.9.exe"));
    r = publish(site + "/tool-1.0.9.exe");
    QVERIFY2(r.exitCode == 0, qPrintable(r.error));
    const QByteArray offering109 = readAll(page);
    QVERIFY(run(QStringLiteral("bash"), {QStringLiteral(PE_FIXTURE_SCRIPT), "x86_64", "version",
                                         "1.0.0.10", site + "/tool-1.0.10.exe"}));
    r = publish(site + "/tool-1.0.10.exe");
    QCOMPARE(r.exitCode, 1);
    QVERIFY2(r.error.contains("1.1.0"), qPrintable(r.error));
    QCOMPARE(readAll(page), offering109);
    QVERIFY(!QFile::exists(site + "/tool-1.0.10.exe.minisig"));

    r = check();
    QVERIFY2(r.exitCode == 0, qPrintable(r.output + r.error));
    // One byte of the published file changed: the check fails with the reason.
    QByteArray bytes = readAll(site + "/tool-1.0.9.exe");
    bytes[700] = char(bytes[700] ^ 0x20);
    QVERIFY(testsupport::writeAll(site + "/tool-1.0.9.exe", bytes));
    r = check();
    QCOMPARE(r.exitCode, 2);
    QVERIFY(!r.error.isEmpty());
    QCOMPARE(fileVersion(program), QStringLiteral("1.0.0.7"));
}

void TestTravuneEndToEnd::refusedDownload_data()
{
    QTest::addColumn<QString>("offer");
    QTest::addRow("tampered file") << "pe-bozuk";
    QTest::addRow("signed with another key") << "pe-yanlis-anahtar";
    QTest::addRow("older signed release offered as newer") << "pe-eski";
}

// The download is not verified: an error, the end of the updater, and nothing changed.
void TestTravuneEndToEnd::refusedDownload()
{
    QFETCH(QString, offer);
    QVERIFY(prepare(false));
    const QString program = scenario("pe/Uygulama/tool.exe");
    const QByteArray installed = readAll(program);

    QVERIFY(update(program, offer, throughDownload(QStringLiteral("Hata"))));
    QCOMPARE(readAll(program), installed);
    QCOMPARE(backups(scenario("pe/Uygulama")), QStringList{});
    QVERIFY(QFile::exists(tempFolder() + "/tool.exe"));
}

void TestTravuneEndToEnd::copyFailure_data()
{
    QTest::addColumn<bool>("retry");
    QTest::addRow("&Tekrar Dene once the folder is writable again") << true;
    QTest::addRow("&Sonlandır") << false;
}

// An immutable program folder and program file make the backup, the copy and the overwrite in
// place fail for real, so the warning comes. Retrying after they are freed completes the update
// (without a backup, since the rename failed); giving up leaves the old program and names the
// download.
void TestTravuneEndToEnd::copyFailure()
{
    QFETCH(bool, retry);
    QVERIFY(prepare(false));
    const QString folder = scenario("pe/Uygulama");
    const QString program = folder + "/tool.exe";
    const QByteArray installed = readAll(program);
    if (!run(QStringLiteral("chattr"), {QStringLiteral("+i"), folder, program}))
        QSKIP("this file system has no immutable files");
    m_immutable = QStringList{folder, program};
    if (QFile(folder + "/deneme").open(QIODevice::WriteOnly))
        QSKIP("an immutable folder does not stop writes here");

    QList<XWindowDriver::Step> steps = throughDownload(QStringLiteral("Dikkat"));
    if (retry) {
        steps.last().before = [&] {
            run(QStringLiteral("chattr"), QStringList{QStringLiteral("-i")} + m_immutable);
            m_immutable.clear();
        };
        steps << XWindowDriver::Step{MainTitle};
    } else {
        steps.last().keys = QStringLiteral("alt+s");
        steps << XWindowDriver::Step{MainTitle};
    }
    QVERIFY(update(program, "pe", steps));

    if (retry) {
        QCOMPARE(readAll(program), readAll(scenario("www/pe/dosyalar/tool-1.0.7.exe")));
        QCOMPARE(backups(folder), QStringList{});
    } else {
        QCOMPARE(readAll(program), installed);
        QCOMPARE(backups(folder), QStringList{});
        QVERIFY(QFile::exists(tempFolder() + "/tool.exe"));
    }
}

void TestTravuneEndToEnd::closeDuringCheck_data()
{
    QTest::addColumn<QString>("stall");     // the transfer left hanging when the close comes
    QTest::addColumn<bool>("confirm");      // through the question and the information dialog first
    QTest::addColumn<QString>("closeWith"); // a key into the main window, or "SIGTERM"

    const QString page = QStringLiteral("/pe/surum.html");
    const QString file = QStringLiteral("/pe/dosyalar/tool-1.0.7.exe");
    const QString signature = QStringLiteral("*.minisig");
    QTest::addRow("Esc while the page is fetched") << page << false << "Escape";
    QTest::addRow("&Kapat while the page is fetched") << page << false << "alt+k";
    QTest::addRow("SIGTERM while the page is fetched") << page << false << "SIGTERM";
    QTest::addRow("Esc while the file downloads") << file << true << "Escape";
    QTest::addRow("SIGTERM while the file downloads") << file << true << "SIGTERM";
    QTest::addRow("Esc while the signature is fetched") << signature << true << "Escape";
    QTest::addRow("SIGTERM while the signature is fetched") << signature << true << "SIGTERM";
}

// Closing in the middle of a transfer ends the program at once with exit code 0: the transfer
// is cancelled, no partial download stays, and nothing in the program's folder changes.
void TestTravuneEndToEnd::closeDuringCheck()
{
    QFETCH(QString, stall);
    QFETCH(bool, confirm);
    QFETCH(QString, closeWith);
    QVERIFY(prepare(false, {stall}));
    const QString folder = scenario("pe/Uygulama");
    const QStringList installedFiles = QDir(folder).entryList(QDir::Files | QDir::Hidden);
    const QByteArray installed = readAll(folder + "/tool.exe");

    QProcess travune;
    startTravune(travune, folder + "/tool.exe", QStringLiteral("pe"), tempFolder());
    QVERIFY(travune.waitForStarted(20000));
    XWindowDriver driver(travune.processId());
    // "&Yükle" (Enter), and for the download also "&Evet" and the information dialog's OK.
    if (confirm) {
        QVERIFY2(
            driver.run(
                {{MainTitle}, {QStringLiteral("Dikkat")}, {InfoTitle, QStringLiteral("alt+t")}}),
            qPrintable(driver.errorString()));
    } else {
        QVERIFY2(driver.press(MainTitle, QStringLiteral("Return")),
                 qPrintable(driver.errorString()));
    }
    QVERIFY2(waitForStall(), m_serverOutput.constData());

    QElapsedTimer sinceClose;
    if (closeWith == u"SIGTERM") {
        sinceClose.start();
        travune.terminate();
    } else {
        QVERIFY2(driver.press(MainTitle, closeWith), qPrintable(driver.errorString()));
        sinceClose.start();
    }
    QVERIFY(endsCleanly(travune, 20000));
    qInfo("ended %lld ms after the close", sinceClose.elapsed());

    QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden), installedFiles);
    QCOMPARE(readAll(folder + "/tool.exe"), installed);
    QVERIFY(!QFileInfo::exists(tempFolder() + "/tool.exe"));
    QVERIFY(!QFileInfo::exists(tempFolder() + "/tool.exe.minisig"));
}

void TestTravuneEndToEnd::unusableTemporaryFolder_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addRow("missing") << "missing";
    QTest::addRow("a file") << "file";
    QTest::addRow("not writable") << "immutable";
}

// A temporary folder the download cannot go into: the error box names the reason, the main window
// is usable again (Esc closes it) and the program is left as it was.
void TestTravuneEndToEnd::unusableTemporaryFolder()
{
    QFETCH(QString, kind);
    QVERIFY(prepare(false));
    const QString program = scenario("pe/Uygulama/tool.exe");
    const QByteArray installed = readAll(program);
    const QString temp = m_dir->filePath("kullanilamaz");
    if (kind == u"file") {
        QFile file(temp);
        QVERIFY(file.open(QIODevice::WriteOnly));
    } else if (kind == u"immutable") {
        QVERIFY(QDir().mkpath(temp));
        if (!run(QStringLiteral("chattr"), {QStringLiteral("+i"), temp}))
            QSKIP("this file system has no immutable folders");
        m_immutable = QStringList{temp};
    }

    QProcess travune;
    startTravune(travune, program, QStringLiteral("pe"), temp);
    QVERIFY(travune.waitForStarted(20000));
    XWindowDriver driver(travune.processId());
    QVERIFY2(driver.run(throughDownload(QStringLiteral("Hata"))), qPrintable(driver.errorString()));
    QVERIFY2(driver.press(MainTitle, QStringLiteral("Escape")), qPrintable(driver.errorString()));
    QVERIFY(endsCleanly(travune, 20000));
    QCOMPARE(readAll(program), installed);
    QCOMPARE(backups(scenario("pe/Uygulama")), QStringList{});
}

QTEST_MAIN(TestTravuneEndToEnd)
#include "tst_travune_e2e.moc"
