/*
 * Checks how Belvane's arguments become StartOptions and how the data folder is entered. Each
 * table row holds the arguments without the program name; the test functions put "Belvane" in
 * front, call parseCommandLine and compare the action first, then the fields or text that go with
 * it. Run carries folders and files, Fail carries a message, and ShowHelp and ShowVersion carry
 * text to print. The last two tests call enterDataFolder on real temporary folders, which changes
 * the working directory of the whole test process.
 */
#include "app/BelvaneCommandLine.h"
#include "app/DataFolder.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

class tst_BelvaneCommandLine : public QObject
{
    Q_OBJECT

private slots:
    void parse_data();
    void parse();
    void refusals_data();
    void refusals();
    void scheduleCommands_data();
    void scheduleCommands();
    void textOnly_data();
    void textOnly();
    void dataFolderIsCreated();
    void dataFolderInTheWayIsRefused();
};

void tst_BelvaneCommandLine::parse_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("dataFolder");
    QTest::addColumn<bool>("minimized");

    // Relative folders are expected as absolute paths, so the expected values are built from the
    // directory the test runs in.
    const QString cwd = QDir::currentPath();
    const QString home = QDir::homePath();
    // An empty dataFolder stands for "not given", which is why an empty value on the command line
    // is refused in refusals_data.
    QTest::addRow("plain start keeps the working directory") << QStringList{} << QString() << false;
    QTest::addRow("minimized") << QStringList{"--minimized"} << QString() << true;
    // The trailing slash is dropped, so one folder has one spelling.
    QTest::addRow("absolute folder")
        << QStringList{"--data-dir", "/srv/okul zili/"} << "/srv/okul zili" << false;
    QTest::addRow("value after =")
        << QStringList{"--data-dir=/srv/zil", "--minimized"} << "/srv/zil" << true;
    // The ".." is resolved in the text: "zil/../veri" gives "veri" under the working directory,
    // though no folder "zil" has to exist.
    QTest::addRow("relative folder")
        << QStringList{"--data-dir", "zil/../veri"} << cwd + "/veri" << false;
    QTest::addRow("home folder") << QStringList{"--data-dir", "~/Belvane"} << home + "/Belvane"
                                 << false;
    QTest::addRow("home alone") << QStringList{"--data-dir", "~"} << home << false;
    // A tilde means the home folder when it stands alone or before a slash. In "~zil" it is an
    // ordinary letter, so the path is relative.
    QTest::addRow("tilde inside a name is a name")
        << QStringList{"--data-dir", "~zil"} << cwd + "/~zil" << false;
    QTest::addRow("last folder wins")
        << QStringList{"--data-dir", "/a", "--data-dir", "/b"} << "/b" << false;
}

void tst_BelvaneCommandLine::parse()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, dataFolder);
    QFETCH(bool, minimized);

    const bell::StartOptions options = bell::parseCommandLine(QStringList{"Belvane"} + arguments);
    QCOMPARE(options.outcome.action, cli::Action::Run);
    QCOMPARE(options.dataFolder, dataFolder);
    QCOMPARE(options.minimized, minimized);
}

// The messages leave out the closing hint about --help, which refusals() adds to each of them.
void tst_BelvaneCommandLine::refusals_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("message");

    QTest::addRow("unknown long option")
        << QStringList{"--tam-ekran"} << "Belvane: Bilinmeyen seçenek: --tam-ekran\n";
    QTest::addRow("unknown short option")
        << QStringList{"-x"} << "Belvane: Bilinmeyen seçenek: -x\n";
    // A mistake wins over --help: the user sees the refusal, not the help text.
    QTest::addRow("unknown beside help")
        << QStringList{"--help", "--yok"} << "Belvane: Bilinmeyen seçenek: --yok\n";
    // The option stands last, so no argument is left to be its value. An empty argument, as in the
    // next row, is a value and gets its own message.
    QTest::addRow("folder missing") << QStringList{"--minimized", "--data-dir"}
                                    << "Belvane: --data-dir seçeneğinin değeri eksik.\n";
    QTest::addRow("empty folder") << QStringList{"--data-dir", ""}
                                  << "Belvane: --data-dir seçeneğinin değeri boş olamaz.\n";
    QTest::addRow("value to a switch")
        << QStringList{"--minimized=evet"} << "Belvane: --minimized seçeneği değer almaz.\n";
    QTest::addRow("positional argument")
        << QStringList{"zil.db"} << "Belvane: Beklenmeyen argüman: zil.db\n";
    QTest::addRow("schedule file missing")
        << QStringList{"--import-schedule"}
        << "Belvane: --import-schedule seçeneğinin değeri eksik.\n";
    QTest::addRow("empty schedule file")
        << QStringList{"--export-schedule", ""}
        << "Belvane: --export-schedule seçeneğinin değeri boş olamaz.\n";
    QTest::addRow("export and import at once")
        << QStringList{"--export-schedule", "a.json", "--import-schedule", "b.json"}
        << "Belvane: --export-schedule ve --import-schedule birlikte kullanılamaz.\n";
    // The arguments name the import first here, and so does the message; the text is compared
    // whole, so the order of the two names matters.
    QTest::addRow("publish a calendar and import at once")
        << QStringList{"--import-schedule", "b.json", "--publish-calendar", "c.json"}
        << "Belvane: --import-schedule ve --publish-calendar birlikte kullanılamaz.\n";
    // Without a schedule command there is nothing for --evet to confirm. Beside --publish-calendar
    // it is accepted, as scheduleCommands_data shows.
    QTest::addRow("--evet without an import")
        << QStringList{"--evet"} << "Belvane: --evet yalnız --import-schedule ile kullanılır.\n";
}

void tst_BelvaneCommandLine::scheduleCommands_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("exportFile");
    QTest::addColumn<QString>("importFile");
    // True when the arguments ask for an export, an import or a publication, after which the
    // program is not meant to start as usual.
    QTest::addColumn<bool>("asked");

    const QString cwd = QDir::currentPath();
    QTest::addRow("plain start") << QStringList{} << QString() << QString() << false;
    QTest::addRow("export, relative to the working folder")
        << QStringList{"--export-schedule", "okul.json"} << cwd + "/okul.json" << QString() << true;
    // Mixes both ways to give a value, and the absolute path must come through unchanged.
    QTest::addRow("import after =, beside a data folder")
        << QStringList{"--data-dir", "/srv/zil", "--import-schedule=/tmp/okul.json"} << QString()
        << "/tmp/okul.json" << true;
    // Both file columns stay empty, because the calendar's path has its own field and is checked
    // apart from them.
    QTest::addRow("a district calendar published, with its first key")
        << QStringList{"--publish-calendar", "ilce.json", "--evet"} << QString() << QString()
        << true;
}

void tst_BelvaneCommandLine::scheduleCommands()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, exportFile);
    QFETCH(QString, importFile);
    QFETCH(bool, asked);

    const QStringList all = QStringList{"Belvane"} + arguments;
    const bell::StartOptions options = bell::parseCommandLine(all);
    QCOMPARE(options.outcome.action, cli::Action::Run);
    QCOMPARE(options.exportSchedule, exportFile);
    QCOMPARE(options.importSchedule, importFile);
    QCOMPARE(options.runsScheduleCommand(), asked);
    // contains() looks for a whole argument, so a row written as "--publish-calendar=ilce.json"
    // would not be found here; keep the name and the value apart in the table.
    QCOMPARE(options.publishCalendar.isEmpty(), !arguments.contains("--publish-calendar"));
    // This function gets the raw arguments, not the parsed options, and both must give the same
    // answer or the start would split into two opinions.
    QCOMPARE(bell::asksForScheduleCommand(all), asked);
}

void tst_BelvaneCommandLine::refusals()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, message);

    const bell::StartOptions options = bell::parseCommandLine(QStringList{"Belvane"} + arguments);
    QCOMPARE(options.outcome.action, cli::Action::Fail);
    // For "-x" the whole text is "Belvane: Bilinmeyen seçenek: -x", a line end, and then the hint
    // on its own line.
    QCOMPARE(options.outcome.text, message + "Seçenekler için: Belvane --help\n");
}

void tst_BelvaneCommandLine::textOnly_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<cli::Action>("action");
    QTest::addColumn<QStringList>("lines");

    // The full help text, one entry per printed line. Literals without a comma between them join
    // into one entry, so a long description still counts as a single line; a comma added there
    // would split it and fail the comparison.
    const QStringList help{
        "Kullanım: Belvane [seçenekler]",
        "Haftalık zil çizelgesine göre okul zilini çalar.",
        "Seçenekler:",
        "  -h, --help                  Bu yardımı gösterir.",
        "  -v, --version               Sürüm numarasını gösterir.",
        "  --data-dir <klasör>         Zil çizelgesinin (belvane.db) tutulduğu klasör; yoksa "
        "oluşturulur. Verilmezse çalışma klasörü kullanılır.",
        "  --minimized                 Pencereyi göstermeden bildirim alanında başlar.",
        "  --export-schedule <dosya>   Zil çizelgesini (hafta, tatiller, zil süreleri) bir okul "
        "çizelgesi dosyasına yazar ve çıkar.",
        "  --import-schedule <dosya>   Zil çizelgesini bir okul çizelgesi dosyasındakiyle "
        "değiştirir, neyin değiştiğini yazar ve çıkar.",
        "  --publish-calendar <dosya>  Tatilleri ve yarım günleri ilçenin anahtarıyla imzalı bir "
        "ilçe takvimi dosyasına yazar ve çıkar; anahtar yoksa --evet ile yapılır.",
        "  --evet                      --import-schedule ile: dosyada hiç zil saati yoksa "
        "haftanın bütün zil saatlerini silmeyi onaylar.",
    };
    // Takes the number from releaseVersion(), so a new release does not need a change here.
    const QStringList version{"Belvane sürüm " + cli::releaseVersion()};
    QTest::addRow("--help") << QStringList{"--help"} << cli::Action::ShowHelp << help;
    QTest::addRow("-h") << QStringList{"-h"} << cli::Action::ShowHelp << help;
    // -v comes first in the arguments, so the choice does not depend on the order.
    QTest::addRow("help wins over version")
        << QStringList{"-v", "-h"} << cli::Action::ShowHelp << help;
    QTest::addRow("help beside a start's options")
        << QStringList{"--minimized", "--data-dir", "/srv/zil", "--help"} << cli::Action::ShowHelp
        << help;
    QTest::addRow("--version") << QStringList{"--version"} << cli::Action::ShowVersion << version;
    QTest::addRow("-v") << QStringList{"-v"} << cli::Action::ShowVersion << version;
}

void tst_BelvaneCommandLine::textOnly()
{
    QFETCH(QStringList, arguments);
    QFETCH(cli::Action, action);
    QFETCH(QStringList, lines);

    const bell::StartOptions options = bell::parseCommandLine(QStringList{"Belvane"} + arguments);
    QCOMPARE(options.outcome.action, action);
    QVERIFY(cli::answersWithoutWindow(options.outcome));
    // Blank lines are dropped before the comparison, so spacing between the sections can change
    // without failing the test; wording and order cannot.
    QStringList shown = options.outcome.text.split('\n', Qt::SkipEmptyParts);
    QCOMPARE(shown, lines);
}

void tst_BelvaneCommandLine::dataFolderIsCreated()
{
    QTemporaryDir root;
    QVERIFY(root.isValid());
    const QString before = QDir::currentPath();
    // Neither level exists yet, so the parent has to be created as well, and the name contains a
    // blank.
    const QString folder = root.filePath("okul/zil verisi");
    QString error;
    const bool entered = bell::enterDataFolder(folder, &error);
    const QString now = QDir::currentPath();
    // Goes back before the checks, because a failed check returns at once and would leave later
    // tests in a folder that root deletes.
    QDir::setCurrent(before);
    QVERIFY2(entered, qPrintable(error));
    // The temporary path may contain symbolic links, while currentPath() can report the resolved
    // one, so the expected path is resolved too.
    QCOMPARE(now, QFileInfo(folder).canonicalFilePath());
}

void tst_BelvaneCommandLine::dataFolderInTheWayIsRefused()
{
    QTemporaryDir root;
    QVERIFY(root.isValid());
    QFile file(root.filePath("belvane"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    const QString before = QDir::currentPath();

    // The first path is the file itself, and the second needs that file as its parent folder.
    // Neither can become a folder.
    for (const QString &folder : {root.filePath("belvane"), root.filePath("belvane/veri")}) {
        QString error;
        QVERIFY(!bell::enterDataFolder(folder, &error));
        QCOMPARE(error, "Veri klasörü oluşturulamadı ya da açılamadı:\n" + folder);
        // A refused folder must leave the working directory alone, or relative paths used
        // afterwards would point elsewhere.
        QCOMPARE(QDir::currentPath(), before);
    }
}

QTEST_GUILESS_MAIN(tst_BelvaneCommandLine)
#include "tst_BelvaneCommandLine.moc"
