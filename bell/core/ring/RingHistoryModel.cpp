/*
 * Presents the rows of RingHistory::select() to a view. The range is remembered so that refresh()
 * can run the same query again, and a failed read empties the model and leaves its reason in
 * errorString(). Stored values become readable text in data() for the display role only; other
 * roles pass through unchanged.
 */
#include "core/ring/RingHistoryModel.h"

#include "core/store/DateTimeValue.h"

#include <QSqlError>

#include <utility>

namespace bell {

RingHistoryModel::RingHistoryModel(const QSqlDatabase &db, QObject *parent)
    : QSqlQueryModel(parent)
    , m_history(db)
{
}

bool RingHistoryModel::setRange(const DateRange &range)
{
    m_range = range;
    return refresh();
}

bool RingHistoryModel::refresh()
{
    QSqlQuery query;
    if (!m_history.select(m_range, query)) {
        clear();
        return false;
    }
    setQuery(std::move(query));
    const QStringList headers = RingHistory::columnTitles();
    // Titles can be set only on columns the model already has, so this follows setQuery().
    for (int column = 0; column < headers.size(); ++column)
        setHeaderData(column, Qt::Horizontal, headers.at(column));
    return true;
}

DateRange RingHistoryModel::range() const
{
    return m_range;
}

QString RingHistoryModel::errorString() const
{
    return m_history.errorString();
}

QVariant RingHistoryModel::data(const QModelIndex &index, int role) const
{
    const QVariant value = QSqlQueryModel::data(index, role);
    if (role != Qt::DisplayRole || value.isNull())
        return value;
    switch (index.column()) {
    case ColumnTime: {
        const auto time = parseStoredDateTime(value.toString());
        // A time that does not parse is shown as stored.
        return time ? displayDateTime(*time) : value;
    }
    case ColumnWeekday:
        return RingHistory::weekdayText(value);
    case ColumnResult:
        return ringResultText(value.toString());
    }
    return value;
}

} // namespace bell
