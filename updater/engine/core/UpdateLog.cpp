/*
 * Defines the log category and takes an address's user info and passwords out of a text before it
 * is logged.
 */
#include "core/UpdateLog.h"

#include <QUrl>

namespace travune {

Q_LOGGING_CATEGORY(lcUpdate, "travune.update", QtInfoMsg)

QString withoutCredentials(QString text, const QString &address, const QString &password)
{
    const QUrl url(address);
    // Encoded and decoded, as either may be quoted (user info is never fully decoded).
    for (const QUrl::ComponentFormattingOptions form :
         {QUrl::ComponentFormattingOptions(QUrl::FullyEncoded),
          QUrl::ComponentFormattingOptions(QUrl::PrettyDecoded)}) {
        const QString userInfo = url.userInfo(form);
        // Goes before the password is masked: "user:***@" would no longer match, and the user name
        // would stay.
        if (!userInfo.isEmpty())
            text.replace(userInfo + QLatin1Char('@'), QString());
        const QString secret = url.password(form);
        // Replacing an empty string would put "***" around every character.
        if (!secret.isEmpty())
            text.replace(secret, QStringLiteral("***"));
    }
    if (!password.isEmpty())
        text.replace(password, QStringLiteral("***"));
    return text;
}

} // namespace travune
