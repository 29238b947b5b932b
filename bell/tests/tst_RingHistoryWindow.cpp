/*
 * Drives the ring history window as a user would: it ticks the date filter, changes the dates,
 * refreshes, and exports the list to a file. init() gives each test a new database with one ring
 * on each of three days, and the window reads from the same connection. The controls are found by
 * object name and the results read from the table's model or from the written file. The export
 * opens modal dialogs that block the click, so the helpers that answer them must be running before
 * the button is pressed.
 */
#include "core/ring/RingHistory.h"
#include "support/bell/TestDatabase.h"
#include "support/widgets/ModalBoxDriver.h"
#include "windows/RingHistoryWindow.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QTest>

using bell::RingHistoryWindow;
using testsupport::FullTestDatabase;
using testsupport::ModalBoxDriver;

namespace {

// The weekday is taken from the date, so the two cannot disagree in the rows the tests read.
void addRing(bell::RingHistory &history, const QDateTime &at, const QString &message)
{
    bell::RingRecord record;
    record.time = at;
    record.weekday = at.date().dayOfWeek();
    record.bellType = 1;
    record.result = bell::RingResult::Rang;
    record.message = message;
    QVERIFY(history.append(record));
}

// The model hands out its rows in portions, so all are fetched before reading. The message is
// taken from the last column, which ties this helper to the column order. The model is asked for
// on each call, so the result reflects the view at that moment.
QStringList shownMessages(QTableView *view)
{
    QStringList messages;
    QAbstractItemModel *model = view->model();
    while (model->canFetchMore({}))
        model->fetchMore({});
    for (int row = 0; row < model->rowCount(); ++row)
        messages << model->index(row, model->columnCount() - 1).data().toString();
    return messages;
}

} // namespace

class tst_RingHistoryWindow : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void dateFilterLimitsTheList();
    void exportWritesTheListedRowsToTheChosenFile();

private:
    // Replaced by init() before each test function, which drops the database of the test before.
    std::unique_ptr<FullTestDatabase> m_db;
};

void tst_RingHistoryWindow::init()
{
    m_db = std::make_unique<FullTestDatabase>();
    QVERIFY(m_db->open());
    bell::RingHistory history(m_db->db.database());
    // Written oldest first, so a list that merely kept the order of writing would not pass as
    // newest first.
    addRing(history, QDateTime(QDate(2027, 1, 4), QTime(8, 30)), "pazartesi");
    addRing(history, QDateTime(QDate(2027, 1, 5), QTime(8, 30)), "salı");
    addRing(history, QDateTime(QDate(2027, 1, 6), QTime(8, 30)), "çarşamba");
}

void tst_RingHistoryWindow::dateFilterLimitsTheList()
{
    RingHistoryWindow window(m_db->db.database());
    window.show();
    QCOMPARE(window.windowTitle(), QStringLiteral("Zil Geçmişi"));
    auto *view = window.findChild<QTableView *>("TableGecmis");
    auto *filter = window.findChild<QCheckBox *>("CheckBoxTarih");
    auto *from = window.findChild<QDateEdit *>("DateBaslangic");
    auto *to = window.findChild<QDateEdit *>("DateBitis");
    // A control renamed in the window is found as null, and the test stops here instead of using
    // it.
    QVERIFY(view && filter && from && to);
    QCOMPARE(shownMessages(view), (QStringList{"çarşamba", "salı", "pazartesi"}));
    QVERIFY(!from->isEnabled());

    filter->click();
    QVERIFY(from->isEnabled() && to->isEnabled());
    // Changing a date filters at once; no refresh is called between here and the checks. The last
    // day is included, so the ring at 08:30 on 5 January stays in.
    from->setDate(QDate(2027, 1, 4));
    to->setDate(QDate(2027, 1, 5));
    QCOMPARE(shownMessages(view), (QStringList{"salı", "pazartesi"}));
    to->setDate(QDate(2027, 1, 4));
    QCOMPARE(shownMessages(view), QStringList{"pazartesi"});

    // Rings written while the window is open show after a refresh, by their time: one written
    // late, after a later ring, too.
    bell::RingHistory history(m_db->db.database());
    addRing(history, QDateTime(QDate(2027, 1, 4), QTime(9, 20)), "yeni");
    addRing(history, QDateTime(QDate(2027, 1, 4), QTime(8, 0)), "geç yazılan");
    // The filter still stands at 4 January and must survive the refresh. The three rings of that
    // day come as 09:20, 08:30, 08:00, although the one at 08:00 was written last.
    window.refresh();
    QCOMPARE(shownMessages(view), (QStringList{"yeni", "pazartesi", "geç yazılan"}));

    // A reversed range holds no day: the window says so instead of showing an empty list alone.
    auto *why = window.findChild<QLabel *>("LabelSuzgec");
    QVERIFY(why && why->isHidden());
    // From 6 January to 4 January: the range is now reversed.
    from->setDate(QDate(2027, 1, 6));
    QVERIFY(shownMessages(view).isEmpty());
    QVERIFY(!why->isHidden());
    QVERIFY2(why->text().startsWith("İlk gün son günden sonra"), qPrintable(why->text()));
    from->setDate(QDate(2027, 1, 4));
    QVERIFY(why->isHidden());
    QCOMPARE(shownMessages(view).size(), 3);

    // Switching the filter off brings back everything: the three rings from init() and the two
    // added above.
    filter->click();
    QCOMPARE(shownMessages(view).size(), 5);
}

void tst_RingHistoryWindow::exportWritesTheListedRowsToTheChosenFile()
{
    QTemporaryDir out;
    const QString target = out.filePath("geçmiş.csv");
    RingHistoryWindow window(m_db->db.database());
    window.show();
    // The range leaves two of the three rings, so an export that ignored the filter would show up
    // as an extra line.
    window.findChild<QCheckBox *>("CheckBoxTarih")->click();
    window.findChild<QDateEdit *>("DateBaslangic")->setDate(QDate(2027, 1, 5));
    window.findChild<QDateEdit *>("DateBitis")->setDate(QDate(2027, 1, 6));

    // Answers the file dialog with the target, then the message that follows.
    bool chosen = false;
    QTimer answer;
    // The button's click does not return while the file dialog is open, but timers still fire in
    // the dialog's own event loop. accept() is protected in QFileDialog, so it is called by name
    // through the meta-object.
    connect(&answer, &QTimer::timeout, &window, [&] {
        if (auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget())) {
            dialog->selectFile(target);
            QMetaObject::invokeMethod(dialog, "accept");
            chosen = true;
        }
    });
    answer.start(5);
    ModalBoxDriver boxes(ModalBoxDriver::Boxes::MessageBoxesByDefaultButton);
    window.findChild<QPushButton *>("ButtonCsv")->click();
    // Shows that a file dialog really came up, not just the message afterwards.
    QVERIFY(chosen);
    QCOMPARE(boxes.texts().size(), 1);
    QVERIFY2(boxes.texts().first().contains("geçmiş.csv"), qPrintable(boxes.texts().first()));

    QFile file(target);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    QVERIFY(bytes.startsWith("\xEF\xBB\xBFZaman,"));
    const QStringList lines = QString::fromUtf8(bytes).split("\r\n", Qt::SkipEmptyParts);
    // The heading and two rings; the empty part after the last CR LF is skipped. The rings stand
    // newest first, each ending in its message because that is the last column.
    QCOMPARE(lines.size(), 3);
    QVERIFY(lines[1].endsWith(",çarşamba"));
    QVERIFY(lines[2].endsWith(",salı"));
}

QTEST_MAIN(tst_RingHistoryWindow)
#include "tst_RingHistoryWindow.moc"
