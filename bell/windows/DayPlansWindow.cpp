/*
 * Edits named day plans and the bells of the plan selected in the list. DayPlanStore changes the
 * plans, while a ScheduleModel in its DayPlan mode holds the selected plan's bells; both work on
 * the same database. The list's current row steers the rest: showSelectedPlan points the model at
 * that plan's REF, with 0 for no plan. A plan command changes the store, stops with a message on
 * failure, and otherwise reloads and emits plansChanged. A bell row being typed is posted when it
 * is left, before a weekday is copied in and when the dialog closes.
 */
#include "windows/DayPlansWindow.h"

#include "core/schedule/DayPlanStore.h"
#include "core/schedule/ScheduleModel.h"
#include "core/schedule/WeekdayNames.h"
#include "ui_DayPlansWindow.h"
#include "widgets/ScheduleGridDelegate.h"
#include "windows/MessageBoxes.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QMessageBox>
#include <QPushButton>

namespace bell {

namespace {

// The list items carry their plan's REF under this role, so a plan is found again after its name
// or position has changed.
constexpr int RefRole = Qt::UserRole;

} // namespace

DayPlansWindow::DayPlansWindow(const QSqlDatabase &db, QWidget *parent)
    : QDialog(parent)
    , m_ui(std::make_unique<Ui::DayPlansWindow>())
    , m_store(std::make_unique<DayPlanStore>(db))
    , m_bells(new ScheduleModel(db, this, ScheduleModel::Rows::DayPlan))
{
    m_ui->setupUi(this);
    m_ui->ButtonBox->button(QDialogButtonBox::Close)->setText(tr("&Kapat"));
    for (int weekday = 1; weekday <= 7; ++weekday)
        m_ui->ComboGun->addItem(weekdayName(weekday));

    // The week's rules and messages for a plan's bells.
    m_bells->setBellTypeValidator([this](const QVariant &proposed) {
        if (ScheduleModel::isValidBellType(proposed))
            return true;
        // The message box runs its own event loop. Queued, it opens after the model has had its
        // answer and finished handling the edit, not in the middle of it.
        QMetaObject::invokeMethod(
            this, [this] { showError(ScheduleModel::bellTypeMessage()); }, Qt::QueuedConnection);
        return false;
    });
    const auto queuedError = [this](const QString &message) {
        QMetaObject::invokeMethod(
            this, [this, message] { showError(message); }, Qt::QueuedConnection);
    };
    connect(m_bells, &ScheduleModel::postFailed, this, queuedError);
    connect(m_bells, &ScheduleModel::inputRejected, this, queuedError);
    // A reset of the bell model is passed on as a change of the plans.
    connect(m_bells, &QAbstractItemModel::modelReset, this, &DayPlansWindow::plansChanged);
    if (!m_bells->open())
        queuedError(m_bells->errorString());
    m_ui->GridZiller->setModel(m_bells);
    m_ui->GridZiller->hideColumn(ScheduleModel::ColumnRef);
    m_ui->GridZiller->hideColumn(ScheduleModel::ColumnWeekday);
    m_ui->GridZiller->setItemDelegate(new ScheduleGridDelegate(
        [this](const QModelIndex &index, QColor &background, bool highlight) {
            // A highlighted cell keeps its background. For the others the type is read from the
            // row's bell type column, so the whole row gets one colour whichever cell is painted.
            if (!highlight)
                ScheduleGridDelegate::bellTypeBackground(
                    m_bells->index(index.row(), ScheduleModel::ColumnBellType).data().toInt(),
                    background);
        },
        m_ui->GridZiller));
    // setModel gives the view a new selection model, so this connection has to come after it.
    connect(m_ui->GridZiller->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &DayPlansWindow::postOnRowChange);

    connect(m_ui->ListPlanlar, &QListWidget::currentRowChanged, this,
            &DayPlansWindow::showSelectedPlan);
    connect(m_ui->ButtonYeni, &QPushButton::clicked, this, &DayPlansWindow::addPlan);
    connect(m_ui->ButtonAdDegistir, &QPushButton::clicked, this, &DayPlansWindow::renamePlan);
    connect(m_ui->ButtonSil, &QPushButton::clicked, this, &DayPlansWindow::deletePlan);
    connect(m_ui->ButtonKopyala, &QPushButton::clicked, this, &DayPlansWindow::copyWeekday);
    connect(m_ui->ButtonZilEkle, &QPushButton::clicked, this, &DayPlansWindow::addBell);
    connect(m_ui->ButtonZilSil, &QPushButton::clicked, this, &DayPlansWindow::deleteBell);
    refresh();
    setReadOnly(false);
}

DayPlansWindow::~DayPlansWindow() = default;

void DayPlansWindow::setReadOnly(bool readOnly)
{
    m_ui->LabelSaltOkunur->setVisible(readOnly);
    // The plans and their bells stay to be looked at; whatever would change them goes.
    m_bells->setReadOnly(readOnly);
    // The casts give the braced list a single element type, which pointers to different widget
    // classes would not. Only visibility is changed here; updateButtons sets the enabled state, so
    // neither undoes the other.
    for (QWidget *control :
         {static_cast<QWidget *>(m_ui->EditPlanAdi), static_cast<QWidget *>(m_ui->ButtonYeni),
          static_cast<QWidget *>(m_ui->ButtonAdDegistir), static_cast<QWidget *>(m_ui->ButtonSil),
          static_cast<QWidget *>(m_ui->ButtonZilEkle), static_cast<QWidget *>(m_ui->ButtonZilSil),
          static_cast<QWidget *>(m_ui->LabelGun), static_cast<QWidget *>(m_ui->ComboGun),
          static_cast<QWidget *>(m_ui->ButtonKopyala)})
        control->setVisible(!readOnly);
}

void DayPlansWindow::refresh()
{
    const qint64 current = selectedPlan();
    QList<DayPlan> plans;
    if (!m_store->plans(plans))
        showError(m_store->errorString());
    {
        // Clearing and filling would otherwise emit currentRowChanged and load bells for a
        // half-built list. Signals are on again from the closing brace.
        const QSignalBlocker blocker(m_ui->ListPlanlar);
        m_ui->ListPlanlar->clear();
        for (const DayPlan &plan : std::as_const(plans)) {
            auto *item = new QListWidgetItem(plan.name, m_ui->ListPlanlar);
            item->setData(RefRole, plan.ref);
        }
    }
    // The former plan is selected again by REF. If it is gone, no row is current and the first is
    // taken: with 3, 5 and 8 listed and 5 deleted, the selection goes to 3.
    selectPlan(current);
    if (m_ui->ListPlanlar->currentRow() < 0 && m_ui->ListPlanlar->count() > 0)
        m_ui->ListPlanlar->setCurrentRow(0);
    // Called outright because an emptied list emits no row change here, and the deleted plan's
    // bells would stay in the grid.
    showSelectedPlan();
}

qint64 DayPlansWindow::selectedPlan() const
{
    const QListWidgetItem *item = m_ui->ListPlanlar->currentItem();
    return item ? item->data(RefRole).toLongLong() : 0;
}

// A REF that is not in the list leaves the current row as it is.
void DayPlansWindow::selectPlan(qint64 ref)
{
    for (int row = 0; row < m_ui->ListPlanlar->count(); ++row) {
        if (m_ui->ListPlanlar->item(row)->data(RefRole).toLongLong() == ref) {
            m_ui->ListPlanlar->setCurrentRow(row);
            return;
        }
    }
}

void DayPlansWindow::showSelectedPlan()
{
    const qint64 plan = selectedPlan();
    // No plan shows no bells: REF 0 is never a plan's.
    if (!m_bells->showPlan(plan))
        showError(m_bells->errorString());
    // With no plan selected the name field keeps its text.
    if (const QListWidgetItem *item = m_ui->ListPlanlar->currentItem())
        m_ui->EditPlanAdi->setText(item->text());
    updateButtons();
}

void DayPlansWindow::addPlan()
{
    qint64 ref = 0;
    if (!m_store->addPlan(m_ui->EditPlanAdi->text(), &ref)) {
        showError(m_store->errorString());
        return;
    }
    refresh();
    // refresh has gone back to the plan selected before; this moves on to the new one, and the row
    // change loads its bells.
    selectPlan(ref);
    emit plansChanged();
}

void DayPlansWindow::renamePlan()
{
    if (!selectedPlan())
        return;
    // The name comes from the same field that addPlan reads, which selecting a plan fills with its
    // present name.
    if (!m_store->renamePlan(selectedPlan(), m_ui->EditPlanAdi->text())) {
        showError(m_store->errorString());
        return;
    }
    refresh();
    emit plansChanged();
}

void DayPlansWindow::deletePlan()
{
    const qint64 plan = selectedPlan();
    if (!plan)
        return;
    const QString name = m_ui->ListPlanlar->currentItem()->text();
    QList<SpecialDay> days;
    // Read before the question so that it can name the special days that would go too; if they
    // cannot be read, nothing is deleted.
    if (!m_store->specialDaysUsing(plan, days)) {
        showError(m_store->errorString());
        return;
    }
    QStringList named;
    for (const SpecialDay &day : std::as_const(days))
        named << DayPlanStore::describe(day);
    const QString question =
        named.isEmpty()
            ? tr("\"%1\" planı zilleriyle birlikte silinsin mi?").arg(name)
            : tr("\"%1\" planını şu özel günler kullanıyor:\n%2\n\nPlan, zilleri ve bu özel "
                 "günler silinsin mi? Bu günlerde haftanın gününün zilleri çalar.")
                  .arg(name, named.join(QLatin1Char('\n')));
    if (!ask(question))
        return;
    if (!m_store->removePlan(plan)) {
        showError(m_store->errorString());
        return;
    }
    refresh();
    emit plansChanged();
}

void DayPlansWindow::copyWeekday()
{
    const qint64 plan = selectedPlan();
    if (!plan)
        return;
    // The combo was filled from weekday 1 to 7, so index 0 is weekday 1 and index 2 is weekday 3.
    const int weekday = m_ui->ComboGun->currentIndex() + 1;
    // A plan with no stored bells has nothing to lose and is filled without a question.
    if (m_bells->storedRowCount() > 0
        && !ask(
            tr("Planın zilleri %1 gününün zilleriyle değiştirilsin mi?").arg(weekdayName(weekday))))
        return;
    // What is typed into the grid belongs to the plan before the copy replaces it.
    if (m_bells->post() == ScheduleModel::PostResult::Failed)
        return;
    if (!m_store->copyWeekday(plan, weekday)) {
        showError(m_store->errorString());
        return;
    }
    // The store wrote the bells without going through the model, so the grid shows the old ones
    // until the model reads again.
    if (!m_bells->refresh())
        showError(m_bells->errorString());
    emit plansChanged();
}

void DayPlansWindow::addBell()
{
    if (!selectedPlan())
        return;
    int row = 0;
    if (!m_bells->insertNewRow(m_bells->rowCount(), &row)) {
        // The insert can be refused without an error text; no empty box is shown then.
        if (!m_bells->errorString().isEmpty())
            showError(m_bells->errorString());
        return;
    }
    // Typing starts the edit of the new row's time, as in the week's grid.
    m_ui->GridZiller->setCurrentIndex(m_bells->index(row, ScheduleModel::ColumnTime));
    m_ui->GridZiller->setFocus();
}

void DayPlansWindow::deleteBell()
{
    const QModelIndex current = m_ui->GridZiller->currentIndex();
    if (!current.isValid())
        return;
    // Unlike a plan, a bell is deleted without a question.
    if (!m_bells->deleteRowAt(current.row()))
        showError(m_bells->errorString());
}

// As in the week's grid: a row is stored when the user leaves it.
void DayPlansWindow::postOnRowChange(const QModelIndex &current, const QModelIndex &previous)
{
    // A negative value means no row is open. With row 4 pending, a move from 4 to 2 posts it,
    // while a move that ends on row 4 does not.
    const int pending = m_bells->pendingRow();
    if (pending < 0 || !current.isValid() || current.row() == pending || !previous.isValid())
        return;
    // Queued so that the view finishes changing its row before the post can alter the rows. The
    // result is not read here: a failure arrives through postFailed, connected in the constructor.
    QMetaObject::invokeMethod(
        this, [this] { m_bells->post(); }, Qt::QueuedConnection);
}

// Accepting, rejecting and the close box of a visible QDialog all pass through here, so returning
// early keeps the window open.
void DayPlansWindow::done(int result)
{
    // A row still open is stored as leaving it would; one that cannot be stays, and says why.
    if (m_bells->post() == ScheduleModel::PostResult::Failed)
        return;
    QDialog::done(result);
}

// The button for a new plan is left out, as it needs no selection; without it an empty list could
// never be filled.
void DayPlansWindow::updateButtons()
{
    const bool chosen = selectedPlan() != 0;
    for (QWidget *control :
         {static_cast<QWidget *>(m_ui->ButtonAdDegistir), static_cast<QWidget *>(m_ui->ButtonSil),
          static_cast<QWidget *>(m_ui->ButtonKopyala), static_cast<QWidget *>(m_ui->ButtonZilEkle),
          static_cast<QWidget *>(m_ui->ButtonZilSil), static_cast<QWidget *>(m_ui->GridZiller)})
        control->setEnabled(chosen);
}

void DayPlansWindow::showError(const QString &message)
{
    QMessageBox::warning(this, windowTitle(), message);
}

bool DayPlansWindow::ask(const QString &question)
{
    return MessageBoxes::askYesNo(this, windowTitle(), question, false);
}

} // namespace bell
