// The window in the user's language: the translation loaded as the program loads it at start,
// then texts from each layer that makes them: the form file, the window's own code, the core's
// status line, grid and refusals, the tray and a message box.
#include "WindowTestFixture.h"
#include "cli/ProgramLanguage.h"
#include "core/schedule/ScheduleModel.h"
#include "windows/AnaForm.h"

#include <QAbstractItemModel>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QSystemTrayIcon>
#include <QTableView>
#include <QTest>
#include <QToolButton>
#include <QTranslator>

using testsupport::ModalBoxDriver;

namespace {

// Tuesday, 15 September 2026, 10:00: the sample day's next bell is its 10:00 lesson end, due
// now and not yet seen by a tick.
const QDateTime Tuesday(QDate(2026, 9, 15), QTime(10, 0, 0));

struct WindowTexts
{
    QString pauseButton;  // BitBtn1 on a new, paused schedule
    QString closeButton;  // BitBtn3, from the form file
    QString addRowHint;   // ToolButton1's hint
    QString tuesday;      // the day chooser's second day
    QString sampleAction; // the tools menu's sample day
    QString timeHeader;   // the grid's time column
    QString status;       // the next-bell line
    QString trayTip;
    QString question; // the first start's box
    QString yesButton;
    QString refusal; // the sample day asked for again
    // Qt's own texts: the refusal's button, the file dialog's folder label and its cancel button.
    QString okButton;
    QString lookIn;
    QString cancelButton;
};

const WindowTexts Turkish{
    "&Etkinleştir",
    "Programı Kapat",
    "Yeni Satır Ekle",
    "Salı",
    "Örnek Okul Günü Ekle",
    "Saat",
    "Zil çalma duraklatıldı. Sonraki zil: 10:00:00 (Çeşit 3), 1 dk sonra",
    "Orvessa Zil Programı\nZil çalma duraklatıldı. Sonraki zil: 10:00:00 (Çeşit 3), 1 dk sonra",
    "Zil çizelgesi boş. Örnek bir okul günü (Pazartesi–Cuma) zil programına eklensin mi?",
    "Evet",
    "Örnek okul günü yalnızca boş bir zil çizelgesine eklenebilir. Çizelgede zil saatleri var; "
    "örnek günü eklemek için önce onları siliniz.",
    "Tamam",
    "Arama konumu:",
    "İptal",
};

const WindowTexts English{
    "&Start",
    "Close Program",
    "Add New Row",
    "Tuesday",
    "Add Sample School Day",
    "Time",
    "Ringing is paused. Next bell: 10:00:00 (type 3), in 1 min",
    "Orvessa School Bell\nRinging is paused. Next bell: 10:00:00 (type 3), in 1 min",
    "The bell schedule is empty. Add a sample school day (Monday–Friday) to the schedule?",
    "Yes",
    "A sample school day can be added only to an empty bell schedule. The schedule holds bell "
    "times; delete them first to add the sample day.",
    "OK",
    "Look in:",
    "Cancel",
};

} // namespace

Q_DECLARE_METATYPE(WindowTexts)

class tst_AnaFormLanguage : public WindowTestFixture
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void textsInTheUsersLanguage_data();
    void textsInTheUsersLanguage();
};

void tst_AnaFormLanguage::init()
{
    // A new belvane.db in the working folder: the first start's question comes.
    QVERIFY(enterFreshFolder(Tuesday));
    // This test reads the question's buttons itself.
    m_boxes.reset();
}

void tst_AnaFormLanguage::cleanup()
{
    // The next row starts in Turkish again.
    qDeleteAll(qApp->findChildren<QTranslator *>());
    leaveFolder();
}

void tst_AnaFormLanguage::textsInTheUsersLanguage_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<WindowTexts>("expected");

    QTest::addRow("en_US") << QLocale(QLocale::English, QLocale::UnitedStates) << English;
    QTest::addRow("en_GB") << QLocale(QLocale::English, QLocale::UnitedKingdom) << English;
    QTest::addRow("tr_TR") << QLocale(QLocale::Turkish, QLocale::Turkey) << Turkish;
    QTest::addRow("C") << QLocale::c() << Turkish;
    // A language Belvane does not speak: its own, Turkish.
    QTest::addRow("de_DE") << QLocale(QLocale::German, QLocale::Germany) << Turkish;
}

void tst_AnaFormLanguage::textsInTheUsersLanguage()
{
    QFETCH(QLocale, locale);
    QFETCH(WindowTexts, expected);

    QVERIFY(cli::installTranslation(*qApp, QStringLiteral("belvane"), locale));
    QString yesButton;
    QString okButton;
    const ModalBoxDriver::Action readButtonsThenAccept = [&](QDialog *dialog) {
        if (auto *box = qobject_cast<QMessageBox *>(dialog)) {
            if (box->button(QMessageBox::Yes))
                yesButton = box->button(QMessageBox::Yes)->text();
            if (box->button(QMessageBox::Ok))
                okButton = box->button(QMessageBox::Ok)->text();
        }
        ModalBoxDriver::clickDefaultButton()(dialog);
    };
    QString lookIn;
    QString cancelButton;
    const ModalBoxDriver::Action readFileDialog =
        ModalBoxDriver::as<QFileDialog>([&](QFileDialog *dialog) {
            if (auto *label = dialog->findChild<QLabel *>("lookInLabel"))
                lookIn = label->text();
            if (auto *buttons = dialog->findChild<QDialogButtonBox *>("buttonBox"))
                cancelButton = buttons->button(QDialogButtonBox::Cancel)->text();
            dialog->reject();
        });
    ModalBoxDriver boxes({readButtonsThenAccept, readButtonsThenAccept, readFileDialog});
    const std::unique_ptr<TForm1> window = makeForm();
    TForm1 &form = *window;

    // A new schedule: the question comes once the window shows, and "yes" fills the sample week.
    QTRY_COMPARE(boxes.texts(), QStringList{expected.question});
    QCOMPARE(yesButton, expected.yesButton);
    const auto *status = form.findChild<QLabel *>("LabelSonrakiZil");
    QTRY_COMPARE(status->text(), expected.status);
    QCOMPARE(form.findChild<QSystemTrayIcon *>("RxTrayIcon1")->toolTip(), expected.trayTip);

    QCOMPARE(form.findChild<QPushButton *>("BitBtn1")->text(), expected.pauseButton);
    QCOMPARE(form.findChild<QPushButton *>("BitBtn3")->text(), expected.closeButton);
    QCOMPARE(form.findChild<QToolButton *>("ToolButton1")->toolTip(), expected.addRowHint);
    QCOMPARE(form.findChild<QComboBox *>("ComboBox1")->itemText(1), expected.tuesday);
    QAction *sampleDay = form.findChild<QAction *>("ActionOrnekGun");
    QCOMPARE(sampleDay->text(), expected.sampleAction);
    const QAbstractItemModel *grid = form.findChild<QTableView *>("RxDBGrid1")->model();
    QCOMPARE(grid->headerData(bell::ScheduleModel::ColumnTime, Qt::Horizontal).toString(),
             expected.timeHeader);

    // The core's refusal reaches the box in the same language.
    sampleDay->trigger();
    QTRY_COMPARE(boxes.texts(), (QStringList{expected.question, expected.refusal}));
    QCOMPARE(okButton, expected.okButton);

    // The bell file's dialog, Qt's own, speaks the same language.
    form.findChild<QWidget *>("FilenameEdit1")->findChild<QToolButton *>("BrowseButton")->click();
    QTRY_COMPARE(boxes.seen().size(), 3);
    QCOMPARE(lookIn, expected.lookIn);
    QCOMPARE(cancelButton, expected.cancelButton);
}

QTEST_MAIN(tst_AnaFormLanguage)
#include "tst_AnaFormLanguage.moc"
