// The day plans and special days windows: a plan's bells are edited under the week's rules and
// messages, a plan in use is deleted only after a question naming its days, overlapping special
// days are refused.
#include "core/schedule/DayPlanStore.h"
#include "core/schedule/ScheduleModel.h"
#include "support/bell/TestDatabase.h"
#include "support/widgets/ModalBoxDriver.h"
#include "windows/DayPlansWindow.h"
#include "windows/SpecialDaysWindow.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableView>
#include <QTableWidget>
#include <QTest>

using namespace bell;
using testsupport::FullTestDatabase;
using testsupport::ModalBoxDriver;

namespace {

// Finds a widget of the window by type and object name. On a miss it logs the name and returns
// null. Widgets a test uses repeatedly are checked with QVERIFY first, while chained calls such as
// child(...)->click() count on the name existing, and the logged name then tells which lookup
// failed.
template<typename T>
T *child(QWidget &window, const char *name)
{
    T *found = window.findChild<T *>(QLatin1String(name));
    if (!found)
        qWarning() << "no" << name;
    return found;
}

// Joins the rows of PLAN_SAATLERI into one string in time order, such as "09:00:00/2 10:40:00/1",
// so that times and types are compared in one step. It doesn't filter by plan, so a test using it
// should hold one plan only.
QString planBells(FullTestDatabase &db)
{
    // The rows are sorted in a subquery because an ORDER BY beside group_concat would sort the
    // single result row, not the joined pieces. Without rows group_concat gives null, which ifnull
    // turns into an empty string.
    return db
        .scalar("SELECT ifnull(group_concat(SAAT || '/' || TIP, ' '), '') FROM (SELECT * "
                "FROM PLAN_SAATLERI ORDER BY SAAT)")
        .toString();
}

} // namespace

class tst_DayPlansWindow : public QObject
{
    Q_OBJECT

private slots:
    void planBellsFollowTheWeeksRules();
    void copyingAWeekday();
    void deletingAPlanInUseNamesItsDays();
    void specialDaysRefuseOverlaps();
};

void tst_DayPlansWindow::planBellsFollowTheWeeksRules()
{
    FullTestDatabase db;
    QVERIFY(db.open());
    DayPlansWindow window(db.db.database());
    window.show();
    QCOMPARE(window.windowTitle(), QStringLiteral("Gün Planları"));
    auto *name = child<QLineEdit>(window, "EditPlanAdi");
    auto *grid = child<QTableView>(window, "GridZiller");
    auto *addBell = child<QPushButton>(window, "ButtonZilEkle");
    QVERIFY(name && grid && addBell);
    // No plan exists yet, so there is nothing a bell could be added to; the button must come on
    // once the plan is made.
    QVERIFY(!addBell->isEnabled());
    QSignalSpy changed(&window, &DayPlansWindow::plansChanged);
    name->setText(QStringLiteral("Sınav Günü"));
    child<QPushButton>(window, "ButtonYeni")->click();
    QCOMPARE(db.scalar("SELECT AD FROM GUN_PLANLARI").toString(), QStringLiteral("Sınav Günü"));
    QVERIFY(addBell->isEnabled());
    QVERIFY(!changed.isEmpty());

    // Must exist before the first refused edit: a message box is modal, and with nobody to answer
    // it the test would hang.
    ModalBoxDriver boxes(ModalBoxDriver::Boxes::MessageBoxesByDefaultButton);
    QAbstractItemModel *model = grid->model();
    addBell->click();
    // Typed short on purpose: "9:00" must reach the table as 09:00:00.
    QVERIFY(model->setData(model->index(0, ScheduleModel::ColumnTime), "9:00"));
    // The week's check and message for a type out of range.
    QVERIFY(!model->setData(model->index(0, ScheduleModel::ColumnBellType), "4"));
    // The box may come up after setData has returned, hence the waiting comparison.
    QTRY_COMPARE(boxes.texts(), QStringList{ScheduleModel::bellTypeMessage()});
    QVERIFY(model->setData(model->index(0, ScheduleModel::ColumnBellType), "2"));
    // With a second row started, the first must be in the table, with the type 2 that replaced the
    // refused 4.
    addBell->click();
    QCOMPARE(planBells(db), QStringLiteral("09:00:00/2"));
    // A second bell at the same time is refused, and stays open with what was typed.
    QVERIFY(model->setData(model->index(1, ScheduleModel::ColumnTime), "09:00:00"));
    // Drops the type message, so the count below is of boxes raised by closing alone.
    boxes.clear();
    window.close();
    QTRY_COMPARE(boxes.texts().size(), 1);
    QVERIFY(window.isVisible());
    QCOMPARE(planBells(db), QStringLiteral("09:00:00/2"));
    // A free time lets the window close. The test never sets this row's type, and it is stored as
    // 1.
    QVERIFY(model->setData(model->index(1, ScheduleModel::ColumnTime), "10:40"));
    window.close();
    QVERIFY(!window.isVisible());
    QCOMPARE(planBells(db), QStringLiteral("09:00:00/2 10:40:00/1"));
}

void tst_DayPlansWindow::copyingAWeekday()
{
    FullTestDatabase db;
    QVERIFY(db.open());
    // Day 3 has two bells of different types to copy. The bell of day 1 is there to show that
    // other days stay out of the copy.
    QVERIFY(db.exec("INSERT INTO SAATLER (GUN, SAAT, TIP) VALUES (3, '08:30:00', 2), "
                    "(3, '09:10:00', 3), (1, '07:00:00', 1)"));
    DayPlanStore plans(db.db.database());
    qint64 plan = 0;
    QVERIFY(plans.addPlan(QStringLiteral("Kısa Gün"), &plan));
    QVERIFY(plans.addBell(plan, QTime(12, 0), 1));
    DayPlansWindow window(db.db.database());
    window.show();
    // The combo box counts from 0 and GUN from 1, so index 2 is day 3, which the question below
    // calls Çarşamba.
    child<QComboBox>(window, "ComboGun")->setCurrentIndex(2);
    // The plan already has a bell: asked first; "No" keeps it.
    {
        // The block ends this driver, with its one answer, before the next one is set up to answer
        // the same question differently.
        ModalBoxDriver declined({ModalBoxDriver::click(QStringLiteral("Hayır"))});
        child<QPushButton>(window, "ButtonKopyala")->click();
        QCOMPARE(declined.texts(),
                 QStringList{"Planın zilleri Çarşamba gününün zilleriyle değiştirilsin mi?"});
        QCOMPARE(planBells(db), QStringLiteral("12:00:00/1"));
    }
    ModalBoxDriver accepted({ModalBoxDriver::click(QStringLiteral("Evet"))});
    child<QPushButton>(window, "ButtonKopyala")->click();
    // The copy replaces and doesn't merge: the plan's own 12:00 bell is gone, and both types came
    // along.
    QCOMPARE(planBells(db), QStringLiteral("08:30:00/2 09:10:00/3"));
    QCOMPARE(child<QTableView>(window, "GridZiller")->model()->rowCount(), 2);
}

void tst_DayPlansWindow::deletingAPlanInUseNamesItsDays()
{
    FullTestDatabase db;
    QVERIFY(db.open());
    DayPlanStore plans(db.db.database());
    qint64 plan = 0;
    QVERIFY(plans.addPlan(QStringLiteral("Sınav Günü"), &plan));
    QVERIFY(plans.addBell(plan, QTime(9, 0), 1));
    // The two special days differ in form, so the question must show both: a range with its note
    // in parentheses, and a single date without a note.
    QVERIFY(plans.addSpecialDay(QDate(2027, 1, 11), QDate(2027, 1, 15), plan,
                                QStringLiteral("Sınavlar")));
    QVERIFY(plans.addSpecialDay(QDate(2027, 6, 1), QDate(2027, 6, 1), plan, QString()));
    DayPlansWindow window(db.db.database());
    window.show();
    const QString question = "\"Sınav Günü\" planını şu özel günler kullanıyor:\n"
                             "11.01.2027 – 15.01.2027 (Sınavlar)\n01.06.2027\n\n"
                             "Plan, zilleri ve bu özel günler silinsin mi? Bu günlerde haftanın "
                             "gününün zilleri çalar.";
    {
        ModalBoxDriver boxes({ModalBoxDriver::click(QStringLiteral("Hayır"))});
        child<QPushButton>(window, "ButtonSil")->click();
        QCOMPARE(boxes.texts(), QStringList{question});
        QCOMPARE(db.scalar("SELECT count(*) FROM OZEL_GUNLER").toInt(), 2);
    }
    ModalBoxDriver boxes({ModalBoxDriver::click(QStringLiteral("Evet"))});
    child<QPushButton>(window, "ButtonSil")->click();
    QCOMPARE(boxes.texts(), QStringList{question});
    // Counts can't be negative, so a sum of 0 proves the special days, the bells and the plan are
    // each gone.
    QCOMPARE(db.scalar("SELECT (SELECT count(*) FROM OZEL_GUNLER) + (SELECT count(*) FROM "
                       "PLAN_SAATLERI) + (SELECT count(*) FROM GUN_PLANLARI)")
                 .toInt(),
             0);
    QCOMPARE(child<QListWidget>(window, "ListPlanlar")->count(), 0);
}

void tst_DayPlansWindow::specialDaysRefuseOverlaps()
{
    FullTestDatabase db;
    QVERIFY(db.open());
    DayPlanStore plans(db.db.database());
    qint64 plan = 0;
    QVERIFY(plans.addPlan(QStringLiteral("Sınav Günü"), &plan));
    SpecialDaysWindow window(db.db.database());
    window.show();
    QSignalSpy changed(&window, &SpecialDaysWindow::specialDaysChanged);
    auto *start = child<QDateEdit>(window, "DateBaslangic");
    auto *end = child<QDateEdit>(window, "DateBitis");
    auto *add = child<QPushButton>(window, "ButtonEkle");
    auto *table = child<QTableWidget>(window, "TableOzelGunler");
    QVERIFY(start && end && add && table);
    // The only plan is preselected, so the test can add a day without choosing one.
    QCOMPARE(child<QComboBox>(window, "ComboPlan")->currentText(), QStringLiteral("Sınav Günü"));
    start->setDate(QDate(2027, 1, 11));
    end->setDate(QDate(2027, 1, 15));
    child<QLineEdit>(window, "EditAciklama")->setText(QStringLiteral("Sınavlar"));
    add->click();
    QCOMPARE(table->rowCount(), 1);
    QCOMPARE(table->item(0, 2)->text(), QStringLiteral("Sınav Günü"));
    QCOMPARE(changed.size(), 1);

    ModalBoxDriver boxes(ModalBoxDriver::Boxes::MessageBoxesByDefaultButton);
    // 15 January is the last day of the first range and the first of this one. Ranges include both
    // ends, so sharing that one day is enough to be refused.
    start->setDate(QDate(2027, 1, 15));
    end->setDate(QDate(2027, 1, 16));
    add->click();
    QCOMPARE(boxes.texts(),
             QStringList{"Bu tarihler 11.01.2027 – 15.01.2027 (Sınavlar) özel günüyle çakışıyor "
                         "(Sınav Günü planı); bir gün yalnız bir plana göre çalar."});
    QCOMPARE(table->rowCount(), 1);
    // A refused entry must not announce a change: the count stays at the one signal of the first,
    // accepted entry.
    QCOMPARE(changed.size(), 1);
}

QTEST_MAIN(tst_DayPlansWindow)
#include "tst_DayPlansWindow.moc"
