#pragma once

#include "framework/ui/localisation/language.h"
#include "framework/ui/localisation/language_sheet.h"

namespace Kestrune {

/// Gives what stands in place of a tag such as "_gems_".
using TageReplacementHandler = std::function<std::string(const std::string& tag)>;

/// The languages that the game ships.
class LocalizationSettings final : public Asset {
public:
    std::vector<Language::Code> SupportedLanguages;  ///< In the order of the menu.
    std::vector<std::string> SheetNames;             ///< Of the active language, in lower case.

private:
    REFLECTED(LocalizationSettings);
    void Check(ContentCheck& check) const override;
};

/// The texts of one language and, in its static members, the look-ups in the active one. A missing text or sheet never
/// fails: it shows as "##name##".
class Localization final : public Asset {
public:
    /// Any of these stands between an id and its sheet, as in "id_tier;frontend".
    static constexpr std::string_view Separators = ";,: ";

    /// None when it is missing or lists no language.
    static LocalizationSettings* Settings();
    static std::vector<std::string> SheetNames();
    static Language::Code CurrentLanguage();
    /// A language without tables leaves the old ones in use under its code.
    static void SetLanguage(Language::Code code, bool forceRefresh = false);
    static void Refresh() { SetLanguage(CurrentLanguage(), true); }

    static const LanguageSheet* GetSheet(std::string_view name);
    /// From the sheet that the id names, else from `sheetName`, else from the first sheet.
    static std::string Get(std::string_view id, std::optional<std::string_view> sheetName = {});
    /// Goes round the sheet's texts as the index grows.
    static std::string Get(int string_index, std::string_view sheetName);
    template <class... Arguments>
    static std::string Format(std::string_view id, const Arguments&... args) {
        return Engine::Format(Get(id), args...);
    }
    /// Of that sheet, or else of the first.
    static std::vector<std::string> GetKeys(std::optional<std::string_view> sheetName = {});

    /// A tag is a whole word between blanks, commas and full stops that stands in underscores or in braces.
    static std::string ReplaceTags(std::string source, const TageReplacementHandler& callback);
    static bool IsTag(std::string_view word);

    /// For the `Check` of whatever names a text: reports each language in which `Get` would not find it.
    static void CheckId(ContentCheck& check, std::string_view id, std::optional<std::string_view> sheetName = {});
    /// Reports each language that has no sheet of that name.
    static void CheckSheet(ContentCheck& check, std::string_view sheetName);

    Language::Code Code() const { return m_code; }
    void SetCode(Language::Code code) { m_code = code; }
    std::vector<LanguageSheet>& Sheets() { return m_sheets; }
    /// Valid until the next sheet is made.
    LanguageSheet& GetOrCreateSheet(std::string_view name);

private:
    REFLECTED(Localization);
    void OnLoaded() override;
    void Check(ContentCheck& check) const override;

    static const Localization* ActiveData();
    /// Without a name, the first.
    const LanguageSheet* FindSheet(std::optional<std::string_view> name) const;

    Language::Code m_code = Language::Code::EN;
    std::vector<LanguageSheet> m_sheets;
    std::string m_sheetFolder;  ///< The `TextSheet`s in it are added to the sheets.
};

/// For a `FIELD` that holds a text id as plain text, or a list of them, read as `Localization::Get` reads it: the id
/// may name its sheet after a separator, else it is looked up in `sheet`, else in the first sheet.
Engine::TextKind TextId(std::string_view sheet = {});
/// For a field that names a sheet.
Engine::TextKind SheetName();

}  // namespace Kestrune
