#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/animation/ease.h"
#include "engine/assets/asset.h"

namespace Engine {

/// The course over time of one member of an object, or of one channel of it.
struct AnimationTrack {
    struct Key {
        float time = 0;
        Vector4 value;
        Ease ease = Ease::Linear;  ///< Of the way to this key from the one before.
    };

    /// Level before the first key and after the last.
    Vector4 Evaluate(float time) const;

    SourceLocation where;
    std::string path;            ///< From the object that plays the clip.
    const Type* type = nullptr;  ///< A class of component; none for the transform or the object itself.
    std::string member;
    std::optional<int> channel;
    std::vector<Key> keys;  ///< At least one, in order of time.
};

/// Tracks that drive members of an object and of those below it, and messages to that object at set times.
class AnimationClip final : public Asset {
public:
    struct Event {
        float time = 0;
        std::string call;
        Value with;

        REFLECTED_RECORD(Event);
    };

    /// As authored, or else the time of the last key or event.
    float Length() const { return m_length; }
    bool Loops() const { return m_loop; }
    const std::vector<AnimationTrack>& Tracks() const { return m_tracks; }
    /// In order of time.
    const std::vector<Event>& Events() const { return m_events; }

private:
    REFLECTED(AnimationClip);
    void Read(Reader& reader, const Node& node);
    void Check(ContentCheck& check) const override;

    float m_length = 0;
    bool m_loop = false;
    Ease m_ease = Ease::Linear;  ///< For keys that name none.
    std::vector<AnimationTrack> m_tracks;
    std::vector<Event> m_events;
};

}  // namespace Engine
