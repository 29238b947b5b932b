#include "core/ClientFileName.h"

namespace travune {

QString ClientFileName::reduce(const QString &name)
{
    qsizetype start = 0;
    for (qsizetype i = name.size(); i > 0; --i) {
        const QChar c = name.at(i - 1);
        if (c == u'/' || c == u'\\' || c == u':') {
            start = i;
            break;
        }
    }
    const QString plain = name.mid(start);
    if (plain.isEmpty() || plain == u"." || plain == u"..")
        return QString();
    for (const QChar c : plain) {
        // C0, DEL and C1 controls: a newline or NUL in a file name is never meant.
        if (c.category() == QChar::Other_Control)
            return QString();
    }
    return plain;
}

} // namespace travune
