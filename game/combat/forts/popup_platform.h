#pragma once

#include "framework/scripting/interaction/interaction_state_provider.h"
#include "game/combat/forts/group_item.h"

namespace Engine {
class Animator;
}
class Destructable;
class IDestructable;
class InteractionController;

/// A platform in the sea that rises, stays up, sinks and stays down, played by its animator. It can cycle by itself,
/// take turns in a group, and sinks when its destructible is destroyed.
class PopupPlatform final : public InteractionStateProvider, public IGroupItem {
public:
    static constexpr std::string_view c_openTag = "open";
    static constexpr std::string_view c_closedTag = "closed";
    static constexpr std::string_view c_resetTag = "reset";

    /// When the rise has finished.
    Event<PopupPlatform&> OnOpen;
    /// When the sinking has finished.
    Event<PopupPlatform&> OnClosed;

    /// False, changing nothing, unless it is down.
    bool Open();
    /// Sinks it; a platform already sinking stays so.
    bool Close();

    GroupItemCompleteEventHandler& OnComplete() override { return m_onComplete; }
    /// Only while it is down.
    bool Available() const override;
    bool Activate() override { return Open(); }
    bool Deactivate() override { return Close(); }

    StateList AvailableStates() override;
    /// Down at once, telling nobody, with the animation back in its down pose.
    void Reset() override;

    bool AutoMode() const { return m_autoMode; }
    void SetAutoMode(bool autoMode) { m_autoMode = autoMode; }

private:
    REFLECTED(PopupPlatform);
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void HandleStateChanged(InteractionState* state);
    void HandleDestroyed(IDestructable& destructable, Transform*);
    void HandleReset(IDestructable&) { Reset(); }
    std::string_view OpenTrigger() const { return m_lowMode ? "open_low" : "open"; }
    std::string_view CloseTrigger() const { return m_lowMode ? "close_low" : "close"; }
    /// The animation that shows, or the one that a transition leads to, carries that tag.
    bool Showing(std::string_view tag) const;
    bool Finished(std::string_view tag) const;

    Ref<InteractionState> m_openState;
    Ref<InteractionState> m_closeState;
    Ref<InteractionState> m_activeState;
    Ref<InteractionState> m_inactiveState;
    Ref<InteractionState> m_destroyedState;
    float m_upTime = 2;    ///< Seconds up before sinking, in auto mode.
    float m_downTime = 2;  ///< Seconds down before rising, in auto mode.
    Ref<Destructable> m_destructable;
    bool m_autoMode = false;
    bool m_lowMode = false;  ///< Plays the low variants of the rise and the sinking.
    Ref<Engine::Animator> m_animator;
    float m_timer = 0;  ///< Seconds up or down.
    Ref<InteractionController> m_controller;
    GroupItemCompleteEventHandler m_onComplete;
};
