/*
 * Sways a sail by rescaling its height every frame around the scale it had on waking, with a
 * random time offset so that sails differ.
 */
#include "game/combat/ships/sails.h"

#include "engine/reflection/reflect.h"

REFLECT(SailsData, Asset) {
    FIELD(SailsMaterials);
    FIELD(SailsDamage1);
    FIELD(SailsDamage2);
}

REFLECT(SailsWind, CachedBehaviour) {
    FIELD(m_duration);
    FIELD(m_strength);
}

REFLECT(Health, Component) {}

void SailsWind::Awake() {
    m_offset = Random().Range(0.0f, m_duration / 2);
    m_defaultScale = cachedTransform().LocalScale();
    UpdateScale();
}

void SailsWind::UpdateScale() {
    const float p = PingPong(static_cast<float>(Time::Realtime()) + m_offset, m_duration);
    const float a = SmoothStep(0, 1, Clamp01(p / m_duration));
    // A strength of 0.1 takes the factor from 0.9 to 1.1 in one duration and back in the next.
    const float swell = 1 + Engine::Lerp(-m_strength, m_strength, a);
    cachedTransform().SetLocalScale({m_defaultScale.x, m_defaultScale.y * swell, m_defaultScale.z});
}
