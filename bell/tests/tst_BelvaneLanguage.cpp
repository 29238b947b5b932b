// The real Belvane speaks the language of the user's locale: English when LANG names an English
// locale, Turkish, its own language, otherwise. Started as a user starts it from a shell and
// from the desktop.
#include "BelvaneProcess.h"
#include "support/ProgramRun.h"

#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

namespace {

struct Texts
{
    QString usage;   // the first line of --help
    QString summary; // its second line
    QString refusal; // an unknown option, refused once the window system is up
};

const Texts Turkish{"Kullanım: Belvane [seçenekler]",
                    "Haftalık zil çizelgesine göre okul zilini çalar.",
                    "Belvane: Bilinmeyen seçenek: --tam-ekran\nSeçenekler için: Belvane --help\n"};
const Texts English{"Usage: Belvane [options]",
                    "Rings the school bell from a weekly bell schedule.",
                    "Belvane: Unknown option: --tam-ekran\nFor options: Belvane --help\n"};

// A user's environment whose language comes from LANG alone; an empty LANG leaves it unset.
QProcessEnvironment userEnvironment(const QString &lang)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char *name : {"LC_ALL", "LC_MESSAGES", "LANGUAGE", "LANG", "QT_QPA_PLATFORM"})
        environment.remove(QString::fromLatin1(name));
    if (!lang.isEmpty())
        environment.insert(QStringLiteral("LANG"), lang);
    return environment;
}

programtest::Run runBelvane(const QStringList &arguments, const QProcessEnvironment &environment)
{
    return programtest::run(QStringLiteral(BELVANE_PROGRAM), arguments, environment);
}

} // namespace

Q_DECLARE_METATYPE(Texts)

class tst_BelvaneLanguage : public QObject
{
    Q_OBJECT

private slots:
    void commandLine_data() { addLanguages(); }
    void commandLine();
    void windowInANewFolder_data() { addLanguages(); }
    void windowInANewFolder();

private:
    static void addLanguages();
};

void tst_BelvaneLanguage::addLanguages()
{
    QTest::addColumn<QString>("lang");
    QTest::addColumn<Texts>("expected");

    QTest::addRow("en_US.UTF-8") << "en_US.UTF-8" << English;
    QTest::addRow("tr_TR.UTF-8") << "tr_TR.UTF-8" << Turkish;
    QTest::addRow("C.UTF-8") << "C.UTF-8" << Turkish;
    QTest::addRow("unset") << QString() << Turkish;
}

void tst_BelvaneLanguage::commandLine()
{
    QFETCH(QString, lang);
    QFETCH(Texts, expected);
    const QProcessEnvironment environment = userEnvironment(lang);

    const programtest::Run help = runBelvane({QStringLiteral("--help")}, environment);
    QVERIFY2(help.finished, "Belvane --help did not end");
    QCOMPARE(help.exitCode, 0);
    const QStringList lines = help.out.split(QLatin1Char('\n'));
    QVERIFY2(lines.size() > 2, qPrintable(help.out));
    QCOMPARE(lines.at(0), expected.usage);
    QCOMPARE(lines.at(1), expected.summary);

    const programtest::Run refused = runBelvane({QStringLiteral("--tam-ekran")}, environment);
    QVERIFY2(refused.finished, "Belvane did not end on an unknown option");
    QCOMPARE(refused.exitCode, 1);
    QCOMPARE(refused.out, QString());
    // Qt may warn first about a locale that the machine has not generated; the refusal is last.
    QVERIFY2(refused.err.endsWith(expected.refusal), qPrintable(refused.err));
}

void tst_BelvaneLanguage::windowInANewFolder()
{
    QFETCH(QString, lang);

    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    belltest::BelvaneProcess belvane(folder.path(), userEnvironment(lang));
    QVERIFY(belvane.start());
    QVERIFY2(!belvane.waitForWindow().isEmpty(), "no window of Belvane showed");
    QVERIFY(QFileInfo::exists(folder.filePath(QStringLiteral("belvane.db"))));
    QVERIFY(belvane.isRunning());
}

QTEST_GUILESS_MAIN(tst_BelvaneLanguage)
#include "tst_BelvaneLanguage.moc"
