#pragma once

#include <QLoggingCategory>

// The bell program's log categories, written to stderr (the journal of a desktop session) and
// tuned with QT_LOGGING_RULES, e.g. "belvane.ring.info=false". Info is on, debug off.
namespace bell {

// One line per ring, test ring, holiday skip and missed bell: what the ring history stores.
Q_DECLARE_LOGGING_CATEGORY(lcRing)
// One line per school-schedule fetch that ends in a decision: taken, refused, unchanged.
Q_DECLARE_LOGGING_CATEGORY(lcSchool)
// One line per break-music file skipped (unreadable, not sound, refused by the speaker), once per
// file.
Q_DECLARE_LOGGING_CATEGORY(lcMusic)
// What the database driver said, in its own words, beside the Turkish text the user reads.
Q_DECLARE_LOGGING_CATEGORY(lcDatabase)

} // namespace bell
