#pragma once

#include "framework/scripting/trees/node.h"

class Destructable;
class IDestructable;
class Ship;

namespace Actions {

/// Tests, once or until it holds, a condition on the player's ship or on the enemy ships of the battle.
class TutorialTriggerAction final : public Kestrune::BT::ActionNode {
public:
    enum class TutorialType { LowAmmo, LowHealth, EnemyHit, EnemyLowHealth, EnemyDestroyed };

    /// Listens to the ships of the battle as they are now, until the tree closes down.
    void Initialise() override;
    void CloseDown() override;
    void StartNode() override { SetResult(Kestrune::BT::NodeResult::Running); }
    void TickNode() override;

private:
    REFLECTED(TutorialTriggerAction);
    void HandleDamaged(IDestructable& destructable, float damage, Transform* damagedBy);
    void HandleDestroyed(IDestructable& destructable, Transform* destroyedBy);
    bool IsPlayers(const IDestructable& destructable) const;
    /// The enemies in the fleet's list now, then the player's ship.
    static std::vector<Ship*> WatchedShips();

    TutorialType m_tutorialType = TutorialType::LowAmmo;
    float m_value = 0;
    bool m_waitForCondition = false;
    Ref<Ship> m_playerShip;
    Ref<Destructable> m_playerDestructable;
};
REFLECT_ENUM(TutorialTriggerAction::TutorialType, LowAmmo, LowHealth, EnemyHit, EnemyLowHealth, EnemyDestroyed);

}  // namespace Actions
