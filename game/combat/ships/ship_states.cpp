// The states that a ship's graph strings together; which follows which exit is the graph's business.
#include "engine/device/device.h"
#include "engine/device/screen.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/ui/ui_events.h"
#include "framework/core/states/state.h"
#include "framework/core/time_manager.h"
#include "framework/motion/cameras/camera_controller.h"
#include "framework/motion/cameras/camera_pos.h"
#include "framework/motion/paths/weigh_point_follow.h"
#include "framework/motion/projectile_utils.h"
#include "framework/ui/buttons/handle_buttons_state.h"
#include "framework/ui/faders/fade_controller.h"
#include "framework/ui/faders/fade_panel.h"
#include "framework/ui/game_extension_methods.h"
#include "game/battle/hud/hud.h"
#include "game/battle/the_game.h"
#include "game/combat/destructable.h"
#include "game/combat/ship.h"
#include "game/combat/ship_manager.h"
#include "game/combat/ships/ship_combat.h"
#include "game/combat/throwables/deflector_swipe.h"
#include "game/combat/turrets/ammo_manager.h"
#include "game/combat/turrets/ship_turret.h"
#include "game/combat/turrets/telescope_cam.h"
#include "game/harbour/harbor_scene.h"
#include "game/items/economy_data.h"
#include "game/items/property_values.h"
#include "game/items/ship_properties.h"
#include "game/items/weapon_item.h"
#include "game/progress/data_access.h"
#include "game/script/dialog_manager.h"
#include "game/views/ui_boost_data_store.h"

/// Waits in the harbour, or before the battle, until the ship is activated.
class Ship::state_Harbour final : public State<Ship> {
    STATE(state_Harbour) {}
    void Enter() override { Owner()->OnActivateShip.Add(this, &state_Harbour::HandleActivate); }
    void Exit() override { Owner()->OnActivateShip.RemoveAll(this); }
    void HandleActivate(Ship&) { RequestExit("exit"); }
};

/// Sails the intro, up to the route's first snapshot, and waits for the battle to start.
class Ship::state_PreBattle final : public State<Ship> {
    STATE(state_PreBattle) { EXITS("player", "enemy"); }

    void Enter() override {
        Ship& ship = *Owner();
        m_wpf = Cast<WeighPointFollow>(ship.Following());
        ship.ShowShip(true);
        if (ShipCameraPoints* points = ship.CameraPoints()) points->GetGameObject().SetActive(false);
        if (FollowScript* follow = ship.Following()) follow->Reset(ship.Locomotion);
        if (m_wpf && !m_wpf->Snapshots().empty() && m_wpf->Path()) {
            m_introLength = m_wpf->Path()->GetNormalizedDistance(m_wpf->Snapshots().front().position, nullptr);
            // Kept on from one objective to the next.
            m_introSail = true;
        }
        ship.RequestStartBattle.Add(this, &state_PreBattle::HandleStartBattle);
    }
    void Execute() override {
        Ship& ship = *Owner();
        if (m_introSail && ship.NormalizedPathDistance(ship.Locomotion.ActivePoint.Get()) < m_introLength)
            ship.FollowPath(true);
    }
    void Exit() override { Owner()->RequestStartBattle.RemoveAll(this); }
    // The fleet manager marks the player's ship.
    void HandleStartBattle() { RequestExit(Owner()->IsPlayer() ? "player" : "enemy"); }

    Ref<WeighPointFollow> m_wpf;
    float m_introLength = 0;
    bool m_introSail = false;
};

/// Brings the ship to a stop along its route.
class Ship::state_PostBattle final : public State<Ship> {
    STATE(state_PostBattle) { EXITS(); }
    void Execute() override {
        Ship& ship = *Owner();
        if (!ship.SailingEnabled()) return;
        ship.Locomotion.DesiredSpeed = 0;
        if (FollowScript* follow = ship.Following()) follow->Move(ship.Locomotion, Time::DeltaTime());
    }
};

/// Sinks the ship: a computer ship at once, the player's after the screen fades and a short run on its sink camera.
class Ship::state_Sunk final : public State<Ship> {
    STATE(state_Sunk) { EXITS(); }

    void Enter() override {
        Ship& ship = *Owner();
        if (ship.IsPlayer()) {
            FadePanel::FadeOut();
            m_sunk = false;
            m_fadingOut = true;
        } else {
            ship.SinkShip();
            m_sunk = true;
        }
    }
    void Execute() override {
        Ship& ship = *Owner();
        if (m_sunk) return;
        if (m_fadingOut) {
            if (!FadePanel::Finished()) return;
            FadePanel::FadeIn();
            CameraController* controller = CameraController::Main();
            if (controller && ship.SinkCamera()) controller->SetCamera(*ship.SinkCamera(), 0);
            // The sink camera looks at the whole ship, not the deck that the fight showed.
            ship.ShowShip(true);
            m_delay = 0.75f;
            m_fadingOut = false;
            return;
        }
        m_delay -= Time::DeltaTime();
        if (m_delay >= 0) {
            ship.FollowPath(false);
            return;
        }
        m_sunk = true;
        Device::Current().Vibrate();
        ship.SinkShip();
    }

    float m_delay = 0;
    bool m_sunk = false;
    bool m_fadingOut = false;
};

/// Runs beside the ship's life and leaves when its health runs out.
class Ship::state_SinkListener final : public State<Ship> {
    STATE(state_SinkListener) {}
    void Enter() override {
        if (Destructable* health = Owner()->GetDestructable())
            health->OnDestroyed.Add(this, &state_SinkListener::HandleDestroyed);
    }
    void Exit() override {
        if (Destructable* health = Owner()->GetDestructable()) health->OnDestroyed.RemoveAll(this);
    }
    void HandleDestroyed(IDestructable&, Transform*) {
        Owner()->SetCurrentZoneGroup(-1);
        RequestExit("exit");
    }
};

/// Asks for nothing: a place in the graph that a reset starts again.
class Ship::state_ResetListener final : public State<Ship> {
    STATE(state_ResetListener) { EXITS(); }
};

/// Sails the player ship through the battle with its turret armed.
class Ship::state_PlayerCombat final : public State<Ship> {
    STATE(state_PlayerCombat) { EXITS(); }

    void Enter() override {
        Ship& ship = *Owner();
        ship.JumpToPathSnapshot(0);
        ShipTurret* turret = ship.Turret();
        if (!turret) return;
        turret->FaceLookAt();
        turret->SetManualMode(true);
        if (const auto& properties = ship.Properties()) {
            if (const Kestrune::PropertyValue* speed = properties->TurretSpeed()) turret->SetTurretSpeed(speed->Value);
        }
        turret->SetEnabled(true);
        if (auto* deflector = turret->GetComponentInChildren<DeflectorSwipe>(Inactive::Include))
            deflector->GetGameObject().SetActive(true);
    }
    void Execute() override {
        Ship& ship = *Owner();
        ship.FollowPath(false);
        ship.SetDistanceAlongPath(ship.NormalizedPathDistance(ship.Locomotion.ActivePoint.Get()));
    }
    void Exit() override {
        if (ShipTurret* turret = Owner() ? Owner()->Turret() : nullptr) {
            turret->SetEnabled(false);
            turret->SetManualMode(false);
        }
    }
};

/// Tap to fire, drag to turn the view, a hard press or the button "telescope" for the telescope.
class Ship::state_PrimaryWeapon final : public HandleButtonsState<Ship> {
    STATE(state_PrimaryWeapon, HandleButtonsState<Ship>) { EXITS("telescope"); }

    void Enter() override {
        HandleButtonsState<Ship>::Enter();
        m_allowTelescope = Owner()->AllowTelescope();
        // A hard press before the telescope opened must not open it again on the way back.
        m_pressureTimer = 0;
    }
    void Execute() override {
        Ship& ship = *Owner();
        ShipTurret* turret = ship.Turret();
        if (ship.PauseInput() || !turret) return;
        if (m_moveDelay <= 0) {
            turret->Move(ship.TurretEnabled());
        } else {
            turret->SetValid(false);
        }
        m_moveDelay -= TimeManager::deltaTime();
        const float dt = Time::DeltaTime();
        if (Input::PointerPressed()) {
            m_pressTime = 0;
            m_pressureTimer = 0;
            m_fireAtPos = m_endPos = Input::PointerPosition();
            m_objectThrown = false;
            m_valid = !UiEvents::IsPointerOverUi();
        } else if (Input::PointerHeld()) {
            m_endPos = Input::PointerPosition();
            m_pressTime += dt;
            if (const std::optional<float> pressure = Input::Pressure(); pressure && Input::TouchCount() > 0) {
                const bool still =
                    std::abs(turret->HorizontalTravel()) <= 0.2f && std::abs(turret->VerticalTravel()) <= 0.2f;
                m_pressureTimer = *pressure >= 2.0f && still ? m_pressureTimer + dt : 0;
            }
        }
        const UIBoostDataStore* boosts = Hud::Instance() ? Hud::Instance()->BoostsData() : nullptr;
        const WeaponItem* special = boosts ? boosts->SelectedWeapon() : nullptr;
        if ((m_allowTelescope && m_pressureTimer > 0.5f) || (special && special->UseTelescope())) {
            RequestExit("telescope");
            return;
        }
        if (Input::PointerReleased() && m_valid) {
            const bool tap = m_pressTime < 0.2f && std::abs(turret->HorizontalTravel()) <= 0.1f &&
                             std::abs(turret->VerticalTravel()) <= 0.1f;
            // A tap below the HUD's firing zone, where its buttons sit, fires nothing.
            const Hud* hud = Hud::Instance();
            if (tap) {
                if (ship.FiringEnabled() && (!hud || hud->NormalizedFireDistance(m_fireAtPos) >= 0)) {
                    AmmoManager* ammo = ship.Ammo();
                    if (!ammo || ammo->CanFire()) {
                        turret->Fire(&ship, m_fireAtPos, false);
                        ship.ShotFired();
                    } else {
                        turret->Fire(&ship, m_fireAtPos, true);
                    }
                    m_moveDelay = 0.3f;
                    m_pressTime = 0;
                }
            } else if (turret->VerticalSwipe() && !m_objectThrown && ship.ThrowingEnabled()) {
                if (DeflectorSwipe* deflector = DeflectorSwipe::Instance()) deflector->Throw(m_fireAtPos, m_endPos);
            }
        } else if (Input::PointerHeld() && m_valid && turret->VerticalSwipe() && ship.ThrowingEnabled() &&
                   !m_objectThrown) {
            // At most one throw a touch, while the finger moves or at its release.
            if (DeflectorSwipe* deflector = DeflectorSwipe::Instance())
                m_objectThrown = deflector->Throw(m_fireAtPos, m_endPos);
        }
    }
    bool HandleButton(std::string_view name, ButtonHandler& button) override {
        if (GameExtensionMethods::IsButton(name, "telescope")) {
            RequestExit("telescope");
            return true;
        }
        return HandleButtonsState<Ship>::HandleButton(name, button);
    }

    Vector2 m_fireAtPos;
    Vector2 m_endPos;
    float m_moveDelay = 0;
    float m_pressTime = 0;
    bool m_valid = false;
    float m_pressureTimer = 0;
    bool m_allowTelescope = false;
    bool m_objectThrown = false;
};

/// Zoomed aiming: the sight follows the finger, and lifting it fires at the target in the sight.
class Ship::state_Telescope final : public State<Ship> {
    STATE(state_Telescope) { EXITS("exit"); }

    void Enter() override {
        Ship& ship = *Owner();
        m_controller = CameraController::Main();
        m_released = false;
        ShipTurret* turret = ship.Turret();
        if (turret && turret->CameraView() && turret->Telescope()) {
            m_defaultCamFOV = turret->CameraView()->Fov();
            turret->Telescope()->SetFov(m_defaultCamFOV);
            turret->Telescope()->GetTransform().SetRotation(turret->CameraView()->GetTransform().Rotation());
            if (m_controller) m_controller->SetCamera(*turret->Telescope(), 0.5f);
        }
        m_telescopVelocity = {};
        m_lookVelocity = m_lookVelocity2 = {};
        m_fireAtPos = Screen::Size() * 0.5f;
        m_zoom = 0;
        // The lens, as wide as the screen is high, over the sight; the weapons are put away behind it.
        if (Hud* hud = Hud::Instance()) {
            hud->ShowTelescope();
            hud->SetTelescope(m_fireAtPos.x, m_fireAtPos.y, Screen::Size().y, false);
            if (FadeController* weapons = hud->WeaponsPanel()) weapons->Hide();
        }
        m_active = false;
        if (turret) turret->CancelCannonRotationDelay();
        m_currentTarget = nullptr;
    }
    void Execute() override {
        Ship& ship = *Owner();
        if (ship.PauseInput()) return;
        if (Input::PointerPressed()) {
            m_active = true;
            return;
        }
        if (!m_active) return;
        if (Input::PointerReleased()) {
            m_released = true;
            RequestExit("exit");
            return;
        }
        if (Input::PointerHeld()) {
            Aim(ship);
            return;
        }
        // The finger was lifted while the battle's input stood still, under the pause menu: the glass closes, as on
        // a release, but fires nothing, for the battle never saw the finger go.
        RequestExit("exit");
    }
    void Exit() override {
        Ship& ship = *Owner();
        ShipTurret* turret = ship.Turret();
        AmmoManager* ammo = ship.Ammo();
        Hud* hud = Hud::Instance();
        if (FadeController* weapons = hud ? hud->WeaponsPanel() : nullptr) weapons->Show();
        // Only the player's release fires, and only with a shot to spend; any other way out spends nothing.
        const bool canFire = !ammo || ammo->CanFire();
        bool fired = false;
        if (turret && m_released && canFire && m_currentTarget && m_zoom >= 0.9f) {
            Vector3 relative = ship.ShooterVelocity();
            if (auto* target = m_currentTarget->GetComponent<IShotTarget>()) relative -= target->Velocity();
            ProjectileUtils::ProjectileData data;
            data.fireFrom = turret->CannonRoot() ? turret->CannonRoot()->Position() : turret->GetTransform().Position();
            data.relativeVelocity = relative;
            data.target = m_targetPosition;
            data.maxDistance = ship.MaxShotDistance();
            data.maxElevation = ship.MaxShotElevation();
            Vector3 aim = ProjectileUtils::CalculateMovingTarget(data);
            aim += Random().OnUnitSphere() * ((1 - m_zoom) * 5);
            turret->FireWorldPos(&ship, aim, false);
            ship.ShotFired();
            fired = true;
        } else if (UIBoostDataStore* boosts = Hud::Instance() ? Hud::Instance()->BoostsData() : nullptr) {
            // Nothing was fired, so the special weapon is put away unspent.
            if (boosts->SelectedWeapon()) boosts->SetSelectedWeapon(nullptr);
        }
        // The first mate answers the player's look; a look cut short by the battle gets no answer, which would
        // otherwise wait in the queue for the next fight.
        if (m_released) QueueAnswer(fired);
        if (m_controller && turret && turret->CameraView()) m_controller->SetCamera(*turret->CameraView(), 0.5f);
        if (hud) hud->HideTelescope();
        m_released = false;
    }

    static void QueueAnswer(bool fired) {
        DialogManager* dialogs = DialogManager::Instance();
        if (!dialogs) dialogs = FindObjectOfType<DialogManager>();
        if (!dialogs) return;
        if (DialogObject* answer = fired ? dialogs->TargetSetDialog.Get() : dialogs->NoTargetSetDialog.Get())
            DialogManager::RequestDialog(*answer);
    }

    void Aim(Ship& ship) {
        ShipTurret* turret = ship.Turret();
        Camera* camera = Camera::Main();
        if (!turret || !camera || !turret->CameraRoot()) return;
        const float dt = TimeManager::deltaTime();
        const Vector2 size = Screen::Size();
        const float c = 0.2f * size.y;
        const Vector2 touch = Input::PointerPosition();
        // The sight sits above the finger, so that the finger does not hide it.
        const Vector2 sight(Clamp(touch.x, c, size.x - c), Clamp(touch.y + c, c, size.y - c));
        UpdateZoom(*turret, dt);
        const Ray ray = camera->ScreenPointToRay(sight);
        const Vector3 p = ray.PointAt(200);
        const Transform& root = *turret->CameraRoot();
        const Vector3 d = Normalized(ProjectOnPlane(p - root.Position(), root.Up()));
        const Vector3 look = turret->LookRotation() * Axis::Forward;
        const Vector3 smoothed = SmoothDamp(look, d, m_lookVelocity, 1, dt, 30);
        if (SquaredLength(smoothed) > 0) turret->SetLookRotation(LookRotation(smoothed, turret->GetTransform().Up()));
        turret->AimAt(p);
        if (TelescopeCam* telescope = turret->Telescope()) {
            const Ray second = camera->ScreenPointToRay(sight);
            Vector3 wanted = Normalized(ProjectOnPlane(second.direction, telescope->GetTransform().Right()));
            wanted.y = Clamp(wanted.y, -0.1f, 0.1f);
            const Vector3 forward = SmoothDamp(telescope->GetTransform().Forward(), wanted, m_lookVelocity2, 1, dt, 90);
            if (SquaredLength(forward) > 0)
                telescope->GetTransform().SetRotation(LookRotation(forward, turret->GetTransform().Up()));
            m_currentTarget = ship.FindTarget(second, 300, m_targetPosition);
        }
        m_fireAtPos = SmoothDamp(m_fireAtPos, sight, m_telescopVelocity, 0.2f, dt);
        // The lens narrows as the glass zooms in, and shows when it holds a target that a shot would reach.
        if (Hud* hud = Hud::Instance()) {
            hud->SetTelescope(m_fireAtPos.x, m_fireAtPos.y, Lerp(size.y, 0.4f * size.y, m_zoom),
                              m_zoom > 0.9f && m_currentTarget);
        }
    }
    void UpdateZoom(ShipTurret& turret, float dt) {
        // Full zoom, unless the device can tell how hard the finger presses: then the harder, the closer.
        float target = 1;
        if (const std::optional<float> pressure = Input::Pressure(); pressure && Input::TouchCount() > 0) {
            const UIGlobalDataStore* global = DataAccess::GlobalData();
            if (global) target = Clamp01(InverseLerp(global->MinPressure(), global->MaxPressure(), *pressure));
        }
        m_zoom = Clamp01(SmoothDamp(m_zoom, target, m_zoomSpeed, 1, dt, 1));
        if (TelescopeCam* telescope = turret.Telescope()) telescope->SetFov(Lerp(m_defaultCamFOV, 10, m_zoom));
    }

    Vector3 m_lookVelocity;
    Vector3 m_lookVelocity2;
    Vector2 m_fireAtPos;
    float m_defaultCamFOV = 45;
    float m_zoomSpeed = 0;
    Ref<CameraController> m_controller;
    float m_zoom = 0;
    bool m_active = false;
    Vector2 m_telescopVelocity;
    Vector3 m_targetPosition;
    Ref<Destructable> m_currentTarget;
    bool m_released = false;  ///< The player lifted the finger: the one way out that fires.
};

/// Sails a computer ship and fires its broadsides in rounds, resting between them.
class Ship::state_AICombat final : public State<Ship> {
    STATE(state_AICombat) { EXITS(); }

    void Enter() override {
        Ship& ship = *Owner();
        AmmoManager* ammo = ship.Ammo();
        m_reloadTime = ammo ? ammo->ReloadTimePerShot() : 0;
        m_roundSize = ammo ? static_cast<int>(ammo->RoundSize()) : 0;
        m_shotFired = 0;
        m_calmDownTimer = 0;
        ship.SetCurrentZoneGroup(0);
        ship.JumpToPathSnapshot(0);
        const float rating = ship.Properties() ? ship.Properties()->Rating() : 0;
        const float maxRating = EconomyData::MaxRating();
        m_calmDownDuration = 6 + 5 * (1 - Clamp01(maxRating > 0 ? rating / maxRating : 0));
    }
    void Execute() override {
        Ship& ship = *Owner();
        const float dt = Time::DeltaTime();
        m_reloadTime -= dt;
        if (m_calmDownTimer > 0) {
            m_calmDownTimer -= dt;
        } else if (m_reloadTime < 0) {
            AmmoManager* ammo = ship.Ammo();
            Ship* player = ShipManager::Available() ? ShipManager::Instance().PlayerShip() : nullptr;
            ShipCombat* combat = ship.Combat();
            if (ammo && ammo->AvailableShots() >= 1 && player && !player->Destroyed() && combat &&
                combat->FireCannon(*player)) {
                ship.ShotFired();
                const float c = Clamp(ammo->ReloadTimePerShot() - 1, 0, 20);
                m_reloadTime = Random().Range(c, c + 2);
                if (++m_shotFired >= m_roundSize) {
                    m_calmDownTimer = m_calmDownDuration + Random().Range(-1.0f, 1.0f);
                    m_shotFired = 0;
                }
            }
        }
        ship.FollowPath(false);
    }

    float m_reloadTime = 0;
    int m_roundSize = 0;
    int m_shotFired = 0;
    float m_calmDownTimer = 0;
    float m_calmDownDuration = 5;
};

/// Runs beside the fight and leaves when the battle controller says the fighting is over.
class Ship::state_BattleEndListener final : public State<Ship> {
    STATE(state_BattleEndListener) {}
    void Enter() override {
        if (TheGame* game = TheGame::Instance()) game->OnBattleComplete.Add(this, &state_BattleEndListener::HandleEnd);
    }
    void Exit() override {
        if (TheGame* game = TheGame::Instance()) game->OnBattleComplete.RemoveAll(this);
    }
    void HandleEnd() { RequestExit("exit"); }
};
