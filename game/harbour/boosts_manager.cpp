/*
 * Sells boosts and weapons for a battle through two flows of nested states. `state_BoostFlow` and
 * `state_WeaponFlow` enclose the others and hold the game paused at time scale 0; the inner states
 * show pages of one shared dialog and turn clicks into exits. What passes between them lives on
 * the manager and its boost store: the selected boost or weapon, the weapon slot being filled and
 * `m_wasLuckyDip`. A boost takes effect as its result page is entered, a weapon when
 * `ChooseNextWeapon` puts it into its slot.
 */
#include "game/harbour/boosts_manager.h"

#include <cmath>

#include "engine/assets/required.h"
#include "engine/reflection/reflect.h"
#include "engine/ui/controls/scroll_rect.h"
#include "framework/core/game_object_groups.h"
#include "framework/core/time_manager.h"
#include "framework/scripting/quests/base_quest.h"
#include "framework/ui/binding/data_store_provider.h"
#include "framework/ui/buttons/handle_buttons_state.h"
#include "framework/ui/dialogs/dialog_animator.h"
#include "framework/ui/game_extension_methods.h"
#include "framework/ui/localisation/label.h"
#include "framework/ui/localisation/localisation_id.h"
#include "framework/ui/localisation/localization.h"
#include "game/battle/hud/hud.h"
#include "game/battle/the_game.h"
#include "game/campaign/level_quest.h"
#include "game/combat/ship.h"
#include "game/combat/ship_manager.h"
#include "game/harbour/boost_item.h"
#include "game/harbour/lucky_dip_spinner.h"
#include "game/items/ship_loadout.h"
#include "game/items/ship_properties.h"
#include "game/items/weapon_item.h"
#include "game/progress/data_access.h"
#include "game/progress/game_manager.h"
#include "game/progress/mission_record.h"
#include "game/reporting/analytic_manager.h"
#include "game/views/ui_boost_data_store.h"
#include "game/views/ui_global_data_store.h"

using GameExtensionMethods::IsButton;

namespace {

WorldLocal<Ref<BoostsManager>> s_instance;

/// The first label below the button, if any, shows the text.
void Label(GameObject* button, std::string_view text) {
    if (!button) return;
    if (auto* label = button->GetComponentInChildren<Kestrune::Label>(Inactive::Include)) label->SetText(text);
}

void SetShown(GameObject* element, bool shown) {
    if (element) element->SetActive(shown);
}

}  // namespace

REFLECT(BoostsManager, StateBehaviour) {
    FIELD(m_dialog);
    FIELD(m_buyBoostButton);
    FIELD(m_buyWeaponButton);
    FIELD(m_boostLuckyDip);
    FIELD(m_boostData);
    FIELD(m_boostSpinner);
    FIELD(m_weaponSpinner);
    FIELD(m_boostsQuest);
    FIELD(m_weaponDescriptionRect);
}

BoostsManager* BoostsManager::Instance() { return s_instance->Get(); }

void BoostsManager::Check(ContentCheck& check) const {
    CheckGiven(check, {{m_dialog, "m_dialog"},
                       {m_buyBoostButton, "m_buyBoostButton"},
                       {m_buyWeaponButton, "m_buyWeaponButton"},
                       {m_boostLuckyDip, "m_boostLuckyDip"},
                       {m_boostData, "m_boostData"},
                       {m_boostSpinner, "m_boostSpinner"},
                       {m_weaponSpinner, "m_weaponSpinner"},
                       {m_boostsQuest, "m_boostsQuest"},
                       {m_weaponDescriptionRect, "m_weaponDescriptionRect"}});
    // `Awake` looks for the groups on the panel's own object and not on its children, so the check
    // looks there too.
    if (m_dialog && !m_dialog->GetGameObject().GetComponent<GameObjectGroups>())
        check.Problem("m_dialog needs a GameObjectGroups of its content groups");
}

void BoostsManager::Awake() {
    StateBehaviour::Awake();
    *s_instance = this;
    // The callback reads `m_desiredContent` when it is called, so if `Show` is asked for twice
    // before the panel opens, the later page wins.
    m_controller.emplace(m_dialog.Get(), [this](SimpleDialogController& dialog) { UpdateContent(dialog); });
    if (m_dialog) m_groups = m_dialog->GetGameObject().GetComponent<GameObjectGroups>();
}

void BoostsManager::OnDestroy() {
    // Only the current instance clears the slot, so a manager that a later one replaced does not
    // remove its successor.
    if (s_instance->Get() == this) *s_instance = nullptr;
    StateBehaviour::OnDestroy();
}

void BoostsManager::Update() {
    if (m_controller) m_controller->Update();
}

// The request is dropped without a word while the quest is inactive. A quest that was never
// assigned is logged, and drops the request too.
void BoostsManager::RequestBoostFlow() {
    if (Required(*this, m_boostsQuest, "m_boostsQuest") && m_boostsQuest->State() != QuestState::Inactive)
        OnRequestBoostFlow();
}

void BoostsManager::Show(std::string content) {
    // Stored before anything else, because both the direct page change below and the controller's
    // callback read it.
    m_desiredContent = std::move(content);
    // Called for its log alone; the lines below cope with a missing panel themselves.
    Required(*this, m_dialog, "m_dialog");
    // The panel has no scroll to hide its page while it fades in, so a panel wholly faded out takes its page now,
    // while nothing of it shows, and again as it opens. Else it would come up with the last page of the flow before.
    if (m_dialog && m_dialog->Value() <= 0 && m_groups) m_groups->SetCurrentGroupName(m_desiredContent);
    if (m_controller) m_controller->Show();
}

void BoostsManager::Hide() {
    if (m_controller) m_controller->Hide();
}

void BoostsManager::UpdateContent(SimpleDialogController&) {
    // Without a dialog panel there are no groups either, and that is logged already.
    if (m_groups) {
        m_groups->SetCurrentGroupName(m_desiredContent);
    } else if (m_dialog) {
        LogMissing(*this, "GameObjectGroups on m_dialog");
    }
}

void BoostsManager::SetSelectedBoost(BoostItem* boost) {
    // The old boost is cleared before the new one is marked. Picking the same boost again thus
    // sets it to false and then to true, and it ends up selected; the other order would leave it
    // unselected.
    if (m_selectedBoost) m_selectedBoost->SetSelected(false);
    m_selectedBoost = boost;
    // The store hears of a null boost as well, so that the view does not go on describing the last
    // one.
    if (Required(*this, m_boostData, "m_boostData")) m_boostData->SetActiveBoost(boost);
    GameObject* buy = Required(*this, m_buyBoostButton, "m_buyBoostButton");
    if (!boost) {
        SetShown(buy, false);
        return;
    }
    boost->SetSelected(true);
    SetShown(buy, true);
    // The panel says what the boost gives under the cards; the button says what it buys, as the weapons' does, and
    // for the free wheel that it spins.
    const bool luckyDip = m_boostData && boost == m_boostData->LuckyDipBoost();
    // `Title` is translated with the boost's `Value`, so the button shows the right number only
    // after `ComputeBoostValues` has run, as it does when the boost flow is entered.
    Label(buy, luckyDip ? LocalisationId::Translate("id_spin;boosts")
                        : LocalisationId::Translate("id_buy;weapons") + " - " + boost->Title());
}

// Works out only the numbers shown in the texts and leaves the ship's stats as they are;
// `ApplyBoost` changes those. It must run before the texts are translated, since they take `Value`
// as their argument.
void BoostsManager::ComputeBoostValues(Ship& ship) {
    if (!m_boostData || !ship.Properties()) return;
    const ShipProperties& stats = *ship.Properties();
    // Shown as whole percentages, halves to the even number.
    if (BoostItem* health = m_boostData->HealthBoost())
        health->SetValue(std::nearbyint(stats.CalculateHealthIncreasePercentage(health->RatingIncrease())));
    // In the default rounding mode an increase of 12.5 shows as 12, and one of 13.5 as 14.
    if (BoostItem* damage = m_boostData->DamageBoost())
        damage->SetValue(std::nearbyint(stats.CalculateDamageIncreasePercentage(damage->RatingIncrease())));
    // The reload time falls, so its percentage is negative.
    if (BoostItem* reload = m_boostData->ReloadBoost())
        reload->SetValue(-std::nearbyint(stats.CalculateReloadTimeIncreasePercentage(reload->RatingIncrease())));
    // Ammunition is shown as the authored amount, not as a percentage of the ship's own, and is
    // not rounded.
    if (BoostItem* ammo = m_boostData->AmmoBoost()) ammo->SetValue(ammo->ValueIncrease());
}

void BoostsManager::ApplyBoost(BoostItem* boost, Ship* ship, bool luckyDip) {
    // The kind of boost is told by comparing pointers with the store's own four, so the item must
    // be the store's instance and not a copy. A boost that is none of them, such as the wheel's
    // own card, changes no stat but is still reported below.
    if (boost && ship && ship->Properties() && m_boostData) {
        ShipProperties& stats = *ship->Properties();
        if (boost == m_boostData->HealthBoost()) {
            stats.UpgradeHealth(boost->RatingIncrease());
        } else if (boost == m_boostData->DamageBoost()) {
            stats.UpgradeDamage(boost->RatingIncrease());
        } else if (boost == m_boostData->ReloadBoost()) {
            stats.UpgradeReloadTime(boost->RatingIncrease());
        } else if (boost == m_boostData->AmmoBoost()) {
            // Ammunition has no upgrade call like the others: the amount is added to the stored
            // total, so a total of 40 and an increase of 10 give 50.
            if (Kestrune::PropertyValue* ammo = stats.TotalAmmo()) ammo->Value += boost->ValueIncrease();
        }
    }
    // The HUD is refreshed by hand because the stats have just changed beneath it.
    if (Hud* hud = Hud::Instance()) {
        hud->UpdateAmmo();
        hud->UpdateHealth();
    }
    if (boost) AnalyticEvent("shipPrepApplied", boost, ship, luckyDip);
}

void BoostsManager::AnalyticEvent(std::string_view eventName, BaseItem* item, Ship*, bool luckyDip) {
    if (!item) return;
    // Payment methods other than the primary one, `None` included, are reported as "Coins" with
    // the secondary price.
    const bool gems = item->PaymentMethod() == PremiumType::Primary;
    const int price = gems ? item->PrimaryCurrency() : item->SecondaryCurrency();
    const std::string type = Cast<BoostItem>(item) ? "booster" : "weapon";
    // A flat list in which names and values alternate. New entries must be added as whole pairs,
    // or the names after them would be read as values.
    const std::vector<Value> preparation{"prepType",
                                         type,
                                         "prepName",
                                         item->Name(),
                                         "isLuckDip",
                                         luckyDip,
                                         "virtualCurrencyAmount",
                                         price,
                                         "virtualCurrencyName",
                                         gems ? "Gems" : "Coins"};
    // The whole record, with the mission and the fitted items, only for a level sailed in a ship with every kind of
    // equipment; the short record always goes.
    const TheGame* game = TheGame::Instance();
    if (const LevelQuest* level = game ? game->Level() : nullptr) {
        const std::shared_ptr<ShipLoadout> loadout = ShipManager::Instance().BattleLoadout();
        const UIGlobalDataStore* store = DataAccess::Available() ? DataAccess::GlobalData() : nullptr;
        std::optional<std::vector<Value>> record =
            MissionRecord(*level, EnumName(level->Category), loadout.get(), store ? store->NumSails() : 0);
        if (record) {
            // The purchase's pairs follow the mission's own in one list. When there is a record,
            // two events of the same name go out: this one and the short one below.
            record->insert(record->end(), preparation.begin(), preparation.end());
            AnalyticManager::logEvent(2, eventName, *record);
        }
    }
    AnalyticManager::logEvent(1, eventName, preparation);
}

// False means only that the player cannot afford the item, which callers turn into the
// "buy_currency" exit. Without a game manager nothing is charged and the purchase counts as made.
bool BoostsManager::Buy(BaseItem& item) {
    GameManager* game = GameManager::Instance();
    if (!game) return true;
    // Asked before spending, with the same item, method and last argument, so that a refusal
    // leaves the player's currency as it was.
    if (!game->CanWeAffordItem(&item, item.PaymentMethod(), 0)) return false;
    game->SpendCurrency(&item, item.PaymentMethod(), 0);
    return true;
}

void BoostsManager::ShowWeaponButton(WeaponItem* weapon) {
    GameObject* buy = Required(*this, m_buyWeaponButton, "m_buyWeaponButton");
    // Without a weapon the button is hidden and keeps its old label, which is replaced before it
    // is shown with the next weapon.
    SetShown(buy, weapon != nullptr);
    if (!weapon) return;
    Label(buy, weapon->PaymentMethod() == PremiumType::None
                   ? LocalisationId::Translate("id_lucky_dip_desc;weapons")
                   : LocalisationId::Translate("id_buy;weapons") + " - " + weapon->Title());
}

// Finishes one choice: fills the current slot, reports the weapon and moves on. From slot 0 the
// counter becomes 1 and the state leaves by "choose_next"; from slot 2 it becomes 3 and the state
// leaves by "exit". The calling state is passed in because the exit must be requested on it. The
// boost store is used unchecked, so callers must have made sure of it.
void BoostsManager::ChooseNextWeapon(PlainState& state) {
    UIBoostDataStore& data = *m_boostData;
    WeaponItem* weapon = data.ActiveWeapon();
    switch (data.WeaponSlot()) {
        case 0: data.SetWeaponSlot0(weapon); break;
        case 1: data.SetWeaponSlot1(weapon); break;
        case 2: data.SetWeaponSlot2(weapon); break;
        default: break;
    }
    // Without an active weapon there is nothing to report, but the slot still counts.
    AnalyticEvent("shipPrepApplied", weapon, ShipManager::Instance().PlayerShip(), m_wasLuckyDip);
    data.SetWeaponSlot(data.WeaponSlot() + 1);
    if (data.WeaponSlot() > 2) {
        state.RequestExit("exit");
        return;
    }
    // The next slot starts with nothing selected. After the last slot the selection stays, and
    // `state_WeaponFlow` clears it on leaving.
    data.SetSelectedWeapon(nullptr);
    state.RequestExit("choose_next");
}

/// Pauses the game for the boost flow, whose states it encloses.
class BoostsManager::state_BoostFlow final : public HandleButtonsState<BoostsManager> {
    STATE(state_BoostFlow, HandleButtonsState<BoostsManager>) {}
    void Enter() override {
        BoostsManager& owner = Require(Owner().Get());
        Ship* ship = ShipManager::Instance().PlayerShip();
        // The wheel's card returns here, and `state_LuckyDip` hides it as the boost wheel spins,
        // so one flow offers it once.
        SetShown(Required(owner, owner.m_boostLuckyDip, "m_boostLuckyDip"), true);
        // The scale is saved and not taken to be 1, so a game that was running at 0.5 goes on at
        // 0.5 afterwards.
        m_timeScale = Time::Scale();
        Time::SetScale(0);
        DialogAnimator::ShowBackground();
        // The values come before the store's update, so that texts refreshed by it carry this
        // ship's numbers and not those of an earlier flow.
        if (ship) owner.ComputeBoostValues(*ship);
        if (owner.m_boostData) owner.m_boostData->UpdateData({});
        if (TheGame* game = TheGame::Instance()) game->RequestPause(true);
        HandleButtonsState::Enter();
    }
    void Exit() override {
        // Undoes `Enter` in reverse order: first the pause, then the background, then the time
        // scale.
        if (TheGame* game = TheGame::Instance()) game->RequestPause(false);
        DialogAnimator::HideBackground();
        Time::SetScale(m_timeScale);
        HandleButtonsState::Exit();
    }

    float m_timeScale = 1;
};

class BoostsManager::state_SelectBoost final : public HandleButtonsState<BoostsManager> {
    STATE(state_SelectBoost, HandleButtonsState<BoostsManager>) {
        EXITS("lucky_dip", "buy_currency", "success", "exit");
    }
    void Enter() override {
        HandleButtonsState::Enter();
        BoostsManager& owner = Require(Owner().Get());
        // A spin sets this flag, and it would otherwise mark a boost bought after returning here
        // as won.
        owner.m_wasLuckyDip = false;
        // Also hides the buy button, so nothing can be bought until a card is pressed.
        owner.SetSelectedBoost(nullptr);
        owner.Show("boosts");
    }
    void Exit() override {
        if (BoostsManager* owner = Owner()) owner->Hide();
        HandleButtonsState::Exit();
    }
    bool HandleButton(std::string_view name, ButtonHandler& button) override {
        BoostsManager& owner = Require(Owner().Get());
        if (IsButton(name, "boost")) {
            // The pressed card's view model is the boost itself. A card without one changes
            // nothing, but its click still counts as handled.
            if (auto* boost = ExtensionMethods::GetViewModel<BoostItem>(&button.GetGameObject()))
                owner.SetSelectedBoost(boost);
            return true;
        }
        if (IsButton(name, "buy")) {
            BoostItem* boost = owner.SelectedBoost();
            if (!boost) return true;
            // The wheel's card is caught before `Buy`, so a spin never goes through payment.
            if (owner.m_boostData && boost == owner.m_boostData->LuckyDipBoost()) {
                RequestExit("lucky_dip");
            } else {
                // `Buy` has already spent the currency when "success" is requested, so the states
                // behind that exit must not charge again.
                RequestExit(Buy(*boost) ? "success" : "buy_currency");
            }
            return true;
        }
        if (IsButton(name, "skip") || IsButton(name, "back")) {
            RequestExit("exit");
            return true;
        }
        return HandleButtonsState::HandleButton(name, button);
    }
};

class BoostsManager::state_ShowBoost final : public HandleButtonsState<BoostsManager> {
    STATE(state_ShowBoost, HandleButtonsState<BoostsManager>) { EXITS("exit"); }
    void Enter() override {
        HandleButtonsState::Enter();
        BoostsManager& owner = Require(Owner().Get());
        // The boost is applied on entering and not by the "continue" button, so the page shows
        // something already in force. Entering this state twice for one purchase would apply it
        // twice.
        owner.ApplyBoost(owner.SelectedBoost(), ShipManager::Instance().PlayerShip(), owner.m_wasLuckyDip);
        owner.Show("boost_result");
    }
    void Exit() override {
        if (BoostsManager* owner = Owner()) owner->Hide();
        HandleButtonsState::Exit();
    }
    bool HandleButton(std::string_view name, ButtonHandler& button) override {
        if (!IsButton(name, "continue")) return HandleButtonsState::HandleButton(name, button);
        RequestExit("exit");
        return true;
    }
};

/// Pauses the game while the three weapon slots are filled, by the states it encloses.
class BoostsManager::state_WeaponFlow final : public HandleButtonsState<BoostsManager> {
    STATE(state_WeaponFlow, HandleButtonsState<BoostsManager>) {}
    void Enter() override {
        BoostsManager& owner = Require(Owner().Get());
        // The store is required here, while the boost flow can do without it: the slots and the
        // selected weapon live in it.
        UIBoostDataStore& data = Require(owner.m_boostData.Get());
        // Subscribed before the selection is cleared below, so that this first change can already
        // hide the buy button.
        data.OnSelectedWeaponChanged.Add(this, [this](WeaponItem* weapon) {
            if (BoostsManager* boosts = Owner()) boosts->ShowWeaponButton(weapon);
        });
        data.CreateWeaponSlots();
        data.UpdateData({});
        m_timeScale = Time::Scale();
        Time::SetScale(0);
        DialogAnimator::ShowBackground();
        data.SetSelectedWeapon(nullptr);
        if (TheGame* game = TheGame::Instance()) game->RequestPause(true);
        HandleButtonsState::Enter();
    }
    void Exit() override {
        if (TheGame* game = TheGame::Instance()) game->RequestPause(false);
        DialogAnimator::HideBackground();
        Time::SetScale(m_timeScale);
        if (BoostsManager* owner = Owner(); owner && owner->m_boostData) {
            // The handler goes before the selection is cleared, so the closing change no longer
            // touches the button. It captures this state, so it must not stay subscribed once the
            // state is left.
            owner->m_boostData->OnSelectedWeaponChanged.RemoveAll(this);
            // The battle begins with no special weapon selected.
            owner->m_boostData->SetSelectedWeapon(nullptr);
        }
        HandleButtonsState::Exit();
    }

    float m_timeScale = 1;
};

class BoostsManager::state_SelectWeapon final : public HandleButtonsState<BoostsManager> {
    STATE(state_SelectWeapon, HandleButtonsState<BoostsManager>) {
        EXITS("info", "lucky_dip", "buy_currency", "success", "exit");
    }
    void Enter() override {
        HandleButtonsState::Enter();
        BoostsManager& owner = Require(Owner().Get());
        UIBoostDataStore& data = Require(owner.m_boostData.Get());
        owner.Show("weapons");
        if (const auto& list = data.WeaponItems()) {
            // Coming back, for example from the info page, the list returns to the active weapon;
            // without one it starts at the first.
            list->SetFocus(data.ActiveWeapon() ? list->IndexOf(data.ActiveWeapon()) : 0);
        }
        owner.m_wasLuckyDip = false;
        // The store counts slots from 0 and the title from 1, so slot 2 is shown as 3.
        data.SetSelectWeaponTitle(Kestrune::Localization::Format("id_weapon_slot;weapons", data.WeaponSlot() + 1));
    }
    void Exit() override {
        if (BoostsManager* owner = Owner()) owner->Hide();
        HandleButtonsState::Exit();
    }
    bool HandleButton(std::string_view name, ButtonHandler& button) override {
        BoostsManager& owner = Require(Owner().Get());
        UIBoostDataStore& data = Require(owner.m_boostData.Get());
        if (IsButton(name, "weapon")) {
            if (auto* weapon = ExtensionMethods::GetViewModel<WeaponItem>(&button.GetGameObject()))
                data.SetSelectedWeapon(weapon);
            return true;
        }
        if (IsButton(name, "info")) {
            RequestExit("info");
            // The click is passed on to the base class as well, unlike those of the other buttons
            // handled here.
            return HandleButtonsState::HandleButton(name, button);
        }
        if (IsButton(name, "buy")) {
            WeaponItem* weapon = data.SelectedWeapon();
            if (!weapon) return true;
            // A weapon may not have its price view model yet; the update makes it, and the next
            // line dereferences it without a check.
            if (!weapon->Currency()) weapon->UpdateData({});
            const CurrenciesViewModel& price = *weapon->Currency();
            // A price of at least 1 in either currency makes the weapon one to buy. With both at 0
            // it stands for the wheel, and nothing is charged.
            if (price.PrimaryCurrency() >= 1 || price.SecondaryCurrency() >= 1) {
                RequestExit(Buy(*weapon) ? "success" : "buy_currency");
            } else {
                RequestExit("lucky_dip");
            }
            return true;
        }
        if (IsButton(name, "skip") || IsButton(name, "back")) {
            RequestExit("exit");
            return true;
        }
        return HandleButtonsState::HandleButton(name, button);
    }
};

class BoostsManager::state_WeaponInfo final : public HandleButtonsState<BoostsManager> {
    STATE(state_WeaponInfo, HandleButtonsState<BoostsManager>) {
        ENTRIES("enter", "info");
        EXITS("choose_next", "exit");
        // Needed because `Enter` may skip the page, in which case `ChooseNextWeapon` requests the
        // exit while the state is still being entered.
        LEAVES_AT_ONCE();
    }
    void Enter() override {
        HandleButtonsState::Enter();
        BoostsManager& owner = Require(Owner().Get());
        UIBoostDataStore& data = Require(owner.m_boostData.Get());
        // Entered by "info", the page is only for reading and fills no slot. Any other entry, or
        // none, means that the active weapon has been chosen and is to be placed.
        m_infoMode = stateReference() && stateReference()->EntryName() == "info";
        WeaponItem* weapon = data.ActiveWeapon();
        // The first time a weapon is chosen its page opens, and "continue" places it. Chosen again
        // for another slot, it has been watched and is placed at once without the page.
        if (m_infoMode || !weapon || !weapon->InfoWatched) {
            owner.Show("weapon_info");
            if (auto* about = Required(owner, owner.m_weaponDescriptionRect, "m_weaponDescriptionRect"))
                about->SetVerticalPosition(1);
        } else {
            owner.ChooseNextWeapon(*this);
        }
        // Marked only after the test above; marked earlier, the page would not open by itself even
        // the first time. Reading it through "info" counts as well.
        if (WeaponItem* active = data.ActiveWeapon()) active->InfoWatched = true;
    }
    void Exit() override {
        if (BoostsManager* owner = Owner()) owner->Hide();
        HandleButtonsState::Exit();
    }
    bool HandleButton(std::string_view name, ButtonHandler& button) override {
        if (!IsButton(name, "continue")) return HandleButtonsState::HandleButton(name, button);
        // Outside the info mode this carries out the placing that `Enter` put off to show the
        // page.
        if (m_infoMode) {
            RequestExit("exit");
        } else if (BoostsManager* owner = Owner()) {
            owner->ChooseNextWeapon(*this);
        }
        return true;
    }

    bool m_infoMode = false;
};

class BoostsManager::state_WeaponSummary final : public HandleButtonsState<BoostsManager> {
    STATE(state_WeaponSummary, HandleButtonsState<BoostsManager>) {
        EXITS("exit");
        LEAVES_AT_ONCE();
    }
    void Enter() override {
        HandleButtonsState::Enter();
        BoostsManager& owner = Require(Owner().Get());
        // The slots are filled from 0 upwards, so an empty first slot is taken to mean that no
        // weapon was chosen, and the summary is skipped.
        if (owner.m_boostData && owner.m_boostData->WeaponSlot0()) {
            owner.Show("weapon_summary");
        } else {
            RequestExit("exit");
        }
    }
    void Exit() override {
        if (BoostsManager* owner = Owner()) owner->Hide();
        HandleButtonsState::Exit();
    }
    bool HandleButton(std::string_view name, ButtonHandler& button) override {
        // There is no early return, so the base class hears of this click too.
        if (IsButton(name, "continue")) RequestExit("exit");
        return HandleButtonsState::HandleButton(name, button);
    }
};

/// Spins the boost wheel when entered by its first entry, else the weapon wheel, and selects what it lands on.
class BoostsManager::state_LuckyDip final : public HandleButtonsState<BoostsManager> {
    STATE(state_LuckyDip, HandleButtonsState<BoostsManager>) {
        ENTRIES("boost", "weapon");
        EXITS("exit");
    }
    static constexpr float Limit = 30;  ///< Real seconds, however the wheel fares.

    void Enter() override {
        HandleButtonsState::Enter();
        BoostsManager& owner = Require(Owner().Get());
        // Read later, when the prize is applied or placed, to report it as won and not bought. The
        // two selecting states reset it.
        owner.m_wasLuckyDip = true;
        m_timer = 0;
        // Without a state reference the boost wheel is the default.
        m_boostWheel = !stateReference() || stateReference()->EntryIndex() == 0;
        std::string content;
        if (m_boostWheel) {
            m_spinner = owner.m_boostSpinner;
            SetShown(owner.m_boostLuckyDip, false);
            content = "boosts_lucky_dip";
        } else {
            m_spinner = owner.m_weaponSpinner;
            if (owner.m_boostData && !owner.m_boostData->AuthoredWeapons().empty()) {
                // The first authored weapon is the wheel's own entry, disabled here once it has
                // been used. `SpinFinished` relies on the same place in the list when it skips
                // that entry.
                if (WeaponItem* dip = owner.m_boostData->AuthoredWeapons().front()) dip->SetDisabled(true);
            }
            content = "weapon_lucky_dip";
        }
        owner.Show(content);
        if (Required(owner, m_spinner, m_boostWheel ? "m_boostSpinner" : "m_weaponSpinner")) {
            m_spinner->Spin();
            m_spinner->OnSpinFinished.Add(this, &state_LuckyDip::SpinFinished);
        }
    }
    void Execute() override {
        // The enclosing flow holds the time scale at 0, so the limit depends on this clock running
        // regardless; scaled time would never reach it.
        m_timer += TimeManager::deltaTime();
        // A wheel that does not report ends here, and the selection stays as it was before the
        // spin.
        if (m_timer > Limit) RequestExit("exit");
    }
    void Exit() override {
        // After a timeout the wheel may still be turning. Were it still subscribed, its late
        // result would change the selection and request an exit from a state already left.
        if (m_spinner) m_spinner->OnSpinFinished.RemoveAll(this);
        if (BoostsManager* owner = Owner()) owner->Hide();
        HandleButtonsState::Exit();
    }
    void SpinFinished(int segment) {
        BoostsManager& owner = Require(Owner().Get());
        UIBoostDataStore& data = Require(owner.m_boostData.Get());
        if (m_boostWheel) {
            // The order is the wheel's: segment 0 is ammunition, 1 reload, 2 health and 3 damage.
            // It must match the segments as the content lays them out, or the player gets another
            // boost than the one pointed at.
            const std::array<BoostItem*, 4> boosts{data.AmmoBoost(), data.ReloadBoost(), data.HealthBoost(),
                                                   data.DamageBoost()};
            if (segment >= 0 && segment < 4) owner.SetSelectedBoost(boosts[segment]);
        } else if (HasIndex(data.AuthoredWeapons(), segment + 1)) {
            // Shifted by one past the wheel's own entry. With four authored weapons, segment 0
            // gives index 1 and segment 2 the last, index 3; segment 3 has no weapon and leaves
            // the selection alone.
            data.SetSelectedWeapon(data.AuthoredWeapons()[segment + 1]);
        }
        RequestExit("exit");
    }

    float m_timer = 0;
    Ref<LuckyDipSpinner> m_spinner;
    bool m_boostWheel = true;
};
