#pragma once

#include <QCoreApplication>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QTime>

namespace bell {

// A usual Turkish school day, Monday to Friday: seven 40-minute lessons from 08:30 with
// 10-minute breaks and a lunch break after the fourth. Each lesson has three bells: type 1 a few
// minutes before it, type 2 at its start and type 3 at its end.
class SampleSchedule
{
    Q_DECLARE_TR_FUNCTIONS(bell::SampleSchedule)

public:
    struct Bell
    {
        QTime time;
        int bellType = 0;
    };

    static constexpr int FirstWeekday = 1; // Monday
    static constexpr int LastWeekday = 5;  // Friday
    // The refusal of fill() on a schedule that already holds a bell.
    static QString notEmptyMessage();

    explicit SampleSchedule(const QSqlDatabase &db);

    // One day's bells in time order.
    static QList<Bell> dayBells();

    // Writes the day into SAATLER for Monday to Friday, all or nothing. Refuses, changing
    // nothing, when SAATLER already holds a row.
    bool fill();
    QString errorString() const;

private:
    QSqlDatabase m_db;
    QString m_error;
};

} // namespace bell
