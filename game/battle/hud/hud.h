#pragma once

#include "engine/animation/animator.h"
#include "engine/ui/controls/slider.h"
#include "engine/ui/layout/layout.h"
#include "engine/ui/text/text.h"
#include "framework/core/states/state_behaviour.h"
#include "framework/ui/buttons/handle_buttons_state.h"
#include "framework/ui/localisation/label.h"

class AmmoInfo;
class ButtonHandler;
class Destructable;
class IDestructable;
class DestructableGroup;
class FadeController;
class GameObjectGroups;
class GoldAward;
class HealthBar;
class Indicators;
class ObjectiveData;
class ObjectiveProgress;
class ReloadBar;
class ReplayControl;
class Ship;
class UIBoostDataStore;
namespace Kestrune {
class PropertyValue;
}

/// The battle's head-up display: health bars, ammunition, reload, gold, award fly-outs, the telescope, the weapons,
/// the route and objective progress, the off-screen badges, the replay buttons and the result message. It only shows
/// values, except that an ammunition fly-out grants its ammunition when it lands.
class Hud final : public StateBehaviour {
public:
    class state_HudInBattle;
    class state_HudPostBattle;
    class state_ShowResultMessage;

    /// The HUD entered last; never cleared.
    static Hud* Instance() { return *s_instance; }

    Ref<HealthBar> PlayerHealth;
    Ref<HealthBar> EnemyHealth;
    Ref<RectTransform> FiringZone;  ///< The band in which the player aims; only its vertical anchors count.
    /// Raised for each event that the HUD's animation clips send up.
    Event<std::string_view> OnAnimationEvent;

    void Enter() override;
    void Exit() override {}

    int CurrentGold() const { return m_currentGold; }
    void SetCurrentGold(int gold);
    std::optional<std::string> Group() const;
    void SetGroup(std::string_view name);
    void SetIndicatorsOn(bool on);
    UIBoostDataStore* BoostsData() const { return m_boostData; }
    FadeController* WeaponsPanel() const { return m_weaponsPanel; }
    ::Indicators* Indicators() const { return m_indicators; }

    /// 0 on the firing zone's lower edge and 1 on its upper, beyond them outside.
    float NormalizedFireDistance(const Vector2& screenPoint) const;
    /// The receiver of the clips' "AnimationEvent".
    void AnimationEvent(const std::string& id);
    void OnAmmoInfoPressed(AmmoInfo&) {}
    void SelectAmmo(AmmoInfo&) {}
    void ShowTelescope();
    void HideTelescope();
    /// The lens's centre and diameter in window pixels, and whether it holds a target.
    void SetTelescope(float x, float y, float size, bool targetAcquired);
    void ShowObjectResultMessage();
    /// As a tap on the pause button would, while that button is shown.
    void MimicPauseButton();
    void AwardGold(GoldAward& award);
    void AwardAmmo(GoldAward& award);
    void UpdateHealth();
    void UpdateAmmo();
    void InitialiseObjectiveProgress();
    void CloseObjectiveProgress();
    void HandleNumDestroyedChanged(int destroyed);

private:
    REFLECTED(Hud);
    void Check(ContentCheck& check) const override;
    void Start() override;
    friend class state_HudInBattle;

    Ref<RectTransform> m_primaryCanvas;
    Ref<GameObjectGroups> m_groups;
    Ref<UIBoostDataStore> m_boostData;
    Ref<AmmoInfo> m_ammoInfo;
    Ref<ReloadBar> m_reloadBar;
    Ref<RectTransform> m_ammoAwardTarget;
    Ref<GoldAward> m_ammoAwardPrefab;
    Ref<Text> m_goldAmount;
    Ref<RectTransform> m_goldTarget;
    Ref<GoldAward> m_goldAwardPrefab;    ///< Worth 50.
    Ref<GoldAward> m_silverAwardPrefab;  ///< Worth 25.
    Ref<GoldAward> m_bronzeAwardPrefab;  ///< Worth 5.
    Ref<Animator> m_messageAnimator;
    Ref<Kestrune::Label> m_failureReason;
    Ref<Animator> m_playerIcon;
    Ref<Animator> m_enemyIcon;
    Ref<Slider> m_progress;
    Ref<::Indicators> m_indicators;
    Ref<RectTransform> m_canvas;
    Ref<RectTransform> m_parentForAwards;
    Ref<FadeController> m_weaponsPanel;
    Ref<FadeController> m_teleScopeRoot;
    Ref<LayoutElement> m_teleScopeLens;
    Ref<RectTransform> m_telescopeButton;
    Ref<GameObject> m_telescopeLockedOn;
    Ref<ButtonHandler> m_pauseButton;
    Ref<ObjectiveProgress> m_objectiveProgress;
    Ref<ReplayControl> m_replayControl;
    int m_currentGold = 0;
    Ref<DestructableGroup> m_destructableGroup;
    Ref<RectTransform> m_telescopeRect;

    static inline WorldLocal<Ref<Hud>> s_instance;
};

/// While an objective is fought: the HUD follows the player ship, the objective and the global store.
class Hud::state_HudInBattle final : public HandleButtonsState<Hud> {
public:
    void Enter() override;
    void Execute() override;
    void Exit() override;

    /// Sends fly-outs of 50, 25 and 5 from above the source to the gold counter, 0.15 s apart.
    void AwardCoins(Transform* source, int gold);
    /// Sends fly-outs of at most 5 to the ammunition counter, 0.15 s apart.
    void AwardAmmo(Transform* source, int ammo);

private:
    STATE(state_HudInBattle, HandleButtonsState<Hud>) {}
    void OnShotFired(Ship& ship);
    void PlayerShipHit(IDestructable& destructable, float damage, Transform* damagedBy);
    void HandleOnEnemyHit(IDestructable& destructable, float damage);
    void HandleAward(IDestructable& destructable, const Kestrune::PropertyValue& value);
    void HandleForceTelescope(bool on);
    void RefreshAmmo();
    /// "weapon0" to "weapon2" select the special weapon of their slot for the next shot, or put it away again.
    bool HandleButton(std::string_view name, ButtonHandler& button) override;

    Ref<Ship> m_playerShip;
    Ref<ObjectiveData> m_objective;
};

/// After an objective.
class Hud::state_HudPostBattle final : public State<Hud> {
public:
    void Enter() override;

private:
    STATE(state_HudPostBattle) {}
};

/// Plays the result message, and leaves when its clip says so.
class Hud::state_ShowResultMessage final : public State<Hud> {
public:
    void Enter() override;
    void Exit() override;

private:
    STATE(state_ShowResultMessage) { EXITS("exit"); }
    void HandleOnAnimationEvent(std::string_view) { RequestExit("exit"); }
};
