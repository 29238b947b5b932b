#pragma once

#include "core/ring/RingHistory.h"

#include <QSqlQueryModel>

namespace bell {

// The ring history for a list, newest first, read-only, limited to a range of days. Times show
// as the grid shows them, weekdays by name and results in words.
class RingHistoryModel : public QSqlQueryModel
{
    Q_OBJECT

public:
    enum Column {
        ColumnTime,
        ColumnWeekday,
        ColumnBellTime,
        ColumnBellType,
        ColumnFile,
        ColumnResult,
        ColumnMessage
    };

    explicit RingHistoryModel(const QSqlDatabase &db, QObject *parent = nullptr);

    // Reads the rows of the range again (also the way to show rows written since).
    bool setRange(const DateRange &range);
    bool refresh();
    DateRange range() const;
    QString errorString() const;

    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

private:
    RingHistory m_history;
    DateRange m_range;
};

} // namespace bell
