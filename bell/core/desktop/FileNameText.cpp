#include "core/desktop/FileNameText.h"

#include <QFileInfo>

namespace bell {

QString fileNameToText(const QString &fileName)
{
    if (fileName.contains(QLatin1Char(' ')) && !fileName.startsWith(QLatin1Char('"')))
        return QLatin1Char('"') + fileName + QLatin1Char('"');
    return fileName;
}

QString fileNameFromText(const QString &text)
{
    if (!text.isEmpty() && QFileInfo(text).isFile())
        return text;
    // The first item: quotes only group, and the first blank outside them ends the item.
    QString item;
    bool quoted = false;
    qsizetype pos = 0;
    while (pos < text.size() && text.at(pos) == QLatin1Char(' '))
        ++pos;
    for (; pos < text.size(); ++pos) {
        const QChar c = text.at(pos);
        if (c == QLatin1Char('"'))
            quoted = !quoted;
        else if (c == QLatin1Char(' ') && !quoted)
            break;
        else
            item += c;
    }
    return item;
}

} // namespace bell
