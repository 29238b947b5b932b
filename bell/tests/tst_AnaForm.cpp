/*
 * Drives a real TForm1 through its public slots, child widgets and simulated keys, then checks
 * what reached the database, the audio device and the screen. A test puts rows into belvane.db by
 * plain SQL, builds the form, sets the clock and calls Timer1Timer itself, so no test waits for a
 * real ten-second tick. The fixture's folder, clock, device and box driver are shared by the
 * helpers and the form within one test. Order matters: rows need tables, which an earlier form or
 * the schema statements must have created, and destroying the form runs its exit save, so stored
 * values are checked after its scope ends. Messages are checked in two places: modal boxes through
 * m_boxes, a tick's errors through shownMessages().
 */
#include "OtherProgram.h"
#include "WindowTestFixture.h"
#include "core/ring/BellService.h"
#include "core/ring/Clock.h"
#include "core/schedule/ScheduleModel.h"
#include "core/store/Schema.h"
#include "player/MediaDevice.h"
#include "support/FileContents.h"
#include "support/SqliteFile.h"
#include "support/bell/DrivenClock.h"
#include "support/bell/FakeDevice.h"
#include "support/widgets/ModalBoxDriver.h"
#include "widgets/DurationBox.h"
#include "widgets/FileNameEdit.h"
#include "windows/AnaForm.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QSystemTrayIcon>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using testsupport::DeviceLog;
using testsupport::DrivenClock;
using testsupport::FakeDevice;
using testsupport::fileHash;
using testsupport::ModalBoxDriver;
using testsupport::queryValue;
using testsupport::runStatements;

namespace {

// Tuesday, 15 September 2026.
const QDateTime Tuesday(QDate(2026, 9, 15), QTime(10, 0, 0));

// The texts of the message boxes on the screen that leave the window usable (a tick's errors).
QStringList shownMessages()
{
    QStringList texts;
    // Searches all top-level widgets because nothing here holds a pointer to a tick's box. The
    // modality test keeps out modal boxes, which the tests read from m_boxes instead.
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        auto *box = qobject_cast<QMessageBox *>(widget);
        // The visibility test matters because a box that has been closed can still exist as an
        // object and would otherwise count as shown.
        if (box && box->isVisible() && box->windowModality() == Qt::NonModal)
            texts << box->text();
    }
    return texts;
}

} // namespace

class tst_AnaForm : public WindowTestFixture
{
    Q_OBJECT

private slots:
    // Qt Test runs init() and cleanup() around each test function and each data row, so both rows
    // of a data-driven test get a folder of their own.
    void init();
    void cleanup();
    void firstStartCreatesTablesAndStartsPaused();
    void settingsSurviveARestart();
    void foreignDatabaseOpensTheWindowAndChangesNothing_data();
    void foreignDatabaseOpensTheWindowAndChangesNothing();
    void failedSaveInATickIsShownAndTriedAgain();
    void failedExitSaveIsToldWhenTheWindowCloses();
    void tickSavesChangedSettingsAndRingsTheDueBell();
    void failedBellNeverSilencesTheNextBell();
    void choiceMadeWhileABellFileOpens_data();
    void choiceMadeWhileABellFileOpens();
    void unreadableSettingsKeepRingingOff();
    void unreadableTimeKeepsTheNewRowOpen();
    void pauseToggleAndStopMusic();
    void gridRulesThroughTheWindow();
    void rowColours();
    void weekdayWhereThePendingTimeIsTaken();
    void typingInTheGrid();
    void minimisedWithoutANotificationAreaStaysOnTheTaskbar();
    void gridComesBackOnceAHeldFileIsFree();

private:
    // sql() and scalar() reach the file by its path and not through the form. They therefore see
    // only what was really stored, and can change rows behind the form's back.
    bool sql(const QString &statement);
    QVariant scalar(const QString &statement);
    template<typename T>
    T *control(TForm1 &form, const char *name)
    {
        // findChild matches both the type and the object name and gives null if either differs.
        // The names passed in must be exactly those the form gives its controls, because the
        // callers use the result at once.
        return form.findChild<T *>(QLatin1String(name));
    }
};

void tst_AnaForm::init()
{
    QVERIFY(enterFreshFolder(Tuesday));
    // A new folder is offered the sample school day; these tests start from an empty schedule.
    m_boxes->decline(TForm1::sampleScheduleQuestion());
}

void tst_AnaForm::cleanup()
{
    // Runs after a failed test too, so the next one does not start in this one's folder.
    leaveFolder();
}

bool tst_AnaForm::sql(const QString &statement)
{
    return runStatements(m_dir->filePath("belvane.db"), {statement});
}

QVariant tst_AnaForm::scalar(const QString &statement)
{
    return queryValue(m_dir->filePath("belvane.db"), statement);
}

void tst_AnaForm::firstStartCreatesTablesAndStartsPaused()
{
    {
        // The inner scope is part of the test: the form is destroyed at its end, and that stores
        // the 8 set on its last line. The checks after the scope read the result from the file.
        auto form = makeForm();
        QVERIFY(QFile::exists(m_dir->filePath("belvane.db")));
        // The chooser opens on the clock's weekday. Its index counts from 0 for Monday while GUN
        // in the table counts from 1, so Tuesday is index 1 here and GUN 2 in the SQL of the other
        // tests.
        QCOMPARE(control<QComboBox>(*form, "ComboBox1")->currentIndex(), 1);
        QCOMPARE(control<QComboBox>(*form, "ComboBox1")->currentText(), QStringLiteral("Salı"));
        // A new database starts with the bundled bells' durations (their files lie beside the
        // program, not beside this test).
        QCOMPARE(control<bell::FileNameEdit>(*form, "FilenameEdit1")->text(), QString());
        QCOMPARE(control<bell::DurationBox>(*form, "EditCalmaSuresi1")->text(),
                 QStringLiteral("5"));
        QCOMPARE(control<bell::DurationBox>(*form, "EditCalmaSuresi3")->text(),
                 QStringLiteral("10"));
        QVERIFY(!control<QCheckBox>(*form, "CheckBoxAcilis")->isChecked());
        QVERIFY(!control<QTimer>(*form, "Timer1")->isActive());
        QCOMPARE(control<QAction>(*form, "ActionDuraklat")->text(), QStringLiteral("&Etkinleştir"));
        QCOMPARE(control<QPushButton>(*form, "BitBtn1")->text(), QStringLiteral("&Etkinleştir"));
        // Filling the controls from the database must not count as a change by the user, or each
        // start would be followed by a needless save.
        QVERIFY(!form->SettingsChanged);
        QCOMPARE(scalar("SELECT count(*) FROM PARAM").toInt(), 1);
        control<bell::DurationBox>(*form, "EditCalmaSuresi2")->setValue(8);
    }
    // Exit saves into that one row.
    QCOMPARE(scalar("SELECT count(*) FROM PARAM").toInt(), 1);
    // The row count stays 1 because the exit save updates the row made at the start and does not
    // add another.
    QCOMPARE(scalar("SELECT CALMASURESI2 FROM PARAM").toInt(), 8);
    QCOMPARE(scalar("SELECT ACILISTABASLA FROM PARAM").toInt(), 0);
    QVERIFY(m_boxes->texts().isEmpty());
}

void tst_AnaForm::settingsSurviveARestart()
{
    // The file is empty but has to exist: a path with blanks is kept whole when it names a file,
    // while the typed one below, which names none, is cut at its first blank.
    QFile bellFile(m_dir->filePath("Zil Sesi 1.wav"));
    QVERIFY(bellFile.open(QIODevice::WriteOnly));
    bellFile.close();
    // 134 characters with a non-ASCII letter in them, to show that neither the edit nor the column
    // shortens or garbles a path.
    const QString longPath =
        QStringLiteral("/") + QString(120, QLatin1Char('z')) + QStringLiteral("/teneffüs.ogg");
    {
        auto form = makeForm();
        control<bell::FileNameEdit>(*form, "FilenameEdit1")->setFileName(bellFile.fileName());
        QVERIFY(form->SettingsChanged);
        // Typed, not chosen: a path with a blank that names no file keeps only its first item.
        control<bell::FileNameEdit>(*form, "FilenameEdit2")->setText("/yok/zil sesi.wav");
        control<bell::FileNameEdit>(*form, "FilenameEdit3")->setFileName(longPath);
        // The fraction is dropped on saving, not rounded: 2.7 is stored as 2, where rounding would
        // give 3. After the restart the box shows 2.
        control<bell::DurationBox>(*form, "EditCalmaSuresi1")->setValue(2.7);
        auto *second = control<bell::DurationBox>(*form, "EditCalmaSuresi2");
        second->setFocus();
        // Selecting first makes the typed digits replace the present value. Return then commits
        // the entry, and 900 is brought down to the upper limit of 500.
        second->selectAll();
        QTest::keyClicks(second, "900");
        QTest::keyClick(second, Qt::Key_Return);
        QCOMPARE(second->value(), 500.0);
        control<QCheckBox>(*form, "CheckBoxAcilis")->setChecked(true);
        // An explicit save clears the flag. The change to 17 made after it sets the flag again, so
        // that value can reach the file only through the save at the end of the scope.
        QVERIFY(form->SaveSettings());
        QVERIFY(!form->SettingsChanged);
        QCOMPARE(scalar("SELECT CALMASURESI1 FROM PARAM").toInt(), 2);
        control<bell::DurationBox>(*form, "EditCalmaSuresi3")->setValue(17);
    }
    QCOMPARE(scalar("SELECT count(*) FROM PARAM").toInt(), 1);
    QCOMPARE(scalar("SELECT CALMASURESI3 FROM PARAM").toInt(), 17);

    auto form = makeForm();
    QCOMPARE(control<bell::FileNameEdit>(*form, "FilenameEdit1")->fileName(), bellFile.fileName());
    // The edit shows a path containing blanks in quotes, while fileName() gives it without them.
    // Code that needs the path must use fileName() and not text().
    QCOMPARE(control<bell::FileNameEdit>(*form, "FilenameEdit1")->text(),
             '"' + bellFile.fileName() + '"');
    QCOMPARE(control<bell::FileNameEdit>(*form, "FilenameEdit2")->fileName(),
             QStringLiteral("/yok/zil"));
    QCOMPARE(control<bell::FileNameEdit>(*form, "FilenameEdit3")->fileName(), longPath);
    QCOMPARE(control<bell::DurationBox>(*form, "EditCalmaSuresi1")->value(), 2.0);
    QCOMPARE(control<bell::DurationBox>(*form, "EditCalmaSuresi2")->value(), 500.0);
    QVERIFY(control<QCheckBox>(*form, "CheckBoxAcilis")->isChecked());
    // Auto-start: ringing from the start.
    QVERIFY(control<QTimer>(*form, "Timer1")->isActive());
    QCOMPARE(control<QAction>(*form, "ActionDuraklat")->text(), QStringLiteral("&Duraklat"));
    QVERIFY(!form->SettingsChanged);
}

void tst_AnaForm::foreignDatabaseOpensTheWindowAndChangesNothing_data()
{
    // The first column chooses how the file is made: true builds a real SQLite file whose SAATLER
    // has other columns, false writes plain text. The second is a part of the message expected for
    // it.
    QTest::addColumn<bool>("sqlite");
    QTest::addColumn<QString>("message");
    QTest::addRow("tables with other columns")
        << true << "SAATLER tablosunun sütunları bu programın beklediğinden farklı";
    QTest::addRow("not a database") << false << "Veritabanı açılamadı";
}

void tst_AnaForm::foreignDatabaseOpensTheWindowAndChangesNothing()
{
    QFETCH(bool, sqlite);
    QFETCH(QString, message);
    if (sqlite) {
        QVERIFY(sql("CREATE TABLE SAATLER (REF INTEGER PRIMARY KEY, ZAMAN TEXT)"));
        QVERIFY(sql("INSERT INTO SAATLER (ZAMAN) VALUES ('08:00')"));
    } else {
        QFile file(m_dir->filePath("belvane.db"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        // SQLite takes an empty file for a new database, so the file needs content. 300 lines of
        // 21 bytes, 6300 in all, are more than its 100-byte header and do not begin like one.
        file.write(QByteArray("Ders zilleri listesi\n").repeated(300));
    }
    // Taken before the form opens the file and compared after the form is gone, so that opening, a
    // tick and the exit save are all covered.
    const QByteArray before = fileHash(m_dir->filePath("belvane.db"));
    {
        auto form = makeForm();
        QVERIFY(form->isVisible());
        QTRY_COMPARE(m_boxes->texts().size(), 1);
        QVERIFY2(m_boxes->texts().first().contains(message), qPrintable(m_boxes->texts().first()));
        QVERIFY(!control<QTimer>(*form, "Timer1")->isActive());
        // Ringing cannot start, and the reason is not told again at every tick.
        QVERIFY(!control<QAction>(*form, "ActionDuraklat")->isEnabled());
        // Called directly, because a disabled action does not pass on a trigger. The slot has to
        // refuse by itself.
        form->ActionDuraklatExecute();
        QVERIFY(!control<QTimer>(*form, "Timer1")->isActive());
        // The buttons do nothing harmful without tables.
        form->ActionSatirEkleExecute();
        form->ActionSatirSilExecute();
        // Setting the flag by hand gives both the tick and the exit something to save. Still
        // exactly one message may have been told, the one from the start.
        form->SettingsChanged = true;
        form->Timer1Timer();
        QCOMPARE(m_boxes->texts().size(), 1);
        QVERIFY(shownMessages().isEmpty());
    }
    QCOMPARE(fileHash(m_dir->filePath("belvane.db")), before);
}

void tst_AnaForm::failedSaveInATickIsShownAndTriedAgain()
{
    auto form = makeForm();
    // The row is added after the form has read the schedule. The tick finds it all the same, since
    // it does not depend on what the grid holds.
    QVERIFY(sql("INSERT INTO SAATLER (GUN, SAAT, TIP) VALUES (2, '10:00:00', 1)"));
    // The trigger rejects updates of PARAM only. SAATLER stays writable, so the bell can be
    // stamped as rung while the save of the settings fails.
    QVERIFY(sql("CREATE TRIGGER held BEFORE UPDATE ON PARAM BEGIN SELECT RAISE(ABORT, 'PARAM "
                "kilitli'); END"));
    control<bell::FileNameEdit>(*form, "FilenameEdit1")->setFileName("/zil/bir.wav");
    form->ActionDuraklatExecute();

    // The save fails after the bell has started: shown, and the next tick tries again.
    form->Timer1Timer();
    QCOMPARE(shownMessages().size(), 1);
    QVERIFY2(shownMessages().first().contains("PARAM kilitli"),
             qPrintable(shownMessages().first()));
    QCOMPARE(m_device->opened, QStringList{"/zil/bir.wav"});
    // The flag must survive the failed save, since it is what makes the next tick try again.
    QVERIFY(form->SettingsChanged);
    QVERIFY(control<QTimer>(*form, "Timer1")->isActive());

    QVERIFY(sql("DROP TRIGGER held"));
    // Five seconds on, the 10:00:00 bell is still in its window, but it is stamped and does not
    // sound a second time. The one message counted below is the first tick's box, still open.
    m_clock->set(Tuesday.addSecs(5));
    form->Timer1Timer();
    QCOMPARE(shownMessages().size(), 1);
    QVERIFY(!form->SettingsChanged);
    QCOMPARE(scalar("SELECT FILE1 FROM PARAM").toString(), QStringLiteral("/zil/bir.wav"));
    QCOMPARE(m_device->opened, QStringList{"/zil/bir.wav"});
}

// The settings are saved when the window closes, and a failure is told then, while it stands;
// its end tries once more and shows nothing.
void tst_AnaForm::failedExitSaveIsToldWhenTheWindowCloses()
{
    // Starting and closing a form once creates the tables. CREATE TRIGGER needs PARAM to be there,
    // and many tests below prepare their rows in the same way.
    makeForm().reset();
    const int before = scalar("SELECT CALMASURESI1 FROM PARAM").toInt();
    QVERIFY(sql("CREATE TRIGGER held BEFORE UPDATE ON PARAM BEGIN "
                "SELECT RAISE(ABORT, 'PARAM kilitli'); END"));
    auto form = makeForm();
    // Derived from the stored value so that it is sure to differ from it. Setting the value
    // already there would leave nothing to save and no failure to tell.
    control<bell::DurationBox>(*form, "EditCalmaSuresi1")->setValue(before + 2);
    QSignalSpy closed(form.get(), &TForm1::closed);
    form->close();
    QCOMPARE(closed.size(), 1);
    QCOMPARE(m_boxes->texts().size(), 1);
    QVERIFY2(m_boxes->texts().first().contains("Ayarlar kaydedilemedi")
                 && m_boxes->texts().first().contains("PARAM kilitli"),
             qPrintable(m_boxes->texts().first()));
    // The trigger still stands, so the try made on destruction fails as well. It stays silent, and
    // the number in the file is the one from before.
    form.reset();
    QCOMPARE(m_boxes->texts().size(), 1);
    QCOMPARE(scalar("SELECT CALMASURESI1 FROM PARAM").toInt(), before);
}

void tst_AnaForm::tickSavesChangedSettingsAndRingsTheDueBell()
{
    // Only SAATLER is built beforehand. The form meets a file that already has rows and must add
    // what else it needs, PARAM included, without touching them.
    for (const QString &statement : bell::Schema::table("SAATLER").statements())
        QVERIFY(sql(statement));
    // At 10:00:00 on a Tuesday the first row is two seconds overdue and still rings, the second
    // lies 40 minutes ahead, and the third belongs to Monday. The grid therefore shows two rows,
    // and one bell is due.
    QVERIFY(
        sql("INSERT INTO SAATLER (GUN, SAAT, TIP) VALUES (2, '09:59:58', 2), (2, '10:40:00', 3), "
            "(1, '10:00:00', 1)"));
    auto form = makeForm();
    auto *grid = control<QTableView>(*form, "RxDBGrid1");
    QCOMPARE(grid->model()->rowCount(), 2);

    control<bell::FileNameEdit>(*form, "FilenameEdit2")->setFileName("/zil/iki.wav");
    control<bell::DurationBox>(*form, "EditCalmaSuresi2")->setValue(2.9);
    QVERIFY(form->SettingsChanged);
    form->ActionDuraklatExecute();
    QVERIFY(control<QTimer>(*form, "Timer1")->isActive());

    // One tick does both jobs: it stores the changed settings and rings the due type-2 bell with
    // the file and duration just entered.
    form->Timer1Timer();
    QVERIFY(m_boxes->texts().isEmpty());
    QVERIFY(!form->SettingsChanged);
    QCOMPARE(scalar("SELECT FILE2 FROM PARAM").toString(), QStringLiteral("/zil/iki.wav"));
    QCOMPARE(m_device->opened, QStringList{"/zil/iki.wav"});
    // 2.9 s plays 2 s.
    QCOMPARE(m_device->played, (QList<QPair<qint64, qint64>>{{0, 2000}}));
    // The stamp is the time the bell rang, 10:00:00, not the row's own 09:59:58. The table keeps
    // it with the year first and milliseconds; the grid shows the day first and whole seconds.
    QCOMPARE(scalar("SELECT SONCALMA FROM SAATLER WHERE SAAT = '09:59:58'").toString(),
             QStringLiteral("2026-09-15 10:00:00.000"));
    QCOMPARE(grid->model()->index(0, bell::ScheduleModel::ColumnLastRing).data().toString(),
             QStringLiteral("15.09.2026 10:00:00"));
    QVERIFY(control<QTimer>(*form, "Timer1")->isActive());

    // The next tick in the same window rings nothing.
    m_clock->set(Tuesday.addSecs(5));
    form->Timer1Timer();
    QCOMPARE(m_device->opened.size(), 1);
}

void tst_AnaForm::failedBellNeverSilencesTheNextBell()
{
    makeForm().reset();
    // Only type 1 is given a file below, so the 10:00:00 bell is bound to fail and the 10:00:20
    // one can play.
    QVERIFY(
        sql("INSERT INTO SAATLER (GUN, SAAT, TIP) VALUES (2, '10:00:00', 3), (2, '10:00:20', 1)"));
    auto form = makeForm();
    control<bell::FileNameEdit>(*form, "FilenameEdit1")->setFileName("/zil/bir.wav");
    form->ActionDuraklatExecute();
    auto *timer = control<QTimer>(*form, "Timer1");

    // Type 3 has no file: the message is shown, the row stamped, and the timer runs on meanwhile.
    form->Timer1Timer();
    QCOMPARE(shownMessages(), QStringList{"Kaynak bulunamadı."});
    QVERIFY(timer->isActive());
    // A failed bell is stamped like one that rang; without the stamp it would fail again at each
    // tick in its window.
    QVERIFY(!scalar("SELECT SONCALMA FROM SAATLER WHERE SAAT = '10:00:00'").isNull());

    // The type-1 bell 20 s later rings on time with the message still on the screen.
    m_clock->set(Tuesday.addSecs(21));
    form->Timer1Timer();
    QCOMPARE(m_device->opened, QStringList{"/zil/bir.wav"});
    QCOMPARE(shownMessages(), QStringList{"Kaynak bulunamadı."});

    // The same failure again is not stacked on the box still shown; once it is closed it shows.
    // (A bell rings once in its window: new rows fail again.)
    QVERIFY(sql("INSERT INTO SAATLER (GUN, SAAT, TIP) VALUES (2, '10:00:01', 3)"));
    // The clock goes back from 10:00:21 to 10:00:02, one second past the new row. The 10:00:00
    // bell is already stamped and the 10:00:20 one is not yet due, so the new row is the only one
    // that can fail here.
    m_clock->set(Tuesday.addSecs(2));
    form->Timer1Timer();
    QCOMPARE(shownMessages(), QStringList{"Kaynak bulunamadı."});
    // These boxes do not block and are not answered by m_boxes, so the test closes them itself, by
    // the default button where there is one.
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (auto *box = qobject_cast<QMessageBox *>(widget); box && box->isVisible())
            box->defaultButton() ? box->defaultButton()->click() : box->accept();
    }
    QTRY_VERIFY(shownMessages().isEmpty());
    QVERIFY(sql("INSERT INTO SAATLER (GUN, SAAT, TIP) VALUES (2, '10:00:03', 3)"));
    m_clock->set(Tuesday.addSecs(4));
    form->Timer1Timer();
    QCOMPARE(shownMessages(), QStringList{"Kaynak bulunamadı."});
    // None of the failures came as a modal box, which would have held up the ticks behind it.
    QVERIFY(m_boxes->texts().isEmpty());
}

void tst_AnaForm::choiceMadeWhileABellFileOpens_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<bool>("runsAfter");
    QTest::addColumn<QString>("caption");
    // Both choices end ringing: the timer must be off afterwards, and the action's text offers to
    // start it again.
    QTest::addRow("pause") << "ActionDuraklat" << false << "&Etkinleştir";
    QTest::addRow("close") << "ActionProgramiKapat" << false << "&Etkinleştir";
}

void tst_AnaForm::choiceMadeWhileABellFileOpens()
{
    QFETCH(QString, action);
    QFETCH(bool, runsAfter);
    QFETCH(QString, caption);
    makeForm().reset();
    QVERIFY(sql("INSERT INTO SAATLER (GUN, SAAT, TIP) VALUES (2, '10:00:00', 1)"));
    auto form = makeForm();
    control<bell::FileNameEdit>(*form, "FilenameEdit1")->setFileName("/zil/bir.wav");
    form->ActionDuraklatExecute();
    auto *timer = control<QTimer>(*form, "Timer1");
    // The user acts from the window or the tray while the media system opens the file.
    m_device->whileOpening = [&] {
        // Runs inside the Timer1Timer call below, at the moment the device opens the file. The
        // tick has stopped the timer for that time, so on its way out it must not simply start it
        // again: the user may have paused meanwhile.
        QVERIFY(!timer->isActive());
        control<QAction>(*form, action.toLatin1().constData())->trigger();
        // A tick arriving within the tick. The bell is still due, and a second entry in opened
        // would show that it had been started twice.
        form->Timer1Timer();
    };
    form->Timer1Timer();
    // The lambda holds this function's locals by reference, while the device belongs to the
    // fixture and outlives them.
    m_device->whileOpening = nullptr;
    QCOMPARE(m_device->opened.size(), 1);
    QCOMPARE(timer->isActive(), runsAfter);
    QCOMPARE(control<QAction>(*form, "ActionDuraklat")->text(), caption);
}

void tst_AnaForm::unreadableSettingsKeepRingingOff()
{
    makeForm().reset();
    // Auto-start is on and a bell is due, so ringing would begin at once if the settings could be
    // read. Only the damage made below can keep it off.
    QVERIFY(sql("UPDATE PARAM SET ACILISTABASLA = 1, FILE1 = '/zil/bir.wav'"));
    QVERIFY(sql("INSERT INTO SAATLER (GUN, SAAT, TIP) VALUES (2, '10:00:00', 1)"));
    // A damaged PARAM: its table page is overwritten, the rest of the file still reads.
    const int page = scalar("PRAGMA page_size").toInt();
    // SQLite numbers pages from 1, so page n begins at (n - 1) * page size: root page 3 with pages
    // of 4096 bytes starts at byte 8192.
    const int root = scalar("SELECT rootpage FROM sqlite_master WHERE name = 'PARAM'").toInt();
    // Page 1 holds the file header and sqlite_master. Overwriting it would make the whole file
    // unreadable, which is a different case from one damaged table.
    QVERIFY(page > 0 && root > 1);
    {
        QFile file(m_dir->filePath("belvane.db"));
        QVERIFY(file.open(QIODevice::ReadWrite));
        QVERIFY(file.seek(qint64(root - 1) * page));
        // 0xff is not a valid type byte for a b-tree page, so SQLite reports the page as malformed
        // instead of finding an empty table.
        file.write(QByteArray(page, '\xff'));
    }
    const QByteArray before = fileHash(m_dir->filePath("belvane.db"));
    {
        auto form = makeForm();
        QTRY_COMPARE(m_boxes->texts().size(), 1);
        QVERIFY2(m_boxes->texts().first().contains("Ayarlar okunamadı"),
                 qPrintable(m_boxes->texts().first()));
        // Ringing stays off, a tick that comes all the same says nothing, and nothing is saved.
        QVERIFY(!control<QTimer>(*form, "Timer1")->isActive());
        QVERIFY(!control<QAction>(*form, "ActionDuraklat")->isEnabled());
        // Gives the tick and the exit a change they would otherwise save. Writing it would replace
        // settings that could not be read, so the hash must stay the same.
        control<bell::FileNameEdit>(*form, "FilenameEdit1")->setFileName("/zil/baska.wav");
        form->Timer1Timer();
        QVERIFY(!control<QTimer>(*form, "Timer1")->isActive());
        QVERIFY(m_device->opened.isEmpty());
        QVERIFY(shownMessages().isEmpty());
        // The schedule is still there to see and edit.
        QCOMPARE(control<QTableView>(*form, "RxDBGrid1")->model()->rowCount(), 1);
    }
    QCOMPARE(m_boxes->texts().size(), 1);
    QCOMPARE(fileHash(m_dir->filePath("belvane.db")), before);
}

void tst_AnaForm::unreadableTimeKeepsTheNewRowOpen()
{
    makeForm().reset();
    QVERIFY(sql("INSERT INTO SAATLER (GUN, SAAT, TIP) VALUES (2, '08:00:00', 1)"));
    auto form = makeForm();
    form->activateWindow();
    auto *grid = control<QTableView>(*form, "RxDBGrid1");
    auto *model = grid->model();
    grid->setFocus();
    form->ActionSatirEkleExecute();
    const int open = grid->currentIndex().row();
    // For a cell in edit, indexWidget() returns its open editor. A null here would mean that
    // adding a row did not start editing its time.
    QWidget *editor = grid->indexWidget(grid->currentIndex());
    QVERIFY(editor);
    QTest::keyClicks(editor, "25:99");
    // Leaving the row: the message, and the row stays open and current with what was typed.
    QTest::keyClick(editor, Qt::Key_Down);
    QTRY_VERIFY(m_boxes->texts().contains("'25:99' geçerli bir saat değil"));
    // The current cell returns to the row only after the message, through the event loop, so the
    // test has to wait for it.
    QTRY_COMPARE(grid->currentIndex().row(), open);
    QCOMPARE(model->rowCount(), 2);
    QCOMPARE(model->index(open, bell::ScheduleModel::ColumnTime).data().toString(),
             QStringLiteral("25:99"));
    // The model shows two rows while the table has one: an open row lives in the model alone until
    // it is left with valid contents.
    QCOMPARE(scalar("SELECT count(*) FROM SAATLER").toInt(), 1);
    // Mended and left, it is stored.
    QVERIFY(model->setData(model->index(open, bell::ScheduleModel::ColumnTime), "07:45"));
    // Making another row current is what stores the open one. The condition picks the other of the
    // two rows wherever the new one was inserted.
    grid->setCurrentIndex(model->index(open == 0 ? 1 : 0, bell::ScheduleModel::ColumnTime));
    QTRY_COMPARE(scalar("SELECT count(*) FROM SAATLER").toInt(), 2);
}

void tst_AnaForm::pauseToggleAndStopMusic()
{
    auto form = makeForm();
    auto *timer = control<QTimer>(*form, "Timer1");
    auto *button = control<QPushButton>(*form, "BitBtn1");
    QVERIFY(!timer->isActive());
    QTest::mouseClick(button, Qt::LeftButton);
    QVERIFY(timer->isActive());
    // In milliseconds, so a tick comes every ten seconds.
    QCOMPARE(timer->interval(), 10000);
    QCOMPARE(button->text(), QStringLiteral("&Duraklat"));
    QTest::mouseClick(button, Qt::LeftButton);
    QVERIFY(!timer->isActive());
    QCOMPARE(button->text(), QStringLiteral("&Etkinleştir"));

    // Stop music with nothing playing does nothing; while a bell sounds it stops it.
    QTest::mouseClick(control<QPushButton>(*form, "BitBtn2"), Qt::LeftButton);
    QCOMPARE(m_device->stops, 0);
    control<bell::FileNameEdit>(*form, "FilenameEdit1")->setFileName("/zil/bir.wav");
    // PlayBell(1) sounds type 1 at once, with no row in the schedule and with ringing paused;
    // stopping the music therefore has to work without the timer.
    QVERIFY(form->PlayBell(1));
    QVERIFY(m_device->playing);
    control<QAction>(*form, "ActionMuzigiDurdur")->trigger();
    QCOMPARE(m_device->stops, 1);
    QVERIFY(!m_device->playing);
}

void tst_AnaForm::gridRulesThroughTheWindow()
{
    {
        auto form = makeForm();
        auto *grid = control<QTableView>(*form, "RxDBGrid1");
        auto *model = grid->model();
        // A new row gets type 1; 4 is refused with the message and 1 stays.
        control<QAction>(*form, "ActionSatirEkle")->trigger();
        QCOMPARE(model->rowCount(), 1);
        const QModelIndex type = model->index(0, bell::ScheduleModel::ColumnBellType);
        QCOMPARE(type.data().toInt(), 1);
        // The refusal is told twice over: setData() returns false at once, and the message box
        // follows through the event loop.
        QVERIFY(!model->setData(type, "4"));
        QTRY_COMPARE(m_boxes->texts(), QStringList{"Zil çeşidini 1 ile 3 arası bir değer giriniz"});
        QCOMPARE(type.data().toInt(), 1);
        QVERIFY(model->setData(model->index(0, bell::ScheduleModel::ColumnTime), "08:30"));

        // Another weekday: the row is stored under it.
        control<QComboBox>(*form, "ComboBox1")->setCurrentIndex(3);
        // The row was begun under Tuesday but is stored with GUN 4, index 3 plus 1, because
        // changing the day takes the open row along. The time typed as 08:30 is stored as
        // 08:30:00.
        QCOMPARE(scalar("SELECT GUN || ' ' || SAAT || ' ' || TIP FROM SAATLER").toString(),
                 QStringLiteral("4 08:30:00 1"));

        // The same time again that day: the store's error, and the row stays open and current.
        control<QAction>(*form, "ActionSatirEkle")->trigger();
        const int open = grid->currentIndex().row();
        // Typed without the leading zero on purpose: it becomes 08:30:00 before it is stored and
        // so meets the row already there. Compared as typed, it would slip past the unique rule.
        QVERIFY(model->setData(model->index(open, bell::ScheduleModel::ColumnTime), "8:30"));
        grid->setCurrentIndex(model->index(open == 0 ? 1 : 0, bell::ScheduleModel::ColumnTime));
        // The count includes the earlier message about the bell type.
        QTRY_COMPARE(m_boxes->texts().size(), 2);
        QVERIFY2(m_boxes->texts().last().contains("UNIQUE"), qPrintable(m_boxes->texts().last()));
        QTRY_COMPARE(grid->currentIndex().row(), open);
        QCOMPARE(model->index(open, bell::ScheduleModel::ColumnTime).data().toString(),
                 QStringLiteral("08:30:00"));
        QCOMPARE(scalar("SELECT count(*) FROM SAATLER").toInt(), 1);

        // Corrected and left, it is stored in time order.
        QVERIFY(model->setData(model->index(open, bell::ScheduleModel::ColumnTime), "07:50"));
        grid->setCurrentIndex(model->index(open == 0 ? 1 : 0, bell::ScheduleModel::ColumnTime));
        QTRY_COMPARE(scalar("SELECT count(*) FROM SAATLER").toInt(), 2);
        QCOMPARE(model->index(0, bell::ScheduleModel::ColumnTime).data().toString(),
                 QStringLiteral("07:50:00"));

        // Delete takes the current row at once.
        grid->setCurrentIndex(model->index(1, bell::ScheduleModel::ColumnTime));
        control<QAction>(*form, "ActionSatirSil")->trigger();
        QCOMPARE(scalar("SELECT SAAT FROM SAATLER").toString(), QStringLiteral("07:50:00"));

        // A row left open at exit is dropped.
        control<QAction>(*form, "ActionSatirEkle")->trigger();
        // A valid time together with the default type would make this row storable, yet exit drops
        // it: only leaving the row or changing the day stores it. No message is shown for it
        // either.
        QVERIFY(model->setData(
            model->index(grid->currentIndex().row(), bell::ScheduleModel::ColumnTime), "12:00"));
    }
    QCOMPARE(scalar("SELECT count(*) FROM SAATLER").toInt(), 1);
    QCOMPARE(m_boxes->texts().size(), 2);
}

void tst_AnaForm::rowColours()
{
    auto form = makeForm();
    QVERIFY(
        sql("INSERT INTO SAATLER (GUN, SAAT, TIP) VALUES (2, '08:00:00', 1), (2, '09:00:00', 2), "
            "(2, '10:00:00', 3)"));
    // The rows were added behind the form's back. Choosing the day again makes the grid read them.
    form->ComboBox1Change();
    auto *model = control<QTableView>(*form, "RxDBGrid1")->model();
    // In row order, bell types 1, 2 and 3. An invalid QColor means that the cell keeps the grid's
    // normal background, as type 1 does.
    const QList<QColor> expected{QColor(), QColor(0, 255, 255), QColor(255, 251, 240)};
    for (int row = 0; row < 3; ++row) {
        QColor background;
        form->RxDBGrid1GetCellParams(model->index(row, bell::ScheduleModel::ColumnLastRing),
                                     background, false);
        QCOMPARE(background, expected[row]);
        QColor highlighted;
        // With the last argument true the cell is highlighted. The colour must then be left unset
        // even for types 2 and 3, so that the selection stays visible.
        form->RxDBGrid1GetCellParams(model->index(row, bell::ScheduleModel::ColumnTime),
                                     highlighted, true);
        QVERIFY(!highlighted.isValid());
    }
}

void tst_AnaForm::weekdayWhereThePendingTimeIsTaken()
{
    auto form = makeForm();
    // GUN 5 is Friday, index 4 in the chooser. Tuesday's grid is empty, so the row added next is
    // row 0.
    QVERIFY(sql("INSERT INTO SAATLER (GUN, SAAT, TIP) VALUES (5, '08:30:00', 1)"));
    auto *combo = control<QComboBox>(*form, "ComboBox1");
    auto *model = control<QTableView>(*form, "RxDBGrid1")->model();
    form->ActionSatirEkleExecute();
    QVERIFY(model->setData(model->index(0, bell::ScheduleModel::ColumnTime), "08:30"));

    // Friday has 08:30 already: the error, and the chooser goes back to the day the grid shows.
    combo->setCurrentIndex(4);
    QTRY_COMPARE(m_boxes->texts().size(), 1);
    QVERIFY2(m_boxes->texts().first().contains("UNIQUE"), qPrintable(m_boxes->texts().first()));
    // The chooser has to agree with the rows on the screen. The refused row is still open under
    // Tuesday, index 1, and has not been lost or stored.
    QCOMPARE(combo->currentIndex(), 1);
    QCOMPARE(model->rowCount(), 1);
    QCOMPARE(scalar("SELECT count(*) FROM SAATLER").toInt(), 1);

    // Picked again after the time is changed, the row goes to Friday.
    QVERIFY(model->setData(model->index(0, bell::ScheduleModel::ColumnTime), "08:40"));
    combo->setCurrentIndex(4);
    // Friday's own 08:30 and the 08:40 brought over.
    QCOMPARE(model->rowCount(), 2);
    QCOMPARE(scalar("SELECT count(*) FROM SAATLER WHERE GUN = 5").toInt(), 2);
}

void tst_AnaForm::typingInTheGrid()
{
    auto form = makeForm();
    QVERIFY(sql("INSERT INTO SAATLER (GUN, SAAT, TIP) VALUES (2, '08:00:00', 1)"));
    // Needed for the grid to show the row just inserted by SQL.
    form->ComboBox1Change();
    form->activateWindow();
    auto *grid = control<QTableView>(*form, "RxDBGrid1");
    auto *model = grid->model();
    grid->setFocus();

    // A new row opens with its time cell in edit; typing and moving down stores it.
    QTest::mouseClick(control<QWidget>(*form, "ToolButton1"), Qt::LeftButton);
    QWidget *editor = grid->indexWidget(grid->currentIndex());
    QVERIFY(editor);
    QTest::keyClicks(editor, "7:45");
    QTest::keyClick(editor, Qt::Key_Tab);
    // Tab commits the time and moves on to the bell type within the same row. The row itself is
    // stored only when Down leaves it.
    QTRY_COMPARE(grid->currentIndex().column(), int(bell::ScheduleModel::ColumnBellType));
    QTest::keyClick(grid, Qt::Key_Down);
    QTRY_COMPARE(scalar("SELECT count(*) FROM SAATLER").toInt(), 2);
    QCOMPARE(scalar("SELECT SAAT || ' ' || TIP FROM SAATLER WHERE REF = 2").toString(),
             QStringLiteral("07:45:00 1"));
    QCOMPARE(model->index(0, bell::ScheduleModel::ColumnTime).data().toString(),
             QStringLiteral("07:45:00"));
    // The new row sorts before 08:00, so the cursor, moved down by one, now stands on the old row
    // at index 1.
    QCOMPARE(grid->currentIndex().row(), 1);

    // Typing a bell type out of range in a cell: the message, and the stored type stays.
    grid->setCurrentIndex(model->index(1, bell::ScheduleModel::ColumnBellType));
    grid->edit(grid->currentIndex());
    editor = grid->indexWidget(grid->currentIndex());
    QVERIFY(editor);
    // Ctrl+A makes the 5 replace the 1 in the cell instead of joining it.
    QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(editor, "5");
    QTest::keyClick(editor, Qt::Key_Return);
    QTRY_COMPARE(m_boxes->texts(), QStringList{"Zil çeşidini 1 ile 3 arası bir değer giriniz"});
    QCOMPARE(model->index(1, bell::ScheduleModel::ColumnBellType).data().toInt(), 1);

    // Down on the last row appends a row; leaving it empty drops it again.
    grid->setFocus();
    // The Down key below is meant for the grid. While an editor is open, the grid does not move by
    // rows in the same way, so the test waits until it is gone.
    QTRY_VERIFY(!grid->indexWidget(grid->currentIndex()));
    grid->setCurrentIndex(model->index(1, bell::ScheduleModel::ColumnTime));
    QTest::keyClick(grid, Qt::Key_Down);
    QCOMPARE(model->rowCount(), 3);
    QCOMPARE(grid->currentIndex().row(), 2);
    QTest::keyClick(grid, Qt::Key_Up);
    QTRY_COMPARE(model->rowCount(), 2);

    // Ctrl+Del asks first, then deletes the current row.
    grid->setCurrentIndex(model->index(0, bell::ScheduleModel::ColumnTime));
    QTest::keyClick(grid, Qt::Key_Delete, Qt::ControlModifier);
    // The key asks before deleting, unlike ActionSatirSil, which deletes at once. The box driver
    // has answered by the time keyClick() returns, so the row, 07:45, is already gone in the next
    // check.
    QCOMPARE(m_boxes->texts().last(), QStringLiteral("Kayıt silinsin mi?"));
    QCOMPARE(scalar("SELECT count(*) FROM SAATLER").toInt(), 1);
    QCOMPARE(scalar("SELECT SAAT FROM SAATLER").toString(), QStringLiteral("08:00:00"));

    // Insert opens a new row at the current one.
    QTest::keyClick(grid, Qt::Key_Insert);
    QCOMPARE(model->rowCount(), 2);
    QCOMPARE(model->index(grid->currentIndex().row(), bell::ScheduleModel::ColumnBellType)
                 .data()
                 .toInt(),
             1);
}

void tst_AnaForm::minimisedWithoutANotificationAreaStaysOnTheTaskbar()
{
    // The offscreen platform has no notification area.
    QVERIFY(!QSystemTrayIcon::isSystemTrayAvailable());
    auto form = makeForm();
    control<QAction>(*form, "ActionDuraklat")->trigger();
    form->showMinimized();
    // The second round handles whatever the minimise has queued in turn, so that a late attempt to
    // hide the window would show up here.
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    // With no tray icon to click, a hidden window could not be brought back. It stays minimised
    // instead, and ringing goes on.
    QVERIFY(form->isVisible());
    QVERIFY(form->isMinimized());
    QVERIFY(!control<QSystemTrayIcon>(*form, "RxTrayIcon1")->isVisible());
    QVERIFY(control<QTimer>(*form, "Timer1")->isActive());
}

// Another program holds belvane.db across a bell: the bell rings, the grid keeps its rows and
// columns, a day chosen meanwhile is refused in Turkish, and the first tick after the lock shows
// that day's rows.
void tst_AnaForm::gridComesBackOnceAHeldFileIsFree()
{
    makeForm().reset();
    // Two bells for Tuesday and one for Monday: the row count and the bell type will tell which
    // day the grid shows.
    QVERIFY(sql("INSERT INTO SAATLER (GUN, SAAT, TIP) VALUES (2, '10:00:00', 1), "
                "(2, '10:05:00', 2), (1, '08:30:00', 3)"));
    m_clock->set(Tuesday.addSecs(-60));
    auto form = makeForm();
    auto *grid = control<QTableView>(*form, "RxDBGrid1");
    control<bell::FileNameEdit>(*form, "FilenameEdit1")->setFileName("/zil/bir.wav");
    form->ActionDuraklatExecute();
    // At 09:59:00 nothing is due. This tick stores the changed file name while the database is
    // still free, so the next one meets the lock with only the bell to deal with.
    form->Timer1Timer();
    QCOMPARE(grid->model()->rowCount(), 2);

    OtherProgram other(m_dir->filePath("belvane.db"));
    // An exclusive transaction keeps the form from reading and writing, so the ring at 10:00:00
    // cannot wait for the file.
    QVERIFY(other.hold("BEGIN EXCLUSIVE"));
    m_clock->set(Tuesday);
    form->Timer1Timer();
    QCOMPARE(m_device->opened, QStringList{"/zil/bir.wav"});
    // The tick tells of the lock in a box that does not block; the refused day below is told in a
    // modal one. That is why the two are checked in different places.
    QCOMPARE(shownMessages(), QStringList{bell::BellService::databaseHeldText()});
    QCOMPARE(grid->model()->rowCount(), 2);
    QCOMPARE(grid->model()->headerData(bell::ScheduleModel::ColumnTime, Qt::Horizontal).toString(),
             QStringLiteral("Saat"));

    control<QComboBox>(*form, "ComboBox1")->setCurrentIndex(0);
    const QStringList told = m_boxes->texts();
    QCOMPARE(told.size(), 1);
    // The second condition makes sure that the SQL driver's own English text is not shown with the
    // message.
    QVERIFY2(told[0].startsWith(QStringLiteral("veritabanı dosyasını şu anda başka bir program "
                                               "kullanıyor"))
                 && !told[0].contains(QStringLiteral("Unable")),
             qPrintable(told[0]));

    other.release();
    m_clock->set(Tuesday.addSecs(10));
    form->Timer1Timer();
    // The chosen Monday was kept through the lock, unlike a day refused because of an open row,
    // where the chooser goes back. The tick then loads its single row of type 3.
    QCOMPARE(control<QComboBox>(*form, "ComboBox1")->currentIndex(), 0);
    QCOMPARE(grid->model()->rowCount(), 1);
    QCOMPARE(grid->model()->index(0, bell::ScheduleModel::ColumnBellType).data().toInt(), 3);
    QCOMPARE(grid->model()->headerData(bell::ScheduleModel::ColumnTime, Qt::Horizontal).toString(),
             QStringLiteral("Saat"));
    // The bell rang while the history could not be written. Its entry is there now, and only once.
    QCOMPARE(scalar("SELECT count(*) FROM ZIL_GECMISI WHERE SONUC = 'CALDI'").toInt(), 1);
}

// Expands to a main() that creates the QApplication the widgets need. The moc include has to come
// after the class, as it defines the meta-object of a class declared in this source file.
QTEST_MAIN(tst_AnaForm)
#include "tst_AnaForm.moc"
