/*
 * Shows one group of bell rows, a weekday of SAATLER or a plan of PLAN_SAATLERI, as an editable
 * table. setData() turns typed values into their stored form and leaves them in the model's cache;
 * post() checks the pending row and writes it. Changing the group, inserting a row and refreshing
 * go through post() first, while deleting a stored row discards what is pending. open() has to
 * succeed before there are rows. A failed read sets m_readFailed, which bars editing until a later
 * select() succeeds.
 */
#include "core/schedule/ScheduleModel.h"

#include "core/store/BellSettings.h"
#include "core/store/DateTimeValue.h"
#include "core/store/SqlErrorText.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

#include <algorithm>

namespace bell {

QString ScheduleModel::bellTypeMessage()
{
    return tr("Zil çeşidini 1 ile 3 arası bir değer giriniz");
}

QString ScheduleModel::unreadableTimeMessage(const QString &typed)
{
    return tr("'%1' geçerli bir saat değil").arg(typed.trimmed());
}

ScheduleModel::ScheduleModel(const QSqlDatabase &db, QObject *parent, Rows rows)
    : QSqlTableModel(parent, db)
    , m_rows(rows)
    , m_table(rows == Rows::Week ? QStringLiteral("SAATLER") : QStringLiteral("PLAN_SAATLERI"))
{
    // An empty argument installs the default, so none of the three hooks is ever empty and they
    // are called without a check.
    setAfterInsertHook({});
    setBellTypeValidator({});
    setBeforePostHook({});
}

void ScheduleModel::setAfterInsertHook(AfterInsertHook hook)
{
    m_afterInsert = hook ? std::move(hook) : [this](int row) { writeDefaultBellType(row); };
}

void ScheduleModel::setBellTypeValidator(BellTypeValidator validator)
{
    m_validateBellType = validator ? std::move(validator) : &ScheduleModel::isValidBellType;
}

void ScheduleModel::setBeforePostHook(BeforePostHook hook)
{
    m_beforePost =
        hook ? std::move(hook) : [this](int row) { return prepareRowForPost(row, m_weekday); };
}

bool ScheduleModel::open()
{
    m_error.clear();
    // Edits stay cached for the row, and because submit() is overridden they reach the table
    // through post().
    setEditStrategy(QSqlTableModel::OnRowChange);
    const auto openError = [this] {
        return m_rows == Rows::Week
                   ? tr("SAATLER tablosu açılamadı: %1").arg(sqlErrorText(lastError()))
                   : tr("PLAN_SAATLERI tablosu açılamadı: %1").arg(sqlErrorText(lastError()));
    };
    if (!bindTable()) {
        m_error = openError();
        return false;
    }
    if (!select()) {
        m_error = openError();
        return false;
    }
    // Set last, so a first open that fails leaves the model closed.
    m_open = true;
    return true;
}

// setTable() resets the model, so the headings and the filter have to be set again after it. An
// empty record means that the table's columns could not be read.
bool ScheduleModel::bindTable()
{
    setTable(m_table);
    if (record().isEmpty())
        return false;
    setHeaderData(ColumnTime, Qt::Horizontal, tr("Saat"));
    setHeaderData(ColumnBellType, Qt::Horizontal, tr("Çeşit"));
    setHeaderData(ColumnLastRing, Qt::Horizontal, tr("Son Çalma"));
    setFilter(filterFor(m_weekday));
    return true;
}

bool ScheduleModel::select()
{
    // Counts as failed until the last step succeeds, so each early return leaves needsReload()
    // true on an open model.
    m_readFailed = true;
    // Qt's select() that meets another program's lock empties the grid and forgets the table's
    // columns for good. The table is tried first, so the rows shown stay until it can be read.
    QSqlQuery probe(database());
    if (!probe.exec(QStringLiteral("SELECT 1 FROM %1 LIMIT 0").arg(m_table))) {
        // Callers build their message from the model's lastError(), so the probe's error is handed
        // on to it.
        setLastError(probe.lastError());
        return false;
    }
    probe.finish();
    // A lock that came between the two reads left the model without its columns.
    if (record().isEmpty() && !bindTable())
        return false;
    if (!QSqlTableModel::select())
        return false;
    m_readFailed = false;
    return true;
}

bool ScheduleModel::needsReload() const
{
    return m_open && m_readFailed;
}

// Pending edits are discarded, not posted. clear() also forgets the table, which is why open()
// binds it anew. A second call does nothing.
void ScheduleModel::close()
{
    if (!m_open)
        return;
    m_open = false;
    revertAll();
    clear();
}

bool ScheduleModel::isOpen() const
{
    return m_open;
}

int ScheduleModel::weekday() const
{
    return int(m_weekday);
}

qint64 ScheduleModel::plan() const
{
    return m_weekday;
}

// The column names are this model's own, never outside input.
QString ScheduleModel::filterFor(qint64 group) const
{
    // Weekday 3 gives "GUN=3" and plan 12 gives "PLAN_REF=12".
    return QStringLiteral("%1=%2")
        .arg(m_rows == Rows::Week ? QStringLiteral("GUN") : QStringLiteral("PLAN_REF"))
        .arg(group);
}

bool ScheduleModel::showWeekday(int weekday)
{
    return showGroup(weekday);
}

bool ScheduleModel::showPlan(qint64 planRef)
{
    return showGroup(planRef);
}

// On a closed model the group is only remembered, and bindTable() filters by it later. On an open
// one a pending row is dealt with first, and if post() fails the switch is refused.
bool ScheduleModel::showGroup(qint64 weekday)
{
    const qint64 previous = m_weekday;
    m_weekday = weekday;
    if (!m_open)
        return true;
    if (post() == PostResult::Failed) {
        // The row stays open on the day the grid still shows.
        m_weekday = previous;
        return false;
    }
    setFilter(filterFor(weekday));
    // If this read fails, the grid may still hold the previous group's rows; flags() then makes
    // them uneditable.
    if (!select()) {
        m_error = sqlErrorText(lastError());
        return false;
    }
    return true;
}

// Qt's select() takes its ordering from here, so a sort column chosen in a view has no effect.
QString ScheduleModel::orderByClause() const
{
    return m_rows == Rows::Week ? QStringLiteral("ORDER BY GUN, SAAT")
                                : QStringLiteral("ORDER BY PLAN_REF, SAAT");
}

QString ScheduleModel::errorString() const
{
    return m_error;
}

int ScheduleModel::pendingRow() const
{
    if (!isDirty())
        return -1;
    for (int row = 0; row < rowCount(); ++row) {
        for (int column = 0; column < columnCount(); ++column) {
            if (isDirty(index(row, column)))
                return row;
        }
    }
    return -1;
}

bool ScheduleModel::isPendingInsert(int row) const
{
    // A new row's REF comes from the store at its insert, so the cache holds none before.
    return row >= 0 && row < rowCount() && isDirty(index(row, ColumnRef))
           && QSqlTableModel::data(index(row, ColumnRef)).isNull();
}

// Counts the rows fetched so far without an unsaved new one: 5 rows of which one is a pending
// insert give 4. An edited stored row still counts.
int ScheduleModel::storedRowCount() const
{
    int count = rowCount();
    const int pending = pendingRow();
    if (pending >= 0 && isPendingInsert(pending))
        --count;
    return count;
}

// Gives 0 for a new row that has no REF yet and for a row out of range.
qint64 ScheduleModel::refAt(int row) const
{
    return QSqlTableModel::data(index(row, ColumnRef)).toLongLong();
}

int ScheduleModel::rowOfRef(qint64 ref)
{
    // Rows arrive from the store in batches; fetch on only until the row is found.
    int row = 0;
    // row keeps its value between batches: after a first batch of 100 the search resumes at row
    // 100. A null REF is skipped, because it would read as 0.
    do {
        for (; row < rowCount(); ++row) {
            const QVariant value = QSqlTableModel::data(index(row, ColumnRef));
            if (!value.isNull() && value.toLongLong() == ref)
                return row;
        }
        if (!canFetchMore())
            return -1;
        fetchMore();
    } while (true);
}

void ScheduleModel::setReadOnly(bool readOnly)
{
    if (readOnly == m_readOnly)
        return;
    // post() does not test the read-only flag, so an edit left pending here could still be written
    // later.
    if (readOnly)
        revertAll();
    m_readOnly = readOnly;
}

QString ScheduleModel::readOnlyMessage()
{
    return tr("Çizelgeyi okul belirliyor; zil saatleri bu bilgisayarda değiştirilemez.");
}

Qt::ItemFlags ScheduleModel::flags(const QModelIndex &index) const
{
    const Qt::ItemFlags flags = QSqlTableModel::flags(index);
    // Rows shown from before a failed read may be stale, or another day's.
    return m_readOnly || needsReload() ? flags & ~Qt::ItemIsEditable : flags;
}

// Returns false without a message when the model is closed or read-only, or when the earlier edit
// was dropped. insertedAt receives the row really used.
bool ScheduleModel::insertNewRow(int row, int *insertedAt)
{
    m_error.clear();
    if (!m_open || m_readOnly)
        return false;
    // Like every operation that ends a pending edit, a new row waits until that edit is gone.
    const PostResult ended = post();
    if (ended == PostResult::Failed || ended == PostResult::Dropped)
        return false;
    // Clamped after post(), whose reread can change the number of rows. Row 9 in a list of 4
    // becomes 4, the end.
    row = std::clamp(row, 0, rowCount());
    if (!insertRow(row)) {
        m_error = sqlErrorText(lastError());
        return false;
    }
    m_afterInsert(row);
    if (insertedAt)
        *insertedAt = row;
    return true;
}

bool ScheduleModel::deleteRowAt(int row)
{
    m_error.clear();
    if (m_readOnly) {
        m_error = readOnlyMessage();
        return false;
    }
    if (!m_open || storedRowCount() <= 0 || row < 0 || row >= rowCount())
        return true;
    // A new row has no REF to delete by, so undoing the insert is enough.
    if (isPendingInsert(row)) {
        revertRow(row);
        return true;
    }
    // Deleted by REF with its own statement, so edits pending in the model are not submitted along
    // with it.
    const QVariant ref = QSqlTableModel::data(index(row, ColumnRef));
    QSqlQuery query(database());
    if (!query.prepare(QStringLiteral("DELETE FROM %1 WHERE REF = ?").arg(m_table))) {
        m_error = sqlErrorText(query.lastError());
        return false;
    }
    query.addBindValue(ref);
    if (!query.exec()) {
        m_error = sqlErrorText(query.lastError());
        return false;
    }
    // Whatever else was pending belongs to rows the user left; the deleted row's edit is gone.
    revertAll();
    if (!select()) {
        m_error = sqlErrorText(lastError());
        return false;
    }
    return true;
}

// Finds the pending row, checks its time, lets the hook complete or drop it, submits and rereads.
// Failed comes with errorString() and the postFailed signal, also when only the reread failed;
// Dropped comes with neither.
ScheduleModel::PostResult ScheduleModel::post()
{
    m_error.clear();
    const int row = pendingRow();
    if (row < 0)
        return PostResult::NothingPending;
    const QVariant time = QSqlTableModel::data(index(row, ColumnTime));
    // setData() leaves unreadable typed text in the row, and this check keeps it out of the table.
    // A blank time passes, because the hook decides about it.
    if (!time.isNull() && !time.toString().trimmed().isEmpty()
        && !parseStoredTime(time.toString())) {
        m_error = unreadableTimeMessage(time.toString());
        emit postFailed(m_error);
        return PostResult::Failed;
    }
    if (!m_beforePost(row))
        return PostResult::Dropped;
    if (!QSqlTableModel::submitAll()) {
        m_error = sqlErrorText(lastError());
        emit postFailed(m_error);
        return PostResult::Failed;
    }
    // Stored rows keep the grid's order by time.
    if (!select()) {
        m_error = sqlErrorText(lastError());
        emit postFailed(m_error);
        return PostResult::Failed;
    }
    return PostResult::Posted;
}

bool ScheduleModel::refresh()
{
    m_error.clear();
    if (!m_open)
        return false;
    const PostResult ended = post();
    if (ended == PostResult::Failed)
        return false;
    // A successful post() has already reread the table; the remaining outcomes still need the
    // select() below.
    if (ended == PostResult::Posted)
        return true;
    if (!select()) {
        m_error = sqlErrorText(lastError());
        return false;
    }
    return true;
}

// Views and delegates can call this when an edit ends, and the base class would then write the
// row. Reporting success without writing leaves that to post().
bool ScheduleModel::submit()
{
    return true;
}

void ScheduleModel::writeDefaultBellType(int row)
{
    setData(index(row, ColumnBellType), 1);
}

int ScheduleModel::proposedBellType(const QVariant &value)
{
    // An emptied cell, or text that is no number, reads as 0.
    bool ok = false;
    // Going through text treats numbers and typed input alike: " 2 " gives 2 and "2.5" gives 0.
    const int number = value.toString().trimmed().toInt(&ok);
    return ok ? number : 0;
}

bool ScheduleModel::isValidBellType(const QVariant &proposed)
{
    return isBellType(proposedBellType(proposed));
}

// The default step before a post. A row without a time is undone, and the false result makes
// post() report Dropped; otherwise the given group is written into the row.
bool ScheduleModel::prepareRowForPost(int row, qint64 weekday)
{
    const QVariant time = QSqlTableModel::data(index(row, ColumnTime));
    if (time.isNull() || time.toString().trimmed().isEmpty()) {
        revertRow(row);
        return false;
    }
    return QSqlTableModel::setData(index(row, ColumnWeekday), weekday);
}

// Times are formatted for both display and editing, and text that does not parse comes back as
// stored. Methods here that need the stored value call QSqlTableModel::data() instead.
QVariant ScheduleModel::data(const QModelIndex &index, int role) const
{
    const QVariant value = QSqlTableModel::data(index, role);
    if ((role != Qt::DisplayRole && role != Qt::EditRole) || value.isNull())
        return value;
    if (index.column() == ColumnTime) {
        const auto time = parseStoredTime(value.toString());
        return time ? displayTime(*time) : value;
    }
    if (index.column() == ColumnLastRing) {
        const auto dateTime = parseStoredDateTime(value.toString());
        return dateTime ? displayDateTime(*dateTime) : value;
    }
    return value;
}

bool ScheduleModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (m_readOnly && role == Qt::EditRole)
        return false;
    if (role != Qt::EditRole || !index.isValid())
        return QSqlTableModel::setData(index, value, role);
    const QString text = value.toString().trimmed();
    QVariant stored = value;
    switch (index.column()) {
    case ColumnTime:
        if (value.isNull() || text.isEmpty()) {
            // A null of string type stands for the emptied cell; the default hook later drops a
            // row whose time is null.
            stored = QVariant(QMetaType(QMetaType::QString));
        } else if (value.metaType().id() == QMetaType::QTime) {
            stored = formatStoredTime(value.toTime());
        } else if (const auto time = parseTypedTime(text)) {
            stored = formatStoredTime(*time);
        } else {
            // The typed text stays in the row, which cannot be stored until it is mended or
            // cancelled: a row must never vanish with what the user typed.
            QSqlTableModel::setData(index, text, role);
            emit inputRejected(unreadableTimeMessage(text));
            return false;
        }
        break;
    case ColumnBellType:
        // Refused without a signal, and the cell keeps its value. The validator sees the raw
        // input; the number is derived once it agrees.
        if (!m_validateBellType(value))
            return false;
        stored = proposedBellType(value);
        break;
    case ColumnLastRing:
        if (value.isNull() || text.isEmpty()) {
            stored = QVariant(QMetaType(QMetaType::QString));
        } else if (value.metaType().id() == QMetaType::QDateTime) {
            stored = formatStoredDateTime(value.toDateTime());
        } else if (const auto dateTime = parseTypedDateTime(text)) {
            stored = formatStoredDateTime(*dateTime);
        } else {
            // Unlike an unreadable time, this text is not kept, so the cell holds its former
            // value.
            emit inputRejected(tr("'%1' geçerli bir tarih ve saat değil").arg(text));
            return false;
        }
        break;
    default:
        break;
    }
    return QSqlTableModel::setData(index, stored, role);
}

} // namespace bell
