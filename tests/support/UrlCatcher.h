#pragma once

#include <QList>
#include <QObject>
#include <QStringList>
#include <QUrl>

namespace testsupport {

// Stands in for the desktop's handlers of the given URL schemes (the browser, the mail
// program, the file viewer): QDesktopServices hands their URLs to it for as long as it lives.
class UrlCatcher : public QObject
{
    Q_OBJECT

public:
    explicit UrlCatcher(const QStringList &schemes);
    ~UrlCatcher() override;

    QList<QUrl> urls;
    // The caught URLs as text, in order.
    QStringList texts() const;

public slots:
    void open(const QUrl &url) { urls << url; }

private:
    QStringList m_schemes;
};

} // namespace testsupport
