/*
 * Drives the holidays window as a user would, through its date fields, note, buttons and table,
 * and then checks three results: the rows shown, the rows in TATILLER and the number of
 * holidaysChanged signals. A local helper builds the window on an open test database and finds its
 * controls by object name. Each test must confirm that all were found before it touches them.
 */
#include "core/schedule/HolidayStore.h"
#include "support/bell/TestDatabase.h"
#include "support/widgets/ModalBoxDriver.h"
#include "windows/HolidaysWindow.h"

#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>

using bell::HolidaysWindow;
using testsupport::FullTestDatabase;
using testsupport::ModalBoxDriver;

namespace {

// Holds the window under test with the store it works on. The control pointers are borrowed: the
// controls belong to the window and go with it. The database must be open before this is built and
// must outlive it.
struct Window
{
    explicit Window(FullTestDatabase &db)
        : store(db.db.database())
        , window(db.db.database(), store)
    {
        window.show();
        table = window.findChild<QTableView *>("TableTatiller");
        start = window.findChild<QDateEdit *>("DateBaslangic");
        end = window.findChild<QDateEdit *>("DateBitis");
        note = window.findChild<QLineEdit *>("EditAciklama");
        add = window.findChild<QPushButton *>("ButtonEkle");
        remove = window.findChild<QPushButton *>("ButtonSil");
    }
    // findChild gives null for a name or type that does not match, so this must hold before the
    // pointers are used.
    bool complete() const { return table && start && end && note && add && remove; }
    // The table as text, one string per row, such as "18.01.2027 | 29.01.2027 | a". It starts at
    // column 1, so column 0 is left out of the comparisons.
    QStringList rows() const
    {
        QStringList shown;
        for (int row = 0; row < table->model()->rowCount(); ++row) {
            QStringList cells;
            for (int column = 1; column < table->model()->columnCount(); ++column)
                cells << table->model()->index(row, column).data().toString();
            shown << cells.join(" | ");
        }
        return shown;
    }

    // Declared before the window because members are built in this order and destroyed in reverse:
    // the window receives the store at construction and is gone before the store is.
    bell::HolidayStore store;
    HolidaysWindow window;
    QTableView *table = nullptr;
    QDateEdit *start = nullptr;
    QDateEdit *end = nullptr;
    QLineEdit *note = nullptr;
    QPushButton *add = nullptr;
    QPushButton *remove = nullptr;
};

} // namespace

class tst_HolidaysWindow : public QObject
{
    Q_OBJECT

private slots:
    void addsDaysAndRanges();
    void refusesAnEndBeforeTheStart();
    void deletesTheSelectedHoliday();
};

void tst_HolidaysWindow::addsDaysAndRanges()
{
    FullTestDatabase db;
    QVERIFY(db.open());
    Window w(db);
    QVERIFY(w.complete());
    QCOMPARE(w.window.windowTitle(), QStringLiteral("Tatiller"));
    QSignalSpy changed(&w.window, &HolidaysWindow::holidaysChanged);

    w.start->setDate(QDate(2027, 1, 18));
    w.end->setDate(QDate(2027, 1, 29));
    w.note->insert(QStringLiteral("Yarıyıl tatili"));
    w.add->click();
    // A start moved past the end takes the end along: one click adds a single day.
    w.start->setDate(QDate(2027, 4, 23));
    QCOMPARE(w.end->date(), QDate(2027, 4, 23));
    // The note is emptied after an add; otherwise the keys typed next would join the old text.
    QVERIFY(w.note->text().isEmpty());
    QTest::keyClicks(w.note, "23 Nisan");
    // Enter in the note adds, once.
    QTest::keyClick(w.note, Qt::Key_Return);

    QCOMPARE(w.rows(), (QStringList{"18.01.2027 | 29.01.2027 | Yarıyıl tatili",
                                    "23.04.2027 | 23.04.2027 | 23 Nisan"}));
    // One signal for the click and one for Enter. A third would mean that Enter had added the
    // holiday twice.
    QCOMPARE(changed.size(), 2);
    QCOMPARE(
        db.scalar("SELECT group_concat(BASLANGIC || '..' || BITIS, ' ') FROM TATILLER").toString(),
        QStringLiteral("2027-01-18..2027-01-29 2027-04-23..2027-04-23"));
}

void tst_HolidaysWindow::refusesAnEndBeforeTheStart()
{
    FullTestDatabase db;
    QVERIFY(db.open());
    Window w(db);
    QVERIFY(w.complete());
    w.start->setDate(QDate(2027, 1, 18));
    // Moving the end before the start does not drag the start along, so the wrong order reaches
    // the add button.
    w.end->setDate(QDate(2027, 1, 10));
    // Must exist before the click: a modal message box would otherwise wait for an answer and
    // block the test.
    ModalBoxDriver boxes(ModalBoxDriver::Boxes::MessageBoxesByDefaultButton);
    w.add->click();
    QCOMPARE(boxes.texts(), QStringList{"Tatilin bitiş tarihi başlangıç tarihinden önce olamaz."});
    QCOMPARE(db.scalar("SELECT count(*) FROM TATILLER").toInt(), 0);
    QVERIFY(w.rows().isEmpty());
}

void tst_HolidaysWindow::deletesTheSelectedHoliday()
{
    FullTestDatabase db;
    QVERIFY(db.open());
    QVERIFY(db.exec("INSERT INTO TATILLER (BASLANGIC, BITIS, ACIKLAMA) VALUES "
                    "('2027-01-18', '2027-01-29', 'a'), ('2027-04-23', '2027-04-23', 'b')"));
    // Built after the insert, so the two rows must be shown on opening, without an add.
    Window w(db);
    QVERIFY(w.complete());
    QCOMPARE(w.rows().size(), 2);
    QVERIFY(!w.remove->isEnabled());
    w.table->selectRow(1);
    QVERIFY(w.remove->isEnabled());
    QSignalSpy changed(&w.window, &HolidaysWindow::holidaysChanged);
    w.remove->click();
    QCOMPARE(w.rows(), QStringList{"18.01.2027 | 29.01.2027 | a"});
    QCOMPARE(changed.size(), 1);
    QCOMPARE(db.scalar("SELECT ACIKLAMA FROM TATILLER").toString(), QStringLiteral("a"));
    // No selection survives the deletion, so a second click cannot take away the remaining row.
    QVERIFY(!w.remove->isEnabled());
}

QTEST_MAIN(tst_HolidaysWindow)
#include "tst_HolidaysWindow.moc"
