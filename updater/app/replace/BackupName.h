#pragma once

#include <QString>

#include <cstdint>

namespace travune::replace {

// Names of the numbered backups kept beside a replaced program file:
// "<program>.<counter><extension>", e.g. tool.exe.00001.exe, or tool.00001 without an extension.
class BackupName
{
public:
    // The text from the last "." of the path, dot included, when no folder separator ("\", ":"
    // or "/") follows that dot; otherwise empty.
    static QString extensionOf(const QString &path);
    // The counter takes at least five digits (00001 ... 99999) and as many as it needs above.
    static QString forCounter(const QString &programPath, uint64_t counter);
};

} // namespace travune::replace
