#pragma once

#include "engine/core.h"
#include "framework/ui/effects/tweens.h"
#include "game/script/trigger_point.h"

class Destructable;
class IDestructable;
class Ship;

/// A flag that stands for a target of the objective: it turns its face to the player ship, and sinks out of sight
/// when its target is destroyed, until the target is reset.
class ObjectiveFlag final : public Kestrune::TweenValue {
public:
    /// Binds the flag to a target, or to none.
    void SetObjectiveDestructable(Destructable* destructable);
    /// Up again, where it stood.
    void Reset();
    void StartDrop() { m_drop = true; }
    bool Dropping() const { return m_drop; }

private:
    REFLECTED(ObjectiveFlag);
    void Awake() override;
    /// A level scene wakes before the battle's scene when it is opened on its own, so the fleet is looked for only
    /// once every loaded scene has woken: asked for sooner, it would be made bare in place of the battle's own.
    void Start() override;
    void OnDestroy() override;
    void Update() override;
    void HandleCreateShip(Ship* ship);
    void HandleDestroyed(IDestructable&, Transform*) { m_drop = true; }
    void HandleReset(IDestructable&) { Reset(); }

    Ref<Transform> m_flagRoot;
    Vector3 m_dropOffset{0, -16, 0};  ///< The local position it sinks to.
    bool m_drop = false;
    Ref<Destructable> m_destructable;
    Vector3 m_startPos;
    Ref<Ship> m_playerShip;
};

/// A medal that always faces the camera, showing the model of its kind.
class ObjectiveMarker final : public Component {
public:
    enum class ObjectiveType { Bronze, Silver, Gold };

private:
    REFLECTED(ObjectiveMarker);
    void Start() override { ShowModel(); }
    void LateUpdate() override;
    void ShowModel();

    ObjectiveType m_objectiveType = ObjectiveType::Bronze;
    std::vector<Ref<GameObject>> m_objectiveModels;  ///< By kind.
};
REFLECT_ENUM(ObjectiveMarker::ObjectiveType, Bronze, Silver, Gold);

/// The end of an objective's route: the battle ends the objective when the player ship gets there.
class ObjectiveEndTrigger final : public TriggerPoint<ObjectiveEndTrigger> {
    REFLECTED(ObjectiveEndTrigger);
};

/// Turns the turret camera of a ship that enters to face its focus point.
class SetFocusPoint final : public TriggerPoint<SetFocusPoint> {
public:
    Ref<Transform> FocusPoint;

private:
    REFLECTED(SetFocusPoint);
    void Awake() override;
    void OnDestroy() override;
    void HandleTriggerPoint(SetFocusPoint& trigger, Ship& ship);
};

/// Gives a ship that enters a new sailing speed; following its route sets the route's speed again later.
class SetShipSpeed final : public TriggerPoint<SetShipSpeed> {
public:
    float Speed = 2;

private:
    REFLECTED(SetShipSpeed);
    void TriggerPointEntered(Ship* ship) override;
};
