/*
 * Translates a ring's outcome into the code kept in ZIL_GECMISI, and that code into the word a
 * user reads. RingHistory stores the code when it appends a row; the list and the CSV export look
 * up the word. The history's queries spell the codes out, so changing one here would leave
 * existing rows and those queries behind.
 */
#include "core/ring/RingRecord.h"

#include <QCoreApplication>

namespace bell {

QString ringResultCode(RingResult result)
{
    switch (result) {
    case RingResult::Rang:
        return QStringLiteral("CALDI");
    case RingResult::Failed:
        return QStringLiteral("HATA");
    case RingResult::Skipped:
        return QStringLiteral("ATLANDI");
    case RingResult::Test:
        return QStringLiteral("DENEME");
    case RingResult::Schedule:
        return QStringLiteral("CIZELGE");
    case RingResult::Missed:
        return QStringLiteral("KACIRILDI");
    case RingResult::Fallback:
        return QStringLiteral("YEDEK");
    case RingResult::Stopped:
        return QStringLiteral("DURDURULDU");
    }
    return {};
}

QString ringResultText(const QString &code)
{
    // The stored codes stay Turkish whatever the user's language; only the shown word follows it.
    static const struct
    {
        const char *code;
        const char *text;
    } words[] = {
        {"CALDI", QT_TRANSLATE_NOOP("bell::RingRecord", "Çaldı")},
        {"HATA", QT_TRANSLATE_NOOP("bell::RingRecord", "Çalamadı")},
        {"ATLANDI", QT_TRANSLATE_NOOP("bell::RingRecord", "Tatil, çalmadı")},
        {"DENEME", QT_TRANSLATE_NOOP("bell::RingRecord", "Deneme")},
        {"CIZELGE", QT_TRANSLATE_NOOP("bell::RingRecord", "Okul çizelgesi")},
        {"KACIRILDI", QT_TRANSLATE_NOOP("bell::RingRecord", "Kaçırıldı")},
        {"YEDEK", QT_TRANSLATE_NOOP("bell::RingRecord", "Yedek zil çaldı")},
        {"DURDURULDU", QT_TRANSLATE_NOOP("bell::RingRecord", "Durduruldu")},
    };
    for (const auto &word : words) {
        // Translated at each lookup, because the table only marks its words for translation.
        if (code == QLatin1String(word.code))
            return QCoreApplication::translate("bell::RingRecord", word.text);
    }
    // An unlisted code is shown as stored, so its row does not look empty.
    return code;
}

} // namespace bell
