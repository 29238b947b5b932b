#pragma once

#include "core/store/BellSettings.h"

#include <QCoreApplication>
#include <QList>
#include <QString>

#include <array>

namespace bell {

// What applying a school schedule file changes in belvane.db, row by row. Rows are shown as
// stored, so a row another tool wrote in a form no file can hold still shows as removed.
struct ScheduleDiff
{
    Q_DECLARE_TR_FUNCTIONS(bell::ScheduleDiff)

public:
    struct Bell
    {
        int weekday = 0;
        QString time;
        int bellType = 0;
    };
    struct Holiday
    {
        QString start;
        QString end;
        QString note;
    };

    QList<Bell> added;
    QList<Bell> removed;
    // Same day, time and type: the row stays as it is, with its last ring.
    QList<Bell> kept;
    QList<Holiday> holidaysAdded;
    QList<Holiday> holidaysRemoved;
    int holidaysKept = 0;
    // The day plans or the special days differ (their rows are not listed one by one).
    bool dayPlansChange = false;
    std::array<int, BellTypeCount> durationsBefore{};
    std::array<int, BellTypeCount> durationsAfter{};

    bool changesAnything() const;
    // One paragraph for the user: counts of bells and holidays, and the durations that change;
    // as a preview ("eklenecek") or once applied ("eklendi").
    enum class Tense { Preview, Applied };
    QString summary(Tense tense = Tense::Preview) const;
    // "Pazartesi 08:30:00 – 2. zil".
    static QString describe(const Bell &bell);
    static QString describe(const Holiday &holiday);
};

} // namespace bell
