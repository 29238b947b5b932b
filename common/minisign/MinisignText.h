#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>

#include <optional>

namespace minisign::minisigntext {

inline constexpr QByteArrayView UntrustedCommentPrefix = "untrusted comment: ";
inline constexpr QByteArrayView TrustedCommentPrefix = "trusted comment: ";

// The text's lines without their line ends ("\n" or "\r\n"); a final line end adds no line.
QList<QByteArrayView> lines(QByteArrayView text);

// Strict base64 of exactly `size` bytes, or nothing. Surrounding blanks are ignored.
std::optional<QByteArray> decodeExact(QByteArrayView line, qsizetype size);

} // namespace minisign::minisigntext
