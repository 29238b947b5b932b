#pragma once

#include <QString>
#include <QUrl>

namespace travune {

// An address taken apart the way the component requests it: a scheme (http or https),
// a server name that may carry a port ("host:8080"), and an object path.
struct UrlParts
{
    QString scheme;
    QString serverName;
    QString objectPath;

    // Splits at the first slash after an optional leading "http://" or "https://" (any
    // letter case); an address without a scheme is plain http. An address with no slash
    // names only a server, whose root "/" is meant.
    static UrlParts fromAddress(const QString &address);

    // The address to request, or an invalid QUrl when the parts do not form one.
    QUrl requestUrl() const;
};

// Same scheme, host and port (default ports filled in): where credentials may go.
bool sameOrigin(const QUrl &a, const QUrl &b);

} // namespace travune
