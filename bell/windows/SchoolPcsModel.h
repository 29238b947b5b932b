/*
 * Declares a read-only table over copies of the poller's results, replaced as a whole at each
 * update.
 */
#pragma once

#include "status/SchoolPcPoller.h"

#include <QAbstractTableModel>
#include <QList>

namespace bell {

// The school's bell PCs as the poller last saw them, one row each, trouble first.
class SchoolPcsModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    // The values are the column positions, from 0. A new column goes before ColumnCount, which
    // must stay last to give their number, and needs a case in text() and headerData().
    enum Column {
        ColumnName,
        ColumnSeen,
        ColumnVersion,
        ColumnRevision,
        ColumnLastBell,
        ColumnMissed,
        ColumnOutput,
        ColumnClock,
        ColumnTrouble,
        ColumnCount
    };

    explicit SchoolPcsModel(const SchoolPcPoller &poller, QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

private:
    QString text(const SchoolPc &pc, int column) const;

    const SchoolPcPoller &m_poller;
    QList<SchoolPc> m_pcs;
    // The published revision that each PC's own is compared with.
    qint64 m_reference = 0;
};

} // namespace bell
