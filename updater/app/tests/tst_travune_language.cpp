#include "XWindowDriver.h"

#include <QProcess>
#include <QTest>

#include <utility>

// The real Travune program speaks the language of the user's locale: English for an English
// locale, Turkish for every other, on the terminal and in its windows.
class TestTravuneLanguage : public QObject
{
    Q_OBJECT

private slots:
    void commandLine_data() { locales(); }
    void commandLine();
    void windows_data() { locales(); }
    void windows();

private:
    void locales();
};

namespace {

const QString Travune = QStringLiteral(TRAVUNE_PROGRAM);

// A user's start from a desktop whose language is the locale's: the program finds the X server
// in DISPLAY and chooses its platform itself.
QProcessEnvironment userEnvironment(const QString &locale)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char *name : {"LC_ALL", "LC_MESSAGES", "LANGUAGE", "QT_QPA_PLATFORM"})
        environment.remove(QString::fromLatin1(name));
    environment.insert(QStringLiteral("LANG"), locale);
    return environment;
}

// Waits until the program has ended by itself; true for a normal exit with code 0.
bool endsCleanly(QProcess &process)
{
    if (!process.waitForFinished(30000)) {
        process.kill();
        process.waitForFinished();
        return false;
    }
    return process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

} // namespace

void TestTravuneLanguage::locales()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("usage");
    QTest::addColumn<QString>("version");
    QTest::addColumn<QString>("title");

    const QString release = QStringLiteral(PROJECT_RELEASE_VERSION_TEXT);
    const QString turkishUsage = "Kullanım: Travune [seçenekler] <program dosyası> <sayfa adresi>";
    QTest::addRow("English") << "en_US.UTF-8"
                             << "Usage: Travune [options] <program file> <page address>"
                             << "Travune version " + release << "New Version Check";
    QTest::addRow("Turkish") << "tr_TR.UTF-8" << turkishUsage << "Travune sürüm " + release
                             << "Yeni Sürüm Kontrolü";
    QTest::addRow("neither: Turkish")
        << "C.UTF-8" << turkishUsage << "Travune sürüm " + release << "Yeni Sürüm Kontrolü";
}

void TestTravuneLanguage::commandLine()
{
    QFETCH(QString, locale);
    QFETCH(QString, usage);
    QFETCH(QString, version);

    // Answered on a text console too, without any display.
    QProcessEnvironment console = userEnvironment(locale);
    console.remove(QStringLiteral("DISPLAY"));
    console.remove(QStringLiteral("WAYLAND_DISPLAY"));
    for (const auto &[option, firstLine] : {std::pair{QStringLiteral("--help"), usage},
                                            std::pair{QStringLiteral("--version"), version}}) {
        QProcess travune;
        travune.setProcessEnvironment(console);
        travune.start(Travune, {option});
        QVERIFY2(endsCleanly(travune), qPrintable(option));
        const QString out = QString::fromUtf8(travune.readAllStandardOutput());
        QCOMPARE(out.section(QLatin1Char('\n'), 0, 0), firstLine);
    }
}

void TestTravuneLanguage::windows()
{
    QFETCH(QString, locale);
    QFETCH(QString, title);

    // Without arguments: the refusal comes in a box titled with the program's title, and the
    // program ends once it is acknowledged.
    {
        QProcess travune;
        travune.setProcessEnvironment(userEnvironment(locale));
        travune.setProcessChannelMode(QProcess::ForwardedChannels);
        travune.start(Travune, QStringList());
        QVERIFY(travune.waitForStarted());
        XWindowDriver driver(travune.processId());
        const bool answered = driver.run({{title}});
        if (!answered)
            travune.kill();
        QVERIFY2(answered, qPrintable(driver.errorString()));
        QVERIFY(endsCleanly(travune));
    }
    // Started as a program starts it (Travune itself is the program file: it carries a version):
    // the main window carries the title, and Esc closes it.
    {
        QProcess travune;
        travune.setProcessEnvironment(userEnvironment(locale));
        travune.setProcessChannelMode(QProcess::ForwardedChannels);
        travune.start(Travune, {Travune, QStringLiteral("http://127.0.0.1:9/guncelleme.html")});
        QVERIFY(travune.waitForStarted());
        XWindowDriver driver(travune.processId());
        const bool closed = driver.press(title, QStringLiteral("Escape"));
        if (!closed)
            travune.kill();
        QVERIFY2(closed, qPrintable(driver.errorString()));
        QVERIFY(endsCleanly(travune));
    }
}

QTEST_GUILESS_MAIN(TestTravuneLanguage)
#include "tst_travune_language.moc"
