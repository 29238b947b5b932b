#pragma once

#include <QCoreApplication>
#include <QDate>
#include <QSqlDatabase>
#include <QString>

#include <optional>

namespace bell {

// Holidays in TATILLER: single days and ranges of days (both ends included) on which no
// scheduled bell rings.
class HolidayStore
{
    Q_DECLARE_TR_FUNCTIONS(bell::HolidayStore)

public:
    // What the quick pair did to today, with a sentence for the user.
    enum class Outcome { Changed, Unchanged, Failed };
    struct TodayResult
    {
        Outcome outcome = Outcome::Failed;
        QString message;
    };

    // The note of the one-day holiday that silenceToday() adds.
    static QString todayNote();

    explicit HolidayStore(const QSqlDatabase &db);

    // Refuses an invalid date and an end before the start, storing nothing.
    bool add(const QDate &start, const QDate &end, const QString &note);
    bool remove(qint64 ref);
    // False also when TATILLER cannot be read; ok then says so.
    bool isHoliday(const QDate &date, bool *ok = nullptr);

    // "Bugün zil çalmasın": today becomes a one-day holiday, unless it is one already.
    TodayResult silenceToday(const QDate &today);
    // Its pair: removes today's one-day holidays. A longer range that holds today is left as it
    // is, and the message says which one keeps today silent.
    TodayResult unsilenceToday(const QDate &today);

    // The first holiday that holds the date, as "dd.MM.yyyy – dd.MM.yyyy (note)"; empty when
    // the date is no holiday. False when TATILLER cannot be read.
    bool holidayHolding(const QDate &date, QString &description);
    // The same for the day the bells ring on, read once per date: the tick asks at every due
    // bell and the status line at every event. A change made through this store is seen at
    // once; one made past it (another program, a schedule import) after dropCache().
    bool holidayOn(const QDate &date, QString &description);
    void dropCache();

    QString errorString() const;
    QSqlDatabase database() const { return m_db; }

private:
    struct Day
    {
        QDate date;
        QString description; // empty: no holiday
    };

    QSqlDatabase m_db;
    QString m_error;
    std::optional<Day> m_day;
};

} // namespace bell
