/*
 * Drives a ClipPlayback with the player's own clip, started by Play or, if m_playOnEnable is set,
 * each time the component is enabled.
 */
#include "engine/animation/clip_player.h"

#include "engine/assets/content_check.h"
#include "engine/reflection/reflect.h"

namespace Engine {

REFLECT(ClipPlayer, Animated) {
    FIELD_AS(m_clip, "clip");
    FIELD_AS(m_speed, "speed");
    FIELD_AS(m_playOnEnable, "playOnEnable");
    METHOD(Play);
}

void ClipPlayer::Play() { m_playback.Start(m_clip, GetGameObject()); }

void ClipPlayer::OnEnable() {
    Animated::OnEnable();
    if (m_playOnEnable) Play();
}

void ClipPlayer::OnDisable() {
    Animated::OnDisable();
    // Clear and not Undo: the members keep the values that the clip wrote last.
    m_playback.Clear();
}

void ClipPlayer::Check(ContentCheck& check) const {
    if (!m_clip) return check.Problem("a ClipPlayer needs a clip");
    ClipPlayback::CheckFit(*m_clip, GetGameObject(), check);
}

}  // namespace Engine
