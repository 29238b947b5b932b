/*
 * Each test function runs once per row of a shared locale table: it installs the translation for
 * that row, opens the main window or lets it refuse, gathers the visible texts into one list and
 * compares that with the expected list. The application object outlives a row, so cleanup() strips
 * its translators before the next one starts. The refusal box is modal and holds up its caller, so
 * a timer reads and answers it from within the box's own event loop.
 */
#include "cli/ProgramLanguage.h"
#include "frm_MainWindow.h"
#include "ui/OrjFrameKV.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTranslator>

#include <functional>
#include <memory>

// The updater's windows in the language of the user's locale, with the translation installed as
// the program installs it: English for an English locale, the Turkish texts for any other.
class TestWindowLanguage : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();
    void mainWindow_data() { locales(); }
    void mainWindow();
    void refusalBox_data() { locales(); }
    void refusalBox();

private:
    void locales();
};

namespace {

// Finds only translators that have the application as a parent. findChildren() returns its own
// list, so the deletions, which change the application's children, do not disturb the loop.
void removeTranslations()
{
    for (QTranslator *translator : qApp->findChildren<QTranslator *>()) {
        QCoreApplication::removeTranslator(translator);
        delete translator;
    }
}

struct SeenBox
{
    QString title;
    QString text;
    QStringList buttons;
};

// The first message box that opens while `show` runs, answered with Enter as a user would.
SeenBox firstBoxDuring(const std::function<void()> &show)
{
    SeenBox seen;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        // A title that is no longer null marks a box as recorded, so later ticks neither overwrite
        // it nor press Enter again.
        if (!box || !seen.title.isNull())
            return;
        seen.title = box->windowTitle();
        seen.text = box->text();
        for (QAbstractButton *button : box->buttons())
            seen.buttons << button->text();
        // Enter closes the box and lets show() return, so the texts have to be read before this.
        QTest::keyClick(box, Qt::Key_Return);
    });
    // Must start before show(), which does not return while the box is open. If no box opens, the
    // result keeps its null strings and the comparison fails.
    poll.start(10);
    show();
    return seen;
}

} // namespace

void TestWindowLanguage::cleanup()
{
    removeTranslations();
}

void TestWindowLanguage::locales()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<bool>("english");
    QTest::addRow("English") << "en_US" << true;
    QTest::addRow("English of Britain") << "en_GB" << true;
    QTest::addRow("Turkish") << "tr_TR" << false;
    // The "C" locale is neither English nor Turkish, so this row checks the fallback.
    QTest::addRow("neither: Turkish") << "C" << false;
}

void TestWindowLanguage::mainWindow()
{
    QFETCH(QString, locale);
    QFETCH(bool, english);
    // Installed before the window is built, so that texts set during construction already go
    // through it.
    QVERIFY(cli::installTranslation(*qApp, QStringLiteral("travune"), QLocale(locale)));

    // This test program carries a version block, so the window opens as for a real file.
    Tform_MainWindow window({QCoreApplication::applicationFilePath(),
                             QStringLiteral("http://127.0.0.1:9/guncelleme.html")});
    TFrameButtons *frame = window.TFrameButtons1();
    // The last entry needs no download: the static function is given a path and shows only the
    // file name, "tool.exe".
    const QStringList shown{
        window.windowTitle(),
        frame->BtnKaydet()->text(),
        frame->BtnVazgec()->text(),
        frame->SpeedButton1()->toolTip(),
        window.findChild<QLabel *>(QStringLiteral("Label6"))->text(),
        window.findChild<QLabel *>(QStringLiteral("Label2"))->text(),
        Tform_MainWindow::downloadingText(QStringLiteral("/tmp/tool.exe")),
    };
    const QStringList expected =
        english ? QStringList{"New Version Check",    "&Update",         "&Close",
                              "Help for this window", "File to update:", "Installed version:",
                              "Downloading tool.exe"}
                : QStringList{"Yeni Sürüm Kontrolü",
                              "&Yükle",
                              "&Kapat",
                              "Bu Pencereyle İlgili Yardım Ekranı",
                              "Güncellenecek dosya :",
                              "Şu an yüklü olan sürüm :",
                              "tool.exe dosyası yükleniyor"};
    QCOMPARE(shown, expected);
}

void TestWindowLanguage::refusalBox()
{
    QFETCH(QString, locale);
    QFETCH(bool, english);
    QVERIFY(cli::installTranslation(*qApp, QStringLiteral("travune"), QLocale(locale)));

    // Started without its arguments, the window refuses in a plain message box.
    std::unique_ptr<Tform_MainWindow> window;
    const SeenBox box =
        firstBoxDuring([&] { window = std::make_unique<Tform_MainWindow>(QStringList()); });
    // Joining the buttons also checks their number: a second one would give "OK|Cancel" instead of
    // "OK".
    const QStringList shown{box.title, box.text, box.buttons.join(QLatin1Char('|'))};
    const QStringList expected =
        english ? QStringList{"New Version Check", "You cannot run this program directly.", "OK"}
                : QStringList{"Yeni Sürüm Kontrolü", "Bu programı doğrudan çalıştıramazsınız.",
                              "Tamam"};
    QCOMPARE(shown, expected);
}

QTEST_MAIN(TestWindowLanguage)
#include "tst_windowlanguage.moc"
