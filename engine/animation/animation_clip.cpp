/*
 * Turns an authored node into a clip's tracks, events and length, and computes a track's value at
 * a given time. Keys out of order and tracks without keys are reported or dropped while reading,
 * so each track that is kept has at least one key, in order of time, and evaluation relies on
 * that.
 */
#include "engine/animation/animation_clip.h"

#include "engine/assets/content_check.h"
#include "engine/base/containers.h"
#include "engine/base/text.h"
#include "engine/reflection/reflect.h"
#include "engine/scene/component.h"

namespace Engine {
namespace {

// Both sets of names share their numbers: "g" is at 5, and 5 % 4 = 1, the same as "y". The size is
// tested because `find` would also accept "xy" or an empty name.
std::optional<int> ChannelNamed(std::string_view name) {
    const std::size_t at = name.size() == 1 ? std::string_view("xyzwrgba").find(name) : name.npos;
    return at == name.npos ? std::nullopt : std::optional(static_cast<int>(at % 4));
}

/// Reads "[path:][Class.]member[.channel]".
bool ReadTarget(Reader& reader, const Node& node, AnimationTrack& track) {
    std::string_view target = node.key;
    if (const std::size_t colon = target.find(':'); colon != target.npos) {
        track.path = target.substr(0, colon);
        target.remove_prefix(colon + 1);
    }
    std::vector<std::string> parts = Split(target, ".");
    // A channel needs a member before it, so a lone "x" is a member. "Light.color.r" gives channel
    // 0, member "color" and class "Light".
    if (parts.size() > 1 && (track.channel = ChannelNamed(parts.back()))) parts.pop_back();
    if (parts.empty()) return false;
    track.member = parts.back();
    parts.pop_back();
    if (!parts.empty()) {
        const std::string name = Join(parts, ".");
        track.type = Type::Find(name, &TypeOf<Component>());
        if (!track.type) reader.Problem(node, "\"{0}\" does not name one class of component", name);
    }
    return parts.empty() || track.type;
}

Vector4 ReadKeyValue(Reader& reader, const Node& node) {
    // Channels that a shorter list leaves out keep these values: [1, 2] gives (1, 2, 0, 1).
    Vector4 value(0, 0, 0, 1);
    if (node.IsList() && node.items.size() >= 2 && node.items.size() <= 4) {
        for (int i = 0; i < CountOf(node.items); ++i) reader.Read(node.items[i], value[i]);
    } else if (const auto number = ParseFloat(node.text)) {
        value = Vector4(*number);
    } else if (const auto truth = ParseBool(node.text)) {
        value = Vector4(*truth);
    } else if (const auto color = Color::FromHex(node.text)) {
        value = {color->r, color->g, color->b, color->a};
    } else {
        reader.Expected(node, "a number, a vector, a colour, true or false");
    }
    return value;
}

void ReadKeys(Reader& reader, const Node& node, Ease ease, std::vector<AnimationTrack::Key>& keys) {
    // A bare value instead of a list of keys, such as [1, 2, 3], becomes a single key at time 0
    // and so holds throughout.
    if (!node.IsList() || (!node.items.empty() && node.items.front().IsScalar())) {
        return keys.push_back({0, ReadKeyValue(reader, node)});
    }
    for (const Node& item : node.items) {
        if (!item.IsList() || item.items.size() < 2 || item.items.size() > 3) {
            reader.Expected(item, "[time, value] or [time, value, ease]");
            continue;
        }
        AnimationTrack::Key key{0, ReadKeyValue(reader, item.items[1]), ease};
        reader.Read(item.items[0], key.time);
        if (item.items.size() == 3) reader.Read(item.items[2], key.ease);
        // Equal times are allowed and make the value jump: of two keys at 1, the later one holds
        // from 1 on.
        if (key.time >= (keys.empty() ? 0 : keys.back().time)) {
            keys.push_back(key);
        } else {
            reader.Problem(item, "keys must be in order of time, from 0");
        }
    }
}

}  // namespace

Vector4 AnimationTrack::Evaluate(float time) const {
    // Finds the first key later than `time`; the one before it is not later, so the span between
    // them is never zero. From 0 at time 1 to 10 at time 3, a linear ease gives 2.5 at 1.5.
    const auto next = std::ranges::upper_bound(keys, time, {}, &Key::time);
    if (next == keys.begin()) return next->value;
    const Key& last = *std::prev(next);
    if (next == keys.end()) return last.value;
    return LerpUnclamped(last.value, next->value, Eased(next->ease, InverseLerp(last.time, next->time, time)));
}

REFLECT(AnimationClip::Event) {
    FIELD(time);
    FIELD(call);
    FIELD(with);
}

REFLECT(AnimationClip, Asset) {
    FIELD_AS(m_length, "length");
    FIELD_AS(m_loop, "loop");
    FIELD_AS(m_ease, "ease");
    FIELD_AS(m_events, "events");
    READER(Read);
}

void AnimationClip::Read(Reader& reader, const Node& node) {
    // The fields come first, because keys take the clip's ease unless they name their own.
    reader.ReadFields(node, *this, {"tracks"});
    // Stable, so events at the same time keep their authored order.
    std::ranges::stable_sort(m_events, {}, &Event::time);

    if (const Node* tracks = node.Find("tracks"); tracks && !tracks->IsMap()) {
        reader.Expected(*tracks, "a map from members to their keys");
    } else if (tracks) {
        m_tracks.clear();
        for (const Node& item : tracks->items) {
            AnimationTrack track{item.where};
            ReadKeys(reader, item, m_ease, track.keys);
            if (ReadTarget(reader, item, track) && !track.keys.empty()) m_tracks.push_back(std::move(track));
        }
    }

    // An authored length stands, even if the tracks run longer. Without one, keys up to 1.5 and an
    // event at 2 give 2.
    if (node.Find("length")) return;
    for (const AnimationTrack& track : m_tracks) m_length = std::max(m_length, track.keys.back().time);
    for (const Event& event : m_events) m_length = std::max(m_length, event.time);
}

void AnimationClip::Check(ContentCheck& check) const {
    if (m_loop && m_length <= 0) check.Problem("a clip that loops needs a length");
    for (const Event& event : m_events) {
        if (event.time < 0 || event.time > m_length) check.Problem("the event \"{0}\" is outside the clip", event.call);
    }
}

}  // namespace Engine
