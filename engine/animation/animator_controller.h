#pragma once

#include <string>
#include <vector>

#include "engine/animation/animation_clip.h"

namespace Engine {

/// The states of an `Animator`, each with its clip, and the transitions between them.
class AnimatorController final : public Asset {
public:
    struct State {
        std::string name;
        std::string tag;
        Ref<AnimationClip> clip;
        float speed = 1;
        std::string speedBy;  ///< A float parameter that multiplies the speed.

        REFLECTED_RECORD(State);
    };

    /// It is taken when all its conditions hold; without any, when the clip has ended.
    struct Transition {
        std::string from;  ///< Empty for any state.
        std::string to;
        std::string trigger;
        std::string ifSet;  ///< A bool parameter, as is `unlessSet`.
        std::string unlessSet;
        float fade = 0;  ///< Seconds.

        REFLECTED_RECORD(Transition);
    };

    /// An animator begins in the first.
    const std::vector<State>& States() const { return m_states; }
    const State* FindState(std::string_view name) const;
    /// Where several could be taken, the first is.
    const std::vector<Transition>& Transitions() const { return m_transitions; }

private:
    REFLECTED(AnimatorController);
    void Read(Reader& reader, const Node& node);
    void Check(ContentCheck& check) const override;

    std::vector<State> m_states;
    std::vector<Transition> m_transitions;
};

}  // namespace Engine
