#pragma once

#include "engine/animation/animated.h"
#include "engine/animation/clip_playback.h"

namespace Engine {

/// Plays one clip on its object, for an animation that needs no states. Disabling it ends the clip.
class ClipPlayer final : public Animated {
public:
    /// From the start, even when it is already playing.
    void Play();
    void Advance(float seconds) override { m_playback.Advance(seconds, m_speed); }

    float Speed() const { return m_speed; }
    void SetSpeed(float speed) { m_speed = speed; }

private:
    REFLECTED(ClipPlayer);
    void OnEnable() override;
    void OnDisable() override;
    void Check(ContentCheck& check) const override;

    Ref<AnimationClip> m_clip;
    float m_speed = 1;
    bool m_playOnEnable = true;
    ClipPlayback m_playback;
};

}  // namespace Engine
