#include "info/InfoPageDocument.h"

namespace travune {

InfoPageDocument::InfoPageDocument(Loader loader, QObject *parent)
    : QTextDocument(parent)
    , m_loader(std::move(loader))
{
}

QVariant InfoPageDocument::loadResource(int type, const QUrl &name)
{
    return m_loader ? m_loader(type, name) : QVariant();
}

} // namespace travune
