#include "replace/BackupName.h"

namespace travune::replace {

QString BackupName::extensionOf(const QString &path)
{
    const qsizetype dot = path.lastIndexOf(QLatin1Char('.'));
    if (dot < 0)
        return {};
    // "/" separates folders on both Linux and Windows, so a dot before it belongs to a folder name.
    for (qsizetype i = dot + 1; i < path.size(); ++i) {
        const QChar c = path.at(i);
        if (c == QLatin1Char('\\') || c == QLatin1Char(':') || c == QLatin1Char('/'))
            return {};
    }
    return path.mid(dot);
}

QString BackupName::forCounter(const QString &programPath, uint64_t counter)
{
    return programPath + QLatin1Char('.')
           + QStringLiteral("%1").arg(counter, 5, 10, QLatin1Char('0')) + extensionOf(programPath);
}

} // namespace travune::replace
