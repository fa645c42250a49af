/*
 * Shows and hides markers by identifier, and passes the same identifiers on to `ButtonHandler`,
 * whose buttons then switch their own markers. What `ShowHints` shows goes into a list kept per
 * world, and `HideHints` looks only there.
 */
#include "framework/ui/buttons/journey_element.h"

#include "engine/reflection/reflect.h"
#include "framework/ui/localisation/label.h"

namespace {
WorldLocal<std::vector<Ref<JourneyElement>>> m_uiElements;
}

REFLECT(JourneyElement, Component) {
    FIELD(m_label);
    FIELD(m_identifier);
    PROPERTY(Id);
    METHOD(Show);
    METHOD(Hide);
}

std::vector<Ref<JourneyElement>>& JourneyElement::Elements() { return *m_uiElements; }

void JourneyElement::ShowHints(const IdentifierList& ids) {
    for (const GameObject* root : FindObjectsWithTag("ui_root")) {
        // Hidden markers are inactive objects, which a search without `Inactive::Include` would be
        // likely to miss.
        for (JourneyElement* element : root->GetComponentsInChildren<JourneyElement>(Inactive::Include)) {
            if (!element->IsAmong(ids) || Contains(Elements(), element)) continue;
            element->Show();
            Elements().push_back(element);
        }
    }
    for (Identifier* id : ids) ButtonHandler::AddButtonHint(id);
}

void JourneyElement::HideHints(const IdentifierList& ids) {
    std::erase(Elements(), nullptr);
    // Hiding switches objects off, which can run other code; the copy keeps the loop valid if the
    // list changes meanwhile.
    for (JourneyElement* element : std::vector(Elements())) {
        if (element && element->IsAmong(ids)) element->Hide();
    }
    for (Identifier* id : ids) ButtonHandler::RemoveButtonHint(id);
}

void JourneyElement::SetId(Identifier* id) {
    m_identifier = id;
    RefreshLabel();
}

void JourneyElement::Show() {
    RefreshLabel();
    GetGameObject().SetActive(true);
}

void JourneyElement::Hide() { GetGameObject().SetActive(false); }

void JourneyElement::RefreshLabel() {
    // A label that is not localised keeps its own text.
    if (!m_identifier || !m_label || !m_label->Localize()) return;
    m_label->SetSheetID(m_identifier->localisation.m_sheetId);
    m_label->SetTextID(m_identifier->localisation.m_textId);
}
