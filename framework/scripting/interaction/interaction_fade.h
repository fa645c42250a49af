#pragma once

#include "framework/scripting/interaction/interaction_state_provider.h"
#include "framework/ui/faders/fade_panel.h"

/// Fades the whole screen when it becomes "active", and then becomes "complete" by itself.
class InteractionFade final : public InteractionStateProvider {
public:
    enum class FadeType { FadeOut, FadeOutAndWait, FadeIn, FadeInAndWait };

    FadeType Mode() const { return m_mode; }
    void SetMode(FadeType mode) { m_mode = mode; }

    bool ChangeState(InteractionState* desiredState) override;
    StateList AvailableStates() override { return SetAvailableStatesNamed({"Inactive", "Active", "Complete"}); }
    void Reset() override { SetCurrentState(AvailableStates().front()); }

private:
    REFLECTED(InteractionFade);
    void Awake() override { Reset(); }
    void Start() override { FindPanel(); }
    void Update() override;
    void FindPanel();
    bool IsFading() const;

    FadeType m_mode = FadeType::FadeOut;
    Ref<FadePanel> m_fadePanel;  ///< The one tagged "FadePanel" if none is given.
};
REFLECT_ENUM(InteractionFade::FadeType, FadeOut, FadeOutAndWait, FadeIn, FadeInAndWait);
