/*
 * Runs the built Belvane and Travune as child processes and checks what a user would notice:
 * output, exit codes, files and windows. The text tests go through run() and compare the collected
 * streams. The window tests start Belvane directly, poll the X server through xdotool until the
 * expected windows appear or 30 seconds pass, stop the program and then check what was noted. They
 * need xdotool and an X server, and the minimized test also needs a tray host.
 */
#include "cli/ProgramCommandLine.h"
#include "core/store/BellDatabase.h"
#include "support/ProgramRun.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

// The built programs, started as a user starts them from a shell.
class tst_ProgramStart : public QObject
{
    Q_OBJECT

private slots:
    void textWithoutDisplay_data();
    void textWithoutDisplay();
    void refusedOption_data();
    void refusedOption();
    void belvaneUsesNewDataFolder();
    void belvaneStartsMinimizedInTray();
};

using programtest::Run;
using programtest::run;

namespace {

// The paths come in as string literals from macros that the build defines.
const QString Belvane = QStringLiteral(BELVANE_PROGRAM);
const QString Travune = QStringLiteral(TRAVUNE_PROGRAM);

// A user whose language is not English: the programs speak Turkish.
QProcessEnvironment userEnvironment()
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // These three take precedence over LANG for messages, so a value left over from the tester's
    // session would decide the language.
    for (const char *name : {"LC_ALL", "LC_MESSAGES", "LANGUAGE"})
        environment.remove(QString::fromLatin1(name));
    // C names neither Turkish nor English, and the UTF-8 part keeps the Turkish letters in the
    // output intact.
    environment.insert(QStringLiteral("LANG"), QStringLiteral("C.UTF-8"));
    return environment;
}

// The same user on a text console: no X server, no Wayland, no platform chosen.
QProcessEnvironment withoutDisplay()
{
    QProcessEnvironment environment = userEnvironment();
    // QT_QPA_PLATFORM goes too, since a value such as "offscreen" would let a program open its
    // window system without a display.
    for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        environment.remove(QString::fromLatin1(name));
    return environment;
}

// The visible windows of a process on the X server.
QStringList visibleWindows(qint64 pid)
{
    QProcess xdotool;
    xdotool.start(QStringLiteral("xdotool"),
                  {QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                   QStringLiteral("--pid"), QString::number(pid)});
    // Also false when xdotool could not be started. The empty list then reads as "no window yet",
    // and the callers go on polling until their time is up.
    if (!xdotool.waitForFinished(10000))
        return {};
    return QString::fromLocal8Bit(xdotool.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
}

// A window's size on the X server.
QSize windowSize(const QString &id)
{
    QProcess xdotool;
    xdotool.start(QStringLiteral("xdotool"),
                  {QStringLiteral("getwindowgeometry"), QStringLiteral("--shell"), id});
    if (!xdotool.waitForFinished(10000))
        return {};
    // A default QSize is -1 by -1 and so not valid. It stays that way when the output has no size
    // lines, for example because the window has just gone.
    QSize size;
    for (const QString &line :
         QString::fromLocal8Bit(xdotool.readAllStandardOutput()).split('\n')) {
        if (line.startsWith(QStringLiteral("WIDTH=")))
            size.setWidth(line.mid(6).toInt());
        else if (line.startsWith(QStringLiteral("HEIGHT=")))
            size.setHeight(line.mid(7).toInt());
    }
    return size;
}

void stop(QProcess &process)
{
    // Asks politely first and kills after 10 seconds. The second wait lets the process end before
    // its QProcess is destroyed. For a process that has already ended, the wait returns false and
    // kill() has nothing to do.
    process.terminate();
    if (!process.waitForFinished(10000)) {
        process.kill();
        process.waitForFinished();
    }
}

} // namespace

void tst_ProgramStart::textWithoutDisplay_data()
{
    QTest::addColumn<QString>("program");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("firstLine");

    const QString version = cli::releaseVersion();
    QTest::addRow("Belvane --help")
        << Belvane << QStringList{"--help"} << "Kullanım: Belvane [seçenekler]";
    QTest::addRow("Belvane --version")
        << Belvane << QStringList{"--version"} << "Belvane sürüm " + version;
    QTest::addRow("Belvane -v with a start's options")
        << Belvane << QStringList{"--minimized", "-v"} << "Belvane sürüm " + version;
    QTest::addRow("Travune --help")
        << Travune << QStringList{"--help"}
        << "Kullanım: Travune [seçenekler] <program dosyası> <sayfa adresi>";
    QTest::addRow("Travune -v") << Travune << QStringList{"-v"} << "Travune sürüm " + version;
}

void tst_ProgramStart::textWithoutDisplay()
{
    QFETCH(QString, program);
    QFETCH(QStringList, arguments);
    QFETCH(QString, firstLine);

    const Run result = run(program, arguments, withoutDisplay());
    QVERIFY2(result.finished, "the program did not end");
    // Any warning counts as a failure, so a complaint about the absent display would show up here.
    QCOMPARE(result.err, QString());
    QCOMPARE(result.exitCode, 0);
    QCOMPARE(result.out.section('\n', 0, 0), firstLine);
}

// Belvane refuses with 1 and Travune with 2. The first Travune row also gives both positional
// arguments, so the unknown option is the one thing wrong with it; the last row gives neither, and
// the option is still what gets reported.
void tst_ProgramStart::refusedOption_data()
{
    QTest::addColumn<QString>("program");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("message");

    QTest::addRow("Belvane") << Belvane << QStringList{"--tam-ekran"} << 1
                             << "Belvane: Bilinmeyen seçenek: --tam-ekran\n"
                                "Seçenekler için: Belvane --help\n";
    // 1 is --denetle's "no update".
    QTest::addRow("Travune") << Travune << QStringList{"--sessiz", "/bin/sh", "orvessa.example"}
                             << 2
                             << "Travune: Bilinmeyen seçenek: --sessiz\n"
                                "Kullanım: Travune [seçenekler] <program dosyası> <sayfa adresi>\n"
                                "Seçenekler için: Travune --help\n";
    // Qt's own option is taken out by the window system, and the next one is refused.
    QTest::addRow("Travune after -style")
        << Travune << QStringList{"-style", "fusion", "--sessiz"} << 2
        << "Travune: Bilinmeyen seçenek: --sessiz\n"
           "Kullanım: Travune [seçenekler] <program dosyası> "
           "<sayfa adresi>\n"
           "Seçenekler için: Travune --help\n";
}

void tst_ProgramStart::refusedOption()
{
    QFETCH(QString, program);
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    QFETCH(QString, message);

    // Keeps the display settings of the test's own session, unlike textWithoutDisplay.
    const Run result = run(program, arguments, userEnvironment());
    QVERIFY2(result.finished, "the program did not end");
    QCOMPARE(result.exitCode, exitCode);
    QCOMPARE(result.err, message);
    QCOMPARE(result.out, QString());
}

void tst_ProgramStart::belvaneUsesNewDataFolder()
{
    QTemporaryDir root;
    QVERIFY(root.isValid());
    const QString folder = root.filePath(QStringLiteral("okul/zil verisi"));

    QProcess belvane;
    // Starts in root, so a file written to the working directory instead of the data folder would
    // appear in the listing at the end.
    belvane.setWorkingDirectory(root.path());
    belvane.setProcessChannelMode(QProcess::ForwardedChannels);
    belvane.start(Belvane, {QStringLiteral("--data-dir"), folder});
    QVERIFY(belvane.waitForStarted());
    // The window is the sign that the start is complete; the database file is looked for after
    // that.
    const bool shown = QTest::qWaitFor(
        [&] {
            return belvane.state() == QProcess::Running
                   && !visibleWindows(belvane.processId()).isEmpty();
        },
        30000);
    const bool created = QFileInfo::exists(folder + QStringLiteral("/belvane.db"));
    // Noted before stop(), after which the state would say nothing about the start. The checks
    // wait until the process has ended, because a failed one returns at once.
    const bool stillRunning = belvane.state() == QProcess::Running;
    stop(belvane);
    QVERIFY2(shown, "no window of Belvane showed");
    QVERIFY(stillRunning);
    QVERIFY(created);
    // Nothing lands in the folder it was started in.
    QCOMPARE(QDir(root.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
             QStringList{QStringLiteral("okul")});
}

void tst_ProgramStart::belvaneStartsMinimizedInTray()
{
    // A folder that already holds a schedule, as when the session starts Belvane.
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    {
        // The inner block ends this object before Belvane opens the same file.
        bell::BellDatabase database(QStringLiteral("minimized"));
        QVERIFY2(database.open(folder.filePath(QString::fromLatin1(bell::BellDatabase::FileName)))
                     && database.createMissingTables(),
                 qPrintable(database.errorString()));
    }

    QProcess belvane;
    belvane.setProcessChannelMode(QProcess::ForwardedChannels);
    belvane.start(Belvane,
                  {QStringLiteral("--minimized"), QStringLiteral("--data-dir"), folder.path()});
    QVERIFY(belvane.waitForStarted());
    // Only its icon shows, docked in the tray host's panel: the window itself stays unmapped.
    QStringList shown;
    const bool inTray = QTest::qWaitFor(
        [&] {
            shown = visibleWindows(belvane.processId());
            for (const QString &id : shown) {
                const QSize size = windowSize(id);
                // An icon of 24 by 24 passes, while a window of 800 by 600 makes the poll go on.
                // An unknown size counts as a miss too, since the window may be changing just
                // then.
                if (!size.isValid() || size.width() > 64 || size.height() > 64)
                    return false;
            }
            // No window at all means that the icon is not docked yet, so the wait continues.
            return !shown.isEmpty();
        },
        30000);
    const bool stillRunning = belvane.state() == QProcess::Running;
    stop(belvane);
    // The list still holds the ids from the last poll, which shows whether nothing appeared or
    // something too large did.
    QVERIFY2(inTray,
             qPrintable(QStringLiteral("visible windows: ") + shown.join(QLatin1Char(' '))));
    QVERIFY(stillRunning);
}

// The test itself opens no window, so it runs without a GUI application; the children bring their
// own.
QTEST_GUILESS_MAIN(tst_ProgramStart)
#include "tst_ProgramStart.moc"
