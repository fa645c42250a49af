/*
 * Clones a text template for each line of the credits asset and scrolls the result from top to
 * bottom. Start hides the templates, Initialise fills the container, and Update lowers the scroll
 * position from 1 to 0, where Finished turns true. The clones are held in m_entries, which CleanUp
 * empties before a rebuild and when the component is disabled or destroyed.
 */
#include "framework/ui/widgets/credits.h"

#include "engine/input/input.h"
#include "engine/reflection/reflect.h"
#include "framework/core/extension_methods.h"

REFLECT(CreditsObject::CreditEntry) {
    FIELD(value);
    FIELD(entryType);
}

REFLECT(CreditsObject, Asset) { FIELD(entries); }

REFLECT(Credits, Component) {
    FIELD(m_credits);
    FIELD(m_titleText);
    FIELD(m_categoryText);
    FIELD(m_creditText);
    FIELD(m_spacer);
    FIELD(m_container);
    FIELD(m_scrollRect);
    FIELD(m_pixelsPerSecond);
}

void Credits::Initialise() {
    CleanUp();
    const CreditsObject::CreditEntry* previous = nullptr;
    for (const CreditsObject::CreditEntry& entry : m_credits->entries) {
        // A title after a credit goes from 3 back to 1 and gets a spacer; a credit after a
        // category goes forward and gets none.
        if (previous && entry.entryType < previous->entryType) AddEntry(Instantiate(*m_spacer));
        if (const Text* original = TemplateFor(entry.entryType)) {
            Text& text = Instantiate(*original);
            text.SetText(entry.value);
            AddEntry(text);
        }
        previous = &entry;
    }
    // The layout has to know the new entries before the scroll position is set against their
    // height.
    Layout::RebuildNow();
    m_scrollRect->SetVerticalPosition(1);
    m_finished = false;
}

Text* Credits::TemplateFor(CreditsObject::CreditEntryType type) const {
    using enum CreditsObject::CreditEntryType;
    if (type == title) return m_titleText;
    if (type == category) return m_categoryText;
    return type == credit ? m_creditText : nullptr;
}

void Credits::AddEntry(Text& entry) {
    Transform& transform = entry.GetTransform();
    transform.SetParent(&m_container->GetTransform(), Keep::LocalPose);
    transform.SetLocalScale({1, 1, 1});
    transform.SetSiblingIndex(m_container->GetTransform().ChildCount());
    entry.GetGameObject().SetActive(true);
    m_entries.push_back(&entry);
}

void Credits::CleanUp() {
    // The list is emptied first, so a second call finds nothing to destroy.
    for (const Text* entry : std::exchange(m_entries, {})) {
        if (entry) ExtensionMethods::SafeDestroy(&entry->GetGameObject());
    }
}

void Credits::Start() {
    for (const Text* original : {m_titleText, m_categoryText, m_creditText}) {
        if (original) original->GetGameObject().SetActive(false);
    }
}

void Credits::Update() {
    if (Input::PointerHeld()) return;
    const float height = m_container->Height();
    // At 100 pixels per second a container 2000 high moves 0.05 a second and takes 20 seconds. An
    // empty one finishes at once.
    const float position =
        height > 0 ? Clamp01(m_scrollRect->VerticalPosition() - Time::DeltaTime() * m_pixelsPerSecond / height) : 0;
    m_scrollRect->SetVerticalPosition(position);
    if (position <= 0) m_finished = true;
}
