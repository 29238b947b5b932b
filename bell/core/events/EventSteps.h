#pragma once

#include "core/events/Event.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonValue>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace bell {

// An event's steps as JSON (OLAYLAR.ADIMLAR, an "adimlar" array of a school schedule file) and
// the rules every event keeps: at most MaxSteps steps, at most MaxTotalSeconds in all, known
// signals. A file played to its end counts here by nothing more than a stated "sure": its length
// is known only once it plays, where the desk holds it to the same 20 minutes.
class EventSteps
{
    Q_DECLARE_TR_FUNCTIONS(bell::EventSteps)

public:
    static constexpr int MaxSteps = 32;
    static constexpr int MaxTotalSeconds = 20 * 60;

    // How a file step names its file: a path on this computer (empty until one is chosen), or
    // a plain file name with its SHA-256, as a school schedule file carries it.
    enum class Names { Paths, SchoolFile };

    // A JSON array of steps; the reason in Turkish, naming the step, when it is refused.
    static std::optional<QString> read(const QJsonValue &value, Names names,
                                       QList<EventStep> &steps);
    // ADIMLAR as stored.
    static std::optional<QString> readStored(const QString &text, QList<EventStep> &steps);
    static QJsonArray toJson(const QList<EventStep> &steps, Names names);
    static QString toStored(const QList<EventStep> &steps);

    // The count, the total time and the signals' names.
    static std::optional<QString> check(const QList<EventStep> &steps);

    static const QStringList &tones();
    // A file name that names no folder: what a school file may carry.
    static bool isPlainFileName(const QString &name);
    static bool isSha256(const QString &text);
};

} // namespace bell
