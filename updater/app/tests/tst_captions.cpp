#include "cli/ProgramLanguage.h"
#include "frm_MainWindow.h"
#include "info/qvTravuneInfo.h"
#include "replace/ProgramReplacer.h"
#include "ui/MessageDialog.h"
#include "ui/frm_Message.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QFontDatabase>
#include <QLabel>
#include <QPushButton>
#include <QStyleOptionButton>
#include <QTest>
#include <QTranslator>

// Every caption a user of Travune sees is shown whole: its text fits the room its control
// leaves for it, in the fonts the windows really get on this desktop, in Turkish and in English.
class TestCaptions : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void mainWindow_data() { appFontsAndLanguages(); }
    void mainWindow();
    void waitWindow_data() { appFontsAndLanguages(); }
    void waitWindow();
    void infoDialog_data() { appFontsAndLanguages(); }
    void infoDialog();
    void messageBoxes_data();
    void messageBoxes();

private:
    void appFontsAndLanguages();
    QFont m_defaultFont;
};

namespace {

QString shownText(const QString &caption)
{
    // A single '&' marks the mnemonic and is not drawn; "&&" draws one.
    QString text = caption;
    text.replace(QLatin1String("&&"), QStringLiteral("\x01"));
    text.remove(QLatin1Char('&'));
    text.replace(QLatin1Char('\x01'), QLatin1Char('&'));
    return text;
}

int textWidth(const QFontMetrics &metrics, const QString &text)
{
    int width = 0;
    for (const QString &line : text.split(QLatin1Char('\n')))
        width = std::max(width, metrics.horizontalAdvance(line));
    return width;
}

// The room a control leaves for its caption, as its style draws it.
QRect captionRoom(QAbstractButton *button)
{
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    option.icon = button->icon();
    option.iconSize = button->iconSize();
    if (auto *check = qobject_cast<QCheckBox *>(button))
        return check->style()->subElementRect(QStyle::SE_CheckBoxContents, &option, check);
    QRect room = button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
    if (!button->icon().isNull())
        room.setWidth(room.width() - button->iconSize().width() - 4); // the style's icon gap
    return room;
}

// Every cut caption in `window`, one line each; empty when all are whole.
QStringList cutCaptions(QWidget *window)
{
    QStringList cut;
    auto check = [&](QWidget *control, const QString &caption, QRect room, bool wordWrap) {
        const QString text = shownText(caption);
        if (text.trimmed().isEmpty())
            return;
        const QFontMetrics metrics(control->font());
        const int width = textWidth(metrics, text);
        int height = metrics.height() * int(text.count(QLatin1Char('\n')) + 1);
        if (wordWrap) {
            height = metrics.boundingRect(room, Qt::TextWordWrap, text).height();
            // Only a word longer than the line is cut.
            int longest = 0;
            for (const QString &word : text.split(QRegularExpression(QStringLiteral("\\s+"))))
                longest = std::max(longest, metrics.horizontalAdvance(word));
            if (longest > room.width() || height > room.height())
                cut << QStringLiteral("%1 \"%2\": needs %3 x %4, has %5 x %6")
                           .arg(control->objectName(), caption)
                           .arg(longest)
                           .arg(height)
                           .arg(room.width())
                           .arg(room.height());
            return;
        }
        // Descenders and the cedilla of "Ş" may use the leading below the line.
        if (width > room.width() || metrics.ascent() + metrics.descent() > room.height())
            cut << QStringLiteral("%1 \"%2\": needs %3 x %4, has %5 x %6")
                       .arg(control->objectName(), caption)
                       .arg(width)
                       .arg(height)
                       .arg(room.width())
                       .arg(room.height());
    };

    for (QLabel *label : window->findChildren<QLabel *>()) {
        if (!label->isVisibleTo(window) || !label->pixmap().isNull())
            continue;
        const int margin = label->margin() + std::max(label->indent(), 0);
        check(label, label->text(),
              label->contentsRect().adjusted(margin, margin, -margin, -margin), label->wordWrap());
    }
    for (QAbstractButton *button : window->findChildren<QAbstractButton *>()) {
        if (button->isVisibleTo(window))
            check(button, button->text(), captionRoom(button), false);
    }
    return cut;
}

// The program's texts in the language of the user's locale, installed as the program does.
bool useLanguageOf(const QString &locale)
{
    for (QTranslator *translator : qApp->findChildren<QTranslator *>()) {
        QCoreApplication::removeTranslator(translator);
        delete translator;
    }
    return cli::installTranslation(*qApp, QStringLiteral("travune"), QLocale(locale));
}

QString mainWindowText(const char *text)
{
    return QCoreApplication::translate("Tform_MainWindow", text);
}

} // namespace

void TestCaptions::initTestCase()
{
    m_defaultFont = QApplication::font();
    QVERIFY(QFontDatabase::families().contains(QStringLiteral("DejaVu Sans")));
}

void TestCaptions::init()
{
    QApplication::setFont(m_defaultFont);
}

// The toolkit's own default and the larger one that desktops commonly set, each in both of
// the program's languages.
void TestCaptions::appFontsAndLanguages()
{
    QTest::addColumn<QFont>("appFont");
    QTest::addColumn<QString>("locale");
    for (const char *locale : {"tr_TR", "en_US"}) {
        QTest::addRow("default font, %s", locale) << QApplication::font() << locale;
        QTest::addRow("DejaVu Sans 11, %s", locale)
            << QFont(QStringLiteral("DejaVu Sans"), 11) << locale;
    }
}

void TestCaptions::mainWindow()
{
    QFETCH(QFont, appFont);
    QFETCH(QString, locale);
    QApplication::setFont(appFont);
    QVERIFY(useLanguageOf(locale));

    // This test program carries a version block, so the window starts as for a real file.
    Tform_MainWindow window({QCoreApplication::applicationFilePath(),
                             QStringLiteral("http://127.0.0.1:9/guncelleme.html")});
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCOMPARE(window.size(), QSize(452, 324));
    const QStringList cut = cutCaptions(&window);
    QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QLatin1Char('\n'))));
}

void TestCaptions::waitWindow()
{
    QFETCH(QFont, appFont);
    QFETCH(QString, locale);
    QApplication::setFont(appFont);
    QVERIFY(useLanguageOf(locale));

    Tform_Message wait;
    wait.showMessage(mainWindowText("Yeni sürüm kontrol ediliyor"));
    QVERIFY(QTest::qWaitForWindowExposed(&wait));
    const QStringList cut = cutCaptions(&wait);
    QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QLatin1Char('\n'))));
}

void TestCaptions::infoDialog()
{
    QFETCH(QFont, appFont);
    QFETCH(QString, locale);
    QApplication::setFont(appFont);
    QVERIFY(useLanguageOf(locale));

    Tfrm_ShowInfoUpdate dialog;
    dialog.setCaptions(mainWindowText("&Tamam"), mainWindowText("&Vazgeç"),
                       mainWindowText("Gelecekte de yeni sürüm kontrolü yap"));
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QStringList cut = cutCaptions(&dialog);
    // Hidden in the dialog, but it must still fit should it ever be shown.
    QWidget *check = dialog.findChild<QCheckBox *>(QStringLiteral("chk_FutureUpdate"));
    const QFontMetrics metrics(check->font());
    if (metrics.horizontalAdvance(static_cast<QCheckBox *>(check)->text())
        > captionRoom(static_cast<QCheckBox *>(check)).width())
        cut << QStringLiteral("chk_FutureUpdate");
    QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QLatin1Char('\n'))));
}

void TestCaptions::messageBoxes_data()
{
    QTest::addColumn<QFont>("appFont");
    QTest::addColumn<QString>("locale");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("boxName");
    const QList<std::tuple<const char *, travune::MessageKind>> boxes = {
        {"plain", travune::MessageKind::Plain},
        {"error", travune::MessageKind::Error},
        {"no update", travune::MessageKind::Error},
        {"question", travune::MessageKind::WarningYesNo},
        {"abort or retry", travune::MessageKind::WarningAbortRetry},
    };
    for (const char *locale : {"tr_TR", "en_US"}) {
        for (const QFont &font : {QApplication::font(), QFont(QStringLiteral("DejaVu Sans"), 11)}) {
            for (const auto &[name, kind] : boxes)
                QTest::addRow("%s, %s, %s", name, qPrintable(font.family()), locale)
                    << font << locale << int(kind) << name;
        }
    }
}

void TestCaptions::messageBoxes()
{
    QFETCH(QFont, appFont);
    QFETCH(QString, locale);
    QFETCH(int, kind);
    QFETCH(QString, boxName);
    QApplication::setFont(appFont);
    QVERIFY(useLanguageOf(locale));
    // The texts the program shows in these boxes, made once the language is in place.
    const QHash<QString, QString> texts = {
        {"plain", travune::replace::ProgramReplacer::successMessage()},
        {"error", mainWindowText("Program internetten yüklenemedi!")},
        {"no update", mainWindowText("Henüz yeni sürüm yok!")},
        {"question",
         Tform_MainWindow::updateQuestion(QStringLiteral("1.0.5"), QStringLiteral("1.0.7"))},
        {"abort or retry", travune::replace::ProgramReplacer::copyFailedWarning()},
    };
    const QString text = texts.value(boxName);
    QVERIFY(!text.isEmpty());

    travune::MessageDialog box(travune::MessageKind(kind), text);
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    const QStringList cut = cutCaptions(&box);
    QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QLatin1Char('\n'))));
    box.done(0);
}

QTEST_MAIN(TestCaptions)
#include "tst_captions.moc"
