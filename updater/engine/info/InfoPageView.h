#pragma once

#include <QList>
#include <QSet>
#include <QString>
#include <QTextBrowser>
#include <QUrl>

namespace travune {

class PageFetch;

// Shows the update page as rich text, fetched by Travune itself. It runs no scripts and no
// plugins and reads no local files; the only resources it loads are images over http(s),
// each capped in size and time. A clicked http, https or mailto link goes to the desktop;
// the view itself never leaves the page.
class InfoPageView : public QTextBrowser
{
    Q_OBJECT

public:
    static constexpr qint64 MaxPageSize = 2 * 1024 * 1024;
    static constexpr qint64 MaxImageSize = 1024 * 1024;
    static constexpr int ImageTimeLimitMs = 5000;
    // Images fetched for one page at most; a page of thousands of pictures is not an update note.
    static constexpr int MaxImages = 64;

    explicit InfoPageView(QWidget *parent = nullptr);
    ~InfoPageView() override;

    // Fetches the page at `url` and shows it. The credentials go only to the page's origin.
    void load(const QUrl &url, const QString &userName = QString(),
              const QString &password = QString());
    // Stops the page and its images where they are.
    void stop();

    QUrl pageUrl() const { return m_pageUrl; }
    bool isLoading() const;

    static bool isWebUrl(const QUrl &url);

signals:
    // The page is shown (true), or the line saying it could not be fetched is (false).
    void loadFinished(bool ok);
    // An image of the page was fetched and shown (true) or left out (false).
    void imageFinished(const QUrl &url, bool shown);

private:
    QVariant resourceFor(int type, const QUrl &name);
    void pageArrived();
    void imageArrived(PageFetch *fetch);
    void openLink(const QUrl &link);
    void showLine(const QString &line);
    // A new, empty document, or one holding the page's html.
    void replaceDocument(const QString &html = QString());

    QUrl m_pageUrl;
    QString m_userName;
    QString m_password;
    PageFetch *m_page = nullptr;
    QList<PageFetch *> m_images;
    QSet<QUrl> m_imagesAsked;
};

} // namespace travune
