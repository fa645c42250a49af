#pragma once

#include <memory>
#include <vector>

#include "engine/animation/animated.h"
#include "engine/animation/clip_playback.h"

namespace Engine {

/// Something that a `Cutscene` does to one object over a stretch of its time line.
class CutsceneEvent : public Object {
public:
    /// As authored, or else the cutscene's own object. No hook is called once it is gone.
    GameObject& Target() const { return *m_target; }

protected:
    /// When the cutscene reaches the event.
    virtual void OnBegin() {}
    /// Each frame from then on, with the share of the event that has passed. The last call has exactly 1.
    virtual void OnUpdate([[maybe_unused]] float t) {}
    /// When the cutscene is stopped, if the event had begun: undoes what it did.
    virtual void OnStop() {}
    virtual float Length() const { return m_length; }

private:
    REFLECTED(CutsceneEvent);
    friend class Cutscene;

    enum class Progress { Waiting, Running, Over };

    Ref<GameObject> m_target;
    float m_start = 0;  ///< Seconds, as is the length.
    float m_length = 0;
    Progress m_progress = Progress::Waiting;
};

/// Takes its target's local position, rotation or scale from one value to another.
class TransformTweenEvent : public CutsceneEvent {
public:
    enum class Part { Position, Rotation, Scale };

protected:
    Vector3 TweenValue(float t) const { return LerpUnclamped(m_from, m_to, Eased(m_ease, t)); }

    void OnBegin() override;
    void OnUpdate(float t) override { Write(TweenValue(t)); }
    void OnStop() override { Write(m_initial); }

private:
    REFLECTED(TransformTweenEvent);
    void Write(const Vector3& value) const;

    Part m_part = Part::Position;
    Vector3 m_from;
    Vector3 m_to;
    Ease m_ease = Ease::Out;
    Vector3 m_initial;
};
REFLECT_ENUM(TransformTweenEvent::Part, Position, Rotation, Scale);

/// Plays a clip on its target, for the length of the clip unless it has one of its own.
class PlayClipEvent final : public CutsceneEvent {
private:
    REFLECTED(PlayClipEvent);
    friend class Cutscene;
    void OnBegin() override;
    void OnUpdate(float t) override;
    void OnStop() override { m_playback.Undo(); }
    float Length() const override;

    Ref<AnimationClip> m_clip;
    ClipPlayback m_playback;
    float m_played = 0;
};

/// A time line of events. At its end everything stays as the events left it, until it is stopped or played again.
class Cutscene final : public Animated {
public:
    /// From the start, after undoing any earlier run.
    void Play();
    /// Undoes the events that have begun, the latest first.
    void Stop();
    bool IsPlaying() const { return m_playing; }
    void Advance(float seconds) override;

private:
    REFLECTED(Cutscene);
    void OnLoaded() override;
    void Check(ContentCheck& check) const override;

    std::vector<std::shared_ptr<CutsceneEvent>> m_events;  ///< In order of their starts, once loaded.
    float m_time = 0;
    bool m_playing = false;
    int m_run = 0;  ///< Changes with every stop.
};

}  // namespace Engine
