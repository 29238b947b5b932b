#pragma once

#include <QtGlobal>

// The maker's details shown in the information panel. Placeholders until the maker's own are known;
// the addresses use the reserved .example domain so that nothing real is ever opened by mistake.
namespace bell::maker {

inline constexpr char HomePageUrl[] = "https://www.orvessa.example/";
inline constexpr char ProductPageUrl[] = "https://www.orvessa.example/ders-plani/";
inline constexpr char HomePageText[] = "www.orvessa.example";
inline constexpr char Telephone[] = "0 (212) 555 01 23";
// The other product's name is a name and stays as it is; its slogan is shown in the user's
// language (translated in the context TranslationContext).
inline constexpr char TranslationContext[] = "bell::maker";
inline constexpr char ProductName[] = "Orvessa Ders Planı";
inline constexpr char ProductSlogan[] =
    QT_TRANSLATE_NOOP("bell::maker", "Ders programınız tek ekranda");

} // namespace bell::maker
