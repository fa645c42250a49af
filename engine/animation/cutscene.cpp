/*
 * Runs events along a time line and can undo them. OnLoaded puts them in order, Play resets them
 * and takes a first step of 0 seconds, and Advance compares the time with each event's start and
 * length to begin and update it. A hook may stop or replay the cutscene; m_run then differs, and
 * Advance returns without touching the new run.
 */
#include "engine/animation/cutscene.h"

#include <algorithm>

#include "engine/assets/content_check.h"
#include "engine/reflection/reflect.h"

namespace Engine {

REFLECT(CutsceneEvent, Object) {
    FIELD_AS(m_target, "target");
    FIELD_AS(m_start, "start");
    FIELD_AS(m_length, "length");
}

REFLECT(TransformTweenEvent, CutsceneEvent) {
    FIELD_AS(m_part, "part");
    FIELD_AS(m_from, "from");
    FIELD_AS(m_to, "to");
    FIELD_AS(m_ease, "ease");
}

void TransformTweenEvent::OnBegin() {
    const Transform& transform = Target().GetTransform();
    switch (m_part) {
        case Part::Position: m_initial = transform.LocalPosition(); break;
        case Part::Rotation: m_initial = transform.LocalEulerAngles(); break;
        case Part::Scale: m_initial = transform.LocalScale(); break;
    }
}

void TransformTweenEvent::Write(const Vector3& value) const {
    Transform& transform = Target().GetTransform();
    switch (m_part) {
        case Part::Position: return transform.SetLocalPosition(value);
        case Part::Rotation: return transform.SetLocalEulerAngles(value);
        case Part::Scale: return transform.SetLocalScale(value);
    }
}

REFLECT(PlayClipEvent, CutsceneEvent) { FIELD_AS(m_clip, "clip"); }

void PlayClipEvent::OnBegin() {
    m_played = 0;
    m_playback.Start(m_clip, Target());
}

void PlayClipEvent::OnUpdate(float t) {
    // The last step goes a little over, or the sum of the steps might fall short of an event at the very end.
    const float time = t * Length() + (t == 1 ? 1e-4f : 0);
    // The playback wants steps, not a position: at a length of 2, a t of 0.25 and then 0.75 gives
    // steps of 0.5 and 1. The clip thus keeps its own pace, whatever length the event has.
    m_playback.Advance(time - std::exchange(m_played, time));
}

float PlayClipEvent::Length() const {
    return CutsceneEvent::Length() > 0 || !m_clip ? CutsceneEvent::Length() : m_clip->Length();
}

REFLECT(Cutscene, Animated) {
    FIELD_AS(m_events, "events");
    METHOD(Play);
    METHOD(Stop);
}

void Cutscene::OnLoaded() {
    std::erase(m_events, nullptr);
    // Stable, so that events with the same start keep their order from the content.
    std::ranges::stable_sort(m_events, {}, &CutsceneEvent::m_start);
    for (const auto& event : m_events) {
        if (!event->m_target) event->m_target = &GetGameObject();
    }
}

void Cutscene::Check(ContentCheck& check) const {
    for (const auto& event : m_events) {
        const auto* playing = Cast<PlayClipEvent>(event.get());
        if (playing && playing->m_clip) ClipPlayback::CheckFit(*playing->m_clip, playing->Target(), check);
    }
}

void Cutscene::Play() {
    Stop();
    m_playing = true;
    Advance(0);
}

void Cutscene::Stop() {
    m_playing = false;
    m_time = 0;
    ++m_run;
    // Backwards, since a later event may have saved what an earlier one wrote: with positions 0
    // and then 3 saved, undoing writes 3 and then 0, the place before both.
    for (auto last = m_events.rbegin(); last != m_events.rend(); ++last) {
        using enum CutsceneEvent::Progress;
        CutsceneEvent& event = **last;
        if (std::exchange(event.m_progress, Waiting) != Waiting && event.m_target) event.OnStop();
    }
}

void Cutscene::Advance(float seconds) {
    using enum CutsceneEvent::Progress;
    if (!m_playing) return;
    m_time += seconds;
    const int run = m_run;
    for (const auto& event : m_events) {
        if (event->m_progress == Over || m_time < event->m_start) continue;
        const float t = event->Length() > 0 ? Clamp01((m_time - event->m_start) / event->Length()) : 1;
        // Marked before the hooks run, so that a Stop from within OnBegin finds the event begun
        // and undoes it. An event without length has a t of 1, and begins and ends in one step.
        const bool begins = std::exchange(event->m_progress, t < 1 ? Running : Over) == Waiting;
        if (begins && event->m_target) event->OnBegin();
        if (run == m_run && event->m_target) event->OnUpdate(t);
        if (run != m_run) return;
    }
    m_playing = std::ranges::any_of(m_events, [](const auto& event) { return event->m_progress != Over; });
}

}  // namespace Engine
