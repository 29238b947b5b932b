// What only the window shows of the operator's tools: the first start's sample day, the status
// line after edits and pauses, the tools menu and the windows it opens, the holiday pair and the
// start with the session.
#include "WindowTestFixture.h"
#include "core/desktop/AutostartEntry.h"
#include "core/ring/RingTimer.h"
#include "core/schedule/SampleSchedule.h"
#include "core/schedule/ScheduleModel.h"
#include "core/school/SchoolSchedulePublisher.h"
#include "support/SqliteFile.h"
#include "support/bell/DrivenClock.h"
#include "support/bell/FakeDevice.h"
#include "support/widgets/ModalBoxDriver.h"
#include "windows/AnaForm.h"
#include "windows/NationalHolidaysDialog.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QSpinBox>
#include <QSystemTrayIcon>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>

using testsupport::DeviceLog;
using testsupport::DrivenClock;
using testsupport::FakeDevice;
using testsupport::ModalBoxDriver;
using testsupport::queryValue;

namespace {

// Tuesday, 15 September 2026, 10:00.
const QDateTime Tuesday(QDate(2026, 9, 15), QTime(10, 0, 0));

} // namespace

class tst_BelvaneTools : public WindowTestFixture
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void firstStartFillsTheSampleWeekOnEvet();
    void statusLineFollowsEditsAndPause();
    void toolsMenuOpensItsWindows_data();
    void toolsMenuOpensItsWindows();
    void toolsByKeyboard_data();
    void toolsByKeyboard();
    void tabReachesEveryControl();
    void sampleDayRefusedOnAFilledSchedule();
    void silenceTodaySwapsThePair();
    void autostartToggleWritesAndRemovesTheEntry();
    void breakMusicShowsTodayAndIsStored();
    void schoolYearSetUpWithOneConfirmation();
    void districtSnowDayInStatusAndTray();

private:
    QString status(TForm1 &form) { return form.findChild<QLabel *>("LabelSonrakiZil")->text(); }
    // The window takes the keyboard once the first start's question has come and gone.
    bool activate(TForm1 &form)
    {
        QCoreApplication::processEvents();
        if (!QTest::qWaitFor([] { return !QApplication::activeModalWidget(); }))
            return false;
        form.activateWindow();
        QApplication::setActiveWindow(&form);
        return QTest::qWaitForWindowActive(&form);
    }
    QAction *action(TForm1 &form, const char *name)
    {
        return form.findChild<QAction *>(QLatin1String(name));
    }

    QByteArray m_previousConfig;
};

void tst_BelvaneTools::init()
{
    QVERIFY(enterFreshFolder(Tuesday));
    // The autostart entry goes to a configuration folder of the test's own.
    m_previousConfig = qgetenv("XDG_CONFIG_HOME");
    qputenv("XDG_CONFIG_HOME", m_dir->filePath("config").toLocal8Bit());
}

void tst_BelvaneTools::cleanup()
{
    if (m_previousConfig.isNull())
        qunsetenv("XDG_CONFIG_HOME");
    else
        qputenv("XDG_CONFIG_HOME", m_previousConfig);
    leaveFolder();
}

void tst_BelvaneTools::firstStartFillsTheSampleWeekOnEvet()
{
    auto form = makeForm();
    // The question comes once the window shows; its default button, "Evet", is taken.
    QTRY_COMPARE(m_boxes->texts(), QStringList{TForm1::sampleScheduleQuestion()});
    const QString db = m_dir->filePath("belvane.db");
    QTRY_COMPARE(queryValue(db, "SELECT count(*) FROM SAATLER").toInt(),
                 5 * int(bell::SampleSchedule::dayBells().size()));
    QCOMPARE(queryValue(db, "SELECT count(DISTINCT GUN) FROM SAATLER").toInt(), 5);
    // The grid shows Tuesday's bells, and the status line the next of them: at 10:00:00 the
    // lesson's end of 10:00:00 is due and no tick has seen it, so the timer aimed at it rings it
    // once ringing is on.
    QTRY_COMPARE(form->findChild<QTableView *>("RxDBGrid1")->model()->rowCount(),
                 int(bell::SampleSchedule::dayBells().size()));
    QCOMPARE(status(*form), "Zil çalma duraklatıldı. Sonraki zil: 10:00:00 (Çeşit 3), 1 dk sonra");
    form->ActionDuraklatExecute();
    QCOMPARE(status(*form), "Sonraki zil: 10:00:00 (Çeşit 3), 1 dk sonra");
    QCOMPARE(form->findChild<QSystemTrayIcon *>("RxTrayIcon1")->toolTip(),
             "Orvessa Zil Programı\nSonraki zil: 10:00:00 (Çeşit 3), 1 dk sonra");
    const auto *aimed = form->findChild<bell::RingTimer *>();
    QVERIFY(aimed && aimed->isActive());
    QCOMPARE(aimed->interval(), 0);

    // A second start on the same folder asks nothing.
    form.reset();
    m_boxes->clear();
    form = makeForm();
    QCoreApplication::processEvents();
    QVERIFY(m_boxes->texts().isEmpty());
}

void tst_BelvaneTools::statusLineFollowsEditsAndPause()
{
    m_boxes->decline(TForm1::sampleScheduleQuestion());
    auto form = makeForm();
    form->ActionDuraklatExecute();
    // An empty week: the day has no bells at all, and the line says so.
    QCOMPARE(status(*form), "Çizelgede bugün için zil yok");
    // The timer aimed at the next bell follows the same changes; with none left it waits for
    // the next day.
    const auto *aimed = form->findChild<bell::RingTimer *>();
    QVERIFY(aimed);
    QVERIFY(aimed->isActive());
    QCOMPARE(aimed->interval(), 14 * 3600 * 1000);

    // A row typed into the grid counts once it is stored.
    auto *model =
        qobject_cast<bell::ScheduleModel *>(form->findChild<QTableView *>("RxDBGrid1")->model());
    QVERIFY(model);
    int row = 0;
    QVERIFY(model->insertNewRow(0, &row));
    QVERIFY(model->setData(model->index(row, bell::ScheduleModel::ColumnTime), QTime(10, 30)));
    QCOMPARE(model->post(), bell::ScheduleModel::PostResult::Posted);
    QTRY_COMPARE(status(*form), "Sonraki zil: 10:30:00 (Çeşit 1), 30 dk sonra");
    QCOMPARE(aimed->interval(), 30 * 60 * 1000);

    form->ActionDuraklatExecute();
    QCOMPARE(status(*form), "Zil çalma duraklatıldı. Sonraki zil: 10:30:00 (Çeşit 1), 30 dk sonra");
    QVERIFY(!aimed->isActive());
    form->ActionDuraklatExecute();
    QVERIFY(aimed->isActive());
    form->ActionSatirSilExecute();
    QTRY_COMPARE(status(*form), "Çizelgede bugün için zil yok");
    QCOMPARE(aimed->interval(), 14 * 3600 * 1000);

    // Each tick brings the minutes up to date.
    QVERIFY(model->insertNewRow(0, &row));
    QVERIFY(model->setData(model->index(row, bell::ScheduleModel::ColumnTime), QTime(11, 0)));
    QCOMPARE(model->post(), bell::ScheduleModel::PostResult::Posted);
    m_clock->set(Tuesday.addSecs(25 * 60));
    form->Timer1Timer();
    QCOMPARE(status(*form), "Sonraki zil: 11:00:00 (Çeşit 1), 35 dk sonra");
    QCOMPARE(aimed->interval(), 35 * 60 * 1000);
}

void tst_BelvaneTools::toolsMenuOpensItsWindows_data()
{
    QTest::addColumn<QString>("actionName");
    QTest::addColumn<QString>("title");
    QTest::addColumn<bool>("modal");
    QTest::addRow("ring history") << "ActionZilGecmisi"
                                  << "Zil Geçmişi" << false;
    QTest::addRow("holidays") << "ActionTatiller"
                              << "Tatiller" << false;
    QTest::addRow("sound settings") << "ActionSesAyarlari"
                                    << "Ses Ayarları" << true;
    QTest::addRow("break music") << "ActionMuzikAyarlari"
                                 << "Teneffüs Müziği" << true;
    QTest::addRow("school schedule") << "ActionOkulCizelgesi"
                                     << "Okul Çizelgesi" << true;
    QTest::addRow("publish") << "ActionCizelgeYayinla"
                             << "Çizelgeyi Yayınla" << true;
    QTest::addRow("public holidays") << "ActionResmiTatiller"
                                     << "Resmî Tatiller" << true;
    QTest::addRow("district calendar") << "ActionIlceTakvimi"
                                       << "İlçe Takvimi" << true;
    QTest::addRow("school PCs") << "ActionOkulPcleri"
                                << "Okul PC'leri" << false;
    QTest::addRow("announcements") << "ActionAnons"
                                   << "Anons" << false;
}

void tst_BelvaneTools::toolsMenuOpensItsWindows()
{
    QFETCH(QString, actionName);
    QFETCH(QString, title);
    QFETCH(bool, modal);
    m_boxes->decline(TForm1::sampleScheduleQuestion());
    // With the school's key in place, publishing opens its dialog without asking for a new key.
    QVERIFY(bell::SchoolSchedulePublisher(m_dir->path()).loadOrCreateKey());
    auto form = makeForm();
    auto *menu = form->findChild<QToolButton *>("ToolButton3")->menu();
    QVERIFY(menu);
    QAction *item = action(*form, qPrintable(actionName));
    QVERIFY(menu->actions().contains(item));

    QString shownTitle;
    if (modal) {
        // The dialog is answered "Vazgeç" from within its own event loop.
        QTimer poll;
        connect(&poll, &QTimer::timeout, this, [&] {
            if (auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget())) {
                shownTitle = dialog->windowTitle();
                dialog->reject();
            }
        });
        poll.start(5);
        item->trigger();
    } else {
        item->trigger();
        QDialog *window = nullptr;
        for (QWidget *widget : QApplication::topLevelWidgets()) {
            if (auto *dialog = qobject_cast<QDialog *>(widget); dialog && dialog->isVisible())
                window = dialog;
        }
        QVERIFY(window);
        shownTitle = window->windowTitle();
        // A second trigger brings back the same window.
        item->trigger();
        int shown = 0;
        for (QWidget *widget : QApplication::topLevelWidgets())
            shown += qobject_cast<QDialog *>(widget) && widget->isVisible();
        QCOMPARE(shown, 1);
    }
    QCOMPARE(shownTitle, title);
}

void tst_BelvaneTools::toolsByKeyboard_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addRow("F10") << int(Qt::Key_F10) << int(Qt::NoModifier);
    QTest::addRow("Alt+A") << int(Qt::Key_A) << int(Qt::AltModifier);
}

// The tools menu opens from the keyboard as a menu bar's menu does, and its commands are
// reached with the arrow keys and Enter.
void tst_BelvaneTools::toolsByKeyboard()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    m_boxes->decline(TForm1::sampleScheduleQuestion());
    auto form = makeForm();
    QVERIFY(activate(*form));
    auto *menu = form->findChild<QToolButton *>("ToolButton3")->menu();

    QTest::keyClick(form.get(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QTRY_VERIFY(menu->isVisible());
    QCOMPARE(menu->activeAction(), action(*form, "ActionZil1Dene"));
    // Four down past the three test rings, the announcements and the separator: the ring
    // history.
    for (int i = 0; i < 4; ++i)
        QTest::keyClick(menu, Qt::Key_Down);
    QCOMPARE(menu->activeAction(), action(*form, "ActionZilGecmisi"));
    QTest::keyClick(menu, Qt::Key_Return);
    QTRY_VERIFY(!menu->isVisible());
    QDialog *history = nullptr;
    QTRY_VERIFY((history = form->findChild<QDialog *>("RingHistoryWindow"))
                && history->isVisible());
    history->close();

    // Escape closes the menu and runs nothing.
    QVERIFY(activate(*form));
    QTest::keyClick(form.get(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QTRY_VERIFY(menu->isVisible());
    QTest::keyClick(menu, Qt::Key_Escape);
    QTRY_VERIFY(!menu->isVisible());
    QVERIFY(m_device->opened.isEmpty());
}

// Tab reaches the "…" buttons and the tool buttons; Tab inside the grid walks its cells, and
// Ctrl+Tab leaves it.
void tst_BelvaneTools::tabReachesEveryControl()
{
    m_boxes->decline(TForm1::sampleScheduleQuestion());
    auto form = makeForm();
    QVERIFY(activate(*form));
    const auto named = [&form](const char *name) {
        return form->findChild<QWidget *>(QLatin1String(name));
    };
    const auto browseOf = [&named](const char *edit) {
        return named(edit)->findChild<QWidget *>(QStringLiteral("BrowseButton"));
    };
    const auto tab = [](Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, modifiers);
        return QApplication::focusWidget();
    };

    named("FilenameEdit1")->setFocus();
    QTRY_VERIFY(named("FilenameEdit1")->isAncestorOf(QApplication::focusWidget()));
    QCOMPARE(tab(), browseOf("FilenameEdit1"));
    QCOMPARE(tab(), named("EditCalmaSuresi1")->focusProxy()
                        ? named("EditCalmaSuresi1")->focusProxy()
                        : named("EditCalmaSuresi1"));

    named("CheckBoxAcilis")->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), named("CheckBoxAcilis"));
    QCOMPARE(tab(), named("ToolButton1"));
    QCOMPARE(tab(), named("ToolButton2"));
    QCOMPARE(tab(), named("ToolButton3"));
    QCOMPARE(tab(), named("RxDBGrid1"));
    // Space on a focused tool button runs its command: a new row opens in the grid.
    named("ToolButton1")->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), named("ToolButton1"));
    QTest::keyClick(named("ToolButton1"), Qt::Key_Space);
    auto *grid = qobject_cast<QTableView *>(named("RxDBGrid1"));
    QTRY_COMPARE(grid->model()->rowCount(), 1);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);

    grid->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), grid);
    // Ctrl+Tab leaves the grid for the day chooser after it; Ctrl+Shift+Tab comes back.
    QCOMPARE(tab(Qt::ControlModifier), named("ComboBox1"));
    grid->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), grid);
    QCOMPARE(tab(Qt::ControlModifier | Qt::ShiftModifier), named("ToolButton3"));
}

void tst_BelvaneTools::sampleDayRefusedOnAFilledSchedule()
{
    m_boxes->decline(TForm1::sampleScheduleQuestion());
    auto form = makeForm();
    QVERIFY(queryValue(m_dir->filePath("belvane.db"), "SELECT count(*) FROM PARAM").isValid());
    auto *model =
        qobject_cast<bell::ScheduleModel *>(form->findChild<QTableView *>("RxDBGrid1")->model());
    int row = 0;
    QVERIFY(model->insertNewRow(0, &row));
    QVERIFY(model->setData(model->index(row, bell::ScheduleModel::ColumnTime), QTime(7, 45)));
    QCOMPARE(model->post(), bell::ScheduleModel::PostResult::Posted);

    action(*form, "ActionOrnekGun")->trigger();
    QCOMPARE(m_boxes->texts(), QStringList{bell::SampleSchedule::notEmptyMessage()});
    QCOMPARE(queryValue(m_dir->filePath("belvane.db"), "SELECT count(*) FROM SAATLER").toInt(), 1);
}

void tst_BelvaneTools::silenceTodaySwapsThePair()
{
    m_boxes->decline(TForm1::sampleScheduleQuestion());
    auto form = makeForm();
    QAction *silence = action(*form, "ActionBugunCalmasin");
    QAction *ring = action(*form, "ActionBugunCalsin");
    QVERIFY(silence->isVisible() && !ring->isVisible());
    form->ActionDuraklatExecute();

    silence->trigger();
    QCOMPARE(m_boxes->texts(), QStringList{"Bugün zil çalmayacak."});
    QVERIFY(!silence->isVisible() && ring->isVisible());
    QCOMPARE(status(*form), "Bugün tatil, zil çalmayacak: 15.09.2026 (Bugün zil çalmasın)");

    ring->trigger();
    QVERIFY(silence->isVisible() && !ring->isVisible());
    QCOMPARE(status(*form), "Çizelgede bugün için zil yok");
}

void tst_BelvaneTools::autostartToggleWritesAndRemovesTheEntry()
{
    m_boxes->decline(TForm1::sampleScheduleQuestion());
    auto form = makeForm();
    QAction *autostart = action(*form, "ActionOturumBaslat");
    QVERIFY(autostart->isCheckable() && !autostart->isChecked());
    const QString entry = bell::AutostartEntry::path(QDir(m_dir->path()).absolutePath());
    QVERIFY2(entry.startsWith(m_dir->filePath("config/autostart/")), qPrintable(entry));
    QVERIFY2(autostart->toolTip().contains(QDir(m_dir->path()).absolutePath()),
             qPrintable(autostart->toolTip()));
    // Another folder's entry leaves this folder's unticked, and stays when this one is removed.
    bell::AutostartEntry otherFolder(m_dir->filePath("öteki"));
    QVERIFY(otherFolder.enable(QCoreApplication::applicationFilePath()));
    form.reset();
    form = makeForm();
    autostart = action(*form, "ActionOturumBaslat");
    QVERIFY(!autostart->isChecked());

    autostart->trigger();
    QVERIFY(autostart->isChecked());
    QFile file(entry);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(file.readAll());
    // The session starts this program, minimised, on the folder it runs on now.
    QVERIFY2(text.contains("Exec="
                           + bell::AutostartEntry::execLine(QCoreApplication::applicationFilePath(),
                                                            QDir(m_dir->path()).absolutePath())),
             qPrintable(text));

    // The next start finds the entry.
    form.reset();
    form = makeForm();
    autostart = action(*form, "ActionOturumBaslat");
    QVERIFY(autostart->isChecked());
    autostart->trigger();
    QVERIFY(!autostart->isChecked());
    QVERIFY(!QFile::exists(entry));
    QVERIFY(otherFolder.isEnabled());
    QVERIFY(m_boxes->texts().isEmpty());
}

// The tools menu's break music: today's times from the sample Tuesday, and the settings stored
// in AYARLAR, the volume within the bells'.
void tst_BelvaneTools::breakMusicShowsTodayAndIsStored()
{
    auto form = makeForm();
    QTRY_COMPARE(m_boxes->texts(), QStringList{TForm1::sampleScheduleQuestion()});
    const QString db = m_dir->filePath("belvane.db");
    QTRY_VERIFY(queryValue(db, "SELECT count(*) FROM SAATLER").toInt() > 0);

    QStringList shown;
    QTimer poll;
    connect(&poll, &QTimer::timeout, this, [&] {
        auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        if (!dialog || dialog->windowTitle() != "Teneffüs Müziği")
            return;
        dialog->findChild<QLineEdit *>("EditMuzikKlasoru")->setText("/srv/müzik");
        dialog->findChild<QSpinBox *>("SpinBitir")->setValue(120);
        const auto *list = dialog->findChild<QListWidget *>("ListBugun");
        for (int i = 0; i < list->count(); ++i)
            shown << list->item(i)->text();
        dialog->accept();
    });
    poll.start(5);
    action(*form, "ActionMuzikAyarlari")->trigger();
    poll.stop();
    QCOMPARE(shown,
             (QStringList{"09:10:30 – 09:15:00", "10:00:30 – 10:05:00", "10:50:30 – 10:55:00",
                          "11:40:30 – 12:25:00", "13:10:30 – 13:15:00", "14:00:30 – 14:05:00"}));
    QCOMPARE(queryValue(db, "SELECT DEGER FROM AYARLAR WHERE ANAHTAR = 'MUZIK_KLASORU'").toString(),
             "/srv/müzik");
    QCOMPARE(queryValue(db, "SELECT DEGER FROM AYARLAR WHERE ANAHTAR = 'MUZIK_BITIR'").toInt(),
             120);
    QCOMPARE(queryValue(db, "SELECT DEGER FROM AYARLAR WHERE ANAHTAR = 'MUZIK_SES_DUZEYI'").toInt(),
             40);
}

// "Resmî Tatiller…" shows the school year's holidays, adds them on "Ekle", and a second
// confirmation adds nothing.
void tst_BelvaneTools::schoolYearSetUpWithOneConfirmation()
{
    m_boxes->decline(TForm1::sampleScheduleQuestion());
    auto form = makeForm();
    QStringList previews;
    QTimer poll;
    connect(&poll, &QTimer::timeout, this, [&] {
        auto *dialog =
            qobject_cast<bell::NationalHolidaysDialog *>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        const auto *list = dialog->findChild<QTreeWidget *>("ListeOnizleme");
        QStringList rows;
        for (int i = 0; i < list->topLevelItemCount(); ++i)
            rows << list->topLevelItem(i)->text(0) + ' ' + list->topLevelItem(i)->text(3);
        previews << rows.join(", ");
        dialog->accept();
    });
    poll.start(5);
    const QString db = m_dir->filePath("belvane.db");
    for (const QString &told : {QStringLiteral("8 tatil ve 3 yarım gün eklendi."),
                                QStringLiteral("Bu tatillerin hepsi zaten ekli; hiçbir şey "
                                               "eklenmedi.")}) {
        action(*form, "ActionResmiTatiller")->trigger();
        QTRY_COMPARE(m_boxes->texts().last(), told);
    }
    QCOMPARE(previews.size(), 2);
    // 2026-2027: twelve rows from 28 Ekim to 30 Ağustos, the religious holidays from the table.
    QVERIFY2(previews.at(0).startsWith("28.10.2026 Eklenecek, 29.10.2026 Eklenecek"),
             qPrintable(previews.at(0)));
    QVERIFY2(previews.at(0).contains("08.03.2027 Eklenecek, 09.03.2027 – 11.03.2027 Eklenecek"),
             qPrintable(previews.at(0)));
    QCOMPARE(previews.at(1).count("Zaten var"), 12);
    QCOMPARE(queryValue(db, "SELECT count(*) FROM TATILLER").toInt(), 8);
    QCOMPARE(queryValue(db, "SELECT group_concat(TARIH || ' ' || SAAT, ', ') FROM YARIM_GUNLER")
                 .toString(),
             "2026-10-28 13:00:00, 2027-03-08 13:00:00, 2027-05-15 13:00:00");
}

// A district's snow day, signed and followed from a local folder, silences the day: the status
// line and the tray say so.
void tst_BelvaneTools::districtSnowDayInStatusAndTray()
{
    m_boxes->decline(TForm1::sampleScheduleQuestion());
    QTemporaryDir district;
    bell::SchoolSchedulePublisher publisher(district.path(),
                                            bell::SchoolSchedulePublisher::Owner::District);
    QVERIFY(publisher.loadOrCreateKey());
    bell::DistrictCalendar calendar;
    calendar.holidays = {{Tuesday.date(), Tuesday.date(), QStringLiteral("Kar tatili")}};
    const QString published = district.filePath("ilce-takvimi.json");
    QVERIFY(publisher.publishCalendar(calendar, published, Tuesday));
    // The first start makes belvane.db; the district's address and key are set before the next.
    makeForm().reset();
    const QString db = m_dir->filePath("belvane.db");
    QVERIFY(testsupport::runStatements(
        db, {QStringLiteral("INSERT INTO SAATLER (GUN, SAAT, TIP) VALUES (2, '11:00:00', 2)"),
             QStringLiteral("INSERT INTO AYARLAR (ANAHTAR, DEGER) VALUES "
                            "('ILCE_TAKVIMI_ADRESI', '%1'), ('ILCE_TAKVIMI_ANAHTARI', '%2')")
                 .arg(published, publisher.publicKeyLine())}));
    auto form = makeForm();
    form->ActionDuraklatExecute();
    const QString snow = "Bugün tatil, zil çalmayacak: İlçe: Kar tatili (15.09.2026)";
    QTRY_COMPARE_WITH_TIMEOUT(status(*form), snow, 20000);
    QCOMPARE(form->findChild<QSystemTrayIcon *>("RxTrayIcon1")->toolTip(),
             "Orvessa Zil Programı\n" + snow);
    QCOMPARE(queryValue(db, "SELECT count(*) FROM TATILLER").toInt(), 0);
}

QTEST_MAIN(tst_BelvaneTools)
#include "tst_BelvaneTools.moc"
