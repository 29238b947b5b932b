#pragma once

#include <QUrl>
#include <QWebEnginePage>

namespace travune {

// The update page comes from the network, so it is shown as untrusted content: no scripts, no
// plugins, no local files, no new windows, and navigation only to http and https addresses.
class InfoWebPage : public QWebEnginePage
{
    Q_OBJECT

public:
    explicit InfoWebPage(QObject *parent = nullptr);

    static bool isAllowedUrl(const QUrl &url);

signals:
    // A navigation to an address of another scheme was refused.
    void navigationRefused(const QUrl &url);
    // The page asked for a new window or tab; none is opened.
    void newWindowRefused();

protected:
    bool acceptNavigationRequest(const QUrl &url, NavigationType type, bool isMainFrame) override;
    QWebEnginePage *createWindow(WebWindowType type) override;
};

} // namespace travune
