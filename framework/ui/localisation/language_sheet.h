#pragma once

#include <unordered_map>

#include "engine/core.h"

namespace Kestrune {

/// The interchangeable texts of one id.
struct TranslationData {
    std::string Id;
    std::vector<std::string> Alternatives;

    TranslationData() = default;
    TranslationData(std::string id, std::string value) : Id(std::move(id)), Alternatives{std::move(value)} {}

    void Add(std::string value) { Alternatives.push_back(std::move(value)); }
    /// Drawn anew each time.
    std::string Value() const;

    REFLECTED_RECORD(TranslationData);
};

/// A named table of texts in one language. Ids ignore case.
class LanguageSheet {
public:
    const std::string& Name() const { return m_sheetName; }
    void SetName(std::string name) { m_sheetName = std::move(name); }
    const std::vector<TranslationData>& Translations() const { return m_translations; }
    void SetTranslations(std::vector<TranslationData> translations);

    /// A numbered id such as "id_cheer_2" also adds an alternative to its stem, "id_cheer".
    void AddId(std::string_view id, const std::string& value);
    /// Empty for an id that is not numbered.
    static std::string_view StemOf(std::string_view id);

    /// Builds the index that `keys`, `Has` and `Item` read. Of two equal ids the first counts.
    void Initialize();
    /// The ids in lower case, in order.
    const std::vector<std::string>& keys() const { return m_keys; }
    bool Has(std::string_view id) const { return m_lut.contains(ToLower(id)); }
    /// The marker for an id that it lacks.
    std::string Item(std::string_view id) const;
    /// What shows in place of a missing text or sheet.
    static std::string Marker(std::string_view name) { return Format("##{0}##", name); }

private:
    REFLECTED_RECORD(LanguageSheet);
    void AddAlternative(std::string_view id, const std::string& value);
    /// Enters the translation at that place, which follows those indexed already.
    void Index(int translation);

    std::string m_sheetName;
    std::vector<TranslationData> m_translations;

    std::unordered_map<std::string, int> m_lut;
    std::vector<std::string> m_keys;
    int m_indexed = 0;  ///< How many translations, from the first, the index covers.
};

}  // namespace Kestrune
