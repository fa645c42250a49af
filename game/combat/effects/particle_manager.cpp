/*
 * Hands out pooled particle copies and keeps a number for each play, so that an old handle cannot
 * end a newer play of the same copy. The public overloads funnel into one private Play, where a
 * null rotation means that the copy keeps its own. Copies go back either through Stop or through
 * the sweep that runs every frame.
 */
#include "game/combat/effects/particle_manager.h"

#include "engine/reflection/reflect.h"

REFLECT(ParticleManager, PoolManager<ParticleManager, ParticleSystem>) {}

ParticleSystem& ParticleManager::Play(const ParticleSystem& prefab, const Vector3& position) {
    const Quaternion identity;
    return Play(prefab, position, &identity, nullptr);
}

ParticleSystem& ParticleManager::Play(const ParticleSystem& prefab, const Vector3& position,
                                      const Quaternion& rotation) {
    return Play(prefab, position, &rotation, nullptr);
}

ParticleSystem& ParticleManager::Play(const ParticleSystem& prefab, const Vector3& position, Transform* parent) {
    return Play(prefab, position, nullptr, parent);
}

ParticleSystem& ParticleManager::Play(const ParticleSystem& prefab, const Vector3& position, const Quaternion& rotation,
                                      Transform* parent) {
    return Play(prefab, position, &rotation, parent);
}

ParticleSystem& ParticleManager::Play(const ParticleSystem& prefab, const Vector3& position, const Quaternion* rotation,
                                      Transform* parent) {
    ParticleSystem& copy = CreateInstance(prefab);
    copy.Clear();
    copy.GetGameObject().SetActive(true);
    if (parent) copy.GetTransform().SetParent(parent);
    // The pose is set after parenting, so it has the last word on where the copy stands.
    copy.GetTransform().SetPosition(position);
    if (rotation) copy.GetTransform().SetRotation(*rotation);
    copy.Play();
    // Dropping the copy's old entry along with dead ones leaves one number per copy. Counting up
    // before storing makes the first number 1, which leaves 0 to mean "not in play".
    std::erase_if(m_playOf, [&](const auto& entry) { return !entry.first || entry.first == &copy; });
    m_playOf.emplace_back(&copy, ++m_plays);
    return copy;
}

int ParticleManager::PlayNumber(const ParticleSystem& copy) const {
    const auto* entry = FindIf(m_playOf, [&](const auto& played) { return played.first == &copy; });
    return entry ? entry->second : 0;
}

void ParticleManager::Stop(ParticleSystem& copy, int play) {
    // If a copy played as 7 has been reused as 12, a stop for 7 finds 12 and leaves it alone.
    if (play == 0 || PlayNumber(copy) != play) return;
    copy.Stop();
    copy.Clear();
    std::erase_if(m_playOf, [&](const auto& entry) { return entry.first == &copy; });
    ReturnInstance(copy);
}

void ParticleManager::ReturnInactive() {
    std::erase(m_active, nullptr);
    for (int i = 0; i < CountOf(m_active); ++i) {
        ParticleSystem* copy = m_active[i];
        if (copy && !copy->IsPlaying()) copy->GetGameObject().SetActive(false);
    }
    // Finished copies were switched off just above, so their numbers go before the base class
    // takes its turn.
    std::erase_if(m_playOf,
                  [](const auto& entry) { return !entry.first || !entry.first->GetGameObject().ActiveSelf(); });
    PoolManager::ReturnInactive();
}
