// The messages users read most, each built by the function the program builds it with and
// compared with its literal Turkish and English text. The arguments differ from one another, so
// two of them swapped in a builder fail a row. The program file is this test itself, whose
// version block reads 1.2.3.4 (shown as 1.2.4).
#include "check/HeadlessCheck.h"
#include "cli/ProgramLanguage.h"
#include "core/qvTravune.h"
#include "flow/UpdateFlow.h"
#include "frm_MainWindow.h"
#include "replace/DownloadVersionCheck.h"
#include "replace/ProgramReplacer.h"
#include "support/TestHttpServer.h"
#include "versioninfo/VersionResult.h"

#include <QTest>

#include <functional>

using TextBuilder = std::function<QString()>;
// QTest keeps each cell of a data table as a metatype value, so the builder type is declared as
// one for addColumn and QFETCH to carry it.
Q_DECLARE_METATYPE(TextBuilder)

class tst_TravuneTexts : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test pairs this with texts() by the _data suffix, so renaming one without the other
    // leaves texts() without its rows.
    void texts_data();
    void texts();
};

namespace {

using travune::replace::DownloadVersionCheck;
using travune::replace::ProgramReplacer;
using travune::versioninfo::VersionError;
using travune::versioninfo::VersionResult;

// The path is repeated literally in the expected texts of two rows, so a change here has to be
// made there too. Its "ö" also shows that a name outside ASCII reaches the message unharmed.
const QString Missing = QStringLiteral("/yok/klasör/Okul.exe");

// The text a version check leaves for the user, or "verified".
QString versionCheck(const QString &file, const QString &offered)
{
    // A check that passes leaves no error to return. The word "verified" equals none of the
    // expected texts, so a file accepted by mistake fails its row with a readable difference.
    DownloadVersionCheck check;
    return check.verify(file, offered) ? QStringLiteral("verified") : check.errorString();
}

// What the window is told to show in a box when the component reports a result.
QString flowError(const std::function<void(travune::UpdateFlow &)> &event)
{
    // Only showError is set, so a result reported in another way leaves the returned text empty
    // and the row fails. The event has to call back before it returns, because nothing here runs
    // an event loop. The flow is declared last and so is destroyed first, while the component and
    // the captured string still exist.
    TqvTravune component;
    QString shown;
    travune::UpdateFlow::Callbacks callbacks;
    callbacks.showError = [&shown](const QString &text) { shown = text; };
    travune::UpdateFlow flow(component, callbacks);
    event(flow);
    return shown;
}

// The report of a check without a window, the program's path written as PROGRAM.
QString headlessReport(const QString &programFile, const QString &page)
{
    // The program's path depends on the build folder. Replacing it lets a row hold its whole
    // expected report as a literal.
    travune::HeadlessCheck check;
    return check.run(programFile, page)
        .report.replace(QCoreApplication::applicationFilePath(), QStringLiteral("PROGRAM"));
}

// The verdict, the last line of a check of this program against a page that offers a version.
QString headlessVerdict(const QString &offered)
{
    // The server is a local object, so it lives until the function returns and covers the whole
    // run of the check.
    testsupport::TestHttpServer server;
    server.route("/surum.html", testsupport::TestHttpServer::ok(
                                    "<HTML><HEAD>\n<META NAME=\"qvProduct\" CONTENT=\"Okul\">\n"
                                    "<META NAME=\"qvVersion\" CONTENT=\""
                                    + offered.toUtf8() + "\">\n</HEAD></HTML>\n"));
    travune::HeadlessCheck check;
    // The report ends with a line break, which would otherwise leave an empty string as the last
    // part and hide the verdict.
    const QStringList lines =
        check.run(QCoreApplication::applicationFilePath(), server.url("/surum.html").toString())
            .report.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // For an empty report the index is -1, for which value() returns an empty string where last()
    // would assert. The row then fails on the comparison and the program goes on.
    return lines.value(lines.size() - 1);
}

} // namespace

void tst_TravuneTexts::texts_data()
{
    // The column holds functions and not finished texts, because rows are made before texts()
    // installs a translation. A string built here could not follow the change from Turkish to
    // English.
    QTest::addColumn<TextBuilder>("build");
    QTest::addColumn<QString>("turkish");
    QTest::addColumn<QString>("english");

    QTest::addRow("update question")
        << TextBuilder([] { return Tform_MainWindow::updateQuestion("1.4.2", "1.5.0"); })
        << "Siz 1.4.2 sürümünü kullanıyorsunuz, internette 1.5.0 sürümü yüklü.\r\n"
           "Programı güncellemek istiyor musunuz?"
        << "You are using version 1.4.2; version 1.5.0 is on the Internet.\r\n"
           "Do you want to update the program?";
    // Only the name after the last backslash may appear, also on a system where the backslash does
    // not separate folders.
    QTest::addRow("downloading") << TextBuilder([] {
        return Tform_MainWindow::downloadingText("C:\\İndirilen\\Okul.exe");
    }) << "Okul.exe dosyası yükleniyor"
                                 << "Downloading Okul.exe";

    // The reason is passed in as a finished text, so it stays Turkish in the English message. Only
    // the sentence in front of it is translated.
    QTest::addRow("download failed")
        << TextBuilder([] {
               return flowError(
                   [](travune::UpdateFlow &flow) { flow.downloadError("Aktarım iptal edildi."); });
           })
        << "Program internetten yüklenemedi!\n\nAktarım iptal edildi."
        << "The program could not be downloaded from the Internet!\n\nAktarım iptal edildi.";
    QTest::addRow("no update") << TextBuilder([] {
        return flowError([](travune::UpdateFlow &flow) { flow.noUpdateFound(); });
    }) << "Henüz yeni sürüm yok!"
                               << "There is no new version yet!";

    QTest::addRow("copy failed") << TextBuilder([] { return ProgramReplacer::copyFailedWarning(); })
                                 << "Kopyalama yapılamadı. Eski program çalışıyor olabilir. "
                                    "Eski programdan çıkıp yeniden deneyiniz."
                                 << "The file could not be copied. The old program may still be "
                                    "running. Quit the old program and try again.";
    QTest::addRow("installed") << TextBuilder([] { return ProgramReplacer::successMessage(); })
                               << "Güncelleme işlemi başarıyla tamamlandı!"
                               << "The update completed successfully!";
    // The path stands inside the Turkish sentence and at the end of the English one, so a
    // translation has to place the argument itself.
    QTest::addRow("install later")
        << TextBuilder([] { return ProgramReplacer::installLaterMessage("/tmp/indirilen/Okul"); })
        << "Internetten yüklenen programı daha sonra /tmp/indirilen/Okul konumundan kendiniz "
           "yükleyebilirsiniz."
        << "You can install the program downloaded from the Internet yourself later, from "
           "/tmp/indirilen/Okul.";

    QTest::addRow("download of another version")
        << TextBuilder(
               [] { return versionCheck(QCoreApplication::applicationFilePath(), "2.0.7"); })
        << "Dosya doğrulanamadı: dosyanın sürümü 1.2.4, sunulan sürüm 2.0.7."
        << "The file could not be verified: the file's version is 1.2.4, the version on offer is "
           "2.0.7.";
    // The message is put together from three parts: the failed verification, the reason from
    // reading the version, and the path. The first two must both be translated.
    QTest::addRow("download unreadable")
        << TextBuilder([] { return versionCheck(Missing, "2.0.7"); })
        << "Dosya doğrulanamadı: sürüm bilgisi okunamadı. Program dosyası okunamadı. "
           "/yok/klasör/Okul.exe"
        << "The file could not be verified: its version information could not be read. The "
           "program file could not be read. /yok/klasör/Okul.exe";
    // The result is made directly from its error code, so this row needs no file of the wrong
    // kind.
    QTest::addRow("not a program") << TextBuilder([] {
        return VersionResult::failure(VersionError::UnknownFormat).errorString();
    }) << "Dosya tanınan bir program dosyası değil."
                                   << "The file is not a recognised program file.";

    // The report has no line for the installed version, since there is no file to read it from.
    QTest::addRow("check: no program file")
        << TextBuilder([] { return headlessReport(Missing, "https://example.org/guncelleme"); })
        << "Denetlenemedi: Güncellenecek dosya bulunamadı: /yok/klasör/Okul.exe\n"
        << "Could not check: The file to update was not found: /yok/klasör/Okul.exe\n";
    // The installed version is reported before the page is tried, so its line is present even
    // though the ftp address is refused.
    QTest::addRow("check: page address refused")
        << TextBuilder([] {
               return headlessReport(QCoreApplication::applicationFilePath(),
                                     "ftp://example.org/x");
           })
        << "Yüklü sürüm: 1.2.4 (PROGRAM)\nDenetlenemedi: Güncelleme sayfası alınamadı: Adres "
           "geçersiz: ftp://example.org/x\n"
        << "Installed version: 1.2.4 (PROGRAM)\nCould not check: The update page could not be "
           "fetched: Invalid address: ftp://example.org/x\n";
    // The texts 1.2.3 and 1.2.4 first differ in the last character, and "3" sorts before "4". The
    // offered version is older as a number too, so the extra sentence of the next row must not
    // appear.
    QTest::addRow("check: nothing newer")
        << TextBuilder([] { return headlessVerdict("1.2.3"); })
        << "Güncelleme yok: sunulan 1.2.3, yüklü 1.2.4 sürümünden metin olarak "
           "karşılaştırıldığında "
           "yeni değil."
        << "No update: the offered 1.2.3 is not newer than the installed 1.2.4, compared as text.";
    // As text, 1.2.10 and 1.2.4 first differ at "1" against "4", so the offer counts as older. As
    // numbers 10 is greater than 4, and this disagreement is what brings in the second sentence.
    QTest::addRow("check: newer as a number only")
        << TextBuilder([] { return headlessVerdict("1.2.10"); })
        << "Güncelleme yok: sunulan 1.2.10, yüklü 1.2.4 sürümünden metin olarak "
           "karşılaştırıldığında yeni değil. Sayı olarak daha yeni olsa da Travune sürümleri "
           "metin olarak karşılaştırır."
        << "No update: the offered 1.2.10 is not newer than the installed 1.2.4, compared as "
           "text. It is newer as a number, but Travune compares versions as text.";
}

// Runs once for each row and calls the same builder twice, once under each language.
void tst_TravuneTexts::texts()
{
    QFETCH(TextBuilder, build);
    QFETCH(QString, turkish);
    QFETCH(QString, english);

    // Loaded as the program loads its translation for a Turkish and an English locale.
    QVERIFY(cli::installTranslation(*qApp, QStringLiteral("travune"), QLocale(QLocale::Turkish)));
    // The builder runs only after the translation is installed, since the text is looked up at the
    // moment it is built.
    QCOMPARE(build(), turkish);
    // The second installation has to take over from the first within the same process. If the
    // Turkish texts stayed in force, the next comparison would fail.
    QVERIFY(cli::installTranslation(*qApp, QStringLiteral("travune"), QLocale(QLocale::English)));
    QCOMPARE(build(), english);
}

// Creates a QCoreApplication only, so the test needs no display. A builder added here must not
// create a widget; the window's functions used above are static.
QTEST_GUILESS_MAIN(tst_TravuneTexts)
#include "tst_TravuneTexts.moc"
