#include "game/battle/objectives/objective_markers.h"

#include "engine/reflection/reflect.h"
#include "engine/render/camera.h"
#include "game/combat/destructable.h"
#include "game/combat/ship.h"
#include "game/combat/ship_manager.h"
#include "game/combat/turrets/ship_turret.h"

REFLECT(ObjectiveFlag, Kestrune::TweenValue) {
    FIELD(m_flagRoot);
    FIELD(m_dropOffset);
    METHOD(Reset);
    METHOD(StartDrop);
}

REFLECT(ObjectiveMarker, Component) {
    FIELD(m_objectiveType);
    FIELD(m_objectiveModels);
}

REFLECT(ObjectiveEndTrigger, TriggerPoint<ObjectiveEndTrigger>) {}

REFLECT(SetFocusPoint, TriggerPoint<SetFocusPoint>) { FIELD_AS(FocusPoint, "FocusPoint"); }

REFLECT(SetShipSpeed, TriggerPoint<SetShipSpeed>) { FIELD_AS(Speed, "Speed"); }

void ObjectiveFlag::Awake() { m_startPos = m_flagRoot->LocalPosition(); }

void ObjectiveFlag::Start() { ShipManager::Instance().OnCreateShip.Add(this, &ObjectiveFlag::HandleCreateShip); }

void ObjectiveFlag::OnDestroy() {
    if (ShipManager::Available()) ShipManager::Instance().OnCreateShip.RemoveAll(this);
    SetObjectiveDestructable(nullptr);
}

void ObjectiveFlag::HandleCreateShip(Ship* ship) {
    if (ship && ship == ShipManager::Instance().PlayerShip()) m_playerShip = ship;
}

void ObjectiveFlag::SetObjectiveDestructable(Destructable* destructable) {
    if (m_destructable) {
        m_destructable->OnDestroyed.Remove(this, &ObjectiveFlag::HandleDestroyed);
        m_destructable->OnReset.Remove(this, &ObjectiveFlag::HandleReset);
    }
    m_destructable = destructable;
    if (!destructable) return;
    destructable->OnDestroyed.Add(this, &ObjectiveFlag::HandleDestroyed);
    destructable->OnReset.Add(this, &ObjectiveFlag::HandleReset);
}

void ObjectiveFlag::Reset() {
    m_drop = false;
    ResetTween();
    m_flagRoot->GetGameObject().SetActive(true);
    m_flagRoot->SetLocalPosition(m_startPos);
}

void ObjectiveFlag::Update() {
    if (m_playerShip) {
        Vector3 away = m_flagRoot->Position() - m_playerShip->GetTransform().Position();
        away.y = 0;
        if (away != Vector3()) m_flagRoot->SetRotation(LookRotation(away));
    }
    if (!m_drop) return;
    const float t = Value();
    m_flagRoot->SetLocalPosition(m_startPos + (m_dropOffset - m_startPos) * t);
    if (t >= 1) {
        m_flagRoot->GetGameObject().SetActive(false);
        m_drop = false;
    }
}

void ObjectiveMarker::ShowModel() {
    for (int i = 0; i < CountOf(m_objectiveModels); ++i) {
        GameObject* model = m_objectiveModels[i];
        const bool shown = i == static_cast<int>(m_objectiveType);
        if (model && model->ActiveSelf() != shown) model->SetActive(shown);
    }
}

void ObjectiveMarker::LateUpdate() {
    if (const Camera* camera = Camera::Main()) {
        Vector3 back = -camera->GetTransform().Forward();
        back.y = 0;
        if (back != Vector3()) GetTransform().SetRotation(LookRotation(back));
    }
    ShowModel();
}

void SetFocusPoint::Awake() { OnTriggerPoint().Add(this, &SetFocusPoint::HandleTriggerPoint); }

void SetFocusPoint::OnDestroy() { OnTriggerPoint().RemoveAll(this); }

void SetFocusPoint::HandleTriggerPoint(SetFocusPoint& trigger, Ship& ship) {
    // Only the trigger that was entered turns the camera, to its own point.
    if (&trigger != this || !FocusPoint) return;
    if (ShipTurret* turret = ship.Turret()) turret->FaceLookAt(FocusPoint->Position());
}

void SetShipSpeed::TriggerPointEntered(Ship* ship) {
    if (ship) ship->Locomotion.DesiredSpeed = Speed;
}
