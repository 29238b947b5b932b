/*
 * Turns a status snapshot into a JSON object or a metrics text, and reads the JSON form back into
 * a snapshot. The writer and the reader share their keys and a few time helpers, so a key changed
 * in json must be changed in readJson as well. Values that may be unknown, such as a time or the
 * clock offset, are null in the JSON, while the metrics leave their gauge out. Reading checks
 * size, syntax and two identifying keys before it fills in the rest.
 */
#include "status/StatusDocuments.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>

namespace bell {

namespace {

// With the offset, so that an administrator in another zone, or a tool, reads the same moment.
QString timeText(const QDateTime &when)
{
    // A plain local time would be written without its offset. Fixing the offset first gives text
    // such as 2024-05-06T08:30:00.000+03:00.
    if (!when.isValid())
        return {};
    return when.toOffsetFromUtc(when.offsetFromUtc()).toString(Qt::ISODateWithMs);
}

QJsonValue timeValue(const QDateTime &when)
{
    // An invalid time becomes null, which readTime turns back into an invalid time, so "never"
    // survives the round trip.
    return when.isValid() ? QJsonValue(timeText(when)) : QJsonValue(QJsonValue::Null);
}

QDateTime readTime(const QJsonValue &value)
{
    return value.isString() ? QDateTime::fromString(value.toString(), Qt::ISODate) : QDateTime();
}

// A label value in the text format: backslash, double quote and line feed escaped.
QByteArray labelValue(const QString &text)
{
    QByteArray out;
    // Working byte by byte is sound in UTF-8: every byte of a multi-byte character is 0x80 or
    // above and cannot match one of the three escaped ones.
    for (const char c : text.toUtf8()) {
        if (c == '\\')
            out += "\\\\";
        else if (c == '"')
            out += "\\\"";
        else if (c == '\n')
            out += "\\n";
        else
            out += c;
    }
    return out;
}

// Collects metric families in the order they are added. sample makes the value lines, and gauge
// puts the HELP and TYPE lines before them.
class MetricsText
{
public:
    // Writes the header once per call, so all samples of one name must come in a single call.
    // samples must already end in a line feed, as sample leaves them.
    void gauge(const char *name, const char *help, const QByteArray &samples)
    {
        m_text +=
            QByteArray("# HELP ") + name + ' ' + help + "\n# TYPE " + name + " gauge\n" + samples;
    }
    // labels comes without braces and with its values already escaped: result="rang" and 5 give
    // belvane_bells_today{result="rang"} 5. Empty labels leave the braces out.
    static QByteArray sample(const char *name, qint64 value, const QByteArray &labels = {})
    {
        return QByteArray(name) + (labels.isEmpty() ? QByteArray() : '{' + labels + '}') + ' '
               + QByteArray::number(value) + '\n';
    }
    QByteArray text() const { return m_text; }

private:
    QByteArray m_text;
};

} // namespace

QByteArray StatusDocuments::json(const StatusSnapshot &s)
{
    QJsonObject lastBell{{QStringLiteral("zaman"), timeValue(s.lastBellTime)},
                         {QStringLiteral("sonuc"), s.lastBellResult}};
    QJsonObject today{{QStringLiteral("caldi"), s.rangToday},
                      {QStringLiteral("yedek"), s.fallbackToday},
                      {QStringLiteral("hata"), s.failedToday},
                      {QStringLiteral("kacirildi"), s.missedToday}};
    QJsonObject output{{QStringLiteral("tamam"), s.outputOk},
                       {QStringLiteral("sorun"), s.outputProblem}};
    QJsonObject files{{QStringLiteral("tamam"), s.filesOk},
                      {QStringLiteral("sorun"), s.filesProblem}};
    // An offset never measured is written as null and not as 0, which would claim that the clocks
    // agree.
    QJsonObject clock{{QStringLiteral("fark_sn"),
                       s.clockOffsetSecs ? QJsonValue(double(*s.clockOffsetSecs)) : QJsonValue()},
                      {QStringLiteral("olcum_zamani"), timeValue(s.clockCheckedAt)}};
    // JSON numbers are doubles here, so revision and uptime are exact up to 2^53.
    const QJsonObject root{
        {QStringLiteral("ad"), s.name},
        {QStringLiteral("surum"), s.version},
        {QStringLiteral("revizyon"), double(s.revision)},
        {QStringLiteral("revizyon_zamani"), timeValue(s.revisionAppliedAt)},
        {QStringLiteral("izlenen_adres"), s.followedAddress},
        {QStringLiteral("son_zil"), lastBell},
        {QStringLiteral("bugun"), today},
        {QStringLiteral("sonraki_zil"), timeValue(s.nextBell)},
        {QStringLiteral("cikis"), output},
        {QStringLiteral("dosyalar"), files},
        {QStringLiteral("saat"), clock},
        {QStringLiteral("calisma_suresi_sn"), double(s.uptimeSecs)},
        {QStringLiteral("zaman"), timeValue(s.takenAt)},
    };
    return QJsonDocument(root).toJson(QJsonDocument::Compact) + '\n';
}

QByteArray StatusDocuments::metrics(const StatusSnapshot &s)
{
    MetricsText out;
    // The texts travel as labels on a sample whose value is always 1, since a sample's value can
    // only be a number.
    const QByteArray identity =
        "name=\"" + labelValue(s.name) + "\",version=\"" + labelValue(s.version) + '"';
    out.gauge("belvane_info", "The bell PC's name and program version.",
              MetricsText::sample("belvane_info", 1, identity));
    out.gauge("belvane_schedule_revision", "The school schedule revision applied (0: none).",
              MetricsText::sample("belvane_schedule_revision", s.revision));
    // Left out when no time is known; a 0 would read as a moment in 1970. The last and next bell
    // below follow the same rule.
    if (s.revisionAppliedAt.isValid())
        out.gauge("belvane_schedule_applied_timestamp_seconds",
                  "When the schedule revision was applied.",
                  MetricsText::sample("belvane_schedule_applied_timestamp_seconds",
                                      s.revisionAppliedAt.toSecsSinceEpoch()));
    // The four outcomes are samples of one family, joined before the call so that its header
    // appears once.
    out.gauge(
        "belvane_bells_today", "Today's scheduled bells by outcome.",
        MetricsText::sample("belvane_bells_today", s.rangToday, "result=\"rang\"")
            + MetricsText::sample("belvane_bells_today", s.fallbackToday, "result=\"fallback\"")
            + MetricsText::sample("belvane_bells_today", s.failedToday, "result=\"failed\"")
            + MetricsText::sample("belvane_bells_today", s.missedToday, "result=\"missed\""));
    if (s.lastBellTime.isValid())
        out.gauge("belvane_last_bell_timestamp_seconds",
                  "When today's last scheduled bell was due.",
                  MetricsText::sample("belvane_last_bell_timestamp_seconds",
                                      s.lastBellTime.toSecsSinceEpoch(),
                                      "result=\"" + labelValue(s.lastBellResult) + '"'));
    if (s.nextBell.isValid())
        out.gauge("belvane_next_bell_timestamp_seconds", "When the next bell of today rings.",
                  MetricsText::sample("belvane_next_bell_timestamp_seconds",
                                      s.nextBell.toSecsSinceEpoch()));
    out.gauge("belvane_output_ok", "Whether the bells' audio output is there (1) or not (0).",
              MetricsText::sample("belvane_output_ok", s.outputOk ? 1 : 0));
    out.gauge("belvane_files_ok", "Whether today's bell files passed the ahead-check.",
              MetricsText::sample("belvane_files_ok", s.filesOk ? 1 : 0));
    // The optional is tested, not its value, so a measured offset of 0 is still written.
    if (s.clockOffsetSecs)
        out.gauge("belvane_clock_offset_seconds",
                  "This PC's clock minus the school server's, at the last schedule fetch.",
                  MetricsText::sample("belvane_clock_offset_seconds", *s.clockOffsetSecs));
    out.gauge("belvane_uptime_seconds", "Seconds since Belvane started.",
              MetricsText::sample("belvane_uptime_seconds", s.uptimeSecs));
    return out.text();
}

std::optional<StatusSnapshot> StatusDocuments::readJson(const QByteArray &bytes)
{
    // Tested before parsing, so an oversized body costs no parse. Exactly MaxJsonSize bytes are
    // still accepted.
    if (bytes.size() > MaxJsonSize)
        return std::nullopt;
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return std::nullopt;
    const QJsonObject root = document.object();
    // These two keys decide whether the object is a status at all. With either missing or of
    // another type the whole answer is refused, so callers can rely on a numeric revision.
    if (!root.value(QStringLiteral("ad")).isString()
        || !root.value(QStringLiteral("revizyon")).isDouble())
        return std::nullopt;
    StatusSnapshot s;
    s.name = root.value(QStringLiteral("ad")).toString();
    s.version = root.value(QStringLiteral("surum")).toString();
    s.revision = qint64(root.value(QStringLiteral("revizyon")).toDouble());
    s.revisionAppliedAt = readTime(root.value(QStringLiteral("revizyon_zamani")));
    s.followedAddress = root.value(QStringLiteral("izlenen_adres")).toString();
    // From here on a missing or mistyped key gives a default instead of a refusal: an absent
    // object reads as empty, its texts as empty, its counts as 0 and its flags as false. An answer
    // without "cikis" therefore has outputOk false, which the poller lists as trouble.
    const QJsonObject lastBell = root.value(QStringLiteral("son_zil")).toObject();
    s.lastBellTime = readTime(lastBell.value(QStringLiteral("zaman")));
    s.lastBellResult = lastBell.value(QStringLiteral("sonuc")).toString();
    const QJsonObject today = root.value(QStringLiteral("bugun")).toObject();
    s.rangToday = today.value(QStringLiteral("caldi")).toInt();
    s.fallbackToday = today.value(QStringLiteral("yedek")).toInt();
    s.failedToday = today.value(QStringLiteral("hata")).toInt();
    s.missedToday = today.value(QStringLiteral("kacirildi")).toInt();
    s.nextBell = readTime(root.value(QStringLiteral("sonraki_zil")));
    const QJsonObject output = root.value(QStringLiteral("cikis")).toObject();
    s.outputOk = output.value(QStringLiteral("tamam")).toBool();
    s.outputProblem = output.value(QStringLiteral("sorun")).toString();
    const QJsonObject files = root.value(QStringLiteral("dosyalar")).toObject();
    s.filesOk = files.value(QStringLiteral("tamam")).toBool();
    s.filesProblem = files.value(QStringLiteral("sorun")).toString();
    const QJsonObject clock = root.value(QStringLiteral("saat")).toObject();
    // Null or a missing key leaves the optional empty, so an unknown offset stays apart from 0.
    if (clock.value(QStringLiteral("fark_sn")).isDouble())
        s.clockOffsetSecs = qint64(clock.value(QStringLiteral("fark_sn")).toDouble());
    s.clockCheckedAt = readTime(clock.value(QStringLiteral("olcum_zamani")));
    s.uptimeSecs = qint64(root.value(QStringLiteral("calisma_suresi_sn")).toDouble());
    s.takenAt = readTime(root.value(QStringLiteral("zaman")));
    return s;
}

} // namespace bell
