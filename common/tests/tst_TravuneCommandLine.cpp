/*
 * Feeds argument lists to travune::parseCommandLine and compares the returned StartOptions: the
 * action, the text to print, the mode and the arguments left over. Three of the tests are
 * table-driven: a slot ending in _data fills the rows, and Qt Test runs the slot of the same name
 * once for each row. Messages are compared as whole strings, so a change of wording in the parser
 * has to be made here too.
 */
#include "TravuneCommandLine.h"

#include <QTest>

class tst_TravuneCommandLine : public QObject
{
    Q_OBJECT

private slots:
    void arguments_data();
    void arguments();
    void refusals_data();
    void refusals();
    void check_data();
    void check();
    void help();
    void version();
};

void tst_TravuneCommandLine::arguments_data()
{
    QTest::addColumn<QStringList>("given");
    QTest::addColumn<QStringList>("passed");

    // The main window refuses a missing argument with its own message, and ignores a third.
    QTest::addRow("none") << QStringList{} << QStringList{};
    QTest::addRow("one") << QStringList{"/opt/prog.exe"} << QStringList{"/opt/prog.exe"};
    QTest::addRow("two") << QStringList{"/opt/Okul Zili/prog.exe", "orvessa.example/guncel.htm"}
                         << QStringList{"/opt/Okul Zili/prog.exe", "orvessa.example/guncel.htm"};
    QTest::addRow("three") << QStringList{"a", "b", "c"} << QStringList{"a", "b", "c"};
    // A caller's own switches after the two arguments are ignored with them, help and version
    // included: the update still runs.
    QTest::addRow("unknown switch after the arguments")
        << QStringList{"a", "b", "-q"} << QStringList{"a", "b", "-q"};
    QTest::addRow("--help after the arguments")
        << QStringList{"a", "b", "--help", "-v"} << QStringList{"a", "b", "--help", "-v"};
    // Option reading ends at the first plain argument: after "a", even a known switch such as
    // --version is passed on as text and the action stays Run.
    QTest::addRow("--version as the second argument")
        << QStringList{"a", "--version"} << QStringList{"a", "--version"};
    // An empty string still takes its place in the list; dropping it would move "b" from second
    // position to first.
    QTest::addRow("empty argument kept") << QStringList{"", "b"} << QStringList{"", "b"};
    // The first -- is consumed and what follows is taken literally, so three given strings leave
    // two, and a program name may begin with a dash.
    QTest::addRow("-- ends the options")
        << QStringList{"--", "-prog", "--help"} << QStringList{"-prog", "--help"};
    QTest::addRow("lone dash is an argument") << QStringList{"-", "b"} << QStringList{"-", "b"};
}

void tst_TravuneCommandLine::arguments()
{
    QFETCH(QStringList, given);
    QFETCH(QStringList, passed);

    // The list starts with the program name, as QCoreApplication::arguments() does; the expected
    // lists show that the parser leaves it out of its result.
    const travune::StartOptions options = travune::parseCommandLine(QStringList{"Travune"} + given);
    QCOMPARE(options.outcome.action, cli::Action::Run);
    QCOMPARE(options.arguments, passed);
}

void tst_TravuneCommandLine::refusals_data()
{
    QTest::addColumn<QStringList>("given");
    QTest::addColumn<QString>("message");

    QTest::addRow("unknown option")
        << QStringList{"--sessiz", "a", "b"} << "Travune: Bilinmeyen seçenek: --sessiz\n";
    // One plain argument is not enough for --denetle, which needs two.
    QTest::addRow("--denetle without its arguments")
        << QStringList{"--denetle", "a"}
        << "Travune: --denetle bir program dosyası ve bir sayfa adresi ister.\n";
    QTest::addRow("--denetle alone")
        << QStringList{"--denetle"}
        << "Travune: --denetle bir program dosyası ve bir sayfa adresi ister.\n";
    // The -- does not count towards the two arguments: here only "a" is left, so the refusal is
    // the same as for a single argument.
    QTest::addRow("-- and one argument after --denetle")
        << QStringList{"--denetle", "--", "a"}
        << "Travune: --denetle bir program dosyası ve bir sayfa adresi ister.\n";
    // The attached value is refused even though two plain arguments follow, so "a" is never taken
    // for the program.
    QTest::addRow("value to --denetle")
        << QStringList{"--denetle=a", "b", "c"} << "Travune: --denetle seçeneği değer almaz.\n";
    QTest::addRow("Belvane's option")
        << QStringList{"--data-dir", "x"} << "Travune: Bilinmeyen seçenek: --data-dir\n";
    // The message names the option without the "=2" that came with it.
    QTest::addRow("value to a switch")
        << QStringList{"--version=2"} << "Travune: --version seçeneği değer almaz.\n";
}

void tst_TravuneCommandLine::refusals()
{
    QFETCH(QStringList, given);
    QFETCH(QString, message);

    const travune::StartOptions options = travune::parseCommandLine(QStringList{"Travune"} + given);
    QCOMPARE(options.outcome.action, cli::Action::Fail);
    // A refusal's text is the specific message followed by two fixed lines, the usage and the
    // pointer to --help, so each row gives only its first line.
    QCOMPARE(options.outcome.text,
             message
                 + "Kullanım: Travune [seçenekler] <program dosyası> <sayfa adresi>\n"
                   "Seçenekler için: Travune --help\n");
    // Even a row that gave "a" and "b" must return no arguments, so a refused command line leaves
    // nothing to start an update with.
    QVERIFY(options.arguments.isEmpty());
}

void tst_TravuneCommandLine::check_data()
{
    QTest::addColumn<QStringList>("given");
    QTest::addColumn<QStringList>("passed");

    QTest::addRow("two") << QStringList{"--denetle", "/opt/prog", "http://h/s.html"}
                         << QStringList{"/opt/prog", "http://h/s.html"};
    // Directly after --denetle, -- is still the end-of-options mark and is removed.
    QTest::addRow("-- ends the options")
        << QStringList{"--denetle", "--", "-prog", "h/s.html"} << QStringList{"-prog", "h/s.html"};
    // After the first plain argument, -- has no special meaning and is kept as the second
    // argument, so this row has its two arguments and is accepted.
    QTest::addRow("-- as the page address")
        << QStringList{"--denetle", "/opt/prog", "--"} << QStringList{"/opt/prog", "--"};
    QTest::addRow("extra switch") << QStringList{"--denetle", "/opt/prog", "h/s.html", "-q"}
                                  << QStringList{"/opt/prog", "h/s.html", "-q"};
}

// The headless check is a first-argument form; later it is a plain argument.
void tst_TravuneCommandLine::check()
{
    QFETCH(QStringList, given);
    QFETCH(QStringList, passed);

    const travune::StartOptions options = travune::parseCommandLine(QStringList{"Travune"} + given);
    QCOMPARE(options.outcome.action, cli::Action::Run);
    QCOMPARE(options.mode, travune::StartOptions::Mode::Check);
    QCOMPARE(options.arguments, passed);

    // This list is the same for every row. "/opt/prog" has already ended option reading, so the
    // --denetle behind it must not switch the mode from Update to Check.
    const travune::StartOptions later =
        travune::parseCommandLine({"Travune", "/opt/prog", "--denetle", "x"});
    QCOMPARE(later.mode, travune::StartOptions::Mode::Update);
}

void tst_TravuneCommandLine::help()
{
    const travune::StartOptions options = travune::parseCommandLine({"Travune", "--help", "a"});
    QCOMPARE(options.outcome.action, cli::Action::ShowHelp);
    // Empty lines are dropped before comparing, so blank lines between sections are free to
    // change, but the order of the lines and their column padding are not. The two adjacent
    // literals for --denetle join into one expected line.
    QCOMPARE(options.outcome.text.split('\n', Qt::SkipEmptyParts),
             QStringList({
                 "Kullanım: Travune [seçenekler] <program dosyası> <sayfa adresi>",
                 "Bir programı, güncelleme bilgi sayfasında sunulan yeni sürümüyle günceller.",
                 "Seçenekler:",
                 "  -h, --help         Bu yardımı gösterir.",
                 "  -v, --version      Sürüm numarasını gösterir.",
                 "  --denetle          İlk argüman olarak: pencere açmadan denetler, hiçbir "
                 "şey kurmaz. Çıkış kodu 0: güncelleme hazır, 1: güncelleme yok, 2: hata.",
                 "Argümanlar:",
                 "  <program dosyası>  güncellenecek programın tam yolu",
                 "  <sayfa adresi>     programın güncelleme bilgi sayfasının adresi",
             }));
}

void tst_TravuneCommandLine::version()
{
    const travune::StartOptions options = travune::parseCommandLine({"Travune", "--version"});
    QCOMPARE(options.outcome.action, cli::Action::ShowVersion);
    // The number comes from cli::releaseVersion(), so a new release needs no change here.
    QCOMPARE(options.outcome.text, "Travune sürüm " + cli::releaseVersion() + "\n");
}

QTEST_GUILESS_MAIN(tst_TravuneCommandLine)
#include "tst_TravuneCommandLine.moc"
