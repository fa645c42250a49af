#pragma once

#include "engine/core.h"
#include "engine/device/language.h"

/// Turns the language of a device into one that the game has texts for.
namespace Kestrune::Language {

// clang-format off
/// XR is the game's own variant of English.
enum class Code {
    EN, FR, IT, DE, ES, AR, ZH, JA, KO, VI, RU, NL, PT, AF, BE, BG, CA, CS, CY, ET, FA, FI, GA, GL, HI, HR, HT, ID, IS,
    IW, LT, LV, MK, MS, MT, NO, PL, RO, SK, SL, SQ, SR, SV, SW, TH, TL, TR, UK, YI, ZHTW, XR, INVALID
};
REFLECT_ENUM(Code,
    EN, FR, IT, DE, ES, AR, ZH, JA, KO, VI, RU, NL, PT, AF, BE, BG, CA, CS, CY, ET, FA, FI, GA, GL, HI, HR, HT, ID, IS,
    IW, LT, LV, MK, MS, MT, NO, PL, RO, SK, SL, SQ, SR, SV, SW, TH, TL, TR, UK, YI, ZHTW, XR, INVALID);
// clang-format on

/// Applies the device's own language.
Code SetLanguage();
/// Gives the code that was applied, or `INVALID` on falling back to EN, as English does unless the settings list XR.
/// Only an automatic choice lets a language borrow the texts of a related one.
Code SetLanguage(SystemLanguage language, bool automatic);
/// What the language menu offers.
std::vector<SystemLanguage> GetLanguages();

}  // namespace Kestrune::Language
