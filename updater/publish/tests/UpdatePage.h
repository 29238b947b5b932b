#pragma once

// An update-information page in use, as the publisher's tests start from.

#include <QByteArray>
#include <QString>

namespace publishtest {

// A page offering `version` of `product`; installed copies save the download as `clientName`
// (none: the tag left off, as on a page written by hand).
inline QByteArray offering(const QString &version, const QString &product = QStringLiteral("Zil"),
                           const QString &clientName = QStringLiteral("okul-zili.exe"))
{
    QString page = QStringLiteral("<HTML><HEAD>\n<META NAME=\"qvProduct\" CONTENT=\"%1\">\n"
                                  "<META NAME=\"qvVersion\" CONTENT=\"%2\">\n")
                       .arg(product, version);
    if (!clientName.isEmpty())
        page += QStringLiteral("<META NAME=\"qvClientSideName\" CONTENT=\"%1\">\n").arg(clientName);
    return (page + QStringLiteral("</HEAD></HTML>\n")).toUtf8();
}

} // namespace publishtest
