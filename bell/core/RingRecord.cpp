/*
 * Turns a ring's outcome into a fixed code and such a code into Turkish text, so a new outcome
 * needs a line in both functions.
 */
#include "RingRecord.h"

namespace bell {

QString ringResultCode(RingResult result)
{
    switch (result) {
    case RingResult::Rang: return QStringLiteral("CALDI");
    case RingResult::Failed: return QStringLiteral("HATA");
    case RingResult::Skipped: return QStringLiteral("ATLANDI");
    case RingResult::Test: return QStringLiteral("DENEME");
    }
    return {};
}

QString ringResultText(const QString &code)
{
    if (code == QLatin1String("CALDI"))
        return QStringLiteral("Çaldı");
    if (code == QLatin1String("HATA"))
        return QStringLiteral("Çalamadı");
    if (code == QLatin1String("ATLANDI"))
        return QStringLiteral("Tatil, çalmadı");
    if (code == QLatin1String("DENEME"))
        return QStringLiteral("Deneme");
    // An unknown code comes back unchanged, so it still shows as something.
    return code;
}

} // namespace bell
