#pragma once

#include "engine/audio/audio.h"
#include "engine/scene/game_object.h"

namespace Engine {

/// Lets content play a sound: when the component is enabled, or from a clip or an event list. A sound that loops ends
/// when the component is disabled; any other plays out.
class SoundPlayer final : public Component {
public:
    void PlaySound();

private:
    REFLECTED(SoundPlayer);
    void OnEnable() override;
    void OnDisable() override;

    SoundName m_sound;
    bool m_playOnEnable = true;
    bool m_positioned = false;  ///< Whether it is heard from where the object is when it starts.
    std::optional<PlayedSound> m_loop;
};

}  // namespace Engine
