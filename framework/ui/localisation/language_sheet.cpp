#include "framework/ui/localisation/language_sheet.h"

#include "engine/reflection/reflect.h"

namespace Kestrune {

REFLECT(TranslationData) {
    FIELD(Id);
    FIELD(Alternatives);
}

REFLECT(LanguageSheet) {
    FIELD(m_sheetName);
    FIELD(m_translations);
}

std::string TranslationData::Value() const {
    // A single text draws nothing, so that showing it leaves the game's random sequence alone.
    if (Alternatives.size() > 1) return Alternatives[Random().Range(0, CountOf(Alternatives))];
    return Alternatives.empty() ? "" : Alternatives.front();
}

void LanguageSheet::SetTranslations(std::vector<TranslationData> translations) {
    m_translations = std::move(translations);
    Initialize();
}

void LanguageSheet::AddId(std::string_view id, const std::string& value) {
    AddAlternative(id, value);
    AddAlternative(StemOf(id), value);
}

std::string_view LanguageSheet::StemOf(std::string_view id) {
    const std::size_t last = id.rfind('_');
    return last != id.npos && ParseInt(id.substr(last + 1)) ? id.substr(0, last) : "";
}

void LanguageSheet::AddAlternative(std::string_view id, const std::string& value) {
    if (id.empty()) return;
    // The index finds the first translation of an id, as a search of the list would; it is rebuilt when the list was
    // given whole since.
    if (m_indexed != CountOf(m_translations)) Initialize();
    const std::string lower = ToLower(id);
    if (const int* known = FindValue(m_lut, lower)) return m_translations[*known].Add(value);
    m_translations.emplace_back(lower, value);
    Index(CountOf(m_translations) - 1);
}

void LanguageSheet::Initialize() {
    m_lut.clear();
    m_keys.clear();
    m_indexed = 0;
    for (int i = 0; i < CountOf(m_translations); ++i) Index(i);
}

void LanguageSheet::Index(int translation) {
    std::string id = ToLower(m_translations[translation].Id);
    if (m_lut.emplace(id, translation).second) m_keys.push_back(std::move(id));
    m_indexed = translation + 1;
}

std::string LanguageSheet::Item(std::string_view id) const {
    const int* index = FindValue(m_lut, ToLower(id));
    return index ? m_translations[*index].Value() : Marker(id);
}

}  // namespace Kestrune
