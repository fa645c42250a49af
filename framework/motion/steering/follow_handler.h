#pragma once

#include <optional>

#include "engine/render/gizmos.h"
#include "framework/motion/paths/follow_script.h"
#include "framework/motion/paths/path_point.h"

/// Has its object travel along a route. It sets its desired speed only once, when it is bound, so a route for it needs
/// speed multipliers of 1 and no start delay.
class FollowHandler : public CachedBehaviour, public ILocomotionAgent, public IGizmoSource {
public:
    LocomotionData Locomotion;

    /// The game raises this when a battle begins, and each handler that has a snapshot jumps to it.
    static Event<>& OnBattleStarted();

    /// Whether it moves. One that starts with this off is not bound to its route, and never moves until it is.
    bool Auto() const { return m_auto; }
    void SetAuto(bool on) { m_auto = on; }
    FollowScript* Following() const { return m_follow; }
    /// Does not bind it; `SetPath` does.
    void SetFollowing(FollowScript* follow) { m_follow = follow; }
    const std::optional<PathSnapshot>& Snapshot() const { return m_snapshot; }
    void SetSnapshot(std::optional<PathSnapshot> snapshot) { m_snapshot = std::move(snapshot); }
    bool Finished() const { return Locomotion.Finished; }
    void SetFinished(bool finished) { Locomotion.Finished = finished; }

    /// Binds it to the route, and puts it at the start or at its snapshot.
    void SetPath(FollowScript& toFollow);
    /// Back to there, with `Auto` as it was authored.
    virtual void Reset();

    Vector3 position() const override { return GetTransform().Position(); }
    void SetPosition(const Vector3& position) override { GetTransform().SetPosition(position); }
    Quaternion rotation() const override { return GetTransform().Rotation(); }
    void SetRotation(const Quaternion& rotation) override { GetTransform().SetRotation(rotation); }

private:
    REFLECTED(FollowHandler);
    void Awake() override { m_resetAutoTo = m_auto; }
    void Start() override;
    void Update() override;
    void DrawGizmos(Gizmos& gizmos) override;

    bool IsBound() const { return m_follow && Locomotion.Agent; }
    void HandleBattleStarted();

    bool m_auto = false;
    Ref<FollowScript> m_follow;
    /// Where on a waypoint route it begins. Content gives the seconds of sailing from the route's start.
    std::optional<PathSnapshot> m_snapshot;
    std::optional<bool> m_resetAutoTo;  ///< None until it wakes.
};
