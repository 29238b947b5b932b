#pragma once

#include <QSqlTableModel>
#include <QString>

#include <functional>

namespace bell {

// The grid's view of SAATLER: the rows of one weekday ordered by time, edited a row at a time.
// The same grid edits a day plan's bells (PLAN_SAATLERI, whose columns stand where SAATLER's do,
// PLAN_REF in GUN's place), under the same rules.
// A pending row is stored only when something ends its edit (post(): moving to another row, a
// new row, another weekday, a refresh), and then only under the grid's rules: an empty time
// drops the row silently, the weekday comes from the chooser, and a store error (a time that
// is already taken that day) or a time that cannot be read leaves the row open with what was
// typed.
class ScheduleModel : public QSqlTableModel
{
    Q_OBJECT

public:
    enum Column { ColumnRef, ColumnWeekday, ColumnTime, ColumnBellType, ColumnLastRing };
    enum class PostResult { NothingPending, Posted, Dropped, Failed };

    // The dataset events. Each defaults to the grid's rule; a form may put its own handler in
    // front, which then applies the rule through the public helpers below.
    using AfterInsertHook = std::function<void(int row)>;
    using BellTypeValidator = std::function<bool(const QVariant &proposed)>;
    using BeforePostHook = std::function<bool(int row)>;

    // Which rows the grid edits: the week's, or one day plan's.
    enum class Rows { Week, DayPlan };

    explicit ScheduleModel(const QSqlDatabase &db, QObject *parent = nullptr,
                           Rows rows = Rows::Week);

    bool open();
    // Drops a pending edit without storing it.
    void close();
    bool isOpen() const;

    // The day filter: ends a pending edit (stored under the new weekday), then shows that day.
    bool showWeekday(int weekday);
    int weekday() const;
    // A day plan's grid: the plan it shows, as showWeekday() does for a weekday.
    bool showPlan(qint64 planRef);
    qint64 plan() const;

    // Opens a new row at row (the insert position comes back in insertedAt).
    bool insertNewRow(int row, int *insertedAt = nullptr);
    // Deletes the stored row at once; a pending new row is dropped instead. Nothing happens when
    // the weekday has no stored rows.
    bool deleteRowAt(int row);
    PostResult post();
    // Ends a pending edit and reads the table again, so stamps of the scheduler show.
    bool refresh();
    // The last read of the rows failed (another program held the file): the grid shows the
    // rows read before, not editable, until a refresh() reads them again.
    bool needsReload() const;
    // Reads the rows unless the table cannot be read at all, in which case the rows shown stay.
    bool select() override;

    int pendingRow() const;
    int storedRowCount() const;
    int rowOfRef(qint64 ref);
    qint64 refAt(int row) const;
    QString errorString() const;

    void setAfterInsertHook(AfterInsertHook hook);
    void setBellTypeValidator(BellTypeValidator validator);
    void setBeforePostHook(BeforePostHook hook);

    // The rules themselves.
    void writeDefaultBellType(int row);
    static bool isValidBellType(const QVariant &proposed);
    static int proposedBellType(const QVariant &value);
    // Drops the row (or gives it back its stored values) when its time is empty and returns
    // false; otherwise writes the weekday into it and returns true.
    bool prepareRowForPost(int row, qint64 weekday);

    // While the school's published schedule is followed, rows are neither added, changed nor
    // deleted here: the next file would undo them.
    void setReadOnly(bool readOnly);
    bool isReadOnly() const { return m_readOnly; }
    static QString readOnlyMessage();

    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    // Views call this when an editor closes; rows are stored only through post().
    bool submit() override;

    static QString bellTypeMessage();
    static QString unreadableTimeMessage(const QString &typed);

signals:
    void postFailed(const QString &message);
    void inputRejected(const QString &message);

protected:
    QString orderByClause() const override;

private:
    // The table, its columns' titles and the filter, as open() sets them.
    bool bindTable();
    bool isPendingInsert(int row) const;
    bool showGroup(qint64 group);
    QString filterFor(qint64 group) const;

    Rows m_rows = Rows::Week;
    QString m_table;
    // The weekday, or the plan's REF.
    qint64 m_weekday = 1;
    bool m_open = false;
    bool m_readOnly = false;
    bool m_readFailed = false;
    QString m_error;
    AfterInsertHook m_afterInsert;
    BellTypeValidator m_validateBellType;
    BeforePostHook m_beforePost;
};

} // namespace bell
