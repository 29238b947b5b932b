#pragma once

#include "core/TqvVersionFormat.h"

#include <QString>

#include <optional>

namespace travune::VersionCompare {

// True when `offered` is newer than `installed` under `format`.
bool isNewer(const QString &installed, const QString &offered, TqvVersionFormat format);

// A version part as a 32-bit signed whole number: leading blanks, a sign, decimal digits
// or hexadecimal digits after "$", "x", "X", "0x" or "0X". Anything else reads as 0.
qint32 readPart(QStringView part);

// A decimal number: leading blanks, a sign, digits with an optional "." and an optional
// exponent; nothing may follow. The decimal point is always ".".
std::optional<double> readNumber(QStringView text);

} // namespace travune::VersionCompare
