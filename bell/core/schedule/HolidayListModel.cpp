/*
 * Fills a table model from one query over TATILLER and reformats its two date columns when they
 * are displayed. Nothing rereads the table by itself, so refresh() has to be called for the first
 * rows and again after the holidays change.
 */
#include "core/schedule/HolidayListModel.h"

#include "core/store/SqlErrorText.h"

#include <QDate>
#include <QSqlError>
#include <QSqlQuery>

#include <utility>

namespace bell {

HolidayListModel::HolidayListModel(const QSqlDatabase &db, QObject *parent)
    : QSqlQueryModel(parent)
    , m_db(db)
{
}

bool HolidayListModel::refresh()
{
    m_error.clear();
    QSqlQuery query(m_db);
    if (!query.exec(QStringLiteral(
            "SELECT REF, BASLANGIC, BITIS, ACIKLAMA FROM TATILLER ORDER BY BASLANGIC, REF"))) {
        m_error = tr("Tatiller okunamadı: %1").arg(sqlErrorText(query.lastError()));
        // Empties the list, so rows of an earlier read do not stay beside the error.
        clear();
        return false;
    }
    setQuery(std::move(query));
    setHeaderData(ColumnRef, Qt::Horizontal, tr("No"));
    setHeaderData(ColumnStart, Qt::Horizontal, tr("Başlangıç"));
    setHeaderData(ColumnEnd, Qt::Horizontal, tr("Bitiş"));
    setHeaderData(ColumnNote, Qt::Horizontal, tr("Açıklama"));
    return true;
}

// A row outside the list gives an invalid index, which reads as 0.
qint64 HolidayListModel::refAt(int row) const
{
    return QSqlQueryModel::data(index(row, ColumnRef)).toLongLong();
}

QString HolidayListModel::errorString() const
{
    return m_error;
}

QVariant HolidayListModel::data(const QModelIndex &index, int role) const
{
    const QVariant value = QSqlQueryModel::data(index, role);
    // Other roles get the stored text unchanged, as does text that does not parse as yyyy-MM-dd.
    if (role == Qt::DisplayRole && (index.column() == ColumnStart || index.column() == ColumnEnd)) {
        const QDate date = QDate::fromString(value.toString(), QStringLiteral("yyyy-MM-dd"));
        if (date.isValid())
            return date.toString(QStringLiteral("dd.MM.yyyy"));
    }
    return value;
}

} // namespace bell
