/*
 * Starts a named sound on request or on enabling, and keeps hold of it only while it loops.
 */
#include "engine/audio/sound_player.h"

#include "engine/reflection/reflect.h"

namespace Engine {

REFLECT(SoundPlayer, Component) {
    FIELD_AS(m_sound, "sound");
    FIELD_AS(m_playOnEnable, "playOnEnable");
    FIELD_AS(m_positioned, "positioned");
    METHOD(PlaySound);
}

void SoundPlayer::PlaySound() {
    if (!IsActiveAndEnabled()) return;
    // Overwriting a running loop would leave OnDisable nothing to stop it with.
    if (m_loop) Audio::Stop(*m_loop);
    m_loop = m_positioned ? Audio::PlayAt(m_sound, GetTransform().Position()) : Audio::Play(m_sound);
    // Forgetting a sound that ends by itself lets it outlive disabling.
    if (m_loop && !m_loop->loops) m_loop.reset();
}

void SoundPlayer::OnEnable() {
    if (m_playOnEnable) PlaySound();
}

void SoundPlayer::OnDisable() {
    if (const auto loop = std::exchange(m_loop, std::nullopt)) Audio::Stop(*loop);
}

}  // namespace Engine
