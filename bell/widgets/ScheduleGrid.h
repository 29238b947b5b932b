#pragma once

#include <QObject>
#include <QPointer>

class QModelIndex;
class QTableView;

namespace bell {

class ScheduleModel;

// The weekly grid's part of a dataset grid over the schedule model: the columns it shows, a
// pending row stored when the user leaves it, the keys that add and delete rows, and a refresh
// that keeps the current row.
class ScheduleGrid : public QObject
{
    Q_OBJECT

public:
    explicit ScheduleGrid(QTableView *view);

    // Null takes the model away from the view.
    void setModel(ScheduleModel *model);
    // Stores a pending row (what is typed into an open cell with it) and reads the table again,
    // so that new stamps show; a row that cannot be stored stays open.
    void refresh();
    // True inside refresh(): a pending row that fails to store there is not told of.
    bool isRefreshing() const;
    void selectRow(int row, int column);
    // Insert asks for a new row, Down on the last row appends one, Ctrl+Del asks whether to
    // delete the current row. True when the key was the grid's.
    bool keyPressed(int key, Qt::KeyboardModifiers modifiers);
    // A new row at the current one (or at the top), opened for its time.
    void insertRow();
    // Deletes the current row (or the top one); false, with the reason in the model's
    // errorString(), when it could not be deleted.
    bool deleteCurrentRow();

signals:
    void insertRequested();
    void deleteRequested();
    // Ctrl+Tab (Ctrl+Shift+Tab): focus leaves the grid for the next (previous) control, as Tab
    // walks the cells.
    void leaveRequested(bool next);

protected:
    // The grid's keys while no cell is open.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void postPendingRowOnRowChange(const QModelIndex &current);

    QTableView *m_view;
    QPointer<ScheduleModel> m_model;
    bool m_refreshing = false;
    bool m_postQueued = false;
};

} // namespace bell
