#pragma once

#include "framework/core/states/state.h"
#include "framework/core/states/state_behaviour.h"
#include "framework/ui/dialogs/simple_dialog_controller.h"

class BaseItem;
class BaseQuest;
class BoostItem;
class GameObjectGroups;
class LuckyDipSpinner;
class Ship;
class UIBoostDataStore;
class WeaponItem;
namespace Engine {
class ScrollRect;
}  // namespace Engine

/// The pre-battle flows: one boost for this battle, bought or won on the wheel, and the special weapons of the three
/// slots. The game stands still meanwhile. Its nested states show the content groups of one dialog panel.
class BoostsManager final : public StateBehaviour {
public:
    class state_BoostFlow;
    class state_SelectBoost;
    class state_ShowBoost;
    class state_WeaponFlow;
    class state_SelectWeapon;
    class state_WeaponInfo;
    class state_WeaponSummary;
    class state_LuckyDip;

    /// The battle asks through `RequestBoostFlow`; its listener leaves by "boost_flow" on this.
    Event<> OnRequestBoostFlow;

    static BoostsManager* Instance();

    /// Only once the boosts quest has been activated.
    void RequestBoostFlow();
    void Show(std::string content);
    void Hide();

    BoostItem* SelectedBoost() const { return m_selectedBoost; }
    /// Moves the selection mark and puts the boost's description on the buy button, which shows only with a boost.
    void SetSelectedBoost(BoostItem* boost);
    /// Writes the boost into the battle ship's stats.
    void ApplyBoost(BoostItem* boost, Ship* ship, bool luckyDip);
    /// Reports a boost or a weapon taken into the battle.
    static void AnalyticEvent(std::string_view eventName, BaseItem* item, Ship* ship, bool luckyDip);

    UIBoostDataStore* BoostData() const { return m_boostData; }
    bool WasLuckyDip() const { return m_wasLuckyDip; }

private:
    REFLECTED(BoostsManager);
    void Check(ContentCheck& check) const override;
    void Awake() override;
    void OnDestroy() override;
    void Update() override;
    void UpdateContent(SimpleDialogController& dialog);
    void ComputeBoostValues(Ship& ship);
    void ShowWeaponButton(WeaponItem* weapon);
    void ChooseNextWeapon(PlainState& state);
    /// Whether the progress manager lets the item be paid for; it charges when it does.
    static bool Buy(BaseItem& item);

    Ref<FadeController> m_dialog;
    Ref<GameObject> m_buyBoostButton;
    Ref<GameObject> m_buyWeaponButton;
    Ref<GameObject> m_boostLuckyDip;
    Ref<UIBoostDataStore> m_boostData;
    Ref<LuckyDipSpinner> m_boostSpinner;
    Ref<LuckyDipSpinner> m_weaponSpinner;
    Ref<BaseQuest> m_boostsQuest;
    Ref<ScrollRect> m_weaponDescriptionRect;
    std::optional<SimpleDialogController> m_controller;
    Ref<GameObjectGroups> m_groups;
    std::string m_desiredContent;
    bool m_wasLuckyDip = false;
    Ref<BoostItem> m_selectedBoost;
};
