/*
 * Defines the log categories under their rule names, with info messages enabled by default.
 */
#include "core/Log.h"

namespace bell {

Q_LOGGING_CATEGORY(lcRing, "belvane.ring", QtInfoMsg)
Q_LOGGING_CATEGORY(lcSchool, "belvane.school", QtInfoMsg)
Q_LOGGING_CATEGORY(lcMusic, "belvane.music", QtInfoMsg)
Q_LOGGING_CATEGORY(lcDatabase, "belvane.database", QtInfoMsg)

} // namespace bell
