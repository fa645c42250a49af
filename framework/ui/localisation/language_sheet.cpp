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
    const auto hasId = [id](const TranslationData& data) {
        return data.Id.size() == id.size() && EqualsIgnoreCase(data.Id, id);
    };
    if (TranslationData* known = FindIf(m_translations, hasId)) return known->Add(value);
    m_translations.emplace_back(ToLower(id), value);
}

void LanguageSheet::Initialize() {
    m_lut.clear();
    m_keys.clear();
    for (int i = 0; i < CountOf(m_translations); ++i) {
        const std::string id = ToLower(m_translations[i].Id);
        if (m_lut.emplace(id, i).second) m_keys.push_back(id);
    }
}

std::string LanguageSheet::Item(std::string_view id) const {
    const int* index = FindValue(m_lut, ToLower(id));
    return index ? m_translations[*index].Value() : Marker(id);
}

}  // namespace Kestrune
