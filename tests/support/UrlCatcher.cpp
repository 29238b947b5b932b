/*
 * Registers itself with QDesktopServices for each given scheme and withdraws those registrations
 * when destroyed; URLs opened in between collect in urls, which texts() renders as strings.
 */
#include "support/UrlCatcher.h"

#include <QDesktopServices>

namespace testsupport {

UrlCatcher::UrlCatcher(const QStringList &schemes)
    : m_schemes(schemes)
{
    for (const QString &scheme : m_schemes)
        QDesktopServices::setUrlHandler(scheme, this, "open");
}

UrlCatcher::~UrlCatcher()
{
    for (const QString &scheme : std::as_const(m_schemes))
        QDesktopServices::unsetUrlHandler(scheme);
}

QStringList UrlCatcher::texts() const
{
    QStringList list;
    for (const QUrl &url : urls)
        list << url.toString();
    return list;
}

} // namespace testsupport
