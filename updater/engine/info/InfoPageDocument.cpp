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

QVariant InfoPageDocument::loadResource(int type, const QUrl &name)
{
    QVariant resource = m_loader ? m_loader(type, name) : QVariant();
    if (type == ImageResource && !resource.isValid()) {
        // Qt sizes a missing picture by a fallback icon that only the widget styles carry;
        // without it an image with one side given never finishes its layout. A blank of the
        // icon's size keeps the same layout everywhere until the picture arrives.
        static const QImage placeholder = [] {
            QImage blank(16, 16, QImage::Format_ARGB32_Premultiplied);
            blank.fill(Qt::transparent);
            return blank;
        }();
        return placeholder;
    }
    return resource;
}

} // namespace travune
