#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

// The text of an update page for display. A BOM, the server's Content-Type charset or the
// page's own META charset, in that order, name the encoding; without one the page is read
// like its tags are (valid UTF-8 as UTF-8, anything else as Windows-1254).
namespace travune::InfoPageText {

// The charset parameter of a Content-Type header, lower case; empty when there is none.
QByteArray charsetOfContentType(QByteArrayView contentType);
// The charset named by a META element near the start of the page, lower case; or empty.
QByteArray charsetOfMeta(QByteArrayView page);
QString decode(QByteArrayView page, QByteArrayView contentType);

} // namespace travune::InfoPageText
