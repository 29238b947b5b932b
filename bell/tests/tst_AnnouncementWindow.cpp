// The Anons window as the operator uses it: a typed text spoken, a kept recording played, each
// through the sound desk (pulled by the test) and written down with what was said.
#include "core/announce/SpeechRenderer.h"
#include "core/ring/BellSession.h"
#include "player/BellPlayer.h"
#include "player/DeskMediaDevice.h"
#include "player/SoundDesk.h"
#include "support/bell/DrivenClock.h"
#include "support/bell/FakePanel.h"
#include "support/bell/RecordingOutput.h"
#include "windows/AnnouncementWindow.h"

#include <QDir>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <memory>

using namespace bell;
using testsupport::OutputLog;

namespace {

// Result, text and file of each announcement, in the order written. A query that fails gives one
// row that cannot match an expected one.
QStringList announcementRows(const QSqlDatabase &db)
{
    QSqlQuery query(db);
    QStringList rows;
    if (!query.exec("SELECT SONUC, MESAJ, DOSYA FROM ZIL_GECMISI WHERE MESAJ LIKE 'ANONS:%' "
                    "ORDER BY REF"))
        return {"unreadable"};
    while (query.next())
        rows << query.value(0).toString() + "|" + query.value(1).toString() + "|"
                    + query.value(2).toString();
    return rows;
}

} // namespace

// Both data rows share one test: only the widgets used and the expected history row differ, while
// the pulling and the checks on the sound are the same.
class tst_AnnouncementWindow : public QObject
{
    Q_OBJECT

private slots:
    void playsWhatIsAsked_data();
    void playsWhatIsAsked();
};

void tst_AnnouncementWindow::playsWhatIsAsked_data()
{
    QTest::addColumn<QString>("how");
    QTest::addRow("typed text") << "text";
    QTest::addRow("kept recording") << "recording";
}

void tst_AnnouncementWindow::playsWhatIsAsked()
{
    QFETCH(QString, how);

    // Declared first and so destroyed last, after the window and the session that use the folder.
    QTemporaryDir data;
    // A recording kept from an earlier day.
    const QString recording = data.filePath("anonslar/kayitlar/kayit-20260914-101500.wav");
    // The recordings' folder has to exist before the WAV can be written into it.
    QVERIFY(QDir().mkpath(QFileInfo(recording).absolutePath()));
    QVERIFY(testsupport::writeLevelWav(recording, 3000, 1500));

    testsupport::DrivenClock clock;
    clock.set(QDateTime(QDate(2026, 9, 15), QTime(10, 0)));
    auto log = std::make_shared<OutputLog>();
    BellPlayer player(std::make_unique<DeskMediaDevice>(
        std::make_unique<SoundDesk>(std::make_unique<testsupport::RecordingOutput>(log))));
    testsupport::FakePanel panel;
    // The clock, the player and the panel are declared above the session, so they outlive it.
    BellSession session(clock, player, panel);
    QVERIFY2(session.open(data.path()), qPrintable(session.errorString()));

    // The recording is written before the window is built, since the list is checked without any
    // refresh.
    AnnouncementWindow window(session);
    window.show();
    // Widgets are found by object name; a renamed one gives null, which is checked before use.
    auto *list = window.findChild<QListWidget *>("ListKayitlar");
    auto *state = window.findChild<QLabel *>("LabelDurum");
    QVERIFY(list && state);
    QCOMPARE(list->count(), 1);
    // The list leaves out the .wav ending, while the history row below keeps the whole file name.
    QCOMPARE(list->item(0)->text(), QString("kayit-20260914-101500"));

    QString expected;
    if (how == "text") {
        const QString text = "Öğrencilerimiz bahçede toplansın.";
        // Typed as a paste would type it: the test keyboard knows no Turkish letters.
        window.findChild<QPlainTextEdit *>("EditMetin")->insertPlainText(text);
        // The click is handled before mouseClick() returns, so the label can be checked at once.
        QTest::mouseClick(window.findChild<QPushButton *>("ButtonSeslendir"), Qt::LeftButton);
        QCOMPARE(state->text(), QString("Metin sese çevriliyor…"));
        expected = "CALDI|ANONS: " + text + "|" + SpeechRenderer(data.path()).pathFor(text);
    } else {
        // The test selects nothing in the list, so the button must work on the only recording as
        // the window shows it at first.
        QTest::mouseClick(window.findChild<QPushButton *>("ButtonKayitCal"), Qt::LeftButton);
        expected = "CALDI|ANONS: kayit-20260914-101500.wav|" + recording;
    }
    // The speaker is the desk's: nothing sounds until it is pulled.
    QTRY_VERIFY_WITH_TIMEOUT(log->source != nullptr, 60000);
    // The label tells when the announcement is over. The limit of 20 seconds of sound makes a
    // stalled one fail at the next check instead of looping forever.
    for (int pulled = 0; state->text() != "Anons okundu." && pulled < 20000; pulled += 20) {
        log->pull(20);
        QCoreApplication::processEvents();
    }
    QCOMPARE(state->text(), QString("Anons okundu."));
    // More than 24000 loud samples means over half a second of real sound at 48000 a second. The
    // limit is low enough for speech with its pauses; the recording alone lasts 1500 ms, or 72000
    // samples.
    QVERIFY(std::count_if(log->left.cbegin(), log->left.cend(),
                          [](qint16 v) { return std::abs(int(v)) > 500; })
            > 48000 / 2);
    QCOMPARE(announcementRows(session.database()), QStringList{expected});
}

// Widgets need a QApplication, which this macro creates.
QTEST_MAIN(tst_AnnouncementWindow)
#include "tst_AnnouncementWindow.moc"
