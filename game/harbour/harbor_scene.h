#pragma once

#include "framework/core/game_object_groups.h"
#include "framework/core/states/state.h"
#include "framework/core/states/state_behaviour.h"
#include "framework/motion/cameras/camera_controller.h"
#include "framework/motion/cameras/camera_pos.h"

namespace Kestrune {
class ItemGroup;
class ItemReference;
}  // namespace Kestrune
class Ship;
class ShipLoadout;

/// The close-up camera frames of item groups, on the harbour scene and on a ship model.
class ShipCameraPoints final : public Component {
public:
    struct GroupCamera {
        Ref<Kestrune::ItemGroup> m_itemGroup;
        Ref<CameraPos> m_cameraPos;

    private:
        REFLECTED_RECORD(GroupCamera);
    };

    /// The frame of the first entry for that very group; none when no entry names it.
    CameraPos* operator[](const Kestrune::ItemGroup* group) const;
    void Add(Kestrune::ItemGroup* group, CameraPos* frame) { m_cameraPositions.push_back({group, frame}); }

private:
    REFLECTED(ShipCameraPoints);

    std::vector<GroupCamera> m_cameraPositions;
};

/// The harbour's 3D side: one ship model at its mooring, the camera between the ship view and item close-ups, and
/// the crew, tools and ammunition of the fitted upgrade stages on the quay.
class HarborScene final : public StateBehaviour {
public:
    /// Keeps the shown ship the player's current one while it is active.
    class state_CreateShip;

    static HarborScene* Instance() { return s_instance->Get(); }
    ShipCameraPoints* CameraPositions() const { return m_cameraPositions; }
    Ship* CurrentShip() const { return m_currentShip; }
    void SetCurrentShip(Ship* ship) { m_currentShip = ship; }
    CameraController* CamController() const { return m_cameraController; }

    /// To the ship view over that many seconds; a cut at 0 or less.
    void ResetCamera(float time);
    void HandleLoadoutChanged(const std::shared_ptr<ShipLoadout>& loadout);
    void CreateShip();
    /// Replaces the model; none removes it.
    void CreateShip(const std::shared_ptr<ShipLoadout>& loadout);
    /// The ship model's own close-up of the group, else the scene's; without either the camera stays.
    void ShowItemCamera(Kestrune::ItemGroup* group);
    /// Ammunition, crew and tools pick their quay group by stage; anything else goes onto the ship model.
    void EquipItem(const std::shared_ptr<Kestrune::ItemReference>& itemRef);

private:
    REFLECTED(HarborScene);
    void Check(ContentCheck& check) const override;
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    static inline WorldLocal<Ref<HarborScene>> s_instance;

    Ref<Transform> m_shipLocator;
    Ref<CameraPos> m_cameraLocator;
    Ref<CameraController> m_cameraController;
    Ref<ShipCameraPoints> m_cameraPositions;
    Ref<GameObjectGroups> m_crew;
    Ref<GameObjectGroups> m_tools;
    Ref<GameObjectGroups> m_ammo;
    Ref<Ship> m_currentShip;
};

class HarborScene::state_CreateShip final : public State<HarborScene> {
    STATE(state_CreateShip) { EXITS(); }

public:
    void Enter() override;
    void Exit() override;
    void HandleLoadoutChanged(const std::shared_ptr<ShipLoadout>& loadout);
};
