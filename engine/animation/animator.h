#pragma once

#include <map>
#include <set>
#include <string>

#include "engine/animation/animated.h"
#include "engine/animation/animator_controller.h"
#include "engine/animation/clip_playback.h"

namespace Engine {

/// Where an animator stands. The texts are empty when it has no controller.
struct AnimatorStateInfo {
    std::string_view name;
    std::string_view tag;
    float normalizedTime = 0;  ///< In lengths of the clip, counting on past 1.
};

/// Plays a controller's states on its object, taking at most one transition each time it moves on. Disabling it pauses
/// it; deactivating its object sends it back to the first state and clears its parameters.
class Animator final : public Animated {
public:
    AnimatorController* Controller() const { return m_controller; }

    /// A trigger stays set until a transition uses it. A parameter that the controller does not know does nothing.
    void SetTrigger(std::string_view name);
    void SetBool(std::string_view name, bool value) { SetFloat(name, value); }
    bool GetBool(std::string_view name) const { return GetFloat(name) != 0; }
    void SetFloat(std::string_view name, float value);
    float GetFloat(std::string_view name) const;

    /// Jumps to a state, whose pose shows when the animator next moves on. An unknown state logs a warning.
    void Play(std::string_view state, float normalizedTime = 0);
    void Advance(float seconds) override;

    /// During a transition, the state that it leads to.
    AnimatorStateInfo CurrentState() const;
    bool InTransition() const { return m_playback.IsFading(); }

private:
    REFLECTED(Animator);
    void OnDisable() override;
    void Check(ContentCheck& check) const override;

    const AnimatorController::State* StateOrFirst() const;
    bool CanTake(const AnimatorController::Transition& transition) const;
    void Enter(const AnimatorController::State& state, float time, float fade);

    Ref<AnimatorController> m_controller;
    const AnimatorController::State* m_state = nullptr;  ///< None until it first plays.
    ClipPlayback m_playback;
    std::set<std::string, std::less<>> m_triggers;
    std::map<std::string, float, std::less<>> m_parameters;
};

}  // namespace Engine
