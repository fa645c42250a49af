#pragma once

#include "engine/audio/sound_name.h"
#include "engine/core.h"
#include "engine/render/effects/particle_system.h"
#include "framework/core/mono_singleton.h"

/// An effect that can be played at a point and stopped: a particle template with an offset, and a sound.
class EffectsData : public Asset {
public:
    /// What one play produced.
    struct InstanceData {
        Ref<ParticleSystem> particles;
        int play = 0;  ///< The pool's number for that play, so that a late stop cannot end a later one.
    };

    /// At the owner's pose, following it.
    InstanceData Play(Transform& owner) { return Play(owner.Position(), owner.Rotation(), &owner); }
    virtual InstanceData Play(const Vector3& position, const Quaternion& rotation, Transform* parentTo);
    /// Ends the particles of that play and returns them to the pool at once, unless they have already gone on to
    /// another play.
    static void Stop(InstanceData& data);

private:
    REFLECTED(EffectsData);

    Ref<ParticleSystem> m_particles;
    Vector3 m_offset;        ///< In the frame of the play's rotation.
    SoundName m_audioGroup;  ///< Played once at the point, when set.
};

/// A splash, which also pushes floating bodies away from the point at sea level.
class WaterSplashEffectsData final : public EffectsData {
public:
    InstanceData Play(const Vector3& position, const Quaternion& rotation, Transform* parentTo) override;

private:
    REFLECTED(WaterSplashEffectsData);

    float m_force = 2500;
    float m_radius = 20;
};

/// A placed, weighted use of an effect inside a component.
struct EffectInstance {
    Ref<EffectsData> m_effect;
    Ref<Transform> m_position;  ///< The anchor, when it has its own.
    float m_weight = 1;         ///< The relative chance of being picked from a list.
    EffectsData::InstanceData m_instance;

    /// At its own anchor, else `other`, else `owner`.
    void Play(Transform* other, Transform& owner);
    void Play(const Vector3& position, const Quaternion& rotation);
    void Stop();

    REFLECTED_RECORD(EffectInstance);
};

/// Plays the battle's effects by kind.
class EffectsManager final : public MonoSingleton<EffectsManager> {
public:
    enum class EffectType {
        WaterSplash = 0,
        SmallExplosion = 1,
        MediumExplosion = 2,
        LargeExplosion = 3,
        CannonBallExplosion = 4,
        CannonFire = 5,
        BuildingDamage = 6,
        BoatDamage = 7,
        ShipDamage = 8,
        LargeWaterSplash = 9,
    };

    /// One template for an effect kind.
    struct EffectDefinition {
        EffectType m_effectType = EffectType::WaterSplash;
        Ref<ParticleSystem> m_particles;

        bool IsValid() const { return m_particles; }

        REFLECTED_RECORD(EffectDefinition);
    };

    void Play(EffectType type, const Vector3& position) { Play(type, position, Quaternion(), nullptr); }
    /// At the node's pose, following it where the kind allows.
    void Play(EffectType type, Transform& node) { Play(type, node.Position(), node.Rotation(), &node); }
    /// Only the cannon fire follows `parentTo`.
    void Play(EffectType type, const Vector3& position, const Quaternion& rotation, Transform* parentTo);

private:
    REFLECTED(EffectsManager);
    void AwakeSingleton() override { m_definitions.reserve(10); }

    Ref<EffectsData> m_waterSplashEffect;
    Ref<EffectsData> m_largeWaterSplashEffect;
    Ref<EffectsData> m_cannonFireEffect;
    Ref<EffectsData> m_cannonBallExplosionEffect;
    std::vector<EffectDefinition> m_effects;
    std::vector<const EffectDefinition*> m_definitions;  ///< Reused by every play.
};
REFLECT_ENUM(EffectsManager::EffectType, WaterSplash, SmallExplosion, MediumExplosion, LargeExplosion,
             CannonBallExplosion, CannonFire, BuildingDamage, BoatDamage, ShipDamage, LargeWaterSplash);
