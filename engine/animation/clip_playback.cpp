/*
 * Binds the tracks of a clip to members of objects found from a root, writes the clip's pose into
 * them as time runs, and sends its events. Start notes each member's present value, from which a
 * fade sets out and which Undo puts back. Advance moves the time, then calls Pose and SendEvents.
 * Setters and receivers may restart or clear the playback meanwhile, so the loops compare m_run
 * with its value at their beginning and leave when it has changed.
 */
#include "engine/animation/clip_playback.h"

#include "engine/assets/content_check.h"
#include "engine/base/containers.h"

namespace Engine {
namespace {

/// None for a value that a track cannot drive.
std::optional<Vector4> ToChannels(const Value& value) {
    if (const auto* number = value.If<float>()) return Vector4(*number);
    if (const auto* truth = value.If<bool>()) return Vector4(*truth);
    if (const auto* vector = value.If<Vector2>()) return Vector4(*vector, 0, 0);
    if (const auto* vector = value.If<Vector3>()) return Vector4(*vector, 0);
    if (const auto* vector = value.If<Vector4>()) return *vector;
    if (const auto* color = value.If<Color>()) return Vector4(color->r, color->g, color->b, color->a);
    return std::nullopt;
}

Value FromChannels(const Vector4& channels, const Value& like) {
    if (like.If<float>()) return channels.x;
    // Makes a bool flip at the middle of a fade: from false to true, a t of 0.4 gives 0.4 and
    // still false, and 0.5 gives true.
    if (like.If<bool>()) return channels.x >= 0.5f;
    if (like.If<Vector2>()) return Vector2(channels);
    if (like.If<Vector3>()) return Vector3(channels);
    if (like.If<Color>()) return Color{channels.r, channels.g, channels.b, channels.a};
    return channels;
}

Vector4 Blend(const AnimationTrack& track, const Vector4& from, const Vector4& to, float t) {
    // Angles need their own blend: plain Lerp halfway between 350 and 10 degrees gives 180, the
    // opposite direction.
    if (track.type || track.member != "rotation") return Lerp(from, to, t);
    return {LerpAngle(from.x, to.x, t), LerpAngle(from.y, to.y, t), LerpAngle(from.z, to.z, t), 0};
}

Object* FindTarget(const AnimationTrack& track, GameObject& root) {
    Transform* transform = root.GetTransform().Find(track.path);
    if (!transform) return nullptr;
    GameObject& object = transform->GetGameObject();
    if (!track.type) return object.GetType().FindProperty(track.member) ? static_cast<Object*>(&object) : transform;
    for (int i = 0; i < object.ComponentCount(); ++i) {
        if (object.ComponentAt(i).GetType().Is(*track.type)) return &object.ComponentAt(i);
    }
    return nullptr;
}

bool Receives(const GameObject& object, std::string_view method) {
    for (int i = 0; i < object.ComponentCount(); ++i) {
        if (object.ComponentAt(i).GetType().FindMethod(method)) return true;
    }
    return false;
}

}  // namespace

std::optional<ClipPlayback::Binding> ClipPlayback::Bind(const AnimationTrack& track, GameObject& root) {
    Object* target = FindTarget(track, root);
    const std::optional<Member> member = target ? Member::Find(target->GetType(), track.member) : std::nullopt;
    if (!member) return std::nullopt;
    const Value initial = member->Get(*target);
    return ToChannels(initial) ? std::optional(Binding{&track, target, *member, initial}) : std::nullopt;
}

void ClipPlayback::Start(const AnimationClip* clip, GameObject& root, float time, float fade) {
    // Ends the earlier run without putting its values back, so a fade sets out from the pose which
    // that run left.
    Clear();
    m_clip = clip;
    m_root = &root;
    m_time = time;
    m_fade = fade;
    m_fresh = true;
    if (!clip) return;
    for (const AnimationTrack& track : clip->Tracks()) {
        if (std::optional<Binding> binding = Bind(track, root)) m_bindings.push_back(std::move(*binding));
    }
}

void ClipPlayback::Clear() {
    m_clip = nullptr;
    m_root = nullptr;
    m_bindings.clear();
    m_time = m_fade = m_fadeTime = 0;
    m_settled = false;
    ++m_run;
}

void ClipPlayback::Undo() {
    // Taken out before Clear empties the list, and written only afterwards: a setter that starts
    // this playback anew fills a new list and does not disturb the loop below.
    const std::vector<Binding> bindings = std::move(m_bindings);
    Clear();
    for (const Binding& binding : bindings) {
        if (binding.target) binding.member.Set(*binding.target, binding.initial);
    }
}

float ClipPlayback::NormalizedTime() const {
    return m_clip && m_clip->Length() > 0 ? static_cast<float>(m_time / m_clip->Length()) : 1;
}

void ClipPlayback::Advance(float seconds, float speed) {
    const double from = m_time;
    const bool fresh = std::exchange(m_fresh, false);
    const int run = m_run;
    // A negative speed holds the clip still instead of running it backwards. The fade ignores the
    // speed, so a speed of 2 does not shorten it.
    m_time += std::max(0.0f, seconds * speed);
    m_fadeTime += seconds;
    if (!m_clip || m_settled) return;

    // Set before Pose, because a setter there may restart the playback, and a write after it would
    // freeze the new run. This last step still poses and sends events. A clip shorter than its
    // fade goes on until the fade is over.
    m_settled = !m_clip->Loops() && m_time >= m_clip->Length() && !IsFading();
    Pose();
    if (run == m_run) SendEvents(from, fresh);
}

void ClipPlayback::Pose() {
    if (!m_clip) return;
    const double length = m_clip->Length();
    const auto time =
        static_cast<float>(m_clip->Loops() && length > 0 ? std::fmod(m_time, length) : std::min(m_time, length));
    const int run = m_run;
    for (std::size_t i = 0; run == m_run && i < m_bindings.size(); ++i) {
        const Binding& binding = m_bindings[i];
        if (!binding.target) continue;
        const AnimationTrack& track = *binding.track;
        Vector4 value = track.Evaluate(time);
        if (IsFading()) value = Blend(track, *ToChannels(binding.initial), value, m_fadeTime / m_fade);
        if (track.channel) {
            // A track for one channel changes only that one. The others are read back as they are
            // now, so that separate tracks for x and y can drive the same position.
            Vector4 whole = *ToChannels(binding.member.Get(*binding.target));
            whole[*track.channel] = value[*track.channel];
            value = whole;
        }
        binding.member.Set(*binding.target, FromChannels(value, binding.initial));
    }
}

void ClipPlayback::SendEvents(double from, bool includeFrom) {
    const double length = m_clip->Length();
    const int lastLap = m_clip->Loops() && length > 0 ? ToInt(m_time / length) : 0;
    const int run = m_run;
    // Whole laps that one long step skipped send nothing.
    for (int lap = std::max(lastLap - 1, 0); lap <= lastLap; ++lap) {
        for (const AnimationClip::Event& event : m_clip->Events()) {
            // Times count on across laps: with a length of 2, a step from 1.5 to 2.5 sends events
            // at 1.8 and at 0.2, which fall at 1.8 and 2.2. An event exactly at the start of a
            // step belongs to the step before, except in the first step after Start.
            const double at = lap * length + event.time;
            if (at > m_time || at < from || (at == from && !includeFrom)) continue;
            m_root->SendMessage(event.call, event.with);
            if (run != m_run) return;
        }
    }
}

void ClipPlayback::CheckFit(const AnimationClip& clip, GameObject& root, ContentCheck& check) {
    for (const AnimationTrack& track : clip.Tracks()) {
        const std::optional<Binding> binding = Bind(track, root);
        const Property* property = binding ? binding->target->GetType().FindProperty(track.member) : nullptr;
        // A property without a setter is reported although it binds, since Pose could not write
        // it. A member that is no property passes.
        if (binding && (!property || property->set)) continue;
        check.ProblemAt(track.where, "\"{0}\" below {1} has no {2} \"{3}\" that a track can drive", track.path,
                        root.Name(), track.type ? track.type->Name() : "Transform", track.member);
    }
    for (const AnimationClip::Event& event : clip.Events()) {
        if (!Receives(root, event.call))
            check.Problem("nothing on {0} receives the event \"{1}\"", root.Name(), event.call);
    }
}

}  // namespace Engine
