/*
 * Turns a collider's entry into a call to the listeners shared by all triggers of one class, then
 * to the trigger's own hook. ActivateQuest is its own listener, from Awake until OnDestroy.
 */
#include "game/script/trigger_point.h"

#include "engine/physics/collider.h"
#include "engine/reflection/reflect.h"
#include "framework/scripting/quests/quest_manager.h"
#include "game/combat/ship.h"

REFLECT(TriggerPointBase, Component) {}

void TriggerPointBase::OnTriggerEnter(Collider& other) {
    Ship* ship = other.GetComponentInParent<Ship>(Inactive::Include);
    Log::Info("{0} has entered {1}", other.GetGameObject().Name(), GetGameObject().Name());
    // Listeners get a reference, so they hear only of ships; the hook below runs for anything and
    // may get null.
    if (ship) Raise(*ship);
    TriggerPointEntered(ship);
}

REFLECT(ShowDialog, TriggerPoint<ShowDialog>) {
    FIELD(Dialog);
    FIELD(TitleId);
    FIELD(DescriptionId);
}

REFLECT(ActivateQuest, TriggerPoint<ActivateQuest>) { FIELD(QuestToActivate); }

void ActivateQuest::Awake() { OnTriggerPoint().Add(this, &ActivateQuest::HandleTriggerPoint); }

// The event is static and outlives the object, so the listener must be removed.
void ActivateQuest::OnDestroy() { OnTriggerPoint().Remove(this, &ActivateQuest::HandleTriggerPoint); }

void ActivateQuest::HandleTriggerPoint(ActivateQuest&, Ship&) {
    if (QuestToActivate && QuestManager::Available()) QuestManager::Instance().ActivateQuest(*QuestToActivate, false);
}
