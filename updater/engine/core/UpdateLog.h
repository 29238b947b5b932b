#pragma once

#include <QLoggingCategory>
#include <QString>

// Travune's log category, written to stderr and tuned with QT_LOGGING_RULES, e.g.
// "travune.update.info=false". One line per update decision; info is on, debug off.
namespace travune {

Q_DECLARE_LOGGING_CATEGORY(lcUpdate)

// Text fit for the log: the user and password of the address, and a password given apart, are
// taken out wherever they appear, since the network's own messages may quote the address.
QString withoutCredentials(QString text, const QString &address, const QString &password = {});

} // namespace travune
