/*
 * Converts an event's steps between JSON and EventStep lists and holds the rules both must meet.
 * read() checks the form of each JSON step and then passes the list to check(), which looks at the
 * steps as a whole and also serves lists that never were JSON. readStored() and toStored() wrap
 * the same conversion for text kept in a table. The methods that check answer with a message in
 * Turkish, or with nothing when all is well.
 */
#include "core/events/EventSteps.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>

#include <cmath>

namespace bell {

namespace {

// These names are the stored format: changing one makes steps already written unreadable.
const QString FileKey = QStringLiteral("dosya");
const QString HashKey = QStringLiteral("sha256");
const QString SecondsKey = QStringLiteral("sure");
const QString ToneKey = QStringLiteral("ton");
const QString SilenceKey = QStringLiteral("sessizlik");
const QString TextKey = QStringLiteral("metin");

// Accepts whole numbers from 1 to MaxTotalSeconds: 90 passes, while 0, 90.5 and the string "90" do
// not. A missing key gives an undefined value, which is not a number and is refused too.
std::optional<int> seconds(const QJsonValue &value)
{
    if (!value.isDouble())
        return std::nullopt;
    const double number = value.toDouble();
    // The range is tested on the double, before the conversion, because converting a number too
    // large for an int is undefined.
    if (number != std::floor(number) || number < 1 || number > EventSteps::MaxTotalSeconds)
        return std::nullopt;
    return int(number);
}

} // namespace

// read() and check() both measure against this list and quote it in their messages, so a tone
// added here is accepted and named by both.
const QStringList &EventSteps::tones()
{
    static const QStringList names{QStringLiteral("siren"), QStringLiteral("uyari"),
                                   QStringLiteral("kesikli"), QStringLiteral("gong")};
    return names;
}

// Keeps a name from reaching out of its folder: separators, the colon of a drive and the two dot
// names are refused, as are control characters. "zil.wav" passes, "../zil.wav" does not.
bool EventSteps::isPlainFileName(const QString &name)
{
    if (name.isEmpty() || name.size() > 255 || name == QLatin1String(".")
        || name == QLatin1String(".."))
        return false;
    for (const QChar c : name) {
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c == QLatin1Char(':')
            || c.category() == QChar::Other_Control)
            return false;
    }
    return true;
}

// Only lower case is accepted, so one digest has one spelling and can be compared as text.
bool EventSteps::isSha256(const QString &text)
{
    if (text.size() != 64)
        return false;
    for (const QChar c : text) {
        if (!((c >= QLatin1Char('0') && c <= QLatin1Char('9'))
              || (c >= QLatin1Char('a') && c <= QLatin1Char('f'))))
            return false;
    }
    return true;
}

// Stops at the first fault and names the step, counted from 1. The list may then hold the steps
// read before it, so callers should use it only when no message is returned.
std::optional<QString> EventSteps::read(const QJsonValue &value, Names names,
                                        QList<EventStep> &steps)
{
    steps.clear();
    if (!value.isArray())
        return tr("Adımlar bir dizi olmalı.");
    const QJsonArray array = value.toArray();
    // Tested before the loop, so an overlong array is turned away without reading its steps;
    // check() repeats the limit for lists from elsewhere.
    if (array.size() > MaxSteps)
        return tr("Bir etkinlikte en çok %1 adım olabilir; bunda %2 adım var.")
            .arg(MaxSteps)
            .arg(array.size());
    for (qsizetype i = 0; i < array.size(); ++i) {
        const QString where = tr("%1. adım").arg(i + 1);
        if (!array.at(i).isObject())
            return tr("%1: bir nesne olmalı.").arg(where);
        const QJsonObject object = array.at(i).toObject();
        // Counts how many of the four kind keys are present. A step with both "dosya" and "ton"
        // gives 2, one with only "sure" gives 0, and both are refused.
        const int kinds = int(object.contains(FileKey)) + int(object.contains(ToneKey))
                          + int(object.contains(SilenceKey)) + int(object.contains(TextKey));
        if (kinds != 1)
            return tr("%1: \"dosya\", \"ton\", \"sessizlik\" ya da \"metin\" alanlarından "
                      "tam olarak biri olmalı.")
                .arg(where);
        EventStep step;
        if (object.contains(FileKey)) {
            step.type = EventStep::Type::File;
            const QJsonValue file = object.value(FileKey);
            if (!file.isString())
                return tr("%1: \"dosya\" bir metin olmalı.").arg(where);
            step.file = file.toString();
            // A school file must be a bare name with its digest. With Names::Paths the text is
            // taken as it is, even empty, and a digest is not read.
            if (names == Names::SchoolFile) {
                if (!isPlainFileName(step.file))
                    return tr("%1: \"dosya\" klasör adı içermeyen bir dosya adı olmalı.")
                        .arg(where);
                step.sha256 = object.value(HashKey).toString();
                if (!isSha256(step.sha256))
                    return tr("%1: \"sha256\" dosyanın SHA-256 özeti olmalı (64 küçük onaltılık "
                              "rakam).")
                        .arg(where);
            }
            // Optional for a file: without the key no cap is set. A key that is present must still
            // be valid.
            if (object.contains(SecondsKey)) {
                const auto cap = seconds(object.value(SecondsKey));
                if (!cap)
                    return tr("%1: \"sure\" 1 ile %2 arasında bir tam sayı (saniye) olmalı.")
                        .arg(where)
                        .arg(MaxTotalSeconds);
                step.seconds = *cap;
            }
        } else if (object.contains(ToneKey)) {
            step.type = EventStep::Type::Tone;
            step.tone = object.value(ToneKey).toString();
            if (!tones().contains(step.tone))
                return tr("%1: \"%2\" bilinen bir sinyal değil; sinyaller: %3.")
                    .arg(where, object.value(ToneKey).toVariant().toString(),
                         tones().join(QLatin1String(", ")));
            // A tone has no length of its own, so here the key is required.
            const auto length = seconds(object.value(SecondsKey));
            if (!length)
                return tr("%1: \"sure\" 1 ile %2 arasında bir tam sayı (saniye) olmalı.")
                    .arg(where)
                    .arg(MaxTotalSeconds);
            step.seconds = *length;
        } else if (object.contains(SilenceKey)) {
            step.type = EventStep::Type::Silence;
            const auto length = seconds(object.value(SilenceKey));
            if (!length)
                return tr("%1: \"sessizlik\" 1 ile %2 arasında bir tam sayı (saniye) olmalı.")
                    .arg(where)
                    .arg(MaxTotalSeconds);
            step.seconds = *length;
        } else {
            step.type = EventStep::Type::Text;
            // Trimmed before the test, so a text of blanks is refused like an empty one. A value
            // that is not a string becomes empty.
            step.text = object.value(TextKey).toString().trimmed();
            if (!object.value(TextKey).isString() || step.text.isEmpty())
                return tr("%1: \"metin\" boş olmayan bir metin olmalı.").arg(where);
        }
        steps.append(step);
    }
    // The rules on the whole list, such as at least one step and the total length, are left to
    // check().
    return check(steps);
}

// Text that is not JSON, or whose top level is not an array, empties the list, so no steps of an
// earlier read remain.
std::optional<QString> EventSteps::readStored(const QString &text, QList<EventStep> &steps)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(text.toUtf8(), &error);
    if (error.error != QJsonParseError::NoError || !document.isArray()) {
        steps.clear();
        return tr("Adımlar okunamadı: ADIMLAR bir JSON dizisi değil.");
    }
    return read(document.array(), Names::Paths, steps);
}

// Writes without checking, so the steps should have passed check(). The digest goes in only for
// Names::SchoolFile, matching what read() asks for in each form.
QJsonArray EventSteps::toJson(const QList<EventStep> &steps, Names names)
{
    QJsonArray array;
    for (const EventStep &step : steps) {
        QJsonObject object;
        switch (step.type) {
        case EventStep::Type::File:
            object.insert(FileKey, step.file);
            if (names == Names::SchoolFile)
                object.insert(HashKey, step.sha256);
            // A length of 0 means no cap and the key is left out; written as 0 it would be refused
            // by read().
            if (step.seconds > 0)
                object.insert(SecondsKey, step.seconds);
            break;
        case EventStep::Type::Tone:
            object.insert(ToneKey, step.tone);
            object.insert(SecondsKey, step.seconds);
            break;
        case EventStep::Type::Silence:
            object.insert(SilenceKey, step.seconds);
            break;
        case EventStep::Type::Text:
            object.insert(TextKey, step.text);
            break;
        }
        array.append(object);
    }
    return array;
}

// Stores file names as Names::Paths, the form readStored() expects; a digest held in a step is
// therefore not kept.
QString EventSteps::toStored(const QList<EventStep> &steps)
{
    return QString::fromUtf8(
        QJsonDocument(toJson(steps, Names::Paths)).toJson(QJsonDocument::Compact));
}

// Does not look at file names: a file step without one passes here and is caught when the event is
// to be played.
std::optional<QString> EventSteps::check(const QList<EventStep> &steps)
{
    if (steps.isEmpty())
        return tr("Etkinliğin en az bir adımı olmalı.");
    if (steps.size() > MaxSteps)
        return tr("Bir etkinlikte en çok %1 adım olabilir; bunda %2 adım var.")
            .arg(MaxSteps)
            .arg(steps.size());
    qint64 total = 0;
    for (qsizetype i = 0; i < steps.size(); ++i) {
        const EventStep &step = steps.at(i);
        if (step.type == EventStep::Type::Tone && !tones().contains(step.tone))
            return tr("%1. adım: \"%2\" bilinen bir sinyal değil; sinyaller: %3.")
                .arg(i + 1)
                .arg(step.tone, tones().join(QLatin1String(", ")));
        // Tones and silences need a length of at least 1. Files and texts may have 0, but no step
        // may be negative, as that would lower the total.
        if (step.seconds < 0
            || (step.type != EventStep::Type::File && step.type != EventStep::Type::Text
                && step.seconds == 0))
            return tr("%1. adım: süre 1 ile %2 saniye arasında olmalı.")
                .arg(i + 1)
                .arg(MaxTotalSeconds);
        // Steps of unknown length add 0: a tone of 60, a silence of 10 and an uncapped file come
        // to 70. The limit thus covers stated lengths only, not the time the event really takes.
        total += step.seconds;
    }
    if (total > MaxTotalSeconds)
        return tr("Bir etkinlik en çok %1 dakika sürebilir; adımların süreleri toplam %2 saniye.")
            .arg(MaxTotalSeconds / 60)
            .arg(total);
    return std::nullopt;
}

} // namespace bell
