/*
 * Maps locale text to a language through one ordered table, and turns the same table back into
 * codes for display. The environment's variables go through the same lookup as a code given
 * directly, so both follow the same rules.
 */
#include "engine/device/language.h"

#include <cstdlib>
#include <span>

#include "engine/base/format.h"
#include "engine/base/text.h"

namespace Engine {

namespace {

using enum SystemLanguage;

// A code with a region comes before the bare one.
// clang-format off
constexpr std::pair<std::string_view, SystemLanguage> Codes[] = {
    {"af", Afrikaans}, {"ar", Arabic}, {"be", Belarusian}, {"bg", Bulgarian}, {"bs", SerboCroatian}, {"ca", Catalan},
    {"cs", Czech}, {"da", Danish}, {"de", German}, {"el", Greek}, {"en", English}, {"es", Spanish}, {"et", Estonian},
    {"eu", Basque}, {"fi", Finnish}, {"fo", Faroese}, {"fr", French}, {"he", Hebrew}, {"hr", SerboCroatian},
    {"hu", Hungarian}, {"id", Indonesian}, {"is", Icelandic}, {"it", Italian}, {"ja", Japanese}, {"ko", Korean},
    {"lt", Lithuanian}, {"lv", Latvian}, {"nb", Norwegian}, {"nl", Dutch}, {"nn", Norwegian}, {"no", Norwegian},
    {"pl", Polish}, {"pt", Portuguese}, {"ro", Romanian}, {"ru", Russian}, {"sk", Slovak}, {"sl", Slovenian},
    {"sr", SerboCroatian}, {"sv", Swedish}, {"th", Thai}, {"tr", Turkish}, {"uk", Ukrainian}, {"vi", Vietnamese},
    {"zh cn", ChineseSimplified}, {"zh hk", ChineseTraditional}, {"zh tw", ChineseTraditional}, {"zh", Chinese},
    // The plain locales, which name no language.
    {"c", English}, {"posix", English}};
// clang-format on

constexpr std::size_t PlainLocales = 2;

}  // namespace

SystemLanguage LanguageFromLocale(std::string_view locale) {
    // Separators become spaces, so "zh_TW.UTF-8" is looked up as "zh tw utf 8 ". The space added
    // at the end lets a code match only as whole words: "fi" matches "fi_FI" but not "fil".
    const std::string words = Join(Split(ToLower(locale), "_-.@:"), " ") + ' ';
    for (const auto& [code, language] : Codes) {
        if (words.starts_with(std::string(code) + ' ')) return language;
    }
    return Unknown;
}

std::vector<std::string> LanguageCodes() {
    std::vector<std::string> codes;
    // The entries left out are the last ones of the table, so a new language has to go above the
    // plain locales.
    for (const auto& [code, language] : std::span(Codes).first(std::size(Codes) - PlainLocales)) {
        const std::size_t space = code.find(' ');
        codes.push_back(space == code.npos ? std::string(code)
                                           : Format("{0}-{1}", code.substr(0, space), ToUpper(code.substr(space + 1))));
    }
    return codes;
}

SystemLanguage EnvironmentLanguage() {
    // The first variable that is set and not empty decides alone, even when its language is
    // unknown. `LANGUAGE` may hold a list: "de:fr" becomes "de fr " and gives German.
    for (const char* variable : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
        if (const char* locale = std::getenv(variable); locale && *locale) return LanguageFromLocale(locale);
    }
    return SystemLanguage::English;
}

}  // namespace Engine
