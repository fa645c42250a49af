#pragma once

#include <vector>

#include "engine/animation/animation_clip.h"
#include "engine/scene/game_object.h"

namespace Engine {

/// One run of a clip on one object: the time reached, and the members that the tracks drive. A track whose object or
/// component is missing is left out.
class ClipPlayback {
public:
    /// Over the first `fade` seconds, the members go from their present values to the clip's. Without a clip only the
    /// time runs.
    void Start(const AnimationClip* clip, GameObject& root, float time = 0, float fade = 0);
    /// Moves the clip on by `seconds` times `speed`, poses the object, and then sends the events that were passed. What
    /// receives one may start or clear this playback.
    void Advance(float seconds, float speed = 1);
    void Pose();
    void Clear();
    /// Gives the members back the values they had at the start, and clears.
    void Undo();

    /// Started, and not moved on since.
    bool IsFresh() const { return m_fresh; }
    /// In lengths of the clip, counting on past 1. A clip without length is always at 1.
    float NormalizedTime() const;
    bool IsFading() const { return m_fadeTime < m_fade; }

    /// Reports the tracks and events that would reach nothing on that object.
    static void CheckFit(const AnimationClip& clip, GameObject& root, ContentCheck& check);

private:
    struct Binding {
        const AnimationTrack* track;
        Ref<Object> target;
        Member member;
        Value initial;
    };

    static std::optional<Binding> Bind(const AnimationTrack& track, GameObject& root);
    void SendEvents(double from, bool includeFrom);

    Ref<const AnimationClip> m_clip;
    Ref<GameObject> m_root;
    std::vector<Binding> m_bindings;
    double m_time = 0;
    float m_fade = 0;
    float m_fadeTime = 0;
    bool m_fresh = false;
    bool m_settled = false;  ///< The last pose is written, and the members are left alone.
    int m_run = 0;           ///< Changes with every start and clearing.
};

}  // namespace Engine
