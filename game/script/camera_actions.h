#pragma once

#include "framework/motion/cameras/camera_pos.h"
#include "framework/scripting/actions/switch_actions.h"
#include "framework/scripting/trees/node.h"
#include "game/combat/ship.h"

class CameraController;
class FollowScript;

namespace Actions {

/// A camera frame placed in a level that is also a leaf of its script: started, it blends the camera to itself, or
/// to another frame, and may wait until the blend is done.
class CameraCutAction : public Kestrune::BT::NodeComponent<CameraPos> {
public:
    /// The other frame when one is set, else this one.
    ICameraFrame& CameraFrame();
    CameraController* CamController();
    FollowScript* TrackPath() const { return m_trackPath.Get(); }
    void SetTrackPath(FollowScript* path) { m_trackPath = path; }
    /// Beside a subject, that subject's point moved by the authored offset.
    Vector3 Position() const override;
    using CameraPos::SetPosition;

    /// Makes the ship that sails the tracked route the subject.
    void Initialise() override;
    void StartNode() override;
    void TickNode() override;
    /// The player's ship when it sails the tracked route, else the first enemy that does; none without a route.
    virtual Ship* GetShip() const;

protected:
    Ref<CameraPos> m_otherCamera;
    Ref<FollowScript> m_trackPath;
    bool m_useDefaults = false;  ///< The controller chooses the blend time.
    float m_interpTime = 1;      ///< Seconds.
    bool m_interpSmooth = true;
    bool m_waitForCompletion = true;
    Ref<CameraController> m_controller;

private:
    REFLECTED(CameraCutAction);
};

/// Switches features of the ships that sail the given routes, and starts their battle.
class ActivateShipAction final : public Kestrune::BT::ActionNode {
public:
    struct FeatureChange {
        ShipEnabledFeatures Features = ShipEnabledFeatures::Battle;
        FeatureMode Mode = FeatureMode::Enabled;

        /// `Mode` for a feature among `Features`, else `Leave`.
        FeatureMode GetMode(ShipEnabledFeatures feature) const;
        REFLECTED_RECORD(FeatureChange);
    };

    void StartNode() override;
    void TickNode() override { SetResult(Kestrune::BT::NodeResult::Success); }

private:
    REFLECTED(ActivateShipAction);
    /// The player's ship first, then the enemies, that sail one of the routes.
    std::vector<Ship*> SelectedShips() const;

    std::vector<Ref<FollowScript>> m_paths;
    std::vector<FeatureChange> m_features;
    Ref<Transform> m_lookAt;
};

}  // namespace Actions
