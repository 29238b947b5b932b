#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>

// The day the bell tests ring on: a Tuesday in term, and its times written as "HH:mm:ss".
namespace belltest {

inline const QDate Tuesday(2026, 9, 15);

inline QDateTime at(const QString &time, const QDate &date = Tuesday)
{
    return QDateTime(date, QTime::fromString(time, "HH:mm:ss"));
}

} // namespace belltest
