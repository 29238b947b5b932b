#pragma once

#include "core/ring/RingRecord.h"

#include <QCoreApplication>
#include <QDate>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QTime>

class QIODevice;

namespace bell {

// Days from..to, both included; an invalid date leaves that end open.
struct DateRange
{
    QDate from;
    QDate to;
};

// The ring history in ZIL_GECMISI: one row per ring attempt, the newest KeptRows kept. "Newest"
// is the order of writing (REF), which a clock set back cannot reorder.
class RingHistory
{
    Q_DECLARE_TR_FUNCTIONS(bell::RingHistory)

public:
    static constexpr int KeptRows = 20000;

    explicit RingHistory(const QSqlDatabase &db);

    // Adds the row and drops those beyond the newest KeptRows, together.
    bool append(const RingRecord &record);

    // The rows of the range, newest first: ZAMAN, GUN, SAAT, TIP, DOSYA, SONUC, MESAJ.
    bool select(const DateRange &range, QSqlQuery &query);

    // Writes the rows of the range, newest first, as CSV for people reading it in a spreadsheet
    // program, so titles, days and results are in the user's language as the window shows them
    // (tools read ZIL_GECMISI itself): UTF-8 with a byte-order mark, a header line, CRLF line
    // ends, fields quoted where needed.
    bool writeCsv(QIODevice *out, const DateRange &range);

    // The bell times (milliseconds of the day) of the date's rows that stand for a scheduled
    // bell: rung, failed, skipped by a holiday or missed.
    bool bellTimesOn(const QDate &date, QSet<int> &msecs);
    // The date's rows of events (no bell type, no schedule row): the planned time and MESAJ,
    // which begins '<TUR>: <AD>'.
    struct EventRow
    {
        QTime time;
        QString message;
    };
    bool eventRowsOn(const QDate &date, QList<EventRow> &rows);
    // How many of the date's rows written after the row afterRef say a bell was missed.
    bool missedOn(const QDate &date, qint64 afterRef, int &count);
    // A day's scheduled bells as the status endpoint reports them: how many rang, rang the
    // bundled bell instead (YEDEK), failed and were missed, and the newest of those rows.
    struct DaySummary
    {
        int rang = 0;
        int fallback = 0;
        int failed = 0;
        int missed = 0;
        QDateTime lastTime; // invalid: none that day
        QString lastResult; // its stored code
    };
    bool daySummary(const QDate &date, DaySummary &summary);
    // The newest row's REF; 0 for an empty history.
    bool lastRef(qint64 &ref);
    // The latest ZAMAN of the date's rows written before a moment, whatever they say; invalid
    // when there is none.
    bool lastTimeBefore(const QDate &date, const QDateTime &before, QDateTime &last);

    QString errorString() const;
    // Whether the last append() failed because another program holds a lock on the file.
    bool wasLocked() const;

    // The titles of the seven columns that select() returns, as the window and the CSV show them.
    static QStringList columnTitles();

    // GUN as the history shows it: the weekday's name, or the stored value when it names none.
    static QString weekdayText(const QVariant &weekday);

private:
    QSqlDatabase m_db;
    QString m_error;
    bool m_locked = false;
};

} // namespace bell
