/*
 * Turns the poller's list of PCs into table cells. Each time the poller reports an update, the
 * model copies the list and the reference revision, and views read from those copies until the
 * next one. Text comes from text(), while data() adds the colours, tooltips and bold type.
 */
#include "windows/SchoolPcsModel.h"

#include <QBrush>
#include <QColor>
#include <QFont>

namespace bell {

namespace {

QString shortTime(const QDateTime &when)
{
    return when.isValid() ? when.toString(QStringLiteral("HH:mm:ss")) : QString();
}

} // namespace

// The poller is kept by reference and must outlive the model.
SchoolPcsModel::SchoolPcsModel(const SchoolPcPoller &poller, QObject *parent)
    : QAbstractTableModel(parent)
    , m_poller(poller)
{
    // A full reset, as rows may come, go or change places between polls. Views drop their
    // selection with it. Both values change inside the reset, so a view never compares new PCs
    // with an old reference.
    const auto reload = [this] {
        beginResetModel();
        m_pcs = m_poller.pcs();
        m_reference = m_poller.referenceRevision();
        endResetModel();
    };
    connect(&poller, &SchoolPcPoller::updated, this, reload);
    reload();
}

// A table's cells have no children, so a valid parent has no rows.
int SchoolPcsModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_pcs.size());
}

int SchoolPcsModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

// The first three columns handled can be filled for a PC that has never sent a status; the others
// need one and stay empty without it. Keep that order, as the status is dereferenced after the
// test.
QString SchoolPcsModel::text(const SchoolPc &pc, int column) const
{
    if (column == ColumnName)
        return pc.status ? QStringLiteral("%1 (%2)").arg(pc.status->name, pc.address) : pc.address;
    // A reachable PC shows its time alone, an unreachable one "görülmüyor (10:42:05)", and one
    // without a valid time "görülmedi".
    if (column == ColumnSeen) {
        if (pc.reachable)
            return shortTime(pc.lastSeen);
        return pc.lastSeen.isValid() ? tr("görülmüyor (%1)").arg(shortTime(pc.lastSeen))
                                     : tr("görülmedi");
    }
    if (column == ColumnTrouble)
        return pc.troubles.join(QLatin1String("; "));
    if (!pc.status)
        return {};
    const StatusSnapshot &s = *pc.status;
    switch (column) {
    case ColumnVersion:
        return s.version;
    case ColumnRevision:
        return s.revision > 0 ? QString::number(s.revision) : tr("yok");
    case ColumnLastBell:
        return s.lastBellTime.isValid()
                   ? QStringLiteral("%1 %2").arg(shortTime(s.lastBellTime), s.lastBellResult)
                   : QString();
    // Bells missed and bells that failed are counted together: 2 and 1 show as "3".
    case ColumnMissed:
        return QString::number(s.missedToday + s.failedToday);
    case ColumnOutput:
        return s.outputOk ? tr("var") : s.outputProblem;
    // Tests whether an offset is known, not whether it differs from zero: a known offset of 0
    // shows "0 sn", an unknown one nothing.
    case ColumnClock:
        return s.clockOffsetSecs ? tr("%1 sn").arg(*s.clockOffsetSecs) : QString();
    default:
        return {};
    }
}

QVariant SchoolPcsModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_pcs.size())
        return {};
    const SchoolPc &pc = m_pcs.at(index.row());
    switch (role) {
    case Qt::DisplayRole:
        return text(pc, index.column());
    // The same troubles as in the last column, one to a line, on every cell of the row.
    case Qt::ToolTipRole:
        return pc.troubles.join(QLatin1Char('\n'));
    case Qt::BackgroundRole:
        if (!pc.troubles.isEmpty())
            return QBrush(QColor(255, 225, 225));
        return {};
    // With the reference at 5, revision 4 is bold and 5 is not. A PC without a status is left
    // plain.
    case Qt::FontRole:
        // A PC behind the published revision stands out in its revision.
        if (index.column() == ColumnRevision && pc.status && pc.status->revision < m_reference) {
            QFont bold;
            bold.setBold(true);
            return bold;
        }
        return {};
    default:
        return {};
    }
}

QVariant SchoolPcsModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    switch (section) {
    case ColumnName:
        return tr("Ad");
    case ColumnSeen:
        return tr("Görüldü");
    case ColumnVersion:
        return tr("Sürüm");
    case ColumnRevision:
        return tr("Revizyon");
    case ColumnLastBell:
        return tr("Son zil");
    case ColumnMissed:
        return tr("Bugün kaçan");
    case ColumnOutput:
        return tr("Çıkış");
    case ColumnClock:
        return tr("Saat farkı");
    case ColumnTrouble:
        return tr("Sorun");
    default:
        return {};
    }
}

} // namespace bell
