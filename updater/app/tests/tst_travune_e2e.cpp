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
    QStringList m_immutable; // made immutable by a test; freed whatever happens
};

namespace {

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
    travune.start(QStringLiteral(TRAVUNE_PROGRAM), {program, offerUrl(offer)});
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
