#pragma once

#include <QTextDocument>
#include <QVariant>

#include <functional>

class QUrl;

namespace travune {

// The document an update page is shown in. QTextDocument's own resource loading reads local
// files and data: addresses whenever nothing else answers; this document asks its loader
// alone, and without a loader it loads nothing at all. An image not (yet) loaded is a blank.
class InfoPageDocument : public QTextDocument
{
    Q_OBJECT

public:
    using Loader = std::function<QVariant(int type, const QUrl &name)>;

    // The most pixels an image may claim in either direction; the page names any size it likes,
    // and a picture millions of pixels tall stalls the layout for minutes.
    static constexpr qreal MaxImageSide = 4096;

    explicit InfoPageDocument(Loader loader, QObject *parent = nullptr);

    // Takes the page's HTML, every image side cut to MaxImageSide (a negative one dropped),
    // before any layout sees it: fill the document first, then give it to a view.
    void setPage(const QString &html);

protected:
    QVariant loadResource(int type, const QUrl &name) override;

private:
    Loader m_loader;
};

} // namespace travune
