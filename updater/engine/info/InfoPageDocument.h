#pragma once

#include <QTextDocument>
#include <QVariant>

#include <functional>

class QUrl;

namespace travune {

// The document an update page is shown in. QTextDocument's own resource loading reads local
// files and data: addresses whenever nothing else answers; this document asks its loader
// alone, and without a loader it loads nothing at all.
class InfoPageDocument : public QTextDocument
{
    Q_OBJECT

public:
    using Loader = std::function<QVariant(int type, const QUrl &name)>;

    explicit InfoPageDocument(Loader loader, QObject *parent = nullptr);

protected:
    QVariant loadResource(int type, const QUrl &name) override;

private:
    Loader m_loader;
};

} // namespace travune
