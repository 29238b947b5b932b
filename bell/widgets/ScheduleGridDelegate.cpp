/*
 * Edits cells in a frameless line edit and colours them through a callback. For an edit the view
 * calls createEditor(), then setEditorData(), and setModelData() on commit; the casts in the last
 * two rely on the first making a QLineEdit. Painting takes a separate path through
 * initStyleOption().
 */
#include "widgets/ScheduleGridDelegate.h"

#include <QColor>
#include <QLineEdit>

namespace bell {

ScheduleGridDelegate::ScheduleGridDelegate(CellParams cellParams, QObject *parent)
    : QStyledItemDelegate(parent)
    , m_cellParams(std::move(cellParams))
{
}

// Types other than 2 and 3 leave the colour as it came in, so an invalid one stays invalid.
void ScheduleGridDelegate::bellTypeBackground(int bellType, QColor &background)
{
    static const QColor Aqua(0, 255, 255);
    static const QColor Cream(255, 251, 240);
    if (bellType == 2)
        background = Aqua;
    else if (bellType == 3)
        background = Cream;
}

QWidget *ScheduleGridDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &,
                                            const QModelIndex &) const
{
    auto *editor = new QLineEdit(parent);
    editor->setFrame(false);
    return editor;
}

void ScheduleGridDelegate::setEditorData(QWidget *editor, const QModelIndex &index) const
{
    static_cast<QLineEdit *>(editor)->setText(index.data(Qt::EditRole).toString());
}

void ScheduleGridDelegate::setModelData(QWidget *editor, QAbstractItemModel *model,
                                        const QModelIndex &index) const
{
    const QString text = static_cast<QLineEdit *>(editor)->text();
    // Leaving a cell unchanged writes nothing, so it neither dirties the row nor asks again.
    if (text == index.data(Qt::EditRole).toString())
        return;
    model->setData(index, text, Qt::EditRole);
}

void ScheduleGridDelegate::initStyleOption(QStyleOptionViewItem *option,
                                           const QModelIndex &index) const
{
    QStyledItemDelegate::initStyleOption(option, index);
    if (!m_cellParams)
        return;
    // A default QColor is invalid and means no choice: unless the callback sets a colour, the
    // brush from the base class stays.
    QColor background;
    m_cellParams(index, background, option->state.testFlag(QStyle::State_Selected));
    if (background.isValid())
        option->backgroundBrush = background;
}

} // namespace bell
