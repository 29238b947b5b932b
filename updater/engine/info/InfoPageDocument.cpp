#include "info/InfoPageDocument.h"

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
            const bool tooWide = image.width() > MaxImageSide;
            const bool tooTall = image.height() > MaxImageSide;
            if (!tooWide && !tooTall)
                continue;
            if (tooWide)
                image.setWidth(MaxImageSide);
            if (tooTall)
                image.setHeight(MaxImageSide);
            QTextCursor cursor(this);
            cursor.setPosition(fragment.position());
            cursor.setPosition(fragment.position() + fragment.length(), QTextCursor::KeepAnchor);
            cursor.setCharFormat(image);
        }
    }
}

QVariant InfoPageDocument::loadResource(int type, const QUrl &name)
{
    return m_loader ? m_loader(type, name) : QVariant();
}

} // namespace travune
