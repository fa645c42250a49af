/*
 * Splits a text from content into id and sheet, and translates it when asked. The sheet decides
 * what happens later: with one, the id is looked up in Localization; without one, Text shows
 * m_textId as it stands.
 */
#include "framework/ui/localisation/localisation_id.h"

#include "engine/assets/content_check.h"
#include "engine/reflection/reflect.h"
#include "framework/ui/localisation/localization.h"

using Kestrune::Localization;

namespace {

std::string WithLineBreaks(std::string_view text) { return ReplaceAll(ReplaceAll(text, "\\ ", "\\"), "\\n", "\n"); }

}  // namespace

REFLECT(LocalisationId) {
    FIELD(m_sheetId);
    FIELD(m_textId);
    READER(Read);
}

void LocalisationId::Read(Reader& reader, const Node& node) {
    if (node.IsMap() || node.IsList()) return reader.ReadFields(node, *this);
    const std::string text = node.IsNull() ? "" : node.text;
    // "id_tier;frontend" splits at 7 into "id_tier" and "frontend". A sentence with a semicolon
    // contains spaces, so it stays whole.
    const std::size_t mark = LooksLikeId(text) ? text.find(';') : text.npos;
    m_textId = text.substr(0, mark);
    m_sheetId = mark == text.npos ? "" : text.substr(mark + 1);
}

bool LocalisationId::LooksLikeId(std::string_view text) {
    return !ContainsText(text, " ") && (text.starts_with("id_") || ContainsText(text, ";"));
}

void LocalisationId::Check(ContentCheck& check) const {
    if (!m_sheetId.empty()) {
        if (m_textId.empty()) check.Problem("a text of the sheet \"{0}\" has no id", m_sheetId);
        Localization::CheckId(check, m_textId, m_sheetId);
    } else if (LooksLikeId(m_textId)) {
        check.Problem("\"{0}\" would show as it stands; write it as \"id;sheet\"", m_textId);
    }
}

std::string LocalisationId::Text() const {
    const std::string text = Translate(m_textId, m_sheetId);
    return m_args.empty() ? text : FormatList(text, m_args);
}

std::string LocalisationId::Translate(std::string_view key, std::string_view sheet) {
    // Tested before the key, so that an empty literal text gives an empty string and not the error
    // text.
    if (sheet.empty()) return std::string(key);
    if (key.empty()) return "invalid localisation";
    return WithLineBreaks(Localization::Get(key, sheet));
}

std::string LocalisationId::Translate(std::string_view key) { return WithLineBreaks(Localization::Get(key)); }
