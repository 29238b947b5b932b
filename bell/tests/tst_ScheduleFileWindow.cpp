// The school schedule file from the window's tools menu: the file dialog, the preview, and what
// the running program does afterwards (the grid, the panel's durations, the bell in its window).
#include "WindowTestFixture.h"
#include "core/school/ScheduleFile.h"
#include "core/school/SchoolSchedulePublisher.h"
#include "core/store/Schema.h"
#include "support/FileContents.h"
#include "support/SqliteFile.h"
#include "support/widgets/ModalBoxDriver.h"
#include "widgets/DurationBox.h"
#include "widgets/FileNameEdit.h"
#include "windows/AnaForm.h"
#include "windows/ScheduleImportDialog.h"
#include "windows/SchoolScheduleDialog.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QSettings>
#include <QStandardPaths>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using bell::SchoolSchedule;
using testsupport::ModalBoxDriver;
using testsupport::queryValue;
using testsupport::runStatements;

namespace {

// Tuesday, 15 September 2026, 10:00:06, while a bell at 10:00:05 is due.
const QDateTime Tuesday(QDate(2026, 9, 15), QTime(10, 0, 6));

// Answers the dialogs the handler opens: the file dialog with a file, the preview as given.
class DialogAnswers : public QObject
{
public:
    DialogAnswers(const QString &file, bool importIt)
    {
        connect(&m_timer, &QTimer::timeout, this, [this, file, importIt] {
            QWidget *modal = QApplication::activeModalWidget();
            if (auto *dialog = qobject_cast<QFileDialog *>(modal)) {
                dialog->selectFile(file);
                QMetaObject::invokeMethod(dialog, "accept");
            } else if (auto *preview = qobject_cast<bell::ScheduleImportDialog *>(modal)) {
                previewText = preview->findChild<QLabel *>("LabelOzet")->text();
                QMetaObject::invokeMethod(preview, importIt ? "accept" : "reject");
            }
        });
        m_timer.start(5);
    }
    QString previewText;

private:
    QTimer m_timer;
};

} // namespace

class tst_ScheduleFileWindow : public WindowTestFixture
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void toolsMenuHoldsBothEntries();
    void importDuringABellsWindowRingsItOnce();
    void importedHolidayIsHeardAtOnce();
    void refusedOrCancelledImportChangesNothing_data();
    void refusedOrCancelledImportChangesNothing();
    void exportWritesWhatTheWindowShows();
    void followingMakesTheWeekTheSchools();
    void schoolsNameStaysAfterARestart();
    void followingShowsToolWindowsReadOnly_data();
    void followingShowsToolWindowsReadOnly();
    void followingDialogChecksTheKey_data();
    void followingDialogChecksTheKey();
    void publishAsksBeforeMakingTheKey_data();
    void publishAsksBeforeMakingTheKey();
    void publishDialogRemembersFolderAndSchool();

private:
    // Publishes the school's file from a data folder of its own and sets this PC to follow it.
    bool followSchool(const SchoolSchedule &school);
    // Answers the publish dialog with a folder and a school's name, and keeps what it showed.
    ModalBoxDriver::Action publishInto(const QString &folder, const QString &schoolName);
    QString m_shownKey;
    QString m_shownFolder;
    QString m_shownSchool;
    // The publish dialog's "Zil seslerini de yayınla": ticked by publishInto when asked, and
    // as it was shown.
    bool m_tickBellSounds = false;
    bool m_shownBellSounds = false;
    std::unique_ptr<QTemporaryDir> m_admin;

    QString db() const { return m_dir->filePath("belvane.db"); }
    QAction *action(TForm1 &form, const char *name)
    {
        return form.findChild<QAction *>(QLatin1String(name));
    }
    int gridRows(TForm1 &form)
    {
        return form.findChild<QTableView *>("RxDBGrid1")->model()->rowCount();
    }
};

// A PC that follows the school's published file takes it at start; its week, holidays and
// durations are then read-only, with a line saying who sets them, and the sound files stay its own.
void tst_ScheduleFileWindow::followingMakesTheWeekTheSchools()
{
    SchoolSchedule school;
    school.school = QStringLiteral("Atatürk Ortaokulu");
    school.durations = {4, 6, 8};
    school.bells = {{2, QTime(10, 30), 1}, {3, QTime(8, 0), 2}};
    QVERIFY(followSchool(school));

    auto form = makeForm();
    form->findChild<bell::FileNameEdit *>("FilenameEdit1")->setFileName("/zil/bir.wav");
    // Taken within the first seconds after the start.
    QTRY_VERIFY_WITH_TIMEOUT(
        queryValue(db(), "SELECT count(*) FROM SAATLER WHERE SAAT = '10:30:00'").toInt() == 1,
        20000);
    QCOMPARE(gridRows(*form), 1);
    QCOMPARE(form->findChild<bell::DurationBox *>("EditCalmaSuresi2")->asInteger(), 6);
    QVERIFY(form->findChild<bell::DurationBox *>("EditCalmaSuresi2")->isReadOnly());
    auto *who = form->findChild<QLabel *>("LabelOkulCizelgesi");
    QVERIFY(who && who->isVisible());
    QCOMPARE(who->text(), "Çizelgeyi okul belirler: Atatürk Ortaokulu");
    // What would change the school's week is off; a follower does not publish it either.
    for (const char *name : {"ActionSatirEkle", "ActionSatirSil", "ActionCizelgeIceAktar",
                             "ActionOrnekGun", "ActionBugunCalmasin", "ActionCizelgeYayinla"})
        QVERIFY2(!action(*form, name)->isEnabled(), name);
    // The school's holidays, day plans and special days can be looked at.
    for (const char *name :
         {"ActionTatiller", "ActionGunPlanlari", "ActionOzelGunler", "ActionCizelgeDisaAktar"})
        QVERIFY2(action(*form, name)->isEnabled(), name);
    auto *grid = form->findChild<QTableView *>("RxDBGrid1");
    QVERIFY(!(grid->model()->flags(grid->model()->index(0, 2)) & Qt::ItemIsEditable));
    QVERIFY(form->findChild<bell::FileNameEdit *>("FilenameEdit1")->isEnabled());
    // The panel's sound file is saved as this PC's own, the school's durations with it.
    QVERIFY(form->SaveSettings());
    QCOMPARE(queryValue(db(), "SELECT FILE1 || ' ' || CALMASURESI2 FROM PARAM").toString(),
             "/zil/bir.wav 6");
}

// Started again while the school's file is out of reach: the line still names the school, not
// its address, and the follower's error, longer than the status line's two rows, is read whole
// in its tooltip.
void tst_ScheduleFileWindow::schoolsNameStaysAfterARestart()
{
    SchoolSchedule school;
    school.school = QStringLiteral("Atatürk Ortaokulu");
    school.bells = {{2, QTime(10, 30), 1}};
    QVERIFY(followSchool(school));
    const QString published = m_admin->filePath("okul-cizelgesi.json");
    {
        auto form = makeForm();
        QTRY_VERIFY_WITH_TIMEOUT(
            queryValue(db(), "SELECT count(*) FROM SAATLER WHERE SAAT = '10:30:00'").toInt() == 1,
            20000);
    }
    QVERIFY(QFile::remove(published));

    auto form = makeForm();
    auto *who = form->findChild<QLabel *>("LabelOkulCizelgesi");
    QVERIFY(who && who->isVisible());
    QCOMPARE(who->text(), "Çizelgeyi okul belirler: Atatürk Ortaokulu");
    auto *status = form->findChild<QLabel *>("LabelSonrakiZil");
    QTRY_VERIFY_WITH_TIMEOUT(status->toolTip().contains("(böyle bir dosya yok)"), 20000);
    QCOMPARE(status->toolTip(), status->text());
    QCOMPARE(who->text(), "Çizelgeyi okul belirler: Atatürk Ortaokulu");

    // "Son hata" says when the error was met.
    QString lastError;
    QTimer answer;
    connect(&answer, &QTimer::timeout, this, [&] {
        if (auto *dialog =
                qobject_cast<bell::SchoolScheduleDialog *>(QApplication::activeModalWidget())) {
            lastError = dialog->findChild<QLabel *>("LabelSonHata")->text();
            dialog->reject();
        }
    });
    answer.start(5);
    action(*form, "ActionOkulCizelgesi")->trigger();
    QCOMPARE(lastError, "15.09.2026 10:00:06: Okul çizelgesi okunamadı: " + published
                            + " (böyle bir dosya yok)");
}

void tst_ScheduleFileWindow::initTestCase()
{
    // The publish dialog's remembered folder goes to a settings folder of the test's own.
    QStandardPaths::setTestModeEnabled(true);
}

void tst_ScheduleFileWindow::init()
{
    QSettings(QSettings::NativeFormat, QSettings::UserScope, "Belvane", "Belvane").clear();
    QVERIFY(enterFreshFolder(Tuesday));
    // A schedule of the school's: Tuesday 10:00:05 and 10:40:00.
    QVERIFY(runStatements(
        db(), bell::Schema::table("SAATLER").statements()
                  << "INSERT INTO SAATLER (GUN, SAAT, TIP) VALUES (2, '10:00:05', 2), (2, "
                     "'10:40:00', 3)"));
}

void tst_ScheduleFileWindow::cleanup()
{
    leaveFolder();
}

void tst_ScheduleFileWindow::toolsMenuHoldsBothEntries()
{
    auto form = makeForm();
    const QList<QAction *> entries = form->findChild<QMenu *>("MenuAraclar")->actions();
    QVERIFY(entries.contains(action(*form, "ActionCizelgeDisaAktar")));
    QVERIFY(entries.contains(action(*form, "ActionCizelgeIceAktar")));
    QCOMPARE(action(*form, "ActionCizelgeIceAktar")->text(), "Çizelgeyi İçe Aktar…");
}

void tst_ScheduleFileWindow::importDuringABellsWindowRingsItOnce()
{
    auto form = makeForm();
    form->findChild<bell::FileNameEdit *>("FilenameEdit2")->setFileName("/zil/iki.wav");
    form->ActionDuraklatExecute();
    form->Timer1Timer();
    QCOMPARE(m_device->opened, QStringList{"/zil/iki.wav"});

    // The school's new file keeps the 10:00:05 bell, moves the other, and lengthens type 2.
    SchoolSchedule school;
    school.revision = 7;
    school.durations = {5, 7, 9};
    school.bells = {{2, QTime(10, 0, 5), 2}, {2, QTime(11, 0), 1}};
    const QString file = m_dir->filePath("okul.json");
    QString error;
    QVERIFY(bell::ScheduleFile::writeFile(file, school, &error));

    m_clock->set(Tuesday.addSecs(3));
    DialogAnswers answers(file, true);
    action(*form, "ActionCizelgeIceAktar")->trigger();
    QVERIFY2(answers.previewText.contains("1 eklenecek, 1 silinecek, 1 aynı kalacak"),
             qPrintable(answers.previewText));
    QCOMPARE(m_boxes->texts().size(), 1);
    QVERIFY2(m_boxes->texts().first().startsWith("Çizelge alındı.\nZil saatleri: 1 eklendi"),
             qPrintable(m_boxes->texts().first()));

    QCOMPARE(gridRows(*form), 2);
    QCOMPARE(queryValue(db(), "SELECT count(*) FROM SAATLER WHERE SAAT = '11:00:00'").toInt(), 1);
    QCOMPARE(form->findChild<bell::DurationBox *>("EditCalmaSuresi2")->asInteger(), 7);

    // Still inside the kept bell's window: it does not ring again.
    form->Timer1Timer();
    QCOMPARE(m_device->opened.size(), 1);
    // The bell's sound file stays this computer's own.
    QCOMPARE(queryValue(db(), "SELECT FILE2 FROM PARAM").toString(), "/zil/iki.wav");
    QCOMPARE(queryValue(db(), "SELECT CALMASURESI2 FROM PARAM").toInt(), 7);
}

// The tick keeps today's holidays in memory: a holiday that a file brings in past the holiday
// store must reach it at once, in the status line and at the next bell.
void tst_ScheduleFileWindow::importedHolidayIsHeardAtOnce()
{
    m_clock->set(Tuesday.addSecs(-60));
    auto form = makeForm();
    form->findChild<bell::FileNameEdit *>("FilenameEdit2")->setFileName("/zil/iki.wav");
    form->ActionDuraklatExecute();
    form->Timer1Timer();
    const auto status = [&form] { return form->findChild<QLabel *>("LabelSonrakiZil")->text(); };
    QVERIFY2(status().startsWith("Sonraki zil: 10:00:05"), qPrintable(status()));

    SchoolSchedule school;
    school.revision = 7;
    school.bells = {{2, QTime(10, 0, 5), 2}};
    school.holidays = {{Tuesday.date(), Tuesday.date(), QStringLiteral("Okul gezisi")}};
    const QString file = m_dir->filePath("okul.json");
    QString error;
    QVERIFY(bell::ScheduleFile::writeFile(file, school, &error));
    DialogAnswers answers(file, true);
    action(*form, "ActionCizelgeIceAktar")->trigger();
    QCOMPARE(status(), "Bugün tatil, zil çalmayacak: 15.09.2026 (Okul gezisi)");

    m_clock->set(Tuesday);
    form->Timer1Timer();
    QCOMPARE(m_device->opened, QStringList());
}

void tst_ScheduleFileWindow::refusedOrCancelledImportChangesNothing_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("previewed");
    QTest::addColumn<QString>("message");

    QTest::addRow("refused: time out of range")
        << QByteArray(R"({"bicim":"belvane-cizelge","bicim_surumu":1,"revizyon":1,)"
                      R"("saatler":[{"gun":2,"saat":"10:61:00","tip":1}]})")
        << false << "\"saatler\" içindeki 1. kayıt: \"saat\"";
    QTest::addRow("cancelled in the preview")
        << QByteArray(R"({"bicim":"belvane-cizelge","bicim_surumu":1,"revizyon":1,"saatler":[]})")
        << true << QString();
}

void tst_ScheduleFileWindow::refusedOrCancelledImportChangesNothing()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, previewed);
    QFETCH(QString, message);

    auto form = makeForm();
    const QString file = m_dir->filePath("okul.json");
    QFile out(file);
    QVERIFY(out.open(QIODevice::WriteOnly) && out.write(bytes) == bytes.size());
    out.close();

    DialogAnswers answers(file, false);
    action(*form, "ActionCizelgeIceAktar")->trigger();
    QCOMPARE(!answers.previewText.isEmpty(), previewed);
    QCOMPARE(m_boxes->texts().size(), message.isEmpty() ? 0 : 1);
    if (!message.isEmpty())
        QVERIFY2(m_boxes->texts().first().contains(message), qPrintable(m_boxes->texts().first()));
    QCOMPARE(queryValue(db(), "SELECT count(*) FROM SAATLER").toInt(), 2);
    QCOMPARE(gridRows(*form), 2);
}

void tst_ScheduleFileWindow::exportWritesWhatTheWindowShows()
{
    auto form = makeForm();
    // A duration changed in the panel and not saved yet goes into the file.
    form->findChild<bell::DurationBox *>("EditCalmaSuresi3")->setValue(14);
    const QString file = m_dir->filePath("disari.json");
    DialogAnswers answers(file, false);
    action(*form, "ActionCizelgeDisaAktar")->trigger();
    QCOMPARE(m_boxes->texts().size(), 1);
    QVERIFY2(m_boxes->texts().first().contains("2 zil saati, 0 tatil"),
             qPrintable(m_boxes->texts().first()));

    const bell::ScheduleFileResult read = bell::ScheduleFile::readFile(file);
    QVERIFY2(read.ok(), qPrintable(read.errorString()));
    QCOMPARE(read.schedule().bells,
             (QList<SchoolSchedule::Bell>{{2, QTime(10, 0, 5), 2}, {2, QTime(10, 40), 3}}));
    QCOMPARE(read.schedule().durations[2], 14);
    QCOMPARE(read.schedule().revision, Tuesday.toSecsSinceEpoch());
}

bool tst_ScheduleFileWindow::followSchool(const SchoolSchedule &school)
{
    m_admin = std::make_unique<QTemporaryDir>();
    bell::SchoolSchedulePublisher publisher(m_admin->path());
    const QString published = m_admin->filePath("okul-cizelgesi.json");
    return publisher.loadOrCreateKey()
           && publisher.publish(school, published, QDateTime::currentDateTime())
           && runStatements(db(), {bell::Schema::table("AYARLAR").create,
                                   "INSERT INTO AYARLAR (ANAHTAR, DEGER) VALUES "
                                   "('OKUL_CIZELGESI_ADRESI', '"
                                       + published + "'), ('OKUL_CIZELGESI_ANAHTARI', '"
                                       + publisher.publicKeyLine() + "')"});
}

void tst_ScheduleFileWindow::followingShowsToolWindowsReadOnly_data()
{
    QTest::addColumn<QString>("actionName");
    QTest::addColumn<QString>("windowName");
    QTest::addColumn<QString>("list"); // shows the school's entries
    QTest::addColumn<QStringList>("editing");
    QTest::addRow("holidays") << "ActionTatiller"
                              << "HolidaysWindow"
                              << "TableTatiller" << QStringList{"GroupBoxEkle", "ButtonSil"};
    QTest::addRow("day plans") << "ActionGunPlanlari"
                               << "DayPlansWindow"
                               << "GridZiller"
                               << QStringList{"EditPlanAdi", "ButtonYeni",    "ButtonAdDegistir",
                                              "ButtonSil",   "ButtonZilEkle", "ButtonZilSil",
                                              "ComboGun",    "ButtonKopyala"};
    QTest::addRow("special days") << "ActionOzelGunler"
                                  << "SpecialDaysWindow"
                                  << "TableOzelGunler" << QStringList{"GroupBoxEkle", "ButtonSil"};
}

// On a following PC the tools show the school's holidays, day plans and special days, with
// a line saying why they cannot be changed, and no control that would change them.
void tst_ScheduleFileWindow::followingShowsToolWindowsReadOnly()
{
    QFETCH(QString, actionName);
    QFETCH(QString, windowName);
    QFETCH(QString, list);
    QFETCH(QStringList, editing);
    SchoolSchedule school;
    school.bells = {{2, QTime(10, 30), 1}};
    school.holidays = {{QDate(2027, 1, 1), QDate(2027, 1, 1), QStringLiteral("Yılbaşı")}};
    school.dayPlans = {{QStringLiteral("Sınav Günü"), {{QTime(9, 0), 1}, {QTime(9, 40), 2}}}};
    school.specialDays = {
        {QDate(2026, 10, 1), QDate(2026, 10, 2), QStringLiteral("Sınav Günü"), QString()}};
    QVERIFY(followSchool(school));
    auto form = makeForm();
    QTRY_VERIFY_WITH_TIMEOUT(queryValue(db(), "SELECT count(*) FROM OZEL_GUNLER").toInt() == 1,
                             20000);
    QTRY_VERIFY(!action(*form, "ActionCizelgeYayinla")->isEnabled());

    action(*form, qPrintable(actionName))->trigger();
    auto *window = form->findChild<QDialog *>(windowName);
    QVERIFY(window && window->isVisible());
    QVERIFY(window->findChild<QLabel *>("LabelSaltOkunur")->isVisible());
    for (const QString &name : editing) {
        auto *control = window->findChild<QWidget *>(name);
        QVERIFY2(control && !control->isVisible(), qPrintable(name));
    }
    auto *view = window->findChild<QAbstractItemView *>(list);
    QVERIFY(view && view->isVisible());
    QTRY_VERIFY(view->model()->rowCount() > 0);
    const QModelIndex cell = view->model()->index(0, view->model()->columnCount() - 1);
    QVERIFY(view->editTriggers() == QAbstractItemView::NoEditTriggers
            || !(view->model()->flags(cell) & Qt::ItemIsEditable));
}

void tst_ScheduleFileWindow::followingDialogChecksTheKey_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("key"); // "<key>": a real public key line
    QTest::addColumn<QString>("refusal");
    QTest::addRow("a real key") << "/yok/okul-cizelgesi.json"
                                << "<key>" << QString();
    QTest::addRow("key cut short")
        << "/yok/okul-cizelgesi.json"
        << "RWQf6LRCGA9i53mlYecO4IzT51TGPpvWucNSCh1CBM0QTaLn73Y7GFO"
        << "Açık anahtar geçersiz: 56 karakter olmalı, girilen 55 karakter. Satırın tamamını "
           "kopyalayınız.";
    QTest::addRow("no key for an address")
        << "/yok/okul-cizelgesi.json"
        << ""
        << "Açık anahtar girilmemiş. Okulun çizelgeyi yayınlayan bilgisayarındaki \"Çizelgeyi "
           "Yayınla\" penceresinde gösterilen, RW ile başlayan satırı giriniz.";
    QTest::addRow("a wrong key without an address")
        << ""
        << "RWQ yanlış"
        << "Açık anahtar geçersiz: yalnız harf, rakam, +, / ve = içerebilir; başka bir karakter "
           "var.";
    QTest::addRow("following stopped") << ""
                                       << "" << QString();
}

// A key that the signature check would refuse is told when it is typed, and nothing is saved.
void tst_ScheduleFileWindow::followingDialogChecksTheKey()
{
    QFETCH(QString, address);
    QFETCH(QString, key);
    QFETCH(QString, refusal);
    if (key == "<key>") {
        QTemporaryDir admin;
        bell::SchoolSchedulePublisher publisher(admin.path());
        QVERIFY(publisher.makeKey());
        key = publisher.publicKeyLine();
    }
    auto form = makeForm();
    const auto typeAndSave = [&](QDialog *dialog) {
        dialog->findChild<QLineEdit *>("EditAdres")->setText(address);
        dialog->findChild<QLineEdit *>("EditAnahtar")->setText(key);
        // From the dialog's own loop: a refusal's box then comes while the driver watches.
        QTimer::singleShot(0, dialog, [dialog] { ModalBoxDriver::click("Kaydet")(dialog); });
    };
    QList<ModalBoxDriver::Action> actions{typeAndSave};
    if (!refusal.isEmpty())
        actions << ModalBoxDriver::press(Qt::Key_Return) << ModalBoxDriver::click("Vazgeç");
    m_boxes = std::make_unique<ModalBoxDriver>(actions);
    action(*form, "ActionOkulCizelgesi")->trigger();

    const QList<ModalBoxDriver::Seen> seen = m_boxes->seen();
    QCOMPARE(seen.size(), refusal.isEmpty() ? 1 : 3);
    if (!refusal.isEmpty()) {
        QCOMPARE(seen[1].text, refusal);
        // Still the same dialog, to be corrected or left.
        QCOMPARE(seen[2].title, "Okul Çizelgesi");
    }
    const QVariant saved =
        queryValue(db(), "SELECT DEGER FROM AYARLAR WHERE ANAHTAR = 'OKUL_CIZELGESI_ANAHTARI'");
    if (refusal.isEmpty())
        QCOMPARE(saved.toString(), key);
    else
        QVERIFY(saved.isNull());
}

ModalBoxDriver::Action tst_ScheduleFileWindow::publishInto(const QString &folder,
                                                           const QString &schoolName)
{
    return [this, folder, schoolName](QDialog *dialog) {
        auto *folderEdit = dialog->findChild<QLineEdit *>("EditKlasor");
        auto *schoolEdit = dialog->findChild<QLineEdit *>("EditOkul");
        m_shownKey = dialog->findChild<QLineEdit *>("EditAnahtar")->text();
        m_shownFolder = folderEdit->text();
        m_shownSchool = schoolEdit->text();
        auto *bellSounds = dialog->findChild<QCheckBox *>("CheckZilSesleri");
        m_shownBellSounds = bellSounds->isChecked();
        if (m_tickBellSounds)
            bellSounds->setChecked(true);
        if (!folder.isEmpty())
            folderEdit->setText(folder);
        if (!schoolName.isEmpty())
            schoolEdit->setText(schoolName);
        ModalBoxDriver::click("&Yayınla")(dialog);
    };
}

void tst_ScheduleFileWindow::publishAsksBeforeMakingTheKey_data()
{
    QTest::addColumn<bool>("agreed");
    QTest::addRow("declined") << false;
    QTest::addRow("agreed") << true;
}

// Without the school's key the user is told, shown the new public key and asked; a declined
// question makes no key and publishes nothing.
void tst_ScheduleFileWindow::publishAsksBeforeMakingTheKey()
{
    QFETCH(bool, agreed);
    QTemporaryDir share;
    auto form = makeForm();
    m_boxes = std::make_unique<ModalBoxDriver>(QList<ModalBoxDriver::Action>{
        ModalBoxDriver::click(agreed ? "Evet" : "Hayır"),
        publishInto(share.path(), QStringLiteral("Atatürk Ortaokulu"))});
    action(*form, "ActionCizelgeYayinla")->trigger();

    const QList<ModalBoxDriver::Seen> seen = m_boxes->seen();
    QVERIFY(!seen.isEmpty());
    const QString keyPath = m_dir->filePath("okul-cizelgesi.key");
    QVERIFY2(seen[0].text.startsWith("Okulun imza anahtarı bu bilgisayarda yok: " + keyPath),
             qPrintable(seen[0].text));
    QVERIFY(seen[0].text.endsWith("Yeni anahtar yapılsın mı?"));
    const QString shownKey = seen[0].text.section('\n', -3, -3);
    QVERIFY2(shownKey.startsWith("RW") && shownKey.size() == 56, qPrintable(shownKey));
    if (!agreed) {
        QCOMPARE(seen.size(), 1);
        QVERIFY(!QFileInfo::exists(keyPath));
        QVERIFY(QDir(share.path()).isEmpty());
        return;
    }
    // The key saved is the one shown, and the publish dialog shows it too.
    QCOMPARE(seen.size(), 3);
    QCOMPARE(m_shownKey, shownKey);
    bell::SchoolSchedulePublisher saved(m_dir->path());
    QVERIFY(saved.loadKey());
    QCOMPARE(saved.publicKeyLine(), shownKey);
    QVERIFY2(seen[2].text.startsWith("Çizelge yayınlandı"), qPrintable(seen[2].text));
    QVERIFY(QFileInfo::exists(share.filePath("okul-cizelgesi.json.minisig")));
}

// The folder and the school's name typed at one publish are there at the next.
void tst_ScheduleFileWindow::publishDialogRemembersFolderAndSchool()
{
    QTemporaryDir share;
    QTemporaryDir sounds;
    bell::SchoolSchedulePublisher publisher(m_dir->path());
    QVERIFY(publisher.loadOrCreateKey());
    auto form = makeForm();
    // The school sends its own first bell with the schedule; the other two stay each PC's.
    const QString ownBell = sounds.filePath("ogrenci-zili.wav");
    QVERIFY(testsupport::writeAll(ownBell, QByteArray("RIFF-zil-") + QByteArray(2000, 'z')));
    form->findChild<bell::FileNameEdit *>("FilenameEdit1")->setFileName(ownBell);
    form->findChild<bell::FileNameEdit *>("FilenameEdit2")->setFileName(QString());
    form->findChild<bell::FileNameEdit *>("FilenameEdit3")->setFileName(QString());
    m_tickBellSounds = true;
    m_boxes = std::make_unique<ModalBoxDriver>(QList<ModalBoxDriver::Action>{
        publishInto(share.path(), QStringLiteral("Atatürk Ortaokulu"))});
    action(*form, "ActionCizelgeYayinla")->trigger();
    QCOMPARE(m_boxes->seen().size(), 2);
    QCOMPARE(m_shownFolder, QString());
    QVERIFY(!m_shownBellSounds);
    const auto sent =
        bell::ScheduleFile::readFile(share.filePath("okul-cizelgesi.json")).schedule().sounds;
    QVERIFY(sent[0] && !sent[1] && !sent[2]);
    QCOMPARE(sent[0]->name, "ogrenci-zili.wav");
    QCOMPARE(testsupport::readAll(share.filePath("ogrenci-zili.wav")),
             testsupport::readAll(ownBell));
    m_tickBellSounds = false;
    form.reset();

    auto again = makeForm();
    m_boxes = std::make_unique<ModalBoxDriver>(
        QList<ModalBoxDriver::Action>{publishInto(QString(), QString())});
    action(*again, "ActionCizelgeYayinla")->trigger();
    QCOMPARE(m_shownFolder, share.path());
    QCOMPARE(m_shownSchool, "Atatürk Ortaokulu");
    QVERIFY(m_shownBellSounds);
    QCOMPARE(bell::ScheduleFile::readFile(share.filePath("okul-cizelgesi.json")).schedule().school,
             "Atatürk Ortaokulu");
}

QTEST_MAIN(tst_ScheduleFileWindow)
#include "tst_ScheduleFileWindow.moc"
