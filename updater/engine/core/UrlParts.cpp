/*
 * Turns address text into request URLs and tells whether two URLs share an origin. fromAddress
 * only cuts the text and accepts anything; requestUrl then checks the parts, so its result must be
 * tested with isValid() before use.
 */
#include "core/UrlParts.h"

#include <QRegularExpression>

namespace travune {
namespace {

int defaultPort(const QString &scheme)
{
    return scheme == u"https" ? 443 : 80;
}

} // namespace

UrlParts UrlParts::fromAddress(const QString &address)
{
    UrlParts parts;
    QStringView rest(address);
    parts.scheme = QStringLiteral("http");
    for (const QString &scheme : {QStringLiteral("http"), QStringLiteral("https")}) {
        const QString prefix = scheme + QStringLiteral("://");
        if (rest.startsWith(prefix, Qt::CaseInsensitive)) {
            parts.scheme = scheme;
            rest = rest.sliced(prefix.size());
            break;
        }
    }
    const qsizetype slash = rest.indexOf(u'/');
    if (slash < 0) {
        parts.serverName = rest.toString();
        parts.objectPath = QStringLiteral("/");
    } else {
        parts.serverName = rest.first(slash).toString();
        parts.objectPath = rest.sliced(slash).toString();
    }
    return parts;
}

QUrl UrlParts::requestUrl() const
{
    // A host name or bracketed IPv6 address with an optional port; user info is not
    // accepted, credentials travel only through the component's own properties.
    static const QRegularExpression server(
        QStringLiteral(R"(^(\[[0-9A-Fa-f:.]+\]|[^\[\]:/?#@\s]+)(:[0-9]{1,5})?$)"));
    if (!server.match(serverName).hasMatch())
        return QUrl();
    // The pattern lets a port such as 99999 through; parsing then makes the URL invalid.
    const QUrl url(scheme + QStringLiteral("://") + serverName + objectPath, QUrl::StrictMode);
    if (!url.isValid() || url.host().isEmpty() || !url.userInfo().isEmpty())
        return QUrl();
    return url;
}

bool sameOrigin(const QUrl &a, const QUrl &b)
{
    const QString scheme = a.scheme().toLower();
    // Under https a missing port equals an explicit 443. Two URLs without a host never match.
    return scheme == b.scheme().toLower() && !a.host().isEmpty()
           && a.host().compare(b.host(), Qt::CaseInsensitive) == 0
           && a.port(defaultPort(scheme)) == b.port(defaultPort(scheme));
}

} // namespace travune
