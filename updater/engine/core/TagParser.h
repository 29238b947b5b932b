#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>

// Byte-level reading of the update-information page. A tag line looks like
//   <META NAME="qvVersion" CONTENT="2.1.0">
// "META NAME" must be in capitals, "CONTENT=" may be in any letter case. Every value
// returned is a view into the line it came from.
namespace travune::TagParser {

// Names and values end at a double quote that must come within this many bytes.
inline constexpr qsizetype Window = 255;

// The tag name of a line, or a null view when the line holds no "META NAME".
// The two bytes after "META NAME" (normally '=' and '"') are skipped unread.
QByteArrayView tagName(QByteArrayView line);

// The value after the line's first "CONTENT=" (any case); empty when there is none
// or when no closing quote comes within the window.
QByteArrayView extractContent(QByteArrayView line);

// Splits a page body into lines at CR, LF or CR LF; a NUL byte ends the text.
QList<QByteArray> splitLines(QByteArrayView body);

} // namespace travune::TagParser
