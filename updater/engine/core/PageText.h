#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>

#include <optional>

// Pages in the field are written either in UTF-8 or in the Turkish single-byte code
// page. A text that is valid UTF-8 is read as UTF-8, anything else as Windows-1254.
namespace travune::PageText {

enum class Encoding { Utf8, Windows1254 };

bool isValidUtf8(QByteArrayView bytes);
Encoding detect(const QList<QByteArray> &lines);
QString decode(QByteArrayView bytes, Encoding encoding);
// The bytes of `text` in `encoding`, or nothing when the code page lacks a character.
std::optional<QByteArray> encode(const QString &text, Encoding encoding);

} // namespace travune::PageText
