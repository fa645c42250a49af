#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace Engine {

// clang-format off
/// The language that a device is set to.
enum class SystemLanguage {
    Afrikaans, Arabic, Basque, Belarusian, Bulgarian, Catalan, Chinese, ChineseSimplified, ChineseTraditional, Czech,
    Danish, Dutch, English, Estonian, Faroese, Finnish, French, German, Greek, Hebrew, Hungarian, Icelandic, Indonesian,
    Italian, Japanese, Korean, Latvian, Lithuanian, Norwegian, Polish, Portuguese, Romanian, Russian, SerboCroatian,
    Slovak, Slovenian, Spanish, Swedish, Thai, Turkish, Ukrainian, Unknown, Vietnamese
};
// clang-format on

/// From a code such as "fr", "pt-BR" or "zh_TW.UTF-8", in any case.
SystemLanguage LanguageFromLocale(std::string_view locale);
/// The codes that `LanguageFromLocale` knows, without regions but for Chinese, as "zh-TW".
std::vector<std::string> LanguageCodes();
/// That of the user's environment; English when it names none.
SystemLanguage EnvironmentLanguage();

}  // namespace Engine
