// The keyboard in the dialogs: Tab walks each one in the order the screen shows its controls,
// every Alt letter leads to one control only, and the date pickers write dates as the user's
// locale does.
#include "core/schedule/DayPlanStore.h"
#include "core/schedule/HolidayStore.h"
#include "core/schedule/ScheduleDiff.h"
#include "support/bell/TestDatabase.h"
#include "widgets/DatePickers.h"
#include "windows/AudioSettingsDialog.h"
#include "windows/DayPlansWindow.h"
#include "windows/HolidaysWindow.h"
#include "windows/RingHistoryWindow.h"
#include "windows/ScheduleImportDialog.h"
#include "windows/SchedulePublishDialog.h"
#include "windows/SchoolScheduleDialog.h"
#include "windows/SpecialDaysWindow.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QLabel>
#include <QRegularExpression>
#include <QTest>

#include <memory>

namespace {

// The name a control goes by in the tables: its object name, or a dialog button's text.
QString nameOf(QWidget *widget)
{
    // Climbs from the widget to the first ancestor that has a usable name. A null widget, as when
    // nothing has the focus, skips the loop and gives "?", so a comparison fails with a readable
    // value.
    for (QWidget *w = widget; w; w = w->parentWidget()) {
        // Asked before the object name, so a button directly in a button box goes by its text even
        // if it has an object name. The '&' is dropped: "&Kapat" becomes "Kapat", as the tables
        // write it.
        if (qobject_cast<QDialogButtonBox *>(w->parentWidget()))
            if (auto *button = qobject_cast<QAbstractButton *>(w))
                return button->text().remove(QLatin1Char('&'));
        // Inner parts of a composite control (a date picker's line edit) are the control.
        if (!w->objectName().isEmpty() && !w->objectName().startsWith(QLatin1String("qt_")))
            return w->objectName();
    }
    return QStringLiteral("?");
}

// The letter after a single '&'; none for "&&" or no '&'.
QChar mnemonic(const QString &text)
{
    static const QRegularExpression single(QStringLiteral("(?<!&)&([^&])"));
    // Escaped pairs are blanked before matching, so the third '&' of "&&&Kaydet" still counts: the
    // text becomes "  &Kaydet" and gives 'k'. Lower case makes "&Y" and "&y" the same letter, as
    // they are on the keyboard.
    const QRegularExpressionMatch match = single.match(QString(text).replace("&&", "  "));
    return match.hasMatch() ? match.captured(1).at(0).toLower() : QChar();
}

// The text whose '&' can make an Alt letter: that of a button, a group box title, or a label with
// a buddy. A label without a buddy has no control to lead to, so it gives an empty string, as do
// other widgets.
QString textOf(QWidget *widget)
{
    if (auto *button = qobject_cast<QAbstractButton *>(widget))
        return button->text();
    if (auto *label = qobject_cast<QLabel *>(widget))
        return label->buddy() ? label->text() : QString();
    if (auto *group = qobject_cast<QGroupBox *>(widget))
        return group->title();
    return QString();
}

} // namespace

class tst_DialogKeys : public QObject
{
    Q_OBJECT

private slots:
    void tabFollowsTheScreen_data();
    void tabFollowsTheScreen();
    void altLettersLeadToOneControl_data();
    void altLettersLeadToOneControl();
    void datePickerFormat_data();
    void datePickerFormat();
    void datePickersFollowTheSystemLocale_data();
    void datePickersFollowTheSystemLocale();

private:
    // The dialog of a row, shown, with what fills it: a day plan (so its buttons are on), the
    // history's date filter ticked.
    QDialog *open(const QString &dialog);
    void addRows();

    // Members are destroyed in reverse order, so the dialog goes first, then the holiday store it
    // was given, then the database under both. Keep this order of declaration.
    std::unique_ptr<testsupport::FullTestDatabase> m_db;
    std::unique_ptr<bell::HolidayStore> m_holidays;
    std::unique_ptr<QDialog> m_dialog;
};

// Rows shared by the Tab test and the Alt letter test; the latter fetches only the "dialog"
// column. Entries of "order" must be spelled as nameOf() returns them, and a new dialog also needs
// its branch in open().
void tst_DialogKeys::addRows()
{
    QTest::addColumn<QString>("dialog");
    QTest::addColumn<QStringList>("order"); // Tab from the first comes back to it
    QTest::addRow("holidays") << "HolidaysWindow"
                              << QStringList{"TableTatiller", "DateBaslangic", "DateBitis",
                                             "EditAciklama",  "ButtonEkle",    "Kapat"};
    QTest::addRow("day plans") << "DayPlansWindow"
                               << QStringList{"ListPlanlar",      "EditPlanAdi",  "ButtonYeni",
                                              "ButtonAdDegistir", "ButtonSil",    "GridZiller",
                                              "ButtonZilEkle",    "ButtonZilSil", "ComboGun",
                                              "ButtonKopyala",    "Kapat"};
    QTest::addRow("special days")
        << "SpecialDaysWindow"
        << QStringList{"TableOzelGunler", "DateBaslangic", "DateBitis", "ComboPlan",
                       "EditAciklama",    "ButtonEkle",    "Kapat"};
    QTest::addRow("ring history") << "RingHistoryWindow"
                                  << QStringList{"CheckBoxTarih", "DateBaslangic", "DateBitis",
                                                 "ButtonCsv",     "TableGecmis",   "Kapat"};
    QTest::addRow("sound settings")
        << "AudioSettingsDialog"
        << QStringList{"SliderSesDuzeyi", "ComboSesCikisi", "Tamam", "Vazgeç"};
    QTest::addRow("publish") << "SchedulePublishDialog"
                             << QStringList{"EditKlasor",      "ButtonKlasorSec", "EditDosyaAdi",
                                            "EditOkul",        "EditAnahtar",     "ButtonKopyala",
                                            "CheckZilSesleri", "Yayınla",         "Kapat"};
    QTest::addRow("following") << "SchoolScheduleDialog"
                               << QStringList{"EditAdres", "EditAnahtar", "Kaydet", "Vazgeç"};
    QTest::addRow("import preview")
        << "ScheduleImportDialog" << QStringList{"TreeDegisiklikler", "İçe Aktar", "Vazgeç"};
}

// Builds the named dialog on a fresh database and waits until it is active. It gives null if the
// database, the plan or the activation fails, or if the name is unknown. The dialog stays owned by
// m_dialog, so the pointer holds only until the next call.
QDialog *tst_DialogKeys::open(const QString &dialog)
{
    // The previous row's dialog goes before its store, and both before m_db is replaced, so
    // neither outlives the database it was built on.
    m_dialog.reset();
    m_holidays.reset();
    m_db = std::make_unique<testsupport::FullTestDatabase>();
    if (!m_db->open())
        return nullptr;
    const QSqlDatabase db = m_db->db.database();
    if (dialog == QLatin1String("HolidaysWindow")) {
        m_holidays = std::make_unique<bell::HolidayStore>(db);
        m_dialog = std::make_unique<bell::HolidaysWindow>(db, *m_holidays);
    } else if (dialog == QLatin1String("DayPlansWindow")
               || dialog == QLatin1String("SpecialDaysWindow")) {
        if (!bell::DayPlanStore(db).addPlan(QStringLiteral("Sınav Günü")))
            return nullptr;
        if (dialog == QLatin1String("DayPlansWindow"))
            m_dialog = std::make_unique<bell::DayPlansWindow>(db);
        else
            m_dialog = std::make_unique<bell::SpecialDaysWindow>(db);
    } else if (dialog == QLatin1String("RingHistoryWindow")) {
        m_dialog = std::make_unique<bell::RingHistoryWindow>(db);
        // The expected Tab order has both date pickers as stops, and Tab passes over disabled
        // controls.
        m_dialog->findChild<QCheckBox *>("CheckBoxTarih")->setChecked(true);
    } else if (dialog == QLatin1String("AudioSettingsDialog")) {
        // The list of outputs is passed in, so the row doesn't depend on the sound devices of the
        // machine.
        m_dialog = std::make_unique<bell::AudioSettingsDialog>(
            bell::AudioSettings(),
            QList<bell::AudioOutputChoice>{{"a", QStringLiteral("Hoparlör"), true}});
    } else if (dialog == QLatin1String("SchedulePublishDialog")) {
        m_dialog = std::make_unique<bell::SchedulePublishDialog>(QStringLiteral("RW..."));
    } else if (dialog == QLatin1String("SchoolScheduleDialog")) {
        m_dialog = std::make_unique<bell::SchoolScheduleDialog>(bell::SchoolScheduleSettings(),
                                                                QString(), QString());
    } else if (dialog == QLatin1String("ScheduleImportDialog")) {
        m_dialog = std::make_unique<bell::ScheduleImportDialog>(QStringLiteral("okul.json"),
                                                                bell::ScheduleDiff());
    }
    if (!m_dialog)
        return nullptr;
    m_dialog->show();
    m_dialog->activateWindow();
    // QApplication::focusWidget() is null while no window of the program is active, so the
    // keyboard tests can't start before this.
    return QTest::qWaitForWindowActive(m_dialog.get()) ? m_dialog.get() : nullptr;
}

void tst_DialogKeys::tabFollowsTheScreen_data()
{
    addRows();
}

void tst_DialogKeys::tabFollowsTheScreen()
{
    QFETCH(QString, dialog);
    QFETCH(QStringList, order);
    QDialog *window = open(dialog);
    QVERIFY(window);
    // Looked up by object name, so the first entry of an order must be one and can't be a button
    // box text.
    QWidget *first = window->findChild<QWidget *>(order.first());
    QVERIFY(first);
    first->setFocus(Qt::TabFocusReason);
    QTRY_COMPARE(nameOf(QApplication::focusWidget()), order.first());
    // Tab walks a date picker's day, month and year before it leaves it, as Qt's do.
    QStringList walked{order.first()};
    // The walk ends once it has one name more than the order, the extra one being the return to
    // the start: six controls stop at seven names. The limit of 60 presses ends a walk whose focus
    // is stuck on one control.
    for (int presses = 0; presses < 60 && walked.size() <= order.size(); ++presses) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        const QString name = nameOf(QApplication::focusWidget());
        // Presses that stay inside one control add nothing, so a date picker's three sections
        // count as one stop.
        if (name != walked.last())
            walked << name;
    }
    // One comparison catches a missing stop, an extra one, a wrong order and a failure to wrap
    // round: for A, B, C the walk must read A, B, C, A.
    QCOMPARE(walked, order + QStringList{order.first()});
}

void tst_DialogKeys::altLettersLeadToOneControl_data()
{
    addRows();
}

void tst_DialogKeys::altLettersLeadToOneControl()
{
    QFETCH(QString, dialog);
    QDialog *window = open(dialog);
    QVERIFY(window);
    QHash<QChar, QStringList> owners;
    // Gathers the owners of every letter first and judges afterwards, so a failure can list all
    // the controls that share one.
    for (QWidget *widget : window->findChildren<QWidget *>()) {
        const QChar letter = mnemonic(textOf(widget));
        // Hidden controls are left out, since their letters can't be reached and may repeat a
        // visible one's.
        if (!letter.isNull() && widget->isVisibleTo(window))
            owners[letter] << nameOf(widget);
    }
    for (auto it = owners.cbegin(); it != owners.cend(); ++it)
        QVERIFY2(it.value().size() == 1,
                 qPrintable(QStringLiteral("Alt+%1: %2").arg(it.key(), it.value().join(", "))));
    // The button that does the dialog's work has a letter of its own.
    for (QAbstractButton *button : window->findChildren<QAbstractButton *>()) {
        // Matters only for a dialog that has this button; for the others the loop checks nothing.
        // The '&' is removed before comparing because its place in the text is what is being
        // tested.
        if (button->text().remove('&') == QLatin1String("Yayınla"))
            QCOMPARE(mnemonic(button->text()), QChar('y'));
    }
}

void tst_DialogKeys::datePickerFormat_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("format");
    // The one row whose expected value comes from Qt: the Turkish short format must pass through
    // unchanged, where the German and American rows expect a widened year.
    QTest::addRow("Turkish") << "tr_TR" << QLocale("tr_TR").dateFormat(QLocale::ShortFormat);
    QTest::addRow("German, two-digit year widened") << "de_DE"
                                                    << "dd.MM.yyyy";
    QTest::addRow("American, two-digit year widened") << "en_US"
                                                      << "M/d/yyyy";
    QTest::addRow("British") << "en_GB"
                             << "dd/MM/yyyy";
    QTest::addRow("year first") << "ja_JP"
                                << "yyyy/MM/dd";
}

void tst_DialogKeys::datePickerFormat()
{
    QFETCH(QString, locale);
    QFETCH(QString, format);
    QCOMPARE(bell::datePickerFormat(QLocale(locale)), format);
    // For the rows with a written-out format this follows from the comparison above. For the
    // Turkish row it is a check of its own, since that expected value is not spelled out here.
    QVERIFY(bell::datePickerFormat(QLocale(locale)).contains("yyyy"));
}

void tst_DialogKeys::datePickersFollowTheSystemLocale_data()
{
    QTest::addColumn<QString>("dialog");
    QTest::addRow("holidays") << "HolidaysWindow";
    QTest::addRow("special days") << "SpecialDaysWindow";
    QTest::addRow("ring history") << "RingHistoryWindow";
}

// Whatever language the program speaks, its date pickers write as the system's locale does.
void tst_DialogKeys::datePickersFollowTheSystemLocale()
{
    QFETCH(QString, dialog);
    QDialog *window = open(dialog);
    QVERIFY(window);
    const QList<QDateEdit *> pickers = window->findChildren<QDateEdit *>();
    // A start and an end picker. Without this count the loop below would pass on an empty list.
    QCOMPARE(pickers.size(), 2);
    for (QDateEdit *picker : pickers) {
        // The expected format is computed for whatever locale the machine has, so the test runs
        // anywhere; datePickerFormat() itself is pinned by the rows of the test above.
        QCOMPARE(picker->displayFormat(), bell::datePickerFormat(QLocale::system()));
        QCOMPARE(picker->locale(), QLocale::system());
    }
}

// The full application object is needed here, since the tests show widgets and send them keys.
QTEST_MAIN(tst_DialogKeys)
#include "tst_DialogKeys.moc"
