#pragma once

#include "engine/core.h"

class Destructable;
class IDestructable;

/// Breaks everything destructible in a test scene from the keyboard: K deals 5000 damage to each, D deals 50, and B
/// sinks every ship. A ship that is destroyed sinks at once.
class DestructableTest final : public Component {
public:
    /// To every destructable, ships brought back into their first zone group first.
    void ApplyDamage(float amount);

private:
    REFLECTED(DestructableTest);
    void Start() override;
    void Update() override;
    void HandleShipDestroyed(IDestructable& destructable, Transform* by);

    std::vector<Ref<Destructable>> m_destructables;
};
