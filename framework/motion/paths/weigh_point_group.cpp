/*
 * Keeps a route's points in order and answers where a position lies on it. UpdatePoints runs on
 * loading, on waking and after a point is added or removed, and stores in every point the
 * direction and length of the leg to the next. GetNormalizedDistance relies on those stored
 * values, while Length, GetNextPathPoint and IsPastPoint work from the points' positions.
 * Neighbours are found through Wrapped, so the last point is followed by the first even on an open
 * route.
 */
#include "framework/motion/paths/weigh_point_group.h"

#include "engine/assets/content_check.h"
#include "engine/reflection/reflect.h"
#include "framework/core/tools/gizmo_helpers.h"
#include "framework/motion/paths/spline.h"
#include "framework/motion/paths/weigh_point_follow.h"
#include "framework/scripting/interaction/interaction_state_provider.h"

REFLECT(WeighPointGroup, FollowablePath) {
    FIELD(m_startPoint);
    FIELD(m_color);
    FIELD(m_pathPoints);
    FIELD(m_type);
    FIELD(m_drawSmooth);
    FIELD(m_radius).Range(0, PathPoint::MaxRouteReach);
}

void WeighPointGroup::Check(ContentCheck& check) const {
    if (IsTemplate() && m_pathPoints.empty()) return;
    if (m_pathPoints.size() < 2 || !StartPoint())
        check.Problem("a route needs two points or more, and one as its start");
}

const Type& WeighPointGroup::FollowerType() const { return TypeOf<WeighPointFollow>(); }

PathPoint* WeighPointGroup::PointAt(int index) const {
    return HasIndex(m_pathPoints, index) ? m_pathPoints[index].get() : nullptr;
}

PathPoint* WeighPointGroup::Wrapped(int index) const {
    const int count = CountOf(m_pathPoints);
    // The remainder of a negative number is not positive in C++, hence the second step: of 4
    // points, -1 gives (-1 + 4) % 4 = 3, and 4 gives 0.
    return count > 0 ? PointAt((index % count + count) % count) : nullptr;
}

int WeighPointGroup::IndexOfPoint(const IPathPoint* point) const {
    const auto* found = FindIf(m_pathPoints, [point](const auto& each) { return each.get() == point; });
    // For a point that is not in the list, -1 makes GetNextWeighPoint return the first point.
    return found ? static_cast<int>(found - m_pathPoints.data()) : -1;
}

void WeighPointGroup::UpdatePoints() {
    // Goes first, as the loops below use each point unchecked.
    std::erase(m_pathPoints, nullptr);
    for (const auto& point : m_pathPoints) {
        point->SetOwner(&GetTransform());
        if (m_radius) point->SetRadius(*m_radius);
    }
    // A second pass, because a leg also needs the next point to have its owner already.
    for (int i = 0; i < CountOf(m_pathPoints); ++i) {
        const Vector3 leg = Wrapped(i + 1)->position() - PointAt(i)->position();
        PointAt(i)->SetForward(Normalized(leg));
        PointAt(i)->SetDistance(Engine::Length(leg));
    }
}

float WeighPointGroup::Length() const {
    if (!m_length) {
        m_length = 0;
        for (int i = 0; i < NumSegments(); ++i)
            *m_length += Distance(PointAt(i)->position(), Wrapped(i + 1)->position());
    }
    return *m_length;
}

float WeighPointGroup::GetNormalizedDistance(const Vector3& position, const IPathPoint* nextPoint) const {
    float before = 0;
    float nearest = std::numeric_limits<float>::max();
    float travelled = 0;
    for (int i = 0; i + 1 < CountOf(m_pathPoints); ++i) {
        const PathPoint& from = *PointAt(i);
        if (!nextPoint || nextPoint == PointAt(i + 1)) {
            // The position is dropped onto the leg and held between its ends, and the nearest leg
            // wins. With legs of 100 and 50 and a spot 20 along the second, the result is 120 /
            // 150 = 0.8. When `nextPoint` ends none of these legs, it is 0.
            const float along = Clamp(Dot(position - from.position(), from.forward()), 0, from.distance());
            const float off = SquaredLength(from.position() + from.forward() * along - position);
            if (off < nearest) {
                nearest = off;
                travelled = before + along;
            }
        }
        before += from.distance();
    }
    return Length() > 0 ? travelled / Length() : 0;
}

PathPoint* WeighPointGroup::GetNextPathPoint(const Vector3& position) const {
    // The ends of the right leg lie in opposite directions from the position.
    float leastCosine = 2;
    // With fewer than two points this index is off the list, so the result is null.
    int end = 1;
    for (int i = 1; i < CountOf(m_pathPoints); ++i) {
        const float cosine =
            Dot(Normalized(PointAt(i - 1)->position() - position), Normalized(PointAt(i)->position() - position));
        if (cosine < leastCosine) {
            leastCosine = cosine;
            end = i;
        }
    }
    return PointAt(end);
}

bool WeighPointGroup::IsPastPoint(const Transform& obj, const IPathPoint* point) const {
    const int index = IndexOfPoint(point);
    // The last point of an open route has no leg after it, so it never counts as passed.
    if (index < 0 || index >= NumSegments()) return false;
    const Vector3 leg = Wrapped(index + 1)->position() - point->position();
    return Dot(leg, obj.Position() - point->position()) > 0 && Dot(leg, obj.Forward()) > 0;
}

PathPoint& WeighPointGroup::AddPoint(const Vector3& position, int segment) {
    const auto point = std::make_shared<PathPoint>();
    point->SetOwner(&GetTransform());
    point->SetPosition({position.x, 0, position.z});
    // Segment 1 puts the point at index 2, between points 1 and 2.
    m_pathPoints.insert(HasIndex(m_pathPoints, segment) ? m_pathPoints.begin() + segment + 1 : m_pathPoints.end(),
                        point);
    UpdatePoints();
    return *point;
}

void WeighPointGroup::RemovePoint(const PathPoint* p) {
    if (std::erase_if(m_pathPoints, [p](const auto& each) { return each.get() == p; })) UpdatePoints();
}

void WeighPointGroup::DrawCurved(Gizmos& gizmos, std::vector<Vector3> waypoints, bool closed) {
    constexpr int Samples = 10;
    if (waypoints.size() < 2) return;
    // Each piece of the curve needs a point on either side of its two ends, so the list is padded.
    // A closed A B C becomes C A B C A B and gives three pieces; an open one becomes B A B C C and
    // gives two. `lead` is read first, since the additions change the back.
    const Vector3 lead = closed ? waypoints.back() : waypoints[1];
    waypoints.push_back(closed ? waypoints.front() : waypoints.back());
    if (closed) waypoints.push_back(waypoints[1]);
    waypoints.insert(waypoints.begin(), lead);

    for (std::size_t i = 0; i + 3 < waypoints.size(); ++i) {
        const auto GetPoint = [&](int sample) {
            const Spline::Points pts{waypoints[i], waypoints[i + 1], waypoints[i + 2], waypoints[i + 3]};
            return Spline::CatmullRomPoint(pts, static_cast<float>(sample) / Samples) + Axis::Up;
        };
        for (int sample = 0; sample < Samples; ++sample) gizmos.Line(GetPoint(sample), GetPoint(sample + 1));
    }
}

void WeighPointGroup::DrawGizmos(Gizmos& gizmos) {
    if (!InteractionStateProvider::IsSelected(*this) || m_type == GroupType::Random) return;
    std::vector<Vector3> points;
    for (const auto& point : m_pathPoints) points.push_back(point->position());

    gizmos.Tint = m_color;
    if (m_drawSmooth) DrawCurved(gizmos, points, Closed());
    // An empty open route has -1 segments, so nothing is indexed.
    for (int i = 0; i < NumSegments() && !m_drawSmooth; ++i) {
        GizmoHelpers::DrawDirecton(gizmos, points[i] + Axis::Up, Wrapped(i + 1)->position() + Axis::Up);
    }
    gizmos.Tint = Color::Red;
    if (StartPoint()) gizmos.Box(StartPoint()->position(), Vector3(5));
}
