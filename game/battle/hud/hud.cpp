/*
 * Runs the battle display: health bars, ammunition, gold, telescope, objective progress and the
 * result message. The Hud holds the widgets and the methods that write to them, while its nested
 * states decide when they are used. The in-battle state subscribes to the player's ship, the
 * objective and the global data on Enter, fills the widgets once, then lets events keep them
 * current until Exit unsubscribes. Awards travel as pooled icons whose arrival calls back into the
 * Hud, which updates the counter and returns the icon. The result message reports its progress
 * through AnimationEvent.
 */
#include "game/battle/hud/hud.h"

#include <array>
#include <cmath>

#include "engine/assets/required.h"
#include "engine/device/screen.h"
#include "engine/reflection/reflect.h"
#include "framework/core/game_object_groups.h"
#include "framework/core/pools/object_manager.h"
#include "framework/motion/paths/follow_script.h"
#include "framework/ui/faders/fade_controller.h"
#include "framework/ui/widgets/ammo_info.h"
#include "framework/ui/widgets/gold_award.h"
#include "game/battle/hud/health_bar.h"
#include "game/battle/hud/indicators.h"
#include "game/battle/hud/objective_progress.h"
#include "game/battle/hud/reload_bar.h"
#include "game/battle/hud/replay_control.h"
#include "game/battle/objectives/objective_data.h"
#include "game/battle/objectives/objective_quest.h"
#include "game/battle/objectives/tag_lookup.h"
#include "game/battle/statistics.h"
#include "game/battle/the_game.h"
#include "game/combat/damage/destructable_group.h"
#include "game/combat/destructable.h"
#include "game/combat/ship.h"
#include "game/combat/ship_manager.h"
#include "game/combat/turrets/ammo_manager.h"
#include "game/items/economy_data.h"
#include "game/items/property_names.h"
#include "game/items/ship_properties.h"
#include "game/items/weapon_item.h"
#include "game/progress/data_access.h"
#include "game/progress/marlowind.h"
#include "game/views/battle_view_model.h"
#include "game/views/ui_boost_data_store.h"
#include "game/views/ui_global_data_store.h"

REFLECT(Hud, StateBehaviour) {
    FIELD_AS(PlayerHealth, "PlayerHealth");
    FIELD_AS(EnemyHealth, "EnemyHealth");
    FIELD(m_primaryCanvas);
    FIELD(m_groups);
    FIELD(m_boostData);
    FIELD(m_ammoInfo);
    FIELD(m_reloadBar);
    FIELD_AS(FiringZone, "FiringZone");
    FIELD(m_ammoAwardTarget);
    FIELD(m_ammoAwardPrefab);
    FIELD(m_goldAmount);
    FIELD(m_goldTarget);
    FIELD(m_goldAwardPrefab);
    FIELD(m_silverAwardPrefab);
    FIELD(m_bronzeAwardPrefab);
    FIELD(m_messageAnimator);
    FIELD(m_failureReason);
    FIELD(m_playerIcon);
    FIELD(m_enemyIcon);
    FIELD(m_progress);
    FIELD(m_indicators);
    FIELD(m_canvas);
    FIELD(m_parentForAwards);
    FIELD(m_weaponsPanel);
    FIELD(m_teleScopeRoot);
    FIELD(m_teleScopeLens);
    FIELD(m_telescopeButton);
    FIELD(m_telescopeLockedOn);
    FIELD(m_pauseButton);
    FIELD(m_objectiveProgress);
    FIELD(m_replayControl);
    PROPERTY(CurrentGold);
    METHOD(SetIndicatorsOn);
    METHOD(AnimationEvent);
    METHOD(ShowTelescope);
    METHOD(HideTelescope);
    METHOD(MimicPauseButton);
    METHOD(UpdateHealth);
    METHOD(UpdateAmmo);
}

namespace {

// Asks for the manager's existence first, so callers only have to deal with a null ship.
Ship* PlayerShip() { return ShipManager::Available() ? ShipManager::Instance().PlayerShip() : nullptr; }

// Takes the getter as a member pointer, so one function covers each property. A missing ship,
// property set or value reads as 0.
float Stat(const Ship* ship, Kestrune::PropertyValue* (ShipProperties::*stat)() const) {
    if (!ship || !ship->Properties()) return 0;
    const Kestrune::PropertyValue* value = (*ship->Properties().*stat)();
    return value ? value->Value : 0;
}

}  // namespace

void Hud::Enter() {
    StateBehaviour::Enter();
    SetGroup("None");
    *s_instance = this;
}

void Hud::Start() {
    // SetTelescope moves the telescope only once this rectangle is known.
    if (m_teleScopeRoot) m_telescopeRect = m_teleScopeRoot->GetComponent<RectTransform>();
}

void Hud::SetCurrentGold(int gold) {
    m_currentGold = gold;
    if (m_goldAmount) m_goldAmount->SetText(ToText(gold));
}

// Empty both without groups and when the groups report no current one.
std::optional<std::string> Hud::Group() const { return m_groups ? m_groups->CurrentGroupName() : std::nullopt; }

void Hud::SetGroup(std::string_view name) {
    if (m_groups) m_groups->SetCurrentGroupName(name);
    // The ammunition counter wakes when its group first shows, and then shows a count whatever it was told before.
    const Ship* ship = PlayerShip();
    if (const AmmoManager* ammo = ship ? ship->Ammo() : nullptr; ammo && m_ammoInfo)
        m_ammoInfo->SetInfiniteAmmo(ammo->InfiniteAmmo());
}

void Hud::SetIndicatorsOn(bool on) {
    if (m_indicators) m_indicators->GetGameObject().SetActive(on);
}

float Hud::NormalizedFireDistance(const Vector2& screenPoint) const {
    const float height = static_cast<float>(Screen::Height());
    // Without a zone of its own the whole screen is the firing zone.
    if (!FiringZone) return height > 0 ? screenPoint.y / height : 0;
    const float low = FiringZone->GetAnchors().min.y * height;
    const float high = FiringZone->GetAnchors().max.y * height;
    // The result is not clamped. For anchors at 0.2 and 0.8 on a screen 1000 high the zone runs
    // from 200 to 800: a point at 500 gives 0.5, one at 900 about 1.17 and one at 100 about -0.17.
    // A zone of no height gives 0.
    return high != low ? (screenPoint.y - low) / (high - low) : 0;
}

// Passes the id on to whoever listens, such as the state that shows the result message.
void Hud::AnimationEvent(const std::string& id) { OnAnimationEvent(id); }

void Hud::ShowTelescope() {
    if (m_teleScopeRoot) m_teleScopeRoot->Show();
}
void Hud::HideTelescope() {
    if (m_teleScopeRoot) m_teleScopeRoot->Hide();
}

void Hud::SetTelescope(float x, float y, float size, bool targetAcquired) {
    if (!m_primaryCanvas) return;
    // Whole pixels, so that the telescope does not rest between two of them.
    const Vector2 pixel(std::nearbyint(x), std::nearbyint(y));
    if (m_telescopeRect) {
        // A point that cannot be mapped leaves the telescope where it was; its size and lock mark
        // are still updated.
        if (const std::optional<Vector2> local = m_primaryCanvas->ScreenToLocal(pixel))
            m_telescopeRect->SetAnchoredPosition(*local);
    }
    // The size comes in pixels and the layout wants canvas units: 300 pixels at a canvas scale of
    // 1.5 are 200 units.
    const float scale = m_primaryCanvas->GetTransform().LocalScale().x;
    const float side = scale != 0 ? size / scale : 0;
    if (m_teleScopeLens) m_teleScopeLens->SetMinSize({side, side});
    if (m_telescopeLockedOn) m_telescopeLockedOn->SetActive(targetAcquired);
}

void Hud::ShowObjectResultMessage() {
    const UIGlobalDataStore* data = DataAccess::GlobalData();
    // Without global data or a last battle the message is that of a success.
    const bool success = !data || !data->LastBattle() || data->LastBattle()->Result() == ObjectiveResult::Success;
    Animator* animator = Required(*this, m_messageAnimator, "m_messageAnimator");
    if (!animator) return;
    if (success) return animator->SetTrigger("success");
    // The text is set before the trigger, so the animation starts with the right reason. Without a
    // text the animation still plays.
    if (auto* reason = Required(*this, m_failureReason, "m_failureReason"))
        reason->SetTextID(std::string(Marlowind::ResultMessageID()));
    animator->SetTrigger("failed");
}

void Hud::MimicPauseButton() {
    if (m_pauseButton && m_pauseButton->GetGameObject().ActiveInHierarchy())
        m_pauseButton->StateBehaviourButton("pause_button");
}

void Hud::AwardGold(GoldAward& award) {
    // The counter rises when the coin arrives, not when the award is made.
    SetCurrentGold(m_currentGold + award.Value());
    // The icon raises its event in every frame after arrival and is used again from the pool. A
    // listener left on it would be paid again on a later flight.
    award.OnFinished.Remove(this, &Hud::AwardGold);
    ObjectManager::Instance().ReturnInstance(&award);
}

void Hud::AwardAmmo(GoldAward& award) {
    Ship* ship = PlayerShip();
    Kestrune::PropertyValue* total = ship && ship->Properties() ? ship->Properties()->TotalAmmo() : nullptr;
    // Without a player ship there is nothing to grant.
    if (total) {
        // The ammunition is granted to the ship here, on arrival; until then the icon alone
        // carries it.
        total->Value += static_cast<float>(award.Value());
        if (auto* ammo = Required(*this, m_ammoInfo, "m_ammoInfo")) ammo->SetValue(static_cast<int>(total->Value));
    }
    // Done with or without a ship, so that the icon goes back to the pool in either case.
    award.OnFinished.Remove(this, &Hud::AwardAmmo);
    ObjectManager::Instance().ReturnInstance(&award);
}

// Sets the value by force, so that the flash does not trail as it would after a hit. Without a
// ship the bar is empty.
void Hud::UpdateHealth() { PlayerHealth->SetForceValue(Stat(PlayerShip(), &ShipProperties::Health)); }

void Hud::UpdateAmmo() {
    if (auto* ammo = Required(*this, m_ammoInfo, "m_ammoInfo"))
        ammo->SetValue(static_cast<int>(Stat(PlayerShip(), &ShipProperties::TotalAmmo)));
}

void Hud::Check(ContentCheck& check) const {
    // These are the references that this class passes through Required when it shows counters,
    // awards and results. A new use of that kind belongs in this list too.
    CheckGiven(check, {{m_ammoInfo, "m_ammoInfo"},
                       {m_messageAnimator, "m_messageAnimator"},
                       {m_failureReason, "m_failureReason"},
                       {m_ammoAwardPrefab, "m_ammoAwardPrefab"},
                       {m_ammoAwardTarget, "m_ammoAwardTarget"},
                       {m_goldAwardPrefab, "m_goldAwardPrefab"},
                       {m_silverAwardPrefab, "m_silverAwardPrefab"},
                       {m_bronzeAwardPrefab, "m_bronzeAwardPrefab"},
                       {m_goldTarget, "m_goldTarget"},
                       {m_parentForAwards, "m_parentForAwards"}});
}

void Hud::InitialiseObjectiveProgress() {
    // Hidden first, so that each early return below leaves the display off.
    m_objectiveProgress->GetGameObject().SetActive(false);
    // Drops the pointer without unsubscribing, so CloseObjectiveProgress must have run for an
    // earlier battle.
    m_destructableGroup = nullptr;
    const TheGame* game = TheGame::Instance();
    const ObjectiveData* objective = game ? game->CurrentObjectiveData() : nullptr;
    const ObjectiveQuest* quest = objective ? objective->Objective.Get() : nullptr;
    // The display has one count, so it is used only for a quest with exactly one requirement.
    if (!quest || quest->Requirements.size() != 1) return;
    const auto* wanted = dynamic_cast<const RequirementInteractionState*>(quest->Requirements.front().Get());
    SceneRoot* root = SceneRoot::Instance();
    if (!wanted || wanted->InteractionTags.empty() || !root) return;
    // Only the first tag and the first group found with it are followed.
    const std::vector<DestructableGroup*> groups =
        FindWithTag<DestructableGroup>(*root, wanted->InteractionTags.front().Get());
    if (groups.empty()) return;
    m_destructableGroup = groups.front();
    m_objectiveProgress->GetGameObject().SetActive(true);
    // Gives the display both the number of objects in the group and the number that is enough to
    // count as destroyed.
    m_objectiveProgress->Initialise(CountOf(m_destructableGroup->Destructables()),
                                    m_destructableGroup->MinCountForDestroyed());
    m_destructableGroup->OnNumDestroyedChanged.Add(this, &Hud::HandleNumDestroyedChanged);
}

void Hud::HandleNumDestroyedChanged(int destroyed) { m_objectiveProgress->SetNumDestroyed(destroyed); }

void Hud::CloseObjectiveProgress() {
    if (m_destructableGroup) m_destructableGroup->OnNumDestroyedChanged.Remove(this, &Hud::HandleNumDestroyedChanged);
    // Clearing the group makes a second call do nothing.
    m_destructableGroup = nullptr;
}

// In battle

void Hud::state_HudInBattle::Enter() {
    HandleButtonsState<Hud>::Enter();
    Hud& hud = *Owner();
    hud.SetGroup("None");
    // The indicators stay off at the start of the battle; Initialise below only hands them the
    // objective.
    hud.SetIndicatorsOn(false);
    if (hud.m_weaponsPanel) hud.m_weaponsPanel->Show();

    m_playerShip = PlayerShip();
    if (m_playerShip) {
        if (Destructable* hull = m_playerShip->GetDestructable())
            hull->OnDamaged.Add(this, &state_HudInBattle::PlayerShipHit);
        m_playerShip->OnShotFired.Add(this, &state_HudInBattle::OnShotFired);
        // No shot was fired; the call fills the counter from the ship's ammunition straight away.
        OnShotFired(*m_playerShip);
        if (hud.m_reloadBar) hud.m_reloadBar->SetAmmo(m_playerShip->Ammo());
    }

    TheGame* game = TheGame::Instance();
    // Kept for the whole state, so that Exit unsubscribes from the same objective even if the game
    // has moved on to another.
    m_objective = game ? game->CurrentObjectiveData() : nullptr;
    const float enemyHealth = m_objective ? m_objective->TotalEnemyHealth() : 0;
    if (m_objective) {
        m_objective->OnEnemyHit.Add(this, &state_HudInBattle::HandleOnEnemyHit);
        m_objective->OnAward.Add(this, &state_HudInBattle::HandleAward);
    }

    // The undamaged ship fills two thirds of its bar.
    const float health = Stat(m_playerShip, &ShipProperties::Health);
    // The upper limit has to be set before the value, which is turned into a fill at once.
    hud.PlayerHealth->MaxValue = 1.5f * health;
    hud.PlayerHealth->SetForceValue(health);
    // The full enemy strength fills about 91 percent, as 100 of 110. Without an objective both
    // limits are 0 and the bar is empty.
    hud.EnemyHealth->MaxValue = 1.1f * enemyHealth;
    hud.EnemyHealth->SetForceValue(enemyHealth);

    const Statistics* stats = TheGame::ObjectiveStats();
    // Starts from the gold already counted in the statistics, so the display does not fall back to
    // 0 when the state is entered midway.
    hud.SetCurrentGold(stats ? stats->SecondaryPiliged.value : 0);
    if (auto* ammo = Required(hud, hud.m_ammoInfo, "m_ammoInfo"))
        ammo->SetValue(static_cast<int>(Stat(m_playerShip, &ShipProperties::TotalAmmo)));

    if (m_objective && hud.m_indicators) hud.m_indicators->Initialise(*m_objective);
    hud.InitialiseObjectiveProgress();

    // The button needs a ship that allows the telescope; HandleForceTelescope may change this
    // later.
    if (hud.m_telescopeButton)
        hud.m_telescopeButton->GetGameObject().SetActive(m_playerShip && m_playerShip->AllowTelescope());
    if (UIGlobalDataStore* data = DataAccess::GlobalData())
        data->OnForceTeleScope.Add(this, &state_HudInBattle::HandleForceTelescope);
    if (hud.m_replayControl) hud.m_replayControl->Activate();
}

bool Hud::state_HudInBattle::HandleButton(std::string_view name, ButtonHandler& button) {
    static constexpr std::array<std::string_view, 3> buttons{"weapon0", "weapon1", "weapon2"};
    for (int slot = 0; slot < CountOf(buttons); ++slot) {
        if (!GameExtensionMethods::IsButton(name, buttons[slot])) continue;
        if (UIBoostDataStore* data = Owner()->m_boostData) {
            WeaponItem* weapon = slot == 0   ? data->WeaponSlot0()
                                 : slot == 1 ? data->WeaponSlot1()
                                             : data->WeaponSlot2();
            // Pressing the button of the selected weapon again clears the selection.
            data->SetSelectedWeapon(data->SelectedWeapon() == weapon ? nullptr : weapon);
        }
        // A weapon button counts as handled even without boost data, so it does not reach the
        // general handler.
        return true;
    }
    return HandleButtonsState<Hud>::HandleButton(name, button);
}

void Hud::state_HudInBattle::Execute() {
    Hud& hud = *Owner();
    if (!m_playerShip || !hud.m_progress) return;
    // While the ship is not following a path, the progress keeps its last value.
    if (m_playerShip->Following()) hud.m_progress->SetValue(m_playerShip->NormalizedPathDistance(nullptr));
}

void Hud::state_HudInBattle::Exit() {
    Hud& hud = *Owner();
    hud.SetGroup("None");
    if (hud.m_replayControl) hud.m_replayControl->Deactivate();
    HandleButtonsState<Hud>::Exit();
    if (Ship* ship = PlayerShip()) {
        if (Destructable* hull = ship->GetDestructable())
            hull->OnDamaged.Remove(this, &state_HudInBattle::PlayerShipHit);
        ship->OnShotFired.Remove(this, &state_HudInBattle::OnShotFired);
    }
    if (m_objective) {
        m_objective->OnEnemyHit.Remove(this, &state_HudInBattle::HandleOnEnemyHit);
        m_objective->OnAward.Remove(this, &state_HudInBattle::HandleAward);
    }
    // Stopped only after the objective's events are gone, so none of them reaches this state while
    // it closes down.
    if (hud.m_indicators) hud.m_indicators->Stop();
    if (UIGlobalDataStore* data = DataAccess::GlobalData())
        data->OnForceTeleScope.Remove(this, &state_HudInBattle::HandleForceTelescope);
    hud.CloseObjectiveProgress();
}

void Hud::state_HudInBattle::OnShotFired(Ship& ship) {
    Hud& hud = *Owner();
    const AmmoManager* ammo = ship.Ammo();
    if (!hud.m_ammoInfo || !ammo) return;
    // Set with every shot, so that a change to or from endless ammunition shows by the next one.
    hud.m_ammoInfo->SetInfiniteAmmo(ammo->InfiniteAmmo());
    hud.m_ammoInfo->SetValue(static_cast<int>(ammo->TotalAmmo()));
}

void Hud::state_HudInBattle::PlayerShipHit(IDestructable& destructable, float, Transform*) {
    Hud& hud = *Owner();
    // Passes the plain health, which the limit set in Enter scales. SetValue lets the flash trail
    // the loss.
    hud.PlayerHealth->SetValue(destructable.Health());
    if (hud.m_playerIcon) hud.m_playerIcon->SetTrigger("hit");
}

void Hud::state_HudInBattle::HandleOnEnemyHit(IDestructable&, float) {
    Hud& hud = *Owner();
    // The bar shows the objective's enemy health as a whole, not that of the object that was hit.
    if (m_objective) hud.EnemyHealth->SetValue(m_objective->EnemyHealth());
    if (hud.m_enemyIcon) hud.m_enemyIcon->SetTrigger("hit");
}

void Hud::state_HudInBattle::HandleAward(IDestructable& destructable, const Kestrune::PropertyValue& value) {
    // Awards are told apart by the hash of their property. One of another kind is ignored.
    const int id = value.Hash();
    if (id == PropertyNames::c_award_coins) {
        AwardCoins(&destructable.transform(), EconomyData::AwardCoins(value));
    } else if (id == PropertyNames::c_award_ammo) {
        AwardAmmo(&destructable.transform(), static_cast<int>(value.Value));
    } else if (id == PropertyNames::c_award_health) {
        const Ship* ship = PlayerShip();
        // The health is only displayed here, not granted. It needs no flying icon, so the bar is
        // set at once.
        if (ship && ship->GetDestructable()) Owner()->PlayerHealth->SetForceValue(ship->GetDestructable()->Health());
    }
}

void Hud::state_HudInBattle::AwardCoins(Transform* source, int gold) {
    Hud& hud = *Owner();
    float delay = 0;
    // The last coin keeps its full worth, so the counter may end above the award.
    for (int left = gold; left >= 1; delay += 0.15f) {
        GoldAward* prefab = left >= 50   ? hud.m_goldAwardPrefab.Get()
                            : left >= 25 ? hud.m_silverAwardPrefab.Get()
                                         : hud.m_bronzeAwardPrefab.Get();
        const int worth = left >= 50 ? 50 : left >= 25 ? 25 : 5;
        // Checked for each coin because the template depends on what is left. A missing reference
        // ends the award at this point.
        if (!Required(hud, prefab, "coin template for " + std::to_string(worth)) ||
            !Required(hud, hud.m_parentForAwards, "m_parentForAwards") ||
            !Required(hud, hud.m_goldTarget, "m_goldTarget"))
            return;
        GoldAward& award = Require(ObjectManager::Instance().CreateInstance(*prefab));
        award.GetGameObject().SetActive(true);
        award.Initialise(*hud.m_parentForAwards, *hud.m_goldTarget, source, worth, delay);
        // The listener is the Hud and not this state, so coins still in flight when the state
        // exits are paid all the same.
        award.OnFinished.Add(&hud, &Hud::AwardGold);
        left -= worth;
    }
}

void Hud::state_HudInBattle::RefreshAmmo() {
    Hud& hud = *Owner();
    // Does the work of OnShotFired for the ship stored on Enter, and copes with there being none.
    const AmmoManager* ammo = m_playerShip ? m_playerShip->Ammo() : nullptr;
    if (!ammo || !hud.m_ammoInfo) return;
    hud.m_ammoInfo->SetInfiniteAmmo(ammo->InfiniteAmmo());
    hud.m_ammoInfo->SetValue(static_cast<int>(ammo->TotalAmmo()));
}

void Hud::state_HudInBattle::AwardAmmo(Transform* source, int ammo) {
    Hud& hud = *Owner();
    float delay = 0;
    for (int left = ammo; left >= 1; delay += 0.15f) {
        // Unlike the coins, the last icon carries just the rest: 12 rounds fly as 5, 5 and 2.
        const int worth = std::min(5, left);
        // Brings the counter up to the ship's present total before the icon sets off; its own
        // share is added in Hud::AwardAmmo.
        RefreshAmmo();
        if (!Required(hud, hud.m_ammoAwardPrefab, "m_ammoAwardPrefab") ||
            !Required(hud, hud.m_parentForAwards, "m_parentForAwards") ||
            !Required(hud, hud.m_ammoAwardTarget, "m_ammoAwardTarget"))
            return;
        GoldAward& award = Require(ObjectManager::Instance().CreateInstance(*hud.m_ammoAwardPrefab));
        award.GetGameObject().SetActive(true);
        award.Initialise(*hud.m_parentForAwards, *hud.m_ammoAwardTarget, source, worth, delay);
        award.OnFinished.Add(&hud, &Hud::AwardAmmo);
        left -= worth;
    }
}

void Hud::state_HudInBattle::HandleForceTelescope(bool on) {
    // Shows or hides the button that opens the telescope, not the telescope itself.
    if (RectTransform* button = Owner()->m_telescopeButton) button->GetGameObject().SetActive(on);
}

// After the battle

void Hud::state_HudPostBattle::Enter() {
    Owner()->SetGroup("PostBattle");
    State<Hud>::Enter();
}

void Hud::state_ShowResultMessage::Enter() {
    Owner()->ShowObjectResultMessage();
    // The animation's events arrive by way of Hud::AnimationEvent. Exit removes the listener, so
    // later animations do not reach a state that has ended.
    Owner()->OnAnimationEvent.Add(this, &state_ShowResultMessage::HandleOnAnimationEvent);
}

void Hud::state_ShowResultMessage::Exit() {
    Owner()->OnAnimationEvent.Remove(this, &state_ShowResultMessage::HandleOnAnimationEvent);
    State<Hud>::Exit();
}
