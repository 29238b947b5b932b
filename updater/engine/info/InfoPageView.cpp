/*
 * Fetches an update page and its pictures in the background and shows them in a document that
 * loads nothing by itself. load() drops what is under way, shows a waiting line and starts a
 * PageFetch; pageArrived() then puts in a new document with the decoded page, or a line with the
 * error. When that document asks for an image, resourceFor() starts a fetch and answers with
 * nothing; imageArrived() adds the picture later and has the layout ask again. stop() ends both
 * paths without a signal.
 */
#include "info/InfoPageView.h"

#include "info/InfoPageDocument.h"
#include "info/InfoPageText.h"
#include "info/PageFetch.h"

#include <QBuffer>
#include <QDesktopServices>
#include <QImageReader>
#include <QTextDocument>

#include <functional>

namespace travune {
namespace {

// Pixels a decoded picture may take; a small file can claim a huge image.
constexpr int ImageAllocationLimitMiB = 32;

// A failed read, or a picture above the allocation limit, gives a null image, which imageArrived()
// reports as not shown.
QImage decodeImage(const QByteArray &bytes)
{
    QBuffer buffer;
    buffer.setData(bytes);
    QImageReader reader(&buffer);
    reader.setAllocationLimit(ImageAllocationLimitMiB);
    return reader.read();
}

} // namespace

InfoPageView::InfoPageView(QWidget *parent)
    : QTextBrowser(parent)
{
    // With both off, a click only emits anchorClicked, so openLink() alone decides where a link
    // leads.
    setOpenLinks(false);
    setOpenExternalLinks(false);
    replaceDocument();
    connect(this, &QTextBrowser::anchorClicked, this, &InfoPageView::openLink);
}

InfoPageView::~InfoPageView()
{
    stop();
}

bool InfoPageView::isWebUrl(const QUrl &url)
{
    const QString scheme = url.scheme().toLower();
    return url.isValid() && !url.host().isEmpty()
           && (scheme == QLatin1String("http") || scheme == QLatin1String("https"));
}

void InfoPageView::load(const QUrl &url, const QString &userName, const QString &password)
{
    // The old fetches go first, so that none of their results can land in the new page's document.
    stop();
    m_pageUrl = url;
    m_userName = userName;
    m_password = password;
    m_imagesAsked.clear();
    replaceDocument();
    if (!isWebUrl(url)) {
        showLine(tr("Bilgi sayfası açılamadı: adres bir web adresi değil."));
        emit loadFinished(false);
        return;
    }
    setPlainText(tr("Bilgi sayfası yükleniyor..."));
    m_page = new PageFetch(url, userName, password, url, MaxPageSize, this);
    connect(m_page, &PageFetch::finished, this, &InfoPageView::pageArrived);
    m_page->start();
}

void InfoPageView::stop()
{
    if (m_page) {
        // Deletion waits for the event loop; without the disconnect a fetch could still report to
        // the view until then.
        m_page->disconnect(this);
        m_page->deleteLater();
        m_page = nullptr;
    }
    for (PageFetch *image : std::as_const(m_images)) {
        image->disconnect(this);
        image->deleteLater();
    }
    m_images.clear();
}

bool InfoPageView::isLoading() const
{
    return m_page != nullptr;
}

void InfoPageView::replaceDocument(const QString &html)
{
    // The editor deletes a document of its own making itself; ours go here.
    QTextDocument *ours = document() && document()->parent() == this ? document() : nullptr;
    auto *page = new InfoPageDocument(
        [this](int type, const QUrl &name) { return resourceFor(type, name); }, this);
    if (!html.isNull()) {
        // Filled before the view lays it out, so that the page's image sizes are capped first.
        page->setBaseUrl(m_pageUrl);
        page->setPage(html);
    }
    setDocument(page);
    if (ours)
        ours->deleteLater();
}

void InfoPageView::pageArrived()
{
    PageFetch *fetch = m_page;
    // Cleared before any signal goes out, so a receiver of loadFinished() finds isLoading() false
    // and may call load() again. The fetch itself lives until the event loop runs and can still be
    // read below.
    m_page = nullptr;
    fetch->deleteLater();
    if (!fetch->succeeded()) {
        showLine(tr("Bilgi sayfası yüklenemedi. %1").arg(fetch->errorString()).trimmed());
        emit loadFinished(false);
        return;
    }
    replaceDocument(InfoPageText::decode(fetch->body(), fetch->contentType()));
    emit loadFinished(true);
}

QVariant InfoPageView::resourceFor(int type, const QUrl &name)
{
    if (type != QTextDocument::ImageResource)
        return QVariant();
    const QUrl url = m_pageUrl.resolved(name);
    // An address is fetched once per load, whether or not that succeeded, so repeated requests
    // from the layout start nothing new. The 64th distinct address is still fetched; the 65th
    // stays blank.
    if (!isWebUrl(m_pageUrl) || !isWebUrl(url) || m_imagesAsked.contains(url)
        || m_imagesAsked.size() >= MaxImages)
        return QVariant();
    m_imagesAsked.insert(url);
    // Credentials only ever go to the page's own origin, as for the page itself.
    auto *fetch = new PageFetch(url, m_userName, m_password, m_pageUrl, MaxImageSize, this);
    fetch->setTimeLimit(ImageTimeLimitMs);
    connect(fetch, &PageFetch::finished, this, [this, fetch] { imageArrived(fetch); });
    m_images.append(fetch);
    fetch->start();
    return QVariant(); // shown once it has arrived
}

void InfoPageView::imageArrived(PageFetch *fetch)
{
    m_images.removeOne(fetch);
    fetch->deleteLater();
    const QImage image = fetch->succeeded() ? decodeImage(fetch->body()) : QImage();
    if (!image.isNull()) {
        // Stored under the resolved address, which is also what the document makes of the page's
        // relative name through its base URL.
        document()->addResource(QTextDocument::ImageResource, fetch->url(), image);
        // The layout asks for the picture again and makes room for it.
        document()->markContentsDirty(0, document()->characterCount());
    }
    emit imageFinished(fetch->url(), !image.isNull());
}

void InfoPageView::openLink(const QUrl &link)
{
    // A bare "#notes" scrolls within the page; "other.html#notes" has a path, so it is resolved
    // and goes to the desktop.
    if (link.isRelative() && link.path().isEmpty() && link.hasFragment()) {
        scrollToAnchor(link.fragment());
        return;
    }
    const QUrl url = m_pageUrl.resolved(link);
    const QString scheme = url.scheme().toLower();
    if (isWebUrl(url) || (scheme == QLatin1String("mailto") && !url.path().isEmpty()))
        QDesktopServices::openUrl(url);
}

void InfoPageView::showLine(const QString &line)
{
    replaceDocument();
    setPlainText(line);
}

} // namespace travune
