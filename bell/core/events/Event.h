#pragma once

#include <QList>
#include <QString>
#include <QTime>

#include <optional>

namespace bell {

// One step of an event as OLAYLAR.ADIMLAR stores it.
struct EventStep
{
    enum class Type { File, Tone, Silence, Text };
    Type type = Type::File;
    // File: a path in belvane.db (empty while the school has not chosen one), a plain file name
    // in a school schedule file.
    QString file;
    // File in a school schedule file: the file's SHA-256, lower-case hex.
    QString sha256;
    QString tone; // Tone: "siren", "uyari", "kesikli", "gong"
    QString text; // Text: what the voice says
    // File: at most this long, 0 = to its end; Tone and Silence: how long.
    int seconds = 0;

    friend bool operator==(const EventStep &, const EventStep &) = default;
};

// One row of OLAY_ZAMANLARI: when an event plays.
struct EventTime
{
    qint64 ref = 0;
    // 1 = Monday ... 7 = Sunday; empty with an empty date: every day that has bells.
    std::optional<int> weekday;
    // 'YYYY-MM-DD' once, '--MM-DD' every year; empty when none.
    QString date;
    // Either a time of day, or a time relative to the day's bells.
    std::optional<QTime> time;
    QString relativeTo;    // RelativeToFirst, RelativeToLast, RelativeToEach; empty with a time
    int offsetSeconds = 0; // negative = before
    std::optional<int> bellType; // RelativeToEach: the bells of this type

    static inline const QString RelativeToFirst = QStringLiteral("ILK_ZIL");
    static inline const QString RelativeToLast = QStringLiteral("SON_ZIL");
    static inline const QString RelativeToEach = QStringLiteral("HER_ZIL");

    // Equal in everything but the row's REF.
    bool sameWhen(const EventTime &other) const
    {
        return weekday == other.weekday && date == other.date && time == other.time
               && relativeTo == other.relativeTo && offsetSeconds == other.offsetSeconds
               && bellType == other.bellType;
    }
    friend bool operator==(const EventTime &a, const EventTime &b) { return a.sameWhen(b); }
};

// One row of OLAYLAR with its times. Without times an event is off: it never plays.
struct Event
{
    qint64 ref = 0;
    QString name;
    QString kind; // KindCeremony, KindDrill, KindAnnouncement
    QList<EventStep> steps;
    QList<EventTime> times;

    static inline const QString KindCeremony = QStringLiteral("TOREN");
    static inline const QString KindDrill = QStringLiteral("TATBIKAT");
    static inline const QString KindAnnouncement = QStringLiteral("ANONS");

    bool isOn() const { return !times.isEmpty(); }
    friend bool operator==(const Event &a, const Event &b)
    {
        return a.name == b.name && a.kind == b.kind && a.steps == b.steps && a.times == b.times;
    }
};

} // namespace bell
