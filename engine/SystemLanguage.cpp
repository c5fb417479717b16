/*
 * Maps the platform's preferred locale to a fixed English name. Name asks SDL for the list and
 * hands its first entry to NameOf, which settles Chinese by country and looks other codes up in a
 * table. A code the table lacks becomes "Unknown"; no second locale is tried.
 */
#include "engine/SystemLanguage.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <utility>

namespace qt {

namespace {

// Codes must be lower case, because only the input is lowered before the comparison. Several may
// share a name, as nb, nn and no do.
constexpr std::pair<std::string_view, std::string_view> kLanguages[] = {
    {"af", "Afrikaans"},  {"ar", "Arabic"},     {"eu", "Basque"},     {"be", "Belarusian"}, {"bg", "Bulgarian"},
    {"ca", "Catalan"},    {"cs", "Czech"},      {"da", "Danish"},     {"nl", "Dutch"},      {"en", "English"},
    {"et", "Estonian"},   {"fo", "Faroese"},    {"fi", "Finnish"},    {"fr", "French"},     {"de", "German"},
    {"el", "Greek"},      {"he", "Hebrew"},     {"hu", "Hungarian"},  {"is", "Icelandic"},  {"id", "Indonesian"},
    {"it", "Italian"},    {"ja", "Japanese"},   {"ko", "Korean"},     {"lv", "Latvian"},    {"lt", "Lithuanian"},
    {"nb", "Norwegian"},  {"nn", "Norwegian"},  {"no", "Norwegian"},  {"pl", "Polish"},     {"pt", "Portuguese"},
    {"ro", "Romanian"},   {"ru", "Russian"},    {"sh", "SerboCroatian"}, {"hr", "SerboCroatian"},
    {"sr", "SerboCroatian"}, {"sk", "Slovak"},  {"sl", "Slovenian"},  {"es", "Spanish"},    {"sv", "Swedish"},
    {"th", "Thai"},       {"tr", "Turkish"},    {"uk", "Ukrainian"},  {"vi", "Vietnamese"},
};

std::string Lower(std::string_view text) {
    std::string out(text);
    // The unsigned char parameter matters: tolower is undefined for most negative values, which a
    // plain char can hold.
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
    return out;
}

} // namespace

std::string SystemLanguage::NameOf(std::string_view language, std::string_view country) {
    const std::string code = Lower(language);
    if (code == "zh") {
        // Traditional characters are the written form of Taiwan, Hong Kong and Macau.
        const std::string region = Lower(country);
        // ("ZH", "HK") gives ChineseTraditional, while ("zh", "") gives ChineseSimplified.
        return region == "tw" || region == "hk" || region == "mo" ? "ChineseTraditional" : "ChineseSimplified";
    }
    for (auto [iso, name] : kLanguages)
        if (iso == code) return std::string(name);
    return "Unknown";
}

std::string SystemLanguage::Name() {
    SDL_Locale* locales = SDL_GetPreferredLocales();
    if (!locales) return "Unknown";
    // The list ends with an entry whose language is null, so an empty list gives "Unknown". A null
    // country becomes "", since a string_view cannot be built from null.
    std::string name = locales[0].language ? NameOf(locales[0].language, locales[0].country ? locales[0].country : "")
                                           : "Unknown";
    SDL_free(locales);
    return name;
}

} // namespace qt
