/*
 * Drives a table view over the schedule model: it handles keys, adds and deletes rows, and stores
 * a half-edited row once the current row moves off it. Insert and Ctrl+Delete only emit signals;
 * the receiver decides and calls insertRow() or deleteCurrentRow(). Until setModel() has supplied
 * a model, the row operations do nothing. Where a store or reload may renumber rows, the current
 * one is remembered by its ref and looked up again afterwards.
 */
#include "widgets/ScheduleGrid.h"

#include "core/schedule/ScheduleModel.h"
#include "windows/MessageBoxes.h"

#include <QCoreApplication>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QTableView>

#include <algorithm>

namespace bell {

ScheduleGrid::ScheduleGrid(QTableView *view)
    : QObject(view)
    , m_view(view)
{
    view->installEventFilter(this);
    view->verticalHeader()->setDefaultSectionSize(view->fontMetrics().height() + 6);
    // Row numbers would count the rows of one weekday only; the selection marks the current row.
    view->verticalHeader()->hide();
    view->horizontalHeader()->setStretchLastSection(true);
}

bool ScheduleGrid::eventFilter(QObject *watched, QEvent *event)
{
    // While a cell is open, indexWidget() returns its editor, and the keys are left alone.
    if (watched != m_view || event->type() != QEvent::KeyPress || !m_model
        || m_view->indexWidget(m_view->currentIndex()))
        return false;
    const auto *key = static_cast<QKeyEvent *>(event);
    const Qt::KeyboardModifiers modifiers = key->modifiers();
    // Shift+Tab may arrive as Backtab or as Tab with Shift, so both are accepted. Masking out
    // Shift leaves Ctrl as the one modifier allowed.
    if ((key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab)
        && (modifiers & ~Qt::ShiftModifier) == Qt::ControlModifier) {
        emit leaveRequested(key->key() == Qt::Key_Tab && !(modifiers & Qt::ShiftModifier));
        return true;
    }
    return keyPressed(key->key(), modifiers);
}

void ScheduleGrid::insertRow()
{
    if (!m_model)
        return;
    const QModelIndex current = m_view->currentIndex();
    int row = current.isValid() ? current.row() : 0;
    // The model writes the new row's position back into row, and the cell opened below depends on
    // it.
    if (!m_model->insertNewRow(row, &row))
        return;
    const QModelIndex time = m_model->index(row, ScheduleModel::ColumnTime);
    m_view->setCurrentIndex(time);
    m_view->edit(time);
}

bool ScheduleGrid::deleteCurrentRow()
{
    if (!m_model)
        return true;
    const QModelIndex current = m_view->currentIndex();
    const int row = current.isValid() ? current.row() : 0;
    if (!m_model->deleteRowAt(row))
        return false;
    // The same row number now shows the row that followed. Deleting the last of five rows, row 4,
    // gives min(4, 3) = 3; an emptied grid gives -1, which selectRow() ignores.
    selectRow(std::min(row, m_model->rowCount() - 1),
              current.isValid() ? current.column() : int(ScheduleModel::ColumnTime));
    return true;
}

void ScheduleGrid::setModel(ScheduleModel *model)
{
    m_model = model;
    m_view->setModel(model);
    if (!model)
        return;
    m_view->hideColumn(ScheduleModel::ColumnRef);
    m_view->hideColumn(ScheduleModel::ColumnWeekday);
    m_view->setColumnWidth(ScheduleModel::ColumnTime, 70);
    m_view->setColumnWidth(ScheduleModel::ColumnBellType, 50);
    // The view makes a new selection model in setModel(), so this connection must come after it
    // and be made again for each model.
    connect(m_view->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &ScheduleGrid::postPendingRowOnRowChange);
}

void ScheduleGrid::postPendingRowOnRowChange(const QModelIndex &current)
{
    // One queued call serves however many moves come before it runs, because it reads the current
    // row only then.
    if (!m_model || m_postQueued)
        return;
    const int pending = m_model->pendingRow();
    if (pending < 0 || !current.isValid() || current.row() == pending)
        return;
    // Leaving a row stores it; done once the view has finished moving.
    m_postQueued = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            // Cleared first, so that a row change caused by the steps below can queue again.
            // Everything is then read afresh: the model may be gone, or the user back on the
            // pending row.
            m_postQueued = false;
            if (!m_model)
                return;
            const int pending = m_model->pendingRow();
            const QModelIndex current = m_view->currentIndex();
            if (pending < 0 || !current.isValid() || current.row() == pending)
                return;
            const qint64 target = m_model->refAt(current.row());
            const int column = current.column();
            switch (m_model->post()) {
            case ScheduleModel::PostResult::Posted:
                selectRow(m_model->rowOfRef(target), column);
                break;
            case ScheduleModel::PostResult::Failed:
                // Takes the user back to the row that would not store. Landing on the pending row
                // queues no further attempt.
                selectRow(m_model->pendingRow(), column);
                break;
            case ScheduleModel::PostResult::Dropped:
            case ScheduleModel::PostResult::NothingPending:
                break;
            }
        },
        Qt::QueuedConnection);
}

bool ScheduleGrid::keyPressed(int key, Qt::KeyboardModifiers modifiers)
{
    if (!m_model)
        return false;
    const QModelIndex current = m_view->currentIndex();
    const int column = current.isValid() ? current.column() : int(ScheduleModel::ColumnTime);
    if (key == Qt::Key_Insert && modifiers == Qt::NoModifier) {
        emit insertRequested();
        return true;
    }
    // Down appends only at the true end, with nothing left to fetch and no row pending; otherwise
    // the view moves as usual. With five rows and row 4 current, the new row is asked for at 5. An
    // empty grid has no current cell and also appends.
    if (key == Qt::Key_Down && modifiers == Qt::NoModifier
        && (!current.isValid() || current.row() == m_model->rowCount() - 1)
        && !m_model->canFetchMore() && m_model->pendingRow() < 0) {
        int row = m_model->rowCount();
        if (m_model->insertNewRow(row, &row))
            selectRow(row, column);
        return true;
    }
    if (key == Qt::Key_Delete && modifiers == Qt::ControlModifier) {
        // The key is consumed even with nothing stored, so the view does not act on it.
        if (m_model->storedRowCount() <= 0)
            return true;
        if (MessageBoxes::askYesNo(m_view->window(), QCoreApplication::applicationName(),
                                   tr("Kayıt silinsin mi?"), true))
            emit deleteRequested();
        return true;
    }
    return false;
}

void ScheduleGrid::selectRow(int row, int column)
{
    if (!m_model || row < 0 || row >= m_model->rowCount())
        return;
    m_view->setCurrentIndex(m_model->index(row, column));
}

void ScheduleGrid::refresh()
{
    if (!m_model)
        return;
    QModelIndex current = m_view->currentIndex();
    // What is typed into an open cell belongs to the pending row the refresh stores.
    if (QWidget *editor = m_view->indexWidget(current))
        emit m_view->itemDelegate()->commitData(editor);
    // Read again, since the commit may have changed what the earlier index pointed to.
    current = m_view->currentIndex();
    // Zero stands for no current row; only a ref above zero is looked up after the reload.
    const qint64 target = current.isValid() ? m_model->refAt(current.row()) : 0;
    const int column = current.isValid() ? current.column() : int(ScheduleModel::ColumnTime);
    m_refreshing = true;
    const bool refreshed = m_model->refresh();
    m_refreshing = false;
    if (refreshed && target > 0)
        selectRow(m_model->rowOfRef(target), column);
}

bool ScheduleGrid::isRefreshing() const
{
    return m_refreshing;
}

} // namespace bell
