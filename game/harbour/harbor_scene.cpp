/*
 * Keeps the harbour's ship model, camera and quay in step with the player's fleet. While
 * state_CreateShip is active, a change of the current loadout runs through CreateShip, which
 * builds the new model, removes the old one and sends the camera back to the ship view. The quay
 * has its own subscription, made in Start and dropped in OnDestroy, and shows the equipped stages
 * of ammunition, crew and tools. Other code reaches the scene through the instance that Awake
 * sets.
 */
#include "game/harbour/harbor_scene.h"

#include "engine/assets/required.h"
#include "engine/reflection/reflect.h"
#include "framework/motion/cameras/camera_controller.h"
#include "framework/motion/cameras/camera_pos.h"
#include "game/combat/ship.h"
#include "game/combat/ship_manager.h"
#include "game/items/equipment_items.h"
#include "game/items/ship_loadout.h"

REFLECT(ShipCameraPoints::GroupCamera) {
    FIELD(m_itemGroup);
    FIELD(m_cameraPos);
}
REFLECT(ShipCameraPoints, Component) { FIELD(m_cameraPositions); }
REFLECT(HarborScene, StateBehaviour) {
    FIELD(m_shipLocator);
    FIELD(m_cameraLocator);
    FIELD(m_cameraController);
    FIELD(m_cameraPositions);
    FIELD(m_crew);
    FIELD(m_tools);
    FIELD(m_ammo);
}

// Entries without a group are skipped, so a null group finds nothing even when an entry has been
// left empty.
CameraPos* ShipCameraPoints::operator[](const Kestrune::ItemGroup* group) const {
    for (const GroupCamera& entry : m_cameraPositions)
        if (entry.m_itemGroup && entry.m_itemGroup.Get() == group) return entry.m_cameraPos;
    return nullptr;
}

void HarborScene::Check(ContentCheck& check) const {
    // The camera's controller may be left to the main camera's.
    CheckGiven(check, {{m_shipLocator, "m_shipLocator"},
                       {m_cameraLocator, "m_cameraLocator"},
                       {m_crew, "m_crew"},
                       {m_tools, "m_tools"},
                       {m_ammo, "m_ammo"}});
}

void HarborScene::Awake() {
    *s_instance = this;
    // The harbour is a scene of its own, loaded beside the one that keeps the main camera.
    if (!m_cameraController) m_cameraController = CameraController::Main();
}

void HarborScene::Start() {
    ResetCamera(0);
    // Index 0 is the starting point; a kind with nothing equipped keeps it, because
    // HandleLoadoutChanged passes over it.
    const std::pair<GameObjectGroups*, std::string_view> quay[] = {
        {m_crew, "m_crew"}, {m_ammo, "m_ammo"}, {m_tools, "m_tools"}};
    for (const auto& [groups, name] : quay)
        if (Required(*this, groups, name)) groups->SetSelectedIndex(0);
    ShipManager::Instance().OnCurrentLoadoutChanged.Add(this, &HarborScene::HandleLoadoutChanged);
    // The event tells only of later changes, so the present loadout is applied by hand.
    HandleLoadoutChanged(ShipManager::Instance().CurrentLoadout());
}

void HarborScene::OnDestroy() {
    // During teardown the manager may be gone before the scene.
    if (ShipManager::Available())
        ShipManager::Instance().OnCurrentLoadoutChanged.Remove(this, &HarborScene::HandleLoadoutChanged);
    // Another harbour scene may have registered itself since; its entry must survive the end of
    // this one.
    if (s_instance->Get() == this) *s_instance = nullptr;
}

void HarborScene::ResetCamera(float time) {
    CameraController* controller =
        Required(*this, m_cameraController, "m_cameraController, nor a CameraController on the main camera");
    if (controller && Required(*this, m_cameraLocator, "m_cameraLocator"))
        controller->SetCamera(*m_cameraLocator, time);
}

void HarborScene::HandleLoadoutChanged(const std::shared_ptr<ShipLoadout>& loadout) {
    // Without a loadout the quay keeps what it last showed.
    if (!loadout) return;
    const std::pair<const Type*, GameObjectGroups*> kinds[] = {
        {&TypeOf<AmmoItem>(), m_ammo}, {&TypeOf<CrewItem>(), m_crew}, {&TypeOf<ToolsItem>(), m_tools}};
    for (const auto& [kind, groups] : kinds) {
        const Kestrune::ItemReference* reference = loadout->GetEquipped(*kind);
        // The stage serves directly as the index: tools equipped at stage 2 select entry 2 of
        // their group.
        if (reference && groups) groups->SetSelectedIndex(reference->EquippedStage());
    }
}

void HarborScene::CreateShip() { CreateShip(ShipManager::Instance().CurrentLoadout()); }

void HarborScene::CreateShip(const std::shared_ptr<ShipLoadout>& loadout) {
    // Fitted out as the screens show it: a record read back holds only the items it names, and the harbour's ship is
    // moored before the screen has fitted it with what its hull comes with.
    if (loadout) loadout->Initialise();
    Ship* model = loadout ? loadout->BuildShip(false) : nullptr;
    if (model) {
        Transform& transform = model->GetTransform();
        transform.SetParent(Required(*this, m_shipLocator, "m_shipLocator"), Keep::LocalPose);
        transform.SetLocalPosition({0, 0, 0});
        transform.SetLocalRotation(Quaternion(1, 0, 0, 0));
        // A loadout can be shown without being owned; only a ship of the player's own fleet is
        // marked as the player's.
        model->SetIsPlayer(Contains(ShipManager::Instance().OwnedShips(), loadout));
    }
    // With no earlier model the camera cuts to the ship view (0); when a model is replaced or
    // removed it travels there for 1 second.
    float blend = 0;
    if (m_currentShip) {
        Destroy(&m_currentShip->GetGameObject());
        m_currentShip = nullptr;
        blend = 1;
    }
    ResetCamera(blend);
    m_currentShip = model;
}

void HarborScene::ShowItemCamera(Kestrune::ItemGroup* group) {
    CameraPos* frame = nullptr;
    if (m_currentShip) {
        if (const ShipCameraPoints* points = m_currentShip->CameraPoints()) frame = (*points)[group];
    }
    if (!frame && m_cameraPositions) frame = (*m_cameraPositions)[group];
    if (frame && m_cameraController) m_cameraController->SetCamera(*frame);
}

void HarborScene::EquipItem(const std::shared_ptr<Kestrune::ItemReference>& itemRef) {
    if (!itemRef || !itemRef->GetItem()) return;
    Kestrune::Item* item = itemRef->GetItem();
    GameObjectGroups* groups = nullptr;
    // The item's class decides where it goes. One that is neither ammunition, crew nor tools needs
    // a ship model to be added to, and changes nothing while none is shown.
    if (Cast<AmmoItem>(item)) {
        groups = m_ammo;
    } else if (Cast<CrewItem>(item)) {
        groups = m_crew;
    } else if (Cast<ToolsItem>(item)) {
        groups = m_tools;
    } else {
        if (m_currentShip) m_currentShip->AddItem(itemRef);
        return;
    }
    if (groups) groups->SetSelectedIndex(itemRef->EquippedStage());
}

void HarborScene::state_CreateShip::Enter() {
    ShipManager& fleet = ShipManager::Instance();
    fleet.OnCurrentLoadoutChanged.Add(this, &state_CreateShip::HandleLoadoutChanged);
    // A remote change may concern the loadout already on show. CreateShip does not compare the two
    // and rebuilds the model even for the same object.
    fleet.OnCurrentLoadoutModifiedRemotely.Add(this, &state_CreateShip::HandleLoadoutChanged);
    if (Owner()) Owner()->CreateShip();
}

void HarborScene::state_CreateShip::Exit() {
    ShipManager& fleet = ShipManager::Instance();
    fleet.OnCurrentLoadoutChanged.Remove(this, &state_CreateShip::HandleLoadoutChanged);
    fleet.OnCurrentLoadoutModifiedRemotely.Remove(this, &state_CreateShip::HandleLoadoutChanged);
    // Takes the model away, so that no ship stays moored once the state is left.
    if (Owner()) Owner()->CreateShip(nullptr);
}

void HarborScene::state_CreateShip::HandleLoadoutChanged(const std::shared_ptr<ShipLoadout>& loadout) {
    if (Owner()) Owner()->CreateShip(loadout);
}
