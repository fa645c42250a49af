/*
 * Turns a request for a combat effect into a pooled particle copy, a sound and, for splashes, a
 * push on nearby bodies. A caller either plays an effect asset, directly or through
 * EffectInstance, or asks the manager for a kind of effect. Particles on both routes come from
 * ParticleManager. Playing an asset gives back a handle of copy and play number, and stopping
 * needs both, because the pool may have given the copy to another play since.
 */
#include "game/combat/effects/effects.h"

#include "engine/audio/audio.h"
#include "engine/physics/physics.h"
#include "engine/reflection/reflect.h"
#include "game/combat/effects/particle_manager.h"

REFLECT(EffectsData, Asset) {
    FIELD(m_particles);
    FIELD(m_offset);
    FIELD(m_audioGroup);
}

REFLECT(WaterSplashEffectsData, EffectsData) {
    FIELD(m_force);
    FIELD(m_radius);
}

REFLECT(EffectInstance) {
    FIELD(m_effect);
    FIELD(m_position);
    FIELD(m_weight);
}

REFLECT(EffectsManager::EffectDefinition) {
    FIELD(m_effectType);
    FIELD(m_particles);
}

REFLECT(EffectsManager, MonoSingleton<EffectsManager>) {
    FIELD(m_waterSplashEffect);
    FIELD(m_largeWaterSplashEffect);
    FIELD(m_cannonFireEffect);
    FIELD(m_cannonBallExplosionEffect);
    FIELD(m_effects);
}

EffectsData::InstanceData EffectsData::Play(const Vector3& position, const Quaternion& rotation, Transform* parentTo) {
    // The sound plays at the bare position, without the offset, and also when there is no particle
    // template. In that case the handle stays empty and a later Stop does nothing.
    if (!m_audioGroup.Empty()) Audio::PlayAt(m_audioGroup, position);
    if (!m_particles) return {};
    ParticleManager& pool = ParticleManager::Instance();
    // The offset turns with the effect: under a half turn about the y axis, an offset of (0, 1, 2)
    // is added as (0, 1, -2).
    ParticleSystem& copy = pool.Play(*m_particles, position + rotation * m_offset, rotation, parentTo);
    return {&copy, pool.PlayNumber(copy)};
}

void EffectsData::Stop(InstanceData& data) {
    if (data.particles && ParticleManager::Available()) ParticleManager::Instance().Stop(*data.particles, data.play);
}

EffectsData::InstanceData WaterSplashEffectsData::Play(const Vector3& position, const Quaternion& rotation,
                                                       Transform* parentTo) {
    InstanceData played = EffectsData::Play(position, rotation, parentTo);
    if (m_force <= 0) return played;
    // The push is centred at height 0 whatever the height of the splash: one played at (3, 0.2, 8)
    // pushes from (3, 0, 8).
    const Vector3 atSea(position.x, 0, position.z);
    const LayerMask floating = LayerMask::Named({"target_sen", "object_col", "boatboid_col"});
    for (Collider* collider : Physics::OverlapSphere(atSea, m_radius, floating)) {
        // A body with several colliders in reach is pushed once for each.
        if (Rigidbody* body = collider->AttachedBody()) body->AddExplosionForce(m_force, atSea, m_radius);
    }
    return played;
}

void EffectInstance::Play(Transform* other, Transform& owner) {
    Transform& anchor = m_position ? *m_position : other ? *other : owner;
    Play(anchor.Position(), anchor.Rotation());
}

void EffectInstance::Play(const Vector3& position, const Quaternion& rotation) {
    // With no parent the effect stays where it started, even if the anchor moves on. The handle
    // kept is that of the latest play.
    if (m_effect) m_instance = m_effect->Play(position, rotation, nullptr);
}

void EffectInstance::Stop() {
    if (!m_effect) return;
    EffectsData::Stop(m_instance);
    m_instance = {};
}

void EffectsManager::Play(EffectType type, const Vector3& position, const Quaternion& rotation, Transform* parentTo) {
    const auto playUnparented = [&](EffectsData* effect) {
        if (effect) effect->Play(position, rotation, nullptr);
    };
    switch (type) {
        case EffectType::WaterSplash: return playUnparented(m_waterSplashEffect);
        case EffectType::CannonBallExplosion: return playUnparented(m_cannonBallExplosionEffect);
        case EffectType::LargeWaterSplash: return playUnparented(m_largeWaterSplashEffect);
        case EffectType::CannonFire:
            if (m_cannonFireEffect) m_cannonFireEffect->Play(position, rotation, parentTo);
            return;
        default: break;
    }
    // The list holds pointers into m_effects, so it is rebuilt on each call and means nothing
    // between calls.
    m_definitions.clear();
    for (const EffectDefinition& definition : m_effects) {
        if (definition.m_effectType == type && definition.IsValid()) m_definitions.push_back(&definition);
    }
    if (m_definitions.empty()) return;
    // Valid definitions of the same kind are variants with equal chances: three of them give an
    // index of 0, 1 or 2.
    const EffectDefinition& chosen = *m_definitions[Random().Range(0, CountOf(m_definitions))];
    ParticleManager::Instance().Play(*chosen.m_particles, position, rotation);
}
