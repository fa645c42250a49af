#pragma once

#include "engine/render/gizmos.h"
#include "framework/motion/paths/follow_script.h"
#include "framework/motion/paths/path_point.h"

/// Whether a route repeats is its follower's business; a closed one only counts the way back in its length.
enum class GroupType { Path, ClosedPath, Random };
REFLECT_ENUM(GroupType, Path, ClosedPath, Random);

/// A route of points that are joined by straight legs, and move with its object. Their order wraps around.
class WeighPointGroup final : public FollowablePath, public IGizmoSource {
public:
    const Type& FollowerType() const override;
    /// As it was when first asked.
    float Length() const override;
    /// The leg that closes a loop is not measured.
    float GetNormalizedDistance(const Vector3& position, const IPathPoint* nextPoint) const override;

    const std::vector<std::shared_ptr<PathPoint>>& PathPoints() const { return m_pathPoints; }
    GroupType PathType() const { return m_type; }
    void SetPathType(GroupType type) { m_type = type; }
    bool Closed() const { return m_type == GroupType::ClosedPath; }
    int NumSegments() const { return CountOf(m_pathPoints) - (Closed() ? 0 : 1); }
    Color DebugColor() const { return m_color; }

    /// None for an index outside the list.
    PathPoint* PointAt(int index) const;
    PathPoint* StartPoint() const { return PointAt(m_startPoint); }
    PathPoint* LastPoint() const { return GetPrevWeighPoint(StartPoint()); }
    PathPoint* GetNextWeighPoint(const IPathPoint* current) const { return Wrapped(IndexOfPoint(current) + 1); }
    PathPoint* GetPrevWeighPoint(const IPathPoint* current) const { return Wrapped(IndexOfPoint(current) - 1); }
    /// The end of the leg that the position lies most nearly on; none when there is no leg.
    PathPoint* GetNextPathPoint(const Vector3& position) const;
    bool IsPastPoint(const Transform& obj, const IPathPoint* point) const;

    /// Makes the points its own, and aims each at the next.
    void UpdatePoints();

    // For authoring tools.

    /// At sea level: into that leg, or at the end when `segment` is negative.
    PathPoint& AddPoint(const Vector3& position, int segment);
    void RemovePoint(const PathPoint* p);
    /// Nothing to do: the points are already this group's own.
    void Convert() {}
    /// A smooth line through any points.
    static void DrawCurved(Gizmos& gizmos, std::vector<Vector3> waypoints, bool closed);

private:
    REFLECTED(WeighPointGroup);
    void OnLoaded() override { UpdatePoints(); }
    void Check(ContentCheck& check) const override;
    void Awake() override { UpdatePoints(); }
    void DrawGizmos(Gizmos& gizmos) override;

    int IndexOfPoint(const IPathPoint* point) const;
    PathPoint* Wrapped(int index) const;

    int m_startPoint = 0;
    Color m_color{1, 1, 0, 0.25f};
    std::vector<std::shared_ptr<PathPoint>> m_pathPoints;
    GroupType m_type = GroupType::Path;
    bool m_drawSmooth = false;
    std::optional<float> m_radius;  ///< Given to every point, so that content need not repeat it.
    mutable std::optional<float> m_length;
};
