/*
 * Turns the change to "Active" into a fade of the panel, which `Update` then follows by a change
 * to "Complete". The waiting modes hold that back until the panel has finished.
 */
#include "framework/scripting/interaction/interaction_fade.h"

#include "engine/reflection/reflect.h"

REFLECT(InteractionFade, InteractionStateProvider) {
    FIELD(m_mode);
    FIELD(m_fadePanel);
}

void InteractionFade::FindPanel() {
    if (m_fadePanel) return;
    if (const GameObject* tagged = FindObjectWithTag("FadePanel")) m_fadePanel = tagged->GetComponent<FadePanel>();
}

// Also false without a panel, in which case `ChangeState` starts no fade and `Update` does not
// complete one.
bool InteractionFade::IsFading() const { return m_fadePanel && CurrentState() == InteractionState::Named("Active"); }

bool InteractionFade::ChangeState(InteractionState* desiredState) {
    if (!InteractionStateProvider::ChangeState(desiredState)) return false;
    FindPanel();  // A sequence may activate it before it has started.
    if (!IsFading()) return true;
    if (m_mode == FadeType::FadeIn || m_mode == FadeType::FadeInAndWait) {
        // The panel is what covers the screen, so fading in means hiding it.
        m_fadePanel->Controller()->Hide();
    } else {
        m_fadePanel->SetMode("normal");
        m_fadePanel->Controller()->Show();
    }
    return true;
}

void InteractionFade::Update() {
    if (!IsFading()) return;
    const bool waits = m_mode == FadeType::FadeOutAndWait || m_mode == FadeType::FadeInAndWait;
    // Without waiting, the first update after the activation completes it, even while the panel is
    // still fading.
    if (!waits || m_fadePanel->Controller()->Finished()) ChangeState(InteractionState::Named("Complete"));
}
