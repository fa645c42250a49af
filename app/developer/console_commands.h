#pragma once

#include "engine/core.h"
#include "engine/ui/rect_transform.h"

class IslandData;
class LocationQuest;
class StateMachineWatch;
class UITavernDataStore;

/// The developer console's commands on the running game: currencies, sails, resolutions, saves, unlocks. As the game
/// ships it removes itself when it wakes, so that no command is ever offered; a developer scene that sets
/// `m_offerCommands` keeps it and registers them.
class ConsoleCommands final : public Component {
public:
    /// Binds every command to the world's console, once.
    void RegisterCommands();

    void Sync();
    void ShowSMWatch(bool mode);
    void SetScreenResolution(int h);
    void SetRenderResolution(int h);
    /// In millions of pixels.
    void SetPixelFill(float m);
    void ShowResolution();
    void SetAntiAliasing(int level);
    void ToggleFPS();
    void ResetData();
    /// 0 switches colour grading off, 1 on at mobile quality, anything else on at standard quality.
    void SetColourGrading(int mode);
    void UseSails(int count);
    void RepairSails(int count);
    void RepairDuration(float duration);
    void AddPrimary(int amount);
    void AddSecondary(int amount);
    void SetAsVip();
    void ClearVip();
    /// Completes the open levels of the tavern map's selected island, then the location before the selected one.
    void Unlock();
    void EnableTelescope();
    void MinPressure(float pressure);
    void MaxPressure(float pressure);
    void SailsNotification();
    void RemindNotification();
    void AwardAmmo(int ammo);
    void TestRate();
    void TestDailyReward();
    void ResetDailyReward();
    void UnLockAllItems();
    /// 0 to 3: none, semi, full, original; anything else is ignored.
    void SetAssistMode(int assist_level);
    void NewSaveIdentity();
    /// Frees the loaded assets that nothing refers to any more, then the memory they held.
    void GarbageCollect();

    /// Unlocks every item without events or a save.
    static void InternalUnLockAllItems();

private:
    REFLECTED(ConsoleCommands);
    void Awake() override;
    void OnDestroy() override;
    void Unlock(IslandData* selectedIsland, LocationQuest* selectedLocation);
    Routine CollectGarbage();

    Ref<StateMachineWatch> m_stateMachineWatch;
    Ref<RectTransform> m_fpsPanel;
    std::vector<Ref<LocationQuest>> m_locations;  ///< In map order.
    Ref<UITavernDataStore> m_tavernData;
    bool m_offerCommands = false;
    bool m_registered = false;
};
