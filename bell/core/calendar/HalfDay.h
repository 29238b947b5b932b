#pragma once

#include <QDate>
#include <QString>
#include <QTime>

namespace bell {

// A day on which no bell rings at or after a time of day (an arife, 28 Ekim from 13:00).
struct HalfDay
{
    qint64 ref = 0; // YARIM_GUNLER's REF; 0 for one read from a file
    QDate date;
    QTime from;
    QString note;

    friend bool operator==(const HalfDay &, const HalfDay &) = default;
};

} // namespace bell
