#pragma once

#include "status/StatusSnapshot.h"

#include <QByteArray>

#include <optional>

namespace bell {

// The two answers of the status endpoint, written from a snapshot, and the JSON one read back by
// the administrator's view. One place for the format, so the writer and the reader cannot drift.
class StatusDocuments
{
public:
    // Larger answers are refused by the reader; a snapshot's own is a few hundred bytes.
    static constexpr qsizetype MaxJsonSize = 16 * 1024;

    // GET /durum: one JSON object, keys in Turkish as the stored formats are.
    static QByteArray json(const StatusSnapshot &snapshot);
    // GET /metrics: Prometheus text format 0.0.4.
    static QByteArray metrics(const StatusSnapshot &snapshot);
    // Reads /durum's answer; empty when it is not one (outside input: any doubt refuses it).
    static std::optional<StatusSnapshot> readJson(const QByteArray &bytes);
};

} // namespace bell
