/*
 * Holds the polygon and tree operations from which shapes are made, cut and moved. Face normals
 * come from corner order, so whatever mirrors a model has to reverse its faces as well. Since a
 * node, its pivot and its children share one space, nodes can be merged or flattened without
 * converting coordinates. Adding a face filters out degenerate ones, which lets callers pass
 * collapsed quads freely.
 */
#include "tools/bake/model/model.h"

#include <algorithm>

namespace Bake {

using namespace Engine;

namespace {

// Corners closer than this count as one, and faces that reach no further past a plane are left
// whole.
constexpr float kTolerance = 1e-4f;

/// What lies on the positive side of the plane.
std::vector<Corner> Clip(const std::vector<Corner>& corners, const Plane& plane) {
    std::vector<Corner> kept;
    for (std::size_t i = 0; i < corners.size(); ++i) {
        const Corner& a = corners[i];
        const Corner& b = corners[(i + 1) % corners.size()];
        const float from = plane.DistanceTo(a.position);
        const float to = plane.DistanceTo(b.position);
        // A corner exactly on the plane is kept here and yields no crossing, so it is not added
        // twice.
        if (from >= 0) kept.push_back(a);
        if (from * to < 0) {
            // The share of the edge before the plane: distances of 3 and -1 give 0.75.
            const float t = from / (from - to);
            kept.push_back({Lerp(a.position, b.position, t), Lerp(a.uv, b.uv, t)});
        }
    }
    return kept;
}

}  // namespace

// Sums the cross products of a fan of triangles, each twice as long as its triangle is large,
// hence the half. A quad that is not flat gets a blend of its triangles' directions. The face
// needs at least one corner.
Vector3 Face::AreaNormal() const {
    Vector3 sum;
    const Vector3& first = corners.front().position;
    for (std::size_t i = 2; i < corners.size(); ++i) {
        sum += Cross(corners[i - 1].position - first, corners[i].position - first);
    }
    return sum * 0.5f;
}

// The mean of the corners, which need not be the centroid of the area.
Vector3 Face::Center() const {
    Vector3 sum;
    for (const Corner& corner : corners) sum += corner.position;
    return sum / static_cast<float>(corners.size());
}

Face Face::Reversed() const {
    Face back = *this;
    // The first corner stays first, so that a quad that is not flat folds along the same diagonal.
    std::reverse(back.corners.begin() + 1, back.corners.end());
    return back;
}

void AddFace(Faces& faces, const std::vector<Corner>& corners, const std::string& swatch, float shade) {
    Face face{.swatch = swatch, .shade = shade};
    for (std::size_t i = 0; i < corners.size(); ++i) {
        const Corner& next = corners[(i + 1) % corners.size()];
        // Each corner is compared with the next, the last with the first, so of a run of equal
        // corners the last survives. A quad with one collapsed side becomes a triangle.
        if (Distance(corners[i].position, next.position) > kTolerance) face.corners.push_back(corners[i]);
    }
    // The corner count is tested first, because AreaNormal reads the first corner.
    if (face.corners.size() >= 3 && Length(face.AreaNormal()) > MinLength) faces.push_back(std::move(face));
}

void JoinRings(Faces& faces, const Ring& from, const Ring& to, const std::string& swatch) {
    // Both rings are indexed by the length of the first, so they must match. The last quad wraps
    // round to close the band.
    for (std::size_t i = 0; i < from.size(); ++i) {
        const std::size_t next = (i + 1) % from.size();
        AddFace(faces, {from[i], from[next], to[next], to[i]}, swatch);
    }
}

void AddBacks(Faces& faces) {
    // The count is fixed before the loop, or the twins would get twins of their own without end.
    const std::size_t count = faces.size();
    for (std::size_t i = 0; i < count; ++i) faces.push_back(faces[i].Reversed());
}

void Slice(Faces& faces, const Plane& plane, float span) {
    const std::size_t count = faces.size();
    for (std::size_t i = 0; i < count; ++i) {
        float low = Infinity;
        float high = -Infinity;
        for (const Corner& corner : faces[i].corners) {
            low = std::min(low, plane.DistanceTo(corner.position));
            high = std::max(high, plane.DistanceTo(corner.position));
        }
        // Skips faces on one side of the plane, and those short enough to stay whole: with a span
        // of 2, a face from -1 to 1 is left and one from -1 to 1.5 is cut.
        if (low > -kTolerance || high < kTolerance || high - low <= span) continue;
        Face behind = faces[i];
        // Negating both normal and distance gives the same plane seen from behind. The copy is
        // taken first, as the next line overwrites the original corners.
        behind.corners = Clip(behind.corners, {-plane.normal, -plane.distance});
        faces[i].corners = Clip(faces[i].corners, plane);
        faces.push_back(std::move(behind));
    }
}

void Model::Transform(const Matrix4& matrix) {
    // A negative determinant means a mirror, which turns faces inside out; reversing them makes
    // them look outwards again.
    const bool mirrors = glm::determinant(matrix) < 0;
    Warp([&](const Vector3& point) { return MultiplyPoint(matrix, point); });
    ForEachNode([&](Model& node) {
        // Directions ignore the matrix's translation, and are normalized because it may scale.
        node.forward = Normalized(MultiplyVector(matrix, node.forward));
        node.up = Normalized(MultiplyVector(matrix, node.up));
        if (mirrors) std::ranges::transform(node.faces, node.faces.begin(), &Face::Reversed);
    });
}

void Model::Warp(const std::function<Vector3(const Vector3&)>& move) {
    ForEachNode([&](Model& node) {
        node.origin = move(node.origin);
        for (Face& face : node.faces) {
            for (Corner& corner : face.corners) corner.position = move(corner.position);
        }
    });
}

void Model::ForEachNode(const std::function<void(Model&)>& visit) {
    visit(*this);
    for (Model& child : children) child.ForEachNode(visit);
}

void Model::Add(Model other) {
    if (!other.name.empty()) {
        children.push_back(std::move(other));
        return;
    }
    // A nameless model's own pivot and axes are lost here, while its faces and children stay where
    // they were.
    std::ranges::move(other.faces, std::back_inserter(faces));
    std::ranges::move(other.children, std::back_inserter(children));
}

void Model::Flatten() {
    for (Model& child : children) {
        // The child goes first, so that it already holds the faces of everything below it.
        child.Flatten();
        std::ranges::move(child.faces, std::back_inserter(faces));
    }
    children.clear();
}

void Model::CenterPivot() {
    if (faces.empty()) return;
    // Starts from a point within the faces, so that the world's origin does not widen the box. The
    // pivot goes to the middle of the box and the corners stay put, since they are not stored
    // relative to it.
    Bounds bounds{faces.front().Center()};
    for (const Face& face : faces) {
        for (const Corner& corner : face.corners) bounds.Encapsulate(corner.position);
    }
    origin = bounds.center;
}

}  // namespace Bake
