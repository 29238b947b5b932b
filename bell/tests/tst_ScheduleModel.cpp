/*
 * Tests the model behind the weekday grid on a database that starts each test with three bells:
 * Monday (1) 08:30 and 09:10, Tuesday (2) 08:30. Typing through setData or insertNewRow leaves one
 * row pending, and post stores it, drops it or fails and keeps it open. Picking another weekday,
 * inserting a row and refreshing settle that pending row first, so many tests only differ in what
 * triggers the store. Results are checked twice: shown() reads through the model, pending row
 * included, while stored() asks the table itself. The last test has another program lock the file
 * and follows the model until it can read again.
 */
#include "OtherProgram.h"
#include "core/schedule/ScheduleModel.h"
#include "core/schedule/TodaySchedule.h"
#include "core/store/ShortLockWait.h"
#include "support/bell/TestDatabase.h"

#include <QSignalSpy>
#include <QSqlQuery>
#include <QTest>

using bell::ScheduleModel;
using PostResult = bell::ScheduleModel::PostResult;
using testsupport::TestDatabase;

// Qt Test runs init and cleanup around each test function and around each row of a _data table, so
// no test sees what another stored.
class tst_ScheduleModel : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void newRowGetsBellTypeOneAndTheChosenWeekday();
    void emptyTimeDropsTheRowSilently();
    void bellTypeOutsideOneToThreeIsRefused_data();
    void bellTypeOutsideOneToThreeIsRefused();
    void typedTimes_data();
    void typedTimes();
    void duplicateTimeKeepsTheRowOpen();
    void sameTimeOnTwoWeekdays();
    void pickingAnotherWeekdayStoresThePendingRowThere();
    void pickingAWeekdayWhereTheTimeIsTakenStaysOnTheOldDay();
    void deleteRules();
    void gridIsOrderedByTimeAndRefreshShowsStamps();
    void newRowWaitsForAPendingRow();
    void readOnlyWhileFollowing();
    void rowsComeBackOnceAHeldFileIsFree_data();
    void rowsComeBackOnceAHeldFileIsFree();

private:
    // The argument is an SQL condition; the default "1" is true for every row, which gives the
    // whole table.
    QStringList stored(const QString &where = QStringLiteral("1"));
    QStringList shown();
    // Only opens and fills the row. The caller decides how it is settled: by post, by another
    // weekday, by another insert or by a refresh.
    bool addNew(const QString &time, const QVariant &bellType = {});

    // Declared before the model that works on its connection, so that members destroyed in reverse
    // order take the model first, as cleanup does.
    std::unique_ptr<TestDatabase> m_db;
    std::unique_ptr<ScheduleModel> m_model;
};

void tst_ScheduleModel::init()
{
    m_db = std::make_unique<TestDatabase>();
    QVERIFY(m_db->open());
    // 08:30 is there on both Monday and Tuesday, so the tests have a time that is taken on either
    // day, and can show that a change to one day leaves the other alone.
    QVERIFY(m_db->exec("INSERT INTO SAATLER (GUN, SAAT, TIP) VALUES (1, '08:30:00', 1), "
                       "(1, '09:10:00', 2), (2, '08:30:00', 3)"));
    m_model = std::make_unique<ScheduleModel>(m_db->db.database());
    // The table is opened before a weekday is picked; from here each test starts on Monday with
    // two rows shown.
    QVERIFY2(m_model->open(), qPrintable(m_model->errorString()));
    QVERIFY(m_model->showWeekday(1));
}

void tst_ScheduleModel::cleanup()
{
    // The model goes first, while the database it was given still exists.
    m_model.reset();
    m_db.reset();
}

QStringList tst_ScheduleModel::stored(const QString &where)
{
    // A query of its own, past the model, so an edit that is only pending does not show up here.
    QSqlQuery query(m_db->db.database());
    // The order is fixed by weekday and time, which lets the tests compare whole lists whatever
    // order the rows were inserted in. A failed query gives "<error>", which equals no expected
    // list, so it cannot pass for an empty table.
    if (!query.exec("SELECT GUN, SAAT, TIP FROM SAATLER WHERE " + where + " ORDER BY GUN, SAAT"))
        return {"<error>"};
    QStringList rows;
    while (query.next())
        rows << QStringLiteral("%1 %2 %3")
                    .arg(query.value(0).toString(), query.value(1).toString(),
                         query.value(2).toString());
    return rows;
}

QStringList tst_ScheduleModel::shown()
{
    QStringList rows;
    // A new row still open counts in rowCount and is listed too. Each entry is time and bell type,
    // such as "08:30:00 1".
    for (int row = 0; row < m_model->rowCount(); ++row)
        rows << m_model->data(m_model->index(row, ScheduleModel::ColumnTime)).toString() + ' '
                    + m_model->data(m_model->index(row, ScheduleModel::ColumnBellType)).toString();
    return rows;
}

bool tst_ScheduleModel::addNew(const QString &time, const QVariant &bellType)
{
    // Taken before the insert: with two rows shown the new one is asked for at index 2, and the
    // setData calls below use that same index.
    const int row = m_model->rowCount();
    if (!m_model->insertNewRow(row))
        return false;
    // A null string leaves the time untouched, which is how the tests get a new row without a
    // time.
    if (!time.isNull() && !m_model->setData(m_model->index(row, ScheduleModel::ColumnTime), time))
        return false;
    // Without a bell type the row keeps the 1 that the insert gave it.
    if (bellType.isValid()
        && !m_model->setData(m_model->index(row, ScheduleModel::ColumnBellType), bellType))
        return false;
    return true;
}

void tst_ScheduleModel::newRowGetsBellTypeOneAndTheChosenWeekday()
{
    // Wednesday has no bells, so the new row is the only one at index 0.
    QVERIFY(m_model->showWeekday(3));
    QVERIFY(m_model->insertNewRow(0));
    QCOMPARE(m_model->data(m_model->index(0, ScheduleModel::ColumnBellType)).toInt(), 1);
    QVERIFY(m_model->setData(m_model->index(0, ScheduleModel::ColumnTime), "7:45"));
    // The open row is not counted as stored until it is posted.
    QCOMPARE(m_model->storedRowCount(), 0);
    QCOMPARE(m_model->post(), PostResult::Posted);
    // "7:45" comes out as 07:45:00, on the weekday shown and with type 1, although neither was
    // typed.
    QCOMPARE(stored("GUN = 3"), QStringList{"3 07:45:00 1"});
    QCOMPARE(m_model->post(), PostResult::NothingPending);
}

void tst_ScheduleModel::emptyTimeDropsTheRowSilently()
{
    QSignalSpy failures(m_model.get(), &ScheduleModel::postFailed);
    // A bell type alone does not make a row worth storing: the missing time decides.
    QVERIFY(addNew(QString(), 3));
    QCOMPARE(m_model->rowCount(), 3);
    QCOMPARE(m_model->post(), PostResult::Dropped);
    QCOMPARE(m_model->rowCount(), 2);

    // A stored row whose time is cleared gets its stored values back.
    QVERIFY(m_model->setData(m_model->index(0, ScheduleModel::ColumnTime), ""));
    // Two fields are changed, so the check below shows that dropping restores the whole row, the
    // type as well as the time.
    QVERIFY(m_model->setData(m_model->index(0, ScheduleModel::ColumnBellType), 3));
    QCOMPARE(m_model->post(), PostResult::Dropped);
    QCOMPARE(shown(), (QStringList{"08:30:00 1", "09:10:00 2"}));
    QCOMPARE(stored(), (QStringList{"1 08:30:00 1", "1 09:10:00 2", "2 08:30:00 3"}));
    // A dropped row is not a failure, so no message reaches the user.
    QCOMPARE(failures.count(), 0);
}

void tst_ScheduleModel::bellTypeOutsideOneToThreeIsRefused_data()
{
    // Text and numbers are both tried, and "emptied" and "null" are separate cases because an
    // empty string and an invalid QVariant are different values.
    QTest::addColumn<QVariant>("typed");
    QTest::addColumn<bool>("accepted");
    QTest::addRow("0") << QVariant("0") << false;
    QTest::addRow("4") << QVariant(4) << false;
    QTest::addRow("-1") << QVariant("-1") << false;
    QTest::addRow("emptied") << QVariant("") << false;
    QTest::addRow("null") << QVariant() << false;
    QTest::addRow("not a number") << QVariant("iki") << false;
    QTest::addRow("3") << QVariant("3") << true;
    QTest::addRow(" 1 ") << QVariant(" 1 ") << true;
}

void tst_ScheduleModel::bellTypeOutsideOneToThreeIsRefused()
{
    QFETCH(QVariant, typed);
    QFETCH(bool, accepted);
    QList<QVariant> asked;
    // The validator notes what it is asked and then applies the model's own rule, so the test can
    // also count the calls.
    m_model->setBellTypeValidator([&](const QVariant &proposed) {
        asked << proposed;
        return ScheduleModel::isValidBellType(proposed);
    });

    // On a new row the previous value is the 1 the insert gave it.
    QVERIFY(m_model->insertNewRow(0));
    const QModelIndex newType = m_model->index(0, ScheduleModel::ColumnBellType);
    QCOMPARE(m_model->setData(newType, typed), accepted);
    QCOMPARE(m_model->data(newType).toInt(), accepted ? ScheduleModel::proposedBellType(typed) : 1);
    // insertNewRow and the one setData together put two values before the validator.
    QCOMPARE(asked.size(), 2);

    // On a stored row the stored value stays.
    QVERIFY(m_model->setData(m_model->index(0, ScheduleModel::ColumnTime), "12:00"));
    QCOMPARE(m_model->post(), PostResult::Posted);
    const QModelIndex storedType = m_model->index(1, ScheduleModel::ColumnBellType);
    QCOMPARE(m_model->setData(storedType, typed), accepted);
    QCOMPARE(m_model->data(storedType).toInt(),
             accepted ? ScheduleModel::proposedBellType(typed) : 2);
    // A refused value leaves no edit behind, so there is nothing to post.
    QCOMPARE(m_model->post(), accepted ? PostResult::Posted : PostResult::NothingPending);
    QCOMPARE(m_db->scalar("SELECT TIP FROM SAATLER WHERE SAAT = '09:10:00' AND GUN = 1").toInt(),
             accepted ? ScheduleModel::proposedBellType(typed) : 2);
}

void tst_ScheduleModel::typedTimes_data()
{
    QTest::addColumn<QString>("typed");
    // A null string here means that the typed text must be refused.
    QTest::addColumn<QString>("stored");
    QTest::addRow("hours and minutes") << "8:05"
                                       << "08:05:00";
    QTest::addRow("with seconds") << "13:45:30"
                                  << "13:45:30";
    QTest::addRow("with dots") << "7.15"
                               << "07:15:00";
    QTest::addRow("not a time") << "25:00" << QString();
    QTest::addRow("words") << "sabah" << QString();
}

void tst_ScheduleModel::typedTimes()
{
    QFETCH(QString, typed);
    QFETCH(QString, stored);
    // Refusal is signalled twice by different signals: inputRejected when the text is typed,
    // postFailed when the row is to be stored.
    QSignalSpy rejected(m_model.get(), &ScheduleModel::inputRejected);
    QVERIFY(m_model->insertNewRow(0));
    QCOMPARE(m_model->setData(m_model->index(0, ScheduleModel::ColumnTime), typed),
             !stored.isNull());
    if (stored.isNull()) {
        const QString message = QStringLiteral("'%1' geçerli bir saat değil").arg(typed);
        QCOMPARE(rejected.count(), 1);
        QCOMPARE(rejected.first().first().toString(), message);
        // The row stays open with the typed text: leaving it fails with the same message.
        QSignalSpy failures(m_model.get(), &ScheduleModel::postFailed);
        QCOMPARE(m_model->post(), PostResult::Failed);
        QCOMPARE(failures.count(), 1);
        QCOMPARE(failures.first().first().toString(), message);
        QCOMPARE(m_model->pendingRow(), 0);
        QCOMPARE(m_model->data(m_model->index(0, ScheduleModel::ColumnTime)).toString(), typed);
        // Insert and refresh both have to settle the open row first, so neither takes place while
        // its time is unreadable.
        QVERIFY(!m_model->insertNewRow(0));
        QVERIFY(!m_model->refresh());
        QCOMPARE(m_db->scalar("SELECT count(*) FROM SAATLER WHERE GUN = 1").toInt(), 2);
        // Mended, it is stored; cancelled (the time emptied), it is dropped.
        QVERIFY(m_model->setData(m_model->index(0, ScheduleModel::ColumnTime), "11:11"));
        QCOMPARE(m_model->post(), PostResult::Posted);
        QCOMPARE(m_db->scalar("SELECT count(*) FROM SAATLER WHERE SAAT = '11:11:00'").toInt(), 1);
        QVERIFY(m_model->insertNewRow(0));
        QVERIFY(!m_model->setData(m_model->index(0, ScheduleModel::ColumnTime), typed));
        // An empty time is accepted by setData although it is no time, since it is the way to give
        // the row up.
        QVERIFY(m_model->setData(m_model->index(0, ScheduleModel::ColumnTime), QString()));
        QCOMPARE(m_model->post(), PostResult::Dropped);
    } else {
        QCOMPARE(m_model->post(), PostResult::Posted);
        QCOMPARE(
            m_db->scalar("SELECT count(*) FROM SAATLER WHERE GUN = 1 AND SAAT = '" + stored + "'")
                .toInt(),
            1);
    }
}

void tst_ScheduleModel::duplicateTimeKeepsTheRowOpen()
{
    QSignalSpy failures(m_model.get(), &ScheduleModel::postFailed);
    // Monday already has 08:30. Typing it is accepted; the clash only shows when the row is
    // stored.
    QVERIFY(addNew("08:30", 3));
    QCOMPARE(m_model->post(), PostResult::Failed);
    QCOMPARE(failures.count(), 1);
    // The word comes from SQLite's own message, so it is the table's constraint that refuses the
    // row.
    QVERIFY2(m_model->errorString().contains("UNIQUE"), qPrintable(m_model->errorString()));
    QCOMPARE(failures.first().first().toString(), m_model->errorString());

    // Still open with what was typed, and nothing stored changed.
    const int open = m_model->pendingRow();
    QVERIFY(open >= 0);
    QCOMPARE(m_model->data(m_model->index(open, ScheduleModel::ColumnTime)).toString(), "08:30:00");
    QCOMPARE(m_model->data(m_model->index(open, ScheduleModel::ColumnBellType)).toInt(), 3);
    QCOMPARE(stored("GUN = 1"), (QStringList{"1 08:30:00 1", "1 09:10:00 2"}));

    // Corrected, it stores; the same goes for an edited stored row.
    QVERIFY(m_model->setData(m_model->index(open, ScheduleModel::ColumnTime), "08:35"));
    QCOMPARE(m_model->post(), PostResult::Posted);
    QCOMPARE(stored("GUN = 1"), (QStringList{"1 08:30:00 1", "1 08:35:00 3", "1 09:10:00 2"}));

    // The store above sorted the grid again, so index 2 is now the 09:10 bell, and 08:35 clashes
    // with the bell just added.
    QVERIFY(m_model->setData(m_model->index(2, ScheduleModel::ColumnTime), "08:35"));
    QCOMPARE(m_model->post(), PostResult::Failed);
    QCOMPARE(m_model->pendingRow(), 2);
    QVERIFY(m_model->setData(m_model->index(2, ScheduleModel::ColumnTime), "10:00"));
    QCOMPARE(m_model->post(), PostResult::Posted);
    QCOMPARE(stored("GUN = 1"), (QStringList{"1 08:30:00 1", "1 08:35:00 3", "1 10:00:00 2"}));
}

void tst_ScheduleModel::sameTimeOnTwoWeekdays()
{
    QVERIFY(m_model->showWeekday(5));
    QVERIFY(addNew("08:30"));
    QCOMPARE(m_model->post(), PostResult::Posted);
    // A time is unique within a weekday only: Monday and Tuesday had 08:30 already, and Friday
    // makes three.
    QCOMPARE(m_db->scalar("SELECT count(*) FROM SAATLER WHERE SAAT = '08:30:00'").toInt(), 3);
}

void tst_ScheduleModel::pickingAnotherWeekdayStoresThePendingRowThere()
{
    // A stored Monday row is edited, then Wednesday is picked.
    QVERIFY(m_model->setData(m_model->index(1, ScheduleModel::ColumnTime), "11:00"));
    // The edited row takes the weekday picked, not the one it came from: Monday's 09:10 bell of
    // type 2 becomes Wednesday's 11:00 and is gone from Monday.
    QVERIFY(m_model->showWeekday(3));
    QCOMPARE(shown(), QStringList{"11:00:00 2"});
    QCOMPARE(stored(), (QStringList{"1 08:30:00 1", "2 08:30:00 3", "3 11:00:00 2"}));

    // A new row still open goes the same way; one without a time is simply dropped.
    QVERIFY(addNew("12:00", 2));
    // Typed while Wednesday was shown, the 12:00 bell is stored on Thursday.
    QVERIFY(m_model->showWeekday(4));
    QVERIFY(addNew(QString()));
    QVERIFY(m_model->showWeekday(5));
    QCOMPARE(stored("GUN >= 3"), (QStringList{"3 11:00:00 2", "4 12:00:00 2"}));
    QCOMPARE(m_model->rowCount(), 0);
}

void tst_ScheduleModel::pickingAWeekdayWhereTheTimeIsTakenStaysOnTheOldDay()
{
    QSignalSpy failures(m_model.get(), &ScheduleModel::postFailed);
    QVERIFY(addNew("08:30"));
    QVERIFY(m_model->setData(m_model->index(2, ScheduleModel::ColumnTime), "08:30"));
    // 08:30 is taken on Tuesday as well.
    QVERIFY(!m_model->showWeekday(2));
    QCOMPARE(failures.count(), 1);
    // When the pending row cannot be stored the switch is given up, so the row stays in view on
    // the day where it was typed.
    QCOMPARE(m_model->weekday(), 1);
    QVERIFY(m_model->pendingRow() >= 0);
    QVERIFY(m_model->setData(m_model->index(m_model->pendingRow(), ScheduleModel::ColumnTime),
                             "08:31"));
    // 08:31 is free on Tuesday, so the same call now succeeds and stores the row there with its
    // default type 1.
    QVERIFY(m_model->showWeekday(2));
    QCOMPARE(stored("GUN = 2"), (QStringList{"2 08:30:00 3", "2 08:31:00 1"}));
}

void tst_ScheduleModel::deleteRules()
{
    // An empty weekday: nothing happens, even with a new row open there.
    QVERIFY(m_model->showWeekday(6));
    // Having nothing to delete counts as success.
    QVERIFY(m_model->deleteRowAt(0));
    QVERIFY(m_model->insertNewRow(0));
    QVERIFY(m_model->deleteRowAt(0));
    // With no stored row on the day, the delete leaves the open row alone; the post below is what
    // drops it.
    QCOMPARE(m_model->rowCount(), 1);
    QCOMPARE(m_model->post(), PostResult::Dropped);

    // A new row open on a day with stored rows is dropped; nothing stored goes.
    QVERIFY(m_model->showWeekday(1));
    // Opened between the two stored bells, so that deleting by index would hit a stored one if the
    // open row were not told apart.
    QVERIFY(m_model->insertNewRow(1));
    QVERIFY(m_model->deleteRowAt(1));
    QCOMPARE(shown(), (QStringList{"08:30:00 1", "09:10:00 2"}));
    QCOMPARE(stored("GUN = 1").size(), 2);

    // A stored row goes at once, with its pending edit.
    QVERIFY(m_model->setData(m_model->index(0, ScheduleModel::ColumnBellType), 3));
    QVERIFY(m_model->deleteRowAt(0));
    QCOMPARE(shown(), QStringList{"09:10:00 2"});
    // Tuesday's bell at the same 08:30 stays.
    QCOMPARE(stored(), (QStringList{"1 09:10:00 2", "2 08:30:00 3"}));
}

void tst_ScheduleModel::gridIsOrderedByTimeAndRefreshShowsStamps()
{
    QVERIFY(addNew("06:00", 2));
    QCOMPARE(m_model->post(), PostResult::Posted);
    // Added at the end, the 06:00 bell moves to the top once posted, which puts 08:30 at index 1.
    QCOMPARE(shown(), (QStringList{"06:00:00 2", "08:30:00 1", "09:10:00 2"}));

    // The reference belongs to the row itself, so it still finds the bell after a refresh has read
    // the rows again.
    const qint64 ref = m_model->refAt(1);
    bell::TodaySchedule schedule(m_db->db.database());
    // The stamp is written past the model, so the grid shows it only after a refresh. The 120
    // milliseconds are not shown.
    QVERIFY(schedule.stamp(ref, QDateTime(QDate(2026, 9, 14), QTime(8, 29, 55, 120))));
    QVERIFY(m_model->data(m_model->index(1, ScheduleModel::ColumnLastRing)).isNull());
    QVERIFY(m_model->refresh());
    QCOMPARE(m_model->data(m_model->index(1, ScheduleModel::ColumnLastRing)).toString(),
             QStringLiteral("14.09.2026 08:29:55"));
    QCOMPARE(m_model->rowOfRef(ref), 1);

    // A refresh stores a changed pending row first; one that cannot be stored stays open.
    QVERIFY(m_model->setData(m_model->index(0, ScheduleModel::ColumnTime), "09:10"));
    QVERIFY(!m_model->refresh());
    QCOMPARE(m_model->pendingRow(), 0);
}

void tst_ScheduleModel::newRowWaitsForAPendingRow()
{
    QVERIFY(addNew("15:00"));
    // The insert first stores the open 15:00 row, the third on Monday, and then opens its own.
    QVERIFY(m_model->insertNewRow(0));
    QCOMPARE(stored("GUN = 1").size(), 3);
    // The empty new row is dropped by the next insert, which then does not take place.
    QVERIFY(!m_model->insertNewRow(0));
    QCOMPARE(m_model->pendingRow(), -1);
    QCOMPARE(m_model->rowCount(), 3);
    // A row that cannot be stored blocks the insert and stays open.
    QVERIFY(addNew("15:00"));
    QVERIFY(!m_model->insertNewRow(0));
    QVERIFY(m_model->pendingRow() >= 0);
}

// While the school's schedule is followed the grid neither adds, changes nor deletes a row, and
// an edit pending when following starts is dropped; stored rows stay.
void tst_ScheduleModel::readOnlyWhileFollowing()
{
    QVERIFY(m_model->setData(m_model->index(0, ScheduleModel::ColumnBellType), 3));
    m_model->setReadOnly(true);
    // The edit is gone as soon as the model turns read-only, so it cannot be stored later by a
    // post, a refresh or a change of weekday.
    QCOMPARE(m_model->post(), PostResult::NothingPending);
    QVERIFY(!(m_model->flags(m_model->index(0, ScheduleModel::ColumnTime)) & Qt::ItemIsEditable));
    QVERIFY(!m_model->insertNewRow(0));
    QVERIFY(!m_model->setData(m_model->index(0, ScheduleModel::ColumnTime), "07:00"));
    QVERIFY(!m_model->deleteRowAt(0));
    // The refusals leave a reason that can be shown to the user.
    QCOMPARE(m_model->errorString(), ScheduleModel::readOnlyMessage());
    QCOMPARE(stored(), (QStringList{"1 08:30:00 1", "1 09:10:00 2", "2 08:30:00 3"}));

    m_model->setReadOnly(false);
    QVERIFY(m_model->flags(m_model->index(0, ScheduleModel::ColumnTime)) & Qt::ItemIsEditable);
    // Editing works again after following ends, with no need to open the model anew.
    QVERIFY(addNew("07:00"));
    QCOMPARE(m_model->post(), PostResult::Posted);
}

void tst_ScheduleModel::rowsComeBackOnceAHeldFileIsFree_data()
{
    QTest::addColumn<QString>("read");
    QTest::addColumn<QStringList>("shownAfter");

    const QStringList monday{"08:30:00 1", "09:10:00 2"};
    QTest::addRow("refresh") << "refresh" << monday;
    // The expected row is Tuesday's: the weekday picked under the lock is what the later refresh
    // has to load.
    QTest::addRow("another weekday") << "weekday" << QStringList{"08:30:00 3"};
    // Qt's own select() under the lock leaves the model without its columns, as a grid met
    // it before: the next read sets the table again.
    QTest::addRow("columns lost by Qt's select") << "qt" << monday;
}

// Another program holds belvane.db while the grid reads: the rows shown stay, not editable, the
// reason is Turkish, and the next read after the lock has the rows and the columns' titles.
void tst_ScheduleModel::rowsComeBackOnceAHeldFileIsFree()
{
    QFETCH(QString, read);
    QFETCH(QStringList, shownAfter);
    const QStringList before = shown();
    OtherProgram other(m_db->path());
    // An exclusive transaction, since here reading must fail and not only writing.
    QVERIFY(other.hold("BEGIN EXCLUSIVE"));
    {
        // As the window's tick reads, without waiting for the file.
        const bell::ShortLockWait quick(m_db->db.database());
        if (read == "refresh") {
            QVERIFY(!m_model->refresh());
        } else if (read == "weekday") {
            QVERIFY(!m_model->showWeekday(2));
            // Unlike a switch refused for a row that cannot be stored, a failed read keeps the new
            // weekday, so a later refresh loads the day the user picked.
            QCOMPARE(m_model->weekday(), 2);
        } else {
            // The qualified call goes past whatever ScheduleModel does around a read, to bring
            // about the state with no columns.
            QVERIFY(!m_model->QSqlTableModel::select());
            QCOMPARE(m_model->columnCount(), 0);
            QVERIFY(!m_model->refresh());
        }
    }
    const QString error = m_model->errorString();
    QVERIFY2(error.startsWith("veritabanı dosyasını şu anda başka bir program kullanıyor")
                 && !error.contains("Unable"),
             qPrintable(error));
    // The flag tells a caller that the rows shown are out of date and a read is still owed.
    QVERIFY(m_model->needsReload());
    // The "qt" case is left out because its columns are gone. In the weekday case these are still
    // Monday's rows although weekday() is already 2, which is why they must not be editable.
    if (read != "qt") {
        QCOMPARE(shown(), before);
        QVERIFY(
            !(m_model->flags(m_model->index(0, ScheduleModel::ColumnTime)) & Qt::ItemIsEditable));
    }

    other.release();
    // One plain refresh is enough in all three cases, including the one that lost its columns.
    QVERIFY2(m_model->refresh(), qPrintable(m_model->errorString()));
    QVERIFY(!m_model->needsReload());
    QCOMPARE(shown(), shownAfter);
    QCOMPARE(m_model->headerData(ScheduleModel::ColumnTime, Qt::Horizontal).toString(), "Saat");
    QCOMPARE(m_model->headerData(ScheduleModel::ColumnLastRing, Qt::Horizontal).toString(),
             "Son Çalma");
    QVERIFY(m_model->flags(m_model->index(0, ScheduleModel::ColumnTime)) & Qt::ItemIsEditable);
    // Still bound to the table: a new row is stored on the day shown.
    QVERIFY(addNew("12:00"));
    QCOMPARE(m_model->post(), PostResult::Posted);
    // The day depends on the case: "2 12:00:00 1" after the switch to Tuesday, "1 12:00:00 1"
    // otherwise.
    QCOMPARE(stored("SAAT = '12:00:00'"),
             QStringList{QStringLiteral("%1 12:00:00 1").arg(m_model->weekday())});
}

// The model needs no widgets, so the test runs without a GUI application. The moc include follows
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(tst_ScheduleModel)
#include "tst_ScheduleModel.moc"
