/*
 * Looks up a key's translation and writes it to a TextMesh on the same object or, without one, to
 * a Text found through its children.
 */
#include "framework/ui/localisation/text_translate_script.h"

#include "engine/reflection/reflect.h"
#include "engine/ui/text/text.h"
#include "engine/ui/text/text_mesh.h"
#include "framework/ui/localisation/localisation_id.h"
#include "framework/ui/localisation/localization.h"

REFLECT(TextTranslateScript, Component) { FIELD(m_key); }

void TextTranslateScript::Check(ContentCheck& check) const { Kestrune::Localization::CheckId(check, m_key); }

void TextTranslateScript::Translate() {
    const std::string translation = LocalisationId::Translate(m_key);
    // An empty translation leaves the widget showing what it already had.
    if (translation.empty()) return;
    if (auto* mesh = GetComponent<TextMesh>()) return mesh->SetText(translation);
    if (auto* text = GetComponentInChildren<Text>(Inactive::SkipBelow)) text->SetText(translation);
}
