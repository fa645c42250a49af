#pragma once

#include "engine/render/effects/particle_system.h"
#include "framework/core/pools/pool_manager.h"

/// The pool of particle-system copies. A copy that has stopped playing goes back to its pool on the next frame.
class ParticleManager final : public PoolManager<ParticleManager, ParticleSystem> {
public:
    ParticleSystem& Play(const ParticleSystem& prefab, const Vector3& position);
    ParticleSystem& Play(const ParticleSystem& prefab, const Vector3& position, const Quaternion& rotation);
    /// Keeps the copy's own rotation.
    ParticleSystem& Play(const ParticleSystem& prefab, const Vector3& position, Transform* parent);
    ParticleSystem& Play(const ParticleSystem& prefab, const Vector3& position, const Quaternion& rotation,
                         Transform* parent);

    /// Numbers each play, so that a stop can tell whether a copy still belongs to the play that it was given.
    int PlayNumber(const ParticleSystem& copy) const;
    /// Stops the copy and hands it back at once, only while it is still in the play numbered `play`.
    void Stop(ParticleSystem& copy, int play);

    void ReturnInactive() override;

private:
    REFLECTED(ParticleManager);
    void Update() override { ReturnInactive(); }
    ParticleSystem& Play(const ParticleSystem& prefab, const Vector3& position, const Quaternion* rotation,
                         Transform* parent);

    int m_plays = 0;
    /// The play number of each copy in use.
    std::vector<std::pair<Ref<ParticleSystem>, int>> m_playOf;
};
