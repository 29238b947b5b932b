#pragma once

#include <QStyledItemDelegate>

#include <functional>

namespace bell {

// Edits every cell of the schedule grid as text, so the model's rules see what was typed, and
// asks the form for each cell's background.
class ScheduleGridDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    using CellParams =
        std::function<void(const QModelIndex &index, QColor &background, bool highlight)>;

    explicit ScheduleGridDelegate(CellParams cellParams, QObject *parent = nullptr);

    // The background of a row of that bell type, in the week's grid and a day plan's alike;
    // type 1 keeps the given one.
    static void bellTypeBackground(int bellType, QColor &background);

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const override;
    void setEditorData(QWidget *editor, const QModelIndex &index) const override;
    void setModelData(QWidget *editor, QAbstractItemModel *model,
                      const QModelIndex &index) const override;

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override;

private:
    CellParams m_cellParams;
};

} // namespace bell
