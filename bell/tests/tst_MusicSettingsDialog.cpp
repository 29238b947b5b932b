// "Teneffüs Müziği": what the dialog shows and gives back, the volume capped at the bells', and
// today's music times following the edits.
#include "windows/MusicSettingsDialog.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QSlider>
#include <QSpinBox>
#include <QTest>

using namespace bell;

namespace {

// Finds the list by its object name. When there is no such list the loop never runs and the result
// is empty, so a renamed widget shows up as a failed comparison instead of a null access.
QStringList listed(const MusicSettingsDialog &dialog)
{
    QStringList texts;
    const auto *list = dialog.findChild<QListWidget *>("ListBugun");
    for (int i = 0; list && i < list->count(); ++i)
        texts << list->item(i)->text();
    return texts;
}

} // namespace

class tst_MusicSettingsDialog : public QObject
{
    Q_OBJECT

private slots:
    void showsAndGivesBackTheSettings();
    void volumeNeverAboveTheBells();
    void todaysTimesFollowTheEdits();
};

void tst_MusicSettingsDialog::showsAndGivesBackTheSettings()
{
    MusicSettings settings;
    settings.folder = "/srv/teneffüs müziği";
    settings.volume = 35;
    settings.bellType = 2;
    settings.startSeconds = 15;
    settings.stopSeconds = 90;
    // The bells' volume of 80 lies above the 35 asked for, so the cap changes nothing here. The
    // callback succeeds without giving any times.
    MusicSettingsDialog dialog(
        settings, 80, [](const MusicSettings &, QList<MusicWindow> &, QString &) { return true; });
    QCOMPARE(dialog.settings(), settings);
    QCOMPARE(dialog.findChild<QLabel *>("LabelYuzde")->text(), "%35");

    // The spaces around the path must be gone from what settings() gives back.
    dialog.findChild<QLineEdit *>("EditMuzikKlasoru")->setText("  /srv/başka  ");
    dialog.findChild<QSlider *>("SliderMuzikSesDuzeyi")->setValue(20);
    // The combo counts from 0 and the bell types from 1: index 0 is type 1.
    dialog.findChild<QComboBox *>("ComboZilTipi")->setCurrentIndex(0);
    dialog.findChild<QSpinBox *>("SpinBasla")->setValue(0);
    dialog.findChild<QSpinBox *>("SpinBitir")->setValue(120);
    const MusicSettings edited = dialog.settings();
    QCOMPARE(edited.folder, "/srv/başka");
    QCOMPARE(edited.volume, 20);
    QCOMPARE(edited.bellType, 1);
    QCOMPARE(edited.startSeconds, 0);
    QCOMPARE(edited.stopSeconds, 120);
    QCOMPARE(dialog.findChild<QLabel *>("LabelYuzde")->text(), "%20");
}

void tst_MusicSettingsDialog::volumeNeverAboveTheBells()
{
    MusicSettings settings;
    settings.volume = 40;
    MusicSettingsDialog dialog(
        settings, 25, [](const MusicSettings &, QList<MusicWindow> &, QString &) { return true; });
    auto *slider = dialog.findChild<QSlider *>("SliderMuzikSesDuzeyi");
    // Capped as soon as the dialog opens: the stored 40 already reads back as 25, with no edit
    // made.
    QCOMPARE(slider->maximum(), 25);
    QCOMPARE(dialog.settings().volume, 25);
    // QSlider bounds setValue() by its maximum, so 100 ends as 25.
    slider->setValue(100);
    QCOMPARE(dialog.settings().volume, 25);
    QCOMPARE(dialog.findChild<QLabel *>("LabelSesSiniri")->text(),
             "Zillerin ses düzeyini (%25) aşamaz.");
}

void tst_MusicSettingsDialog::todaysTimesFollowTheEdits()
{
    const QDate today(2026, 9, 15);
    QList<MusicSettings> asked;
    bool fail = false;
    // Captures by reference: the test reads the requests in asked and later turns on fail. Both
    // are declared before the dialog, so they outlive it.
    const auto windows = [&](const MusicSettings &settings, QList<MusicWindow> &found,
                             QString &error) {
        asked << settings;
        if (fail) {
            error = "Müzik zamanları hesaplanamadı: disk okunamadı";
            return false;
        }
        // Otherwise found stays as it came in, and true with an empty list means a day without
        // music.
        if (settings.isOn() && settings.startSeconds < 600)
            found = {{QDateTime(today, QTime(9, 10).addSecs(settings.startSeconds)),
                      QDateTime(today, QTime(9, 16))},
                     {QDateTime(today, QTime(11, 40, 30)), QDateTime(today, QTime(12, 26))}};
        return true;
    };
    MusicSettings settings;
    settings.folder = "/srv/muzik";
    MusicSettingsDialog dialog(settings, 100, windows);
    // Listed before any edit, so the dialog asks for the times while it is being built. The
    // default start of 30 seconds turns 09:10 into 09:10:30.
    QCOMPARE(listed(dialog), (QStringList{"09:10:30 – 09:16:00", "11:40:30 – 12:26:00"}));

    dialog.findChild<QSpinBox *>("SpinBasla")->setValue(45);
    QCOMPARE(asked.last().startSeconds, 45);
    QCOMPARE(listed(dialog), (QStringList{"09:10:45 – 09:16:00", "11:40:30 – 12:26:00"}));

    // 600 is the first start for which the callback gives no window.
    dialog.findChild<QSpinBox *>("SpinBasla")->setValue(600);
    QCOMPARE(listed(dialog), QStringList{"Bugün teneffüste müzik çalmayacak."});

    // The start is still 600, so the callback finds nothing either way; the empty folder alone
    // changes the message.
    dialog.findChild<QLineEdit *>("EditMuzikKlasoru")->clear();
    QCOMPARE(listed(dialog), QStringList{"Müzik klasörü seçilmedi: teneffüste müzik çalmaz."});

    // The flag by itself changes nothing on screen; the combo's change makes the dialog ask again.
    // The folder is still empty, so the error is told in place of the message about the folder.
    fail = true;
    dialog.findChild<QComboBox *>("ComboZilTipi")->setCurrentIndex(1);
    QCOMPARE(asked.last().bellType, 2);
    QCOMPARE(listed(dialog), QStringList{"Müzik zamanları hesaplanamadı: disk okunamadı"});
}

QTEST_MAIN(tst_MusicSettingsDialog)
#include "tst_MusicSettingsDialog.moc"
