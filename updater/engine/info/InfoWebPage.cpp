/*
 * Sets up a web engine page that runs no scripts or plugins and answers what its content asks for
 * next: navigation goes through isAllowedUrl(), new windows are always declined, and a signal
 * tells of each refusal.
 */
#include "InfoWebPage.h"

#include <QWebEngineSettings>

namespace travune {

InfoWebPage::InfoWebPage(QObject *parent)
    : QWebEnginePage(parent)
{
    QWebEngineSettings *s = settings();
    s->setAttribute(QWebEngineSettings::JavascriptEnabled, false);
    s->setAttribute(QWebEngineSettings::JavascriptCanOpenWindows, false);
    s->setAttribute(QWebEngineSettings::JavascriptCanAccessClipboard, false);
    s->setAttribute(QWebEngineSettings::PluginsEnabled, false);
    s->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, false);
    s->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, false);
}

bool InfoWebPage::isAllowedUrl(const QUrl &url)
{
    const QString scheme = url.scheme().toLower();
    return url.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https"));
}

// The navigation type and the main-frame flag are unnamed because neither matters here: a frame
// inside the page obeys the same scheme rule.
bool InfoWebPage::acceptNavigationRequest(const QUrl &url, NavigationType, bool)
{
    if (isAllowedUrl(url))
        return true;
    emit navigationRefused(url);
    return false;
}

QWebEnginePage *InfoWebPage::createWindow(WebWindowType)
{
    emit newWindowRefused();
    return nullptr;
}

} // namespace travune
