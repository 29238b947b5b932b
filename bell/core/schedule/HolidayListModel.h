#pragma once

#include <QSqlQueryModel>

namespace bell {

// The holidays for a list, in date order, read-only. Dates show as dd.MM.yyyy.
class HolidayListModel : public QSqlQueryModel
{
    Q_OBJECT

public:
    enum Column { ColumnRef, ColumnStart, ColumnEnd, ColumnNote };

    explicit HolidayListModel(const QSqlDatabase &db, QObject *parent = nullptr);

    bool refresh();
    qint64 refAt(int row) const;
    QString errorString() const;

    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

private:
    QSqlDatabase m_db;
    QString m_error;
};

} // namespace bell
