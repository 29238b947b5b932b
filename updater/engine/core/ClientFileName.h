#pragma once

#include <QString>

namespace travune {

// The client file name a page offers, made safe to use inside the temporary folder: the page
// is outside input and must not choose where on disk the download lands.
struct ClientFileName
{
    // The plain file name after the last '/', '\' or ':' (so folder and drive parts go);
    // empty when nothing usable remains: an empty name, ".", "..", or control characters.
    static QString reduce(const QString &name);
};

} // namespace travune
