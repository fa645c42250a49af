/*
 * Picks the text language for a device's language and lists those a player can choose. Both jobs
 * read the one table m_mappings, in opposite directions, and compare it with the codes that the
 * localisation settings list. Without settings that list is empty, so no language matches and EN
 * is applied.
 */
#include "framework/ui/localisation/language.h"

#include "engine/device/device.h"
#include "framework/ui/localisation/localization.h"

namespace Kestrune::Language {
namespace {

struct LanguageMapping {
    Code code;
    SystemLanguage language;
    bool supported = true;  ///< False for a language that borrows the texts of another.
};

using enum Code;
using enum SystemLanguage;

// clang-format off
constexpr LanguageMapping m_mappings[] = {
    {AF, Afrikaans}, {AR, Arabic}, {ES, Basque, false}, {BE, Belarusian}, {BG, Bulgarian}, {ES, Catalan, false},
    {ZH, Chinese}, {ZH, ChineseSimplified}, {ZHTW, ChineseTraditional}, {CS, Czech}, {DE, Danish, false}, {NL, Dutch},
    {EN, English}, {ET, Estonian}, {DE, Faroese, false}, {FI, Finnish}, {FR, French}, {DE, German}, {EN, Greek, false},
    {IW, Hebrew}, {EN, Hungarian, false}, {IS, Icelandic}, {ID, Indonesian}, {IT, Italian}, {JA, Japanese},
    {KO, Korean}, {LV, Latvian}, {LT, Lithuanian}, {NO, Norwegian}, {PL, Polish}, {PT, Portuguese}, {RO, Romanian},
    {RU, Russian}, {HR, SerboCroatian}, {SK, Slovak}, {SL, Slovenian}, {ES, Spanish}, {SV, Swedish}, {TH, Thai},
    {TR, Turkish}, {UK, Ukrainian}, {INVALID, Unknown}, {VI, Vietnamese}};
// clang-format on

std::span<const Code> Shipped() {
    // The span looks into the settings' own list and copies nothing.
    const LocalizationSettings* settings = Localization::Settings();
    return settings ? std::span(settings->SupportedLanguages) : std::span<const Code>();
}

}  // namespace

Code SetLanguage() { return SetLanguage(Device::Current().language, true); }

Code SetLanguage(SystemLanguage language, bool automatic) {
    if (const auto* row = FindIf(m_mappings, [&](const LanguageMapping& row) { return row.language == language; })) {
        // This also covers Greek and Hungarian, whose rows borrow EN.
        const Code code = row->code == EN ? XR : row->code;
        // Danish borrows DE: a device set to Danish gets German if DE is listed, but the same
        // language passed with `automatic` false falls through to EN.
        if (Contains(Shipped(), code) && (automatic || row->supported)) {
            Localization::SetLanguage(code, true);
            return code;
        }
    }
    Localization::SetLanguage(EN, true);
    return INVALID;
}

std::vector<SystemLanguage> GetLanguages() {
    std::vector<SystemLanguage> languages;
    for (const Code code : Shipped()) {
        for (const LanguageMapping& row : m_mappings) {
            // One code can give several entries, as ZH does with Chinese and ChineseSimplified. A
            // code listed twice in the settings still adds its languages once.
            if (row.code == code && row.supported && !Contains(languages, row.language)) {
                languages.push_back(row.language);
            }
        }
    }
    return languages;
}

}  // namespace Kestrune::Language
