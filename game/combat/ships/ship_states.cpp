// The states that a ship's graph strings together; which follows which exit is the graph's business.
#include "engine/device/device.h"
#include "framework/core/states/state.h"
#include "framework/motion/cameras/camera_controller.h"
#include "framework/motion/cameras/camera_pos.h"
#include "framework/motion/paths/weigh_point_follow.h"
#include "framework/ui/faders/fade_panel.h"
#include "game/combat/destructable.h"
#include "game/combat/ship.h"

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
    void HandleDestroyed(Destructable&, Transform*) {
        Owner()->SetCurrentZoneGroup(-1);
        RequestExit("exit");
    }
};

/// Asks for nothing: a place in the graph that a reset starts again.
class Ship::state_ResetListener final : public State<Ship> {
    STATE(state_ResetListener) { EXITS(); }
};
