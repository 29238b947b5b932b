#pragma once

#include <QString>

#include <optional>

class QSqlDatabase;

namespace bell {

// Commits the open transaction; when that fails, rolls it back so the connection is usable
// again. Returns the database's reason on failure, nothing on success; locked, when given, tells
// whether another connection's lock was the reason.
std::optional<QString> commitOrRollBack(QSqlDatabase &db, bool *locked = nullptr);

} // namespace bell
