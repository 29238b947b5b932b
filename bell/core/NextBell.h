#pragma once

#include "core/TodaySchedule.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QString>
#include <QTime>

#include <optional>

namespace bell {

// The next bell of today, and the status line that tells the user about it.
class NextBell
{
    Q_DECLARE_TR_FUNCTIONS(NextBell)

public:
    struct Bell
    {
        QTime time;
        int bellType = 0;
    };

    explicit NextBell(TodaySchedule &schedule);

    // The first bell of today after now that will ring: of a known type, and not one that rang
    // within ten minutes (the clock may have been set back). Empty when none is left.
    bool find(const QDateTime &now, std::optional<Bell> &next);
    QString errorString() const;

    // While paused, the bell that would ring next is told after the pause.
    static QString pausedText(const QString &nextBell = QString());
    static QString holidayText(const QString &holiday);
    static QString noMoreBellsText();
    static QString nextBellText(const Bell &bell, const QDateTime &now);
    static QString readErrorText(const QString &error);
    // A special day's plan, and the bells missed today that the operator has not yet seen.
    static QString planText(const QString &plan);
    static QString missedText(int count);

private:
    TodaySchedule &m_schedule;
    QString m_error;
};

} // namespace bell
