/*
 * Keeps a scheme in front of the stored update address.
 */
#include "core/TqvProductInfo.h"

#include <QRegularExpression>

TqvProductInfo::TqvProductInfo()
{
    SetURL(QString());
}

void TqvProductInfo::SetURL(const QString &value)
{
    static const QRegularExpression hasScheme(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]*://"));
    m_url = hasScheme.match(value).hasMatch() ? value : QStringLiteral("http://") + value;
}
