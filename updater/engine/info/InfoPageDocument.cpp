#include "info/InfoPageDocument.h"

#include <QImage>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextFragment>

namespace travune {

InfoPageDocument::InfoPageDocument(Loader loader, QObject *parent)
    : QTextDocument(parent)
    , m_loader(std::move(loader))
{
}

void InfoPageDocument::setPage(const QString &html)
{
    setHtml(html);
    for (QTextBlock block = begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            QTextImageFormat image = fragment.charFormat().toImageFormat();
            if (!image.isValid())
                continue;
            // A side the page gave as nonsense (negative) is dropped; a huge one is capped.
            bool changed = false;
            for (const int side : {QTextFormat::ImageWidth, QTextFormat::ImageHeight}) {
                if (!image.hasProperty(side))
                    continue;
                const qreal length = image.doubleProperty(side);
                if (length < 0) {
                    image.clearProperty(side);
                    changed = true;
                } else if (length > MaxImageSide) {
                    image.setProperty(side, MaxImageSide);
                    changed = true;
                }
            }
            if (!changed)
                continue;
            QTextCursor cursor(this);
            cursor.setPosition(fragment.position());
            cursor.setPosition(fragment.position() + fragment.length(), QTextCursor::KeepAnchor);
            cursor.setCharFormat(image);
        }
    }
}

QImage InfoPageDocument::missingImage()
{
    static const QImage blank = [] {
        QImage image(16, 16, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        return image;
    }();
    return blank;
}

QVariant InfoPageDocument::loadResource(int type, const QUrl &name)
{
    QVariant resource = m_loader ? m_loader(type, name) : QVariant();
    // Qt sizes a missing picture by a fallback icon that only the widget styles carry; without
    // it an image with one side given never finishes its layout.
    if (type == ImageResource && !resource.isValid())
        return missingImage();
    return resource;
}

} // namespace travune
