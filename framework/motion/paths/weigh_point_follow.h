#pragma once

#include "framework/motion/paths/weigh_point_group.h"

/// Steers agents from point to point of a waypoint route. With `Loop` they go round for ever; any other mode brakes
/// them all along the last leg, and finishes there.
///
/// It can also sail the route ahead of time. That preview gives its length, its duration and its snapshots, and is made
/// when one of those is first needed.
class WeighPointFollow final : public FollowScript, public IGizmoSource {
public:
    /// The seconds of the preview at which gizmos show the agent, and `TakeSnapshot` takes one.
    static inline WorldLocal<float> PathScrub;
    /// Gizmos count those seconds from this snapshot, numbered from 1; 0 is the start.
    static inline WorldLocal<int> ScrubStartSnapshot;

    /// The first on or below its own object if none is given.
    WeighPointGroup* Group() const;
    WeighPointGroup* Path() const override { return Group(); }
    void SetPath(FollowablePath* path) override { m_group = Cast<WeighPointGroup>(path); }
    PathPoint* StartPoint() const;

    /// Leaves the desired speed and the laps to the agent's owner.
    void Reset(LocomotionData& data) override;
    void Move(LocomotionData& data, float dt) override;

    const std::vector<PathSnapshot>& Snapshots();
    /// Outside the list, that of the route's first point.
    Vector3 GetSnapshotPosition(int index) override;
    /// An index or an id that it does not have resets the agent.
    void JumpToSnapshot(int index, LocomotionData& data);
    void JumpToSnapshot(std::string_view id, LocomotionData& data);
    void JumpToSnapshot(const PathSnapshot& snapshot, LocomotionData& data);

    float Length() const override;
    float Duration() const override { return static_cast<float>(PathPoints().size()) * m_pathDt; }
    /// One for each step of the preview; empty without settings.
    const std::vector<PathPoint>& PathPoints() const;
    /// Makes the preview anew.
    const std::vector<PathPoint>& GeneratePath();
    /// Where the preview is after that many seconds. `dir` is one step long.
    Vector3 GetPathPoint(float time, Vector3& dir, Vector3& vel) const;
    /// Fills in the pose at the snapshot's `ScrubValue`.
    void UpdateSnapshot(PathSnapshot& snapshot) const;
    void UpdateSnapshots();
    void TakeSnapshot();

private:
    REFLECTED(WeighPointFollow);
    void Check(ContentCheck& check) const override;
    void DrawGizmos(Gizmos& gizmos) override;

    // `delay` is the seconds of the start delay that have passed, so that a preview can keep its own.
    void Reset(LocomotionData& data, float& delay) const;
    void Move(LocomotionData& data, float dt, float& delay) const;
    void Steer(LocomotionData& data, const PathPoint& active, float dt, float& delay) const;
    void Launch(LocomotionData& data, const Vector3& velocity) const;
    bool EndsAt(const PathPoint& point) const { return m_mode != TweenMode::Loop && &point == Group()->LastPoint(); }

    mutable Ref<WeighPointGroup> m_group;
    std::vector<PathSnapshot> m_snapshots;
    bool m_showDebugFollower = true;
    float m_pathDt = 0.25f;  ///< Seconds per step of the preview.
    float m_delay = 0;       ///< Shared by all its agents.
    int m_startPoint = -1;   ///< Negative is the group's own. Laps and the finish go by the group's in any case.
    bool m_snapshotsTaken = false;
    mutable std::vector<PathPoint> m_preview;
};
