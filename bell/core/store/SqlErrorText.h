#pragma once

#include <QCoreApplication>
#include <QString>

class QSqlError;

namespace bell {

// A database error as the user reads it: what happened in the user's language, then SQLite's own
// reason in parentheses for whoever looks further. The whole cause, the driver's text with it,
// goes to the log (category belvane.database).
class SqlErrorText
{
    Q_DECLARE_TR_FUNCTIONS(bell::SqlErrorText)

public:
    static QString of(const QSqlError &error);
};

// Shorthand for SqlErrorText::of().
QString sqlErrorText(const QSqlError &error);

} // namespace bell
