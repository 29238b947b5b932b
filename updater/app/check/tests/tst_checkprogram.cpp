#include "CheckFixture.h"
#include "support/ProgramRun.h"
#include "support/TestHttpServer.h"

#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <sys/types.h>

using checktest::page;
using testsupport::TestHttpServer;

namespace {

const QString Travune = QStringLiteral(TRAVUNE_PROGRAM);

const QString Refusal =
    QStringLiteral("Travune: %1\n"
                   "Kullanım: Travune [seçenekler] <program dosyası> <sayfa adresi>\n"
                   "Seçenekler için: Travune --help\n");

// A script's start over SSH: no display, no session bus, a Turkish-speaking user, and the
// temporary folder in `tempFolder`.
QProcessEnvironment console(const QString &tempFolder)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "DBUS_SESSION_BUS_ADDRESS",
                             "QT_QPA_PLATFORM", "LC_ALL", "LC_MESSAGES", "LANGUAGE"})
        environment.remove(QString::fromLatin1(name));
    environment.insert(QStringLiteral("LANG"), QStringLiteral("C.UTF-8"));
    environment.insert(QStringLiteral("TMPDIR"), tempFolder);
    return environment;
}

QStringList leftIn(const QString &folder)
{
    QStringList left;
    QDirIterator it(folder, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        left << it.next();
    return left;
}

// The download under way in the check's own folder: its file is made once the server has
// answered (what arrives may stay in the program's buffer until the end).
bool downloading(const QString &tempFolder)
{
    for (const QString &path : leftIn(tempFolder)) {
        if (QFileInfo(path).fileName() == QStringLiteral("tool.exe"))
            return true;
    }
    return false;
}

// Travune --denetle run while this test's event loop serves it; ended whatever happens.
class CheckRun
{
public:
    CheckRun(const QStringList &arguments, const QString &tempFolder)
    {
        m_process.setProcessEnvironment(console(tempFolder));
        // A terminal's start: the stop signals at their default even where this test was
        // started with some ignored (a shell's background job).
        m_process.setChildProcessModifier([] {
            for (const int signal : {SIGTERM, SIGINT, SIGHUP})
                std::signal(signal, SIG_DFL);
        });
        m_process.start(Travune, arguments);
    }
    ~CheckRun()
    {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.kill();
            m_process.waitForFinished();
        }
    }
    bool started() { return m_process.waitForStarted(); }
    // Waits for the end, serving meanwhile; false when it did not come within `ms`.
    bool ended(int ms)
    {
        if (m_process.state() == QProcess::NotRunning)
            return true;
        QSignalSpy finished(&m_process, &QProcess::finished);
        return finished.wait(ms);
    }
    QProcess &process() { return m_process; }
    QString out() { return QString::fromLocal8Bit(m_process.readAllStandardOutput()); }
    QString err() { return QString::fromLocal8Bit(m_process.readAllStandardError()); }

private:
    QProcess m_process;
};

// What the program tells its user on stderr, without the log's lines (each begins with its
// category), which go to the same stream.
QString withoutLogLines(const QString &err)
{
    QStringList kept = err.split('\n');
    kept.removeIf([](const QString &line) { return line.startsWith("travune.update: "); });
    return kept.join('\n');
}

} // namespace

// The real Travune --denetle as a script starts it: command-line mistakes without a display,
// servers that trickle, and stop signals.
class tst_CheckProgram : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void withoutDisplay_data();
    void withoutDisplay();
    void tricklingServer_data();
    void tricklingServer();
    void stopSignal_data();
    void stopSignal();

private:
    // The program file with its key in a folder of its own.
    QString installProgram(const QTemporaryDir &folder);

    checktest::Release m_fixture;
};

void tst_CheckProgram::initTestCase()
{
    QVERIFY(m_fixture.make());
}

QString tst_CheckProgram::installProgram(const QTemporaryDir &folder)
{
    const QString program = folder.filePath(QStringLiteral("tool.exe"));
    if (!QFile::copy(m_fixture.path("tool.exe"), program)
        || !QFile::copy(m_fixture.path("tool.exe.pub"), program + QStringLiteral(".pub")))
        return QString();
    return program;
}

void tst_CheckProgram::withoutDisplay_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("err");
    QTest::addColumn<QString>("out");

    const QString needsBoth = "--denetle bir program dosyası ve bir sayfa adresi ister.";
    QTest::addRow("page forgotten")
        << QStringList{"--denetle", "/opt/tool.exe"} << 2 << Refusal.arg(needsBoth) << "";
    QTest::addRow("--denetle alone")
        << QStringList{"--denetle"} << 2 << Refusal.arg(needsBoth) << "";
    QTest::addRow("-- with one argument after --denetle")
        << QStringList{"--denetle", "--", "/opt/tool.exe"} << 2 << Refusal.arg(needsBoth) << "";
    QTest::addRow("unknown option")
        << QStringList{"--sessiz", "/opt/tool.exe", "orvessa.example/surum.html"} << 2
        << Refusal.arg("Bilinmeyen seçenek: --sessiz") << "";
    QTest::addRow("value given to --denetle")
        << QStringList{"--denetle=/opt/tool.exe", "orvessa.example/surum.html"} << 2
        << Refusal.arg("--denetle seçeneği değer almaz.") << "";
    // "--" ends the options: the program file is the name after it, never "--" itself.
    QTest::addRow("-- after --denetle")
        << QStringList{"--denetle", "--", "/yok/tool.exe", "orvessa.example/surum.html"} << 2
        << "Travune: Güncellenecek dosya bulunamadı: /yok/tool.exe\n"
        << "Denetlenemedi: Güncellenecek dosya bulunamadı: /yok/tool.exe\n";
}

void tst_CheckProgram::withoutDisplay()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    QFETCH(QString, err);
    QFETCH(QString, out);

    QTemporaryDir temp;
    QVERIFY(temp.isValid());
    const programtest::Run result = programtest::run(Travune, arguments, console(temp.path()));
    QVERIFY2(result.finished, "the program did not end");
    QCOMPARE(result.exitCode, exitCode);
    QCOMPARE(withoutLogLines(result.err), err);
    QCOMPARE(result.out, out);
}

void tst_CheckProgram::tricklingServer_data()
{
    QTest::addColumn<QString>("trickling");
    QTest::addColumn<QString>("reason");

    // The server of the report: one byte every 2 s of an announced 100000.
    QTest::addRow("page") << "/surum.html"
                          << "Travune: Güncelleme sayfası alınamadı: Sunucu veriyi çok yavaş "
                             "gönderiyor: son 10 saniyede ";
    QTest::addRow("file") << "/d/tool-1.0.7.exe"
                          << "Travune: Dosya ya da imzası indirilemedi: Sunucu veriyi çok yavaş "
                             "gönderiyor: son 10 saniyede ";
}

void tst_CheckProgram::tricklingServer()
{
    QFETCH(QString, trickling);
    QFETCH(QString, reason);

    TestHttpServer server;
    const QByteArray pageBody = page("1.0.7", server.url("/d/tool-1.0.7.exe").toEncoded());
    server.route("/surum.html", TestHttpServer::ok(pageBody));
    server.route("/d/tool-1.0.7.exe", TestHttpServer::ok(m_fixture.file));
    server.route("/d/tool-1.0.7.exe.minisig", TestHttpServer::ok(m_fixture.signature));
    // The first bytes are the real ones, so that only the pace is wrong.
    const QByteArray real = trickling == "/surum.html" ? pageBody : m_fixture.file;
    server.route(trickling.toUtf8(),
                 TestHttpServer::slow(real + QByteArray(100000 - real.size(), ' '), 1, 2000));

    QTemporaryDir programFolder;
    QTemporaryDir temp;
    QVERIFY(programFolder.isValid() && temp.isValid());
    const QString program = installProgram(programFolder);
    QVERIFY(!program.isEmpty());

    QElapsedTimer clock;
    clock.start();
    CheckRun check({"--denetle", program, server.url("/surum.html").toString()}, temp.path());
    QVERIFY(check.started());
    // Cut once a window of 10 s has shown the pace; a minute would be the silent server's.
    QVERIFY2(check.ended(45'000), "the check is still held by the server");
    qInfo("cut after %lld ms", clock.elapsed());
    QCOMPARE(check.process().exitStatus(), QProcess::NormalExit);
    QCOMPARE(check.process().exitCode(), 2);
    const QString err = withoutLogLines(check.err());
    QVERIFY2(err.startsWith(reason), qPrintable(err));
    QVERIFY2(check.out().trimmed().split('\n').last() == "Denetlenemedi: " + err.mid(9).trimmed(),
             qPrintable(err));
    QCOMPARE(leftIn(temp.path()), QStringList{});
}

void tst_CheckProgram::stopSignal_data()
{
    QTest::addColumn<int>("signal");
    QTest::addColumn<bool>("duringDownload"); // else while the page comes

    QTest::addRow("SIGTERM during the download") << int(SIGTERM) << true;
    QTest::addRow("SIGHUP during the download") << int(SIGHUP) << true;
    QTest::addRow("SIGINT (Ctrl-C) during the download") << int(SIGINT) << true;
    QTest::addRow("SIGTERM while the page comes") << int(SIGTERM) << false;
}

void tst_CheckProgram::stopSignal()
{
    QFETCH(int, signal);
    QFETCH(bool, duringDownload);

    TestHttpServer server;
    const QByteArray pageBody = page("1.0.7", server.url("/d/tool-1.0.7.exe").toEncoded());
    // Slow enough to be caught in the middle, fast enough for the pace rule.
    server.route("/surum.html", duringDownload ? TestHttpServer::ok(pageBody)
                                               : TestHttpServer::slow(pageBody, 64, 1000));
    server.route("/d/tool-1.0.7.exe", TestHttpServer::slow(m_fixture.file, 256, 500));
    server.route("/d/tool-1.0.7.exe.minisig", TestHttpServer::ok(m_fixture.signature));

    QTemporaryDir programFolder;
    QTemporaryDir temp;
    QVERIFY(programFolder.isValid() && temp.isValid());
    const QString program = installProgram(programFolder);
    QVERIFY(!program.isEmpty());

    CheckRun check({"--denetle", program, server.url("/surum.html").toString()}, temp.path());
    QVERIFY(check.started());
    const auto caught = [&] {
        return duringDownload ? downloading(temp.path())
                              : server.count("/surum.html") == 1 && !leftIn(temp.path()).isEmpty();
    };
    QTRY_VERIFY2_WITH_TIMEOUT(caught() || check.process().state() != QProcess::Running,
                              "the check did not get there", 20'000);
    QVERIFY2(check.process().state() == QProcess::Running, qPrintable(check.out() + check.err()));

    QCOMPARE(::kill(pid_t(check.process().processId()), signal), 0);
    QVERIFY2(check.ended(20'000), "the check did not stop");
    // Ended by the signal itself, as its caller asked, once the folder was gone.
    QCOMPARE(check.process().exitStatus(), QProcess::CrashExit);
    QCOMPARE(check.process().exitCode(), signal);
    QCOMPARE(leftIn(temp.path()), QStringList{});
}

QTEST_GUILESS_MAIN(tst_CheckProgram)
#include "tst_checkprogram.moc"
