// No route of a level runs a hull aground: every route of a level scene, as its follower really sails it, is laid over
// the land of the level's island scene, with room for a whole hull round the route.

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <map>
#include <optional>
#include <set>

#include "engine/assets/content_check.h"
#include "engine/assets/scene_loading.h"
#include "engine/render/mesh_renderer.h"
#include "framework/motion/paths/follow_spline.h"
#include "framework/motion/paths/spline.h"
#include "framework/motion/paths/weigh_point_follow.h"
#include "framework/motion/steering/follow_handler.h"
#include "game/campaign/island_data.h"
#include "game/campaign/level_quest.h"

namespace {

constexpr float KeelDepth = -1.8f;  ///< The lowest keel of the hulls: ground above it takes the ship's bottom out.
constexpr float HalfLength = 15;    ///< A hull is about 30 units from bowsprit to stern.
constexpr float HalfBeam = 5;
constexpr float Cell = 2;  ///< The grid's spacing, in units: finer than a rock.

/// The highest ground at each cell of a grid over an island scene's land, from the triangles of what stands in the
/// sea and stays where it is.
class Ground {
public:
    // Runs in two passes: the first turns the meshes into world triangles and finds their bounds,
    // the second lays them on a grid, which cannot be sized before all bounds are known. Each
    // renderer must have a mesh, as IsLand makes sure.
    explicit Ground(const std::vector<const MeshRenderer*>& land) {
        std::vector<std::array<Vector3, 3>> triangles;
        Vector2 low(std::numeric_limits<float>::max()), high(std::numeric_limits<float>::lowest());
        for (const MeshRenderer* renderer : land) {
            const Matrix4& toWorld = renderer->GetTransform().LocalToWorld();
            const std::vector<Vertex>& vertices = renderer->SharedMesh()->Vertices();
            const std::vector<std::uint32_t>& indices = renderer->SharedMesh()->Indices();
            for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
                std::array<Vector3, 3> corners;
                for (int k = 0; k < 3; ++k) corners[k] = MultiplyPoint(toWorld, vertices[indices[i + k]].position);
                // Under() counts ground higher than the keel alone, so a triangle wholly at or
                // below it could not matter; leaving it out also keeps deep sea bed from widening
                // the grid.
                if (std::max({corners[0].y, corners[1].y, corners[2].y}) <= KeelDepth) continue;
                for (const Vector3& corner : corners) {
                    low = {std::min(low.x, corner.x), std::min(low.y, corner.z)};
                    high = {std::max(high.x, corner.x), std::max(high.y, corner.z)};
                }
                triangles.push_back(corners);
            }
        }
        if (triangles.empty()) return;
        m_origin = low;
        // The extra column and row give the far edge a cell of its own: land 10 units wide makes
        // 10 / 2 + 1 = 6 columns, and a point on the far edge falls in column 5.
        m_columns = ToInt((high.x - low.x) / Cell) + 1;
        m_rows = ToInt((high.y - low.y) / Cell) + 1;
        m_heights.assign(static_cast<std::size_t>(m_columns) * m_rows, std::numeric_limits<float>::lowest());
        for (const auto& triangle : triangles) Raise(triangle);
    }

    /// The highest ground under a hull at `place` heading along `forward`, and where it is; none where all is sea.
    std::optional<Vector3> Under(const Vector3& place, Vector3 forward) const {
        if (m_heights.empty()) return std::nullopt;
        // Pitch is dropped, since the hull's outline is laid flat on the grid. A heading that
        // comes out as zero, as from a leg of no length, falls back to Axis::Forward.
        forward.y = 0;
        forward = Normalized(forward);
        if (forward == Vector3()) forward = Axis::Forward;
        const Vector3 across(forward.z, 0, -forward.x);
        std::optional<Vector3> highest;
        for (float along = -HalfLength; along <= HalfLength; along += Cell) {
            for (float side = -HalfBeam; side <= HalfBeam; side += Cell) {
                const Vector3 at = place + forward * along + across * side;
                const float height = HeightAt(at.x, at.z);
                if (height > KeelDepth && (!highest || height > highest->y)) highest = Vector3(at.x, height, at.z);
            }
        }
        return highest;
    }

private:
    // Floors before the conversion, so that a point 1 unit short of the origin gives -0.5, then
    // column -1, and counts as off the grid. Off the grid reads as no ground.
    float HeightAt(float x, float z) const {
        const int column = ToInt(std::floor((x - m_origin.x) / Cell));
        const int row = ToInt(std::floor((z - m_origin.y) / Cell));
        if (column < 0 || row < 0 || column >= m_columns || row >= m_rows) return std::numeric_limits<float>::lowest();
        return m_heights[static_cast<std::size_t>(row) * m_columns + column];
    }

    /// Each cell whose middle the triangle covers, seen from above, takes the triangle's height there.
    void Raise(const std::array<Vector3, 3>& t) {
        // Twice the signed area as seen from above. The sign depends on the winding, but b1 and b2
        // are divided by it and so come out alike for both windings.
        const float area = (t[1].x - t[0].x) * (t[2].z - t[0].z) - (t[2].x - t[0].x) * (t[1].z - t[0].z);
        // A wall seen edge-on covers no cell and would divide by zero below.
        if (std::abs(area) < 1e-6f) return;
        const auto cellOf = [&](float value, float origin) { return ToInt(std::floor((value - origin) / Cell)); };
        const int fromColumn = std::max(0, cellOf(std::min({t[0].x, t[1].x, t[2].x}), m_origin.x));
        const int toColumn = std::min(m_columns - 1, cellOf(std::max({t[0].x, t[1].x, t[2].x}), m_origin.x));
        const int fromRow = std::max(0, cellOf(std::min({t[0].z, t[1].z, t[2].z}), m_origin.y));
        const int toRow = std::min(m_rows - 1, cellOf(std::max({t[0].z, t[1].z, t[2].z}), m_origin.y));
        for (int row = fromRow; row <= toRow; ++row) {
            for (int column = fromColumn; column <= toColumn; ++column) {
                const float x = m_origin.x + (static_cast<float>(column) + 0.5f) * Cell;
                const float z = m_origin.y + (static_cast<float>(row) + 0.5f) * Cell;
                // Weights of corners 1 and 2 at the cell's middle; corner 0 has the rest. With b1
                // = 0.5, b2 = 0.25 and corner heights 0, 4 and 2, the height is 0 + 2 + 0.5 = 2.5.
                const float b1 = ((x - t[0].x) * (t[2].z - t[0].z) - (t[2].x - t[0].x) * (z - t[0].z)) / area;
                const float b2 = ((t[1].x - t[0].x) * (z - t[0].z) - (x - t[0].x) * (t[1].z - t[0].z)) / area;
                if (b1 < 0 || b2 < 0 || b1 + b2 > 1) continue;
                float& height = m_heights[static_cast<std::size_t>(row) * m_columns + column];
                height = std::max(height, t[0].y + (t[1].y - t[0].y) * b1 + (t[2].y - t[0].y) * b2);
            }
        }
    }

    Vector2 m_origin;
    int m_columns = 0;
    int m_rows = 0;
    std::vector<float> m_heights;
};

const Scene* SceneOf(const SceneElement& element) {
    const Scene& scene = element.GetGameObject().GetScene();
    return &scene == &Scenes::Templates() ? nullptr : &scene;
}

/// What stands in the sea and stays put: not what flies or floats clear of the water, nor a boat that rows about.
bool IsLand(const MeshRenderer& renderer) {
    // The mesh test comes first because Ground reads the mesh without asking again. Inactive
    // parents count too, so a boat that is switched off is still no land.
    if (!renderer.SharedMesh() || renderer.GetComponentInParent<FollowHandler>(Inactive::Include)) return false;
    return renderer.WorldBounds().Min().y < 0;
}

/// A place along a route as it is sailed, and the point it is bound for.
struct Pose {
    Vector3 position;
    // Need not be of unit length: the leg-by-leg branch of Sailed stores the whole leg here, and
    // Under() normalises it.
    Vector3 forward;
    int towards = 0;
};

/// As the preview sails it, or leg by leg where the agent brings its own settings.
std::vector<Pose> Sailed(const WeighPointFollow& follower) {
    std::vector<Pose> poses;
    const WeighPointGroup& group = *follower.Group();
    if (!follower.Settings()) {
        const auto& points = group.PathPoints();
        for (int i = 0; i < group.NumSegments(); ++i) {
            const Vector3 from = points[i]->position();
            // The modulo closes a loop: with 4 points and 4 segments, segment 3 runs from point 3
            // back to point 0.
            const Vector3 to = points[(i + 1) % points.size()]->position();
            // At least one step, or a leg of no length would divide by zero below. A leg of 10
            // units takes 5 steps and gives 6 poses, both ends included.
            const int steps = std::max(1, ToInt(Distance(from, to) / Cell));
            for (int k = 0; k <= steps; ++k)
                poses.push_back({LerpUnclamped(from, to, static_cast<float>(k) / static_cast<float>(steps)), to - from,
                                 (i + 1) % CountOf(points)});
        }
        return poses;
    }
    for (const PathPoint& step : follower.PathPoints()) {
        const PathPoint* next = group.GetNextPathPoint(step.position());
        // GetNextPathPoint gives a bare pointer, so the shared pointers are compared through
        // get(). If the list does not hold it, the index is the list's size.
        const auto index = std::ranges::find(group.PathPoints(), next, &std::shared_ptr<PathPoint>::get);
        poses.push_back(
            {step.position(), step.forward(), static_cast<int>(std::distance(group.PathPoints().begin(), index))});
    }
    return poses;
}

std::vector<Pose> Sailed(const Spline& spline) {
    std::vector<Pose> poses;
    const int steps = std::max(2, ToInt(spline.Length() / Cell));
    const int sections = std::max(1, spline.NumSections());
    for (int i = 0; i <= steps; ++i) {
        const float u = static_cast<float>(i) / static_cast<float>(steps);
        Vector3 up, forward;
        const Vector3 place = spline.getPosition(u, up, forward);
        // The section under way, counted from 1, is also the point the boat is bound for: halfway
        // along 4 sections gives 2 + 1 = 3. At u = 1 the sum is 5, which the minimum brings back
        // to 4.
        poses.push_back({place, forward, std::min(sections, ToInt(u * static_cast<float>(sections)) + 1)});
    }
    return poses;
}

struct Route {
    const FollowScript* follower;
    std::vector<Pose> poses;
};

// Gathers routes and land by scene first, then joins them through the level quests, since a route
// and the land under it may lie in different scenes. A route is checked only if a level quest
// leads to its scene.
void CheckRoutesAfloat(ContentCheck& check) {
    std::map<const Scene*, std::vector<Route>> routes;
    for (const WeighPointFollow* follower : check.All<WeighPointFollow>()) {
        const Scene* scene = SceneOf(*follower);
        if (scene && follower->Group()) routes[scene].push_back({follower, Sailed(*follower)});
    }
    for (const FollowSpline* follower : check.All<FollowSpline>()) {
        const Scene* scene = SceneOf(*follower);
        if (scene && follower->Path()) routes[scene].push_back({follower, Sailed(*follower->Path())});
    }
    std::map<const Scene*, std::vector<const MeshRenderer*>> land;
    for (const MeshRenderer* renderer : check.All<MeshRenderer>()) {
        if (const Scene* scene = SceneOf(*renderer); scene && IsLand(*renderer)) land[scene].push_back(renderer);
    }
    // A quest names its scenes by string, while the maps are keyed by pointer; this links the two.
    // A scene with neither routes nor land is not in it.
    std::map<std::string, const Scene*, std::less<>> scenes;
    for (const auto& [scene, _] : routes) scenes[scene->Name()] = scene;
    for (const auto& [scene, _] : land) scenes[scene->Name()] = scene;

    // Built when first asked for and kept, as several levels can share an island. References into
    // a std::map stay valid when later entries are added.
    std::map<const Scene*, Ground> grounds;
    const auto groundOf = [&](const Scene* scene) -> const Ground& {
        auto found = grounds.find(scene);
        if (found == grounds.end()) found = grounds.emplace(scene, Ground(land[scene])).first;
        return found->second;
    };
    // Two quests with the same pair of scenes would give the same result, so the pair is checked
    // once.
    std::set<std::pair<std::string, std::string>> seen;
    std::set<const FollowScript*> reported;
    for (const LevelQuest* level : check.All<LevelQuest>()) {
        if (!level->Island || !seen.emplace(level->SceneName, level->Island->SceneName()).second) continue;
        const auto levelScene = scenes.find(level->SceneName);
        const auto islandScene = scenes.find(level->Island->SceneName());
        // Without the island scene there is no land to compare with. A missing level scene still
        // leaves the island's own boats to check.
        if (islandScene == scenes.end()) continue;
        const Ground& land = groundOf(islandScene->second);
        // The island's own boats sail in every level on it.
        std::vector<const Route*> sailed;
        for (const Route& route : routes[islandScene->second]) sailed.push_back(&route);
        if (levelScene != scenes.end()) {
            // This lookup may add an empty entry to the map, but the pointers already taken stay
            // valid, since std::map does not move its elements.
            for (const Route& route : routes[levelScene->second]) sailed.push_back(&route);
        }
        for (const Route* route : sailed) {
            if (reported.contains(route->follower)) continue;
            const Pose* first = nullptr;
            std::optional<Vector3> highest;
            // Goes on after the first contact, because the message gives the first place that
            // touches but the highest ground of the whole route.
            for (const Pose& pose : route->poses) {
                const std::optional<Vector3> ground = land.Under(pose.position, pose.forward);
                if (!ground) continue;
                if (!first) first = &pose;
                if (!highest || ground->y > highest->y) highest = ground;
            }
            if (!first) continue;
            reported.insert(route->follower);
            check.ProblemAt(route->follower->GetGameObject().Source(),
                            "in the level {0} (the scene {1} off {2}), the route {3} runs aground on its way to its "
                            "point {4} (from 0), first at [{5:0}, {6:0}], over ground up to {7:0.0} high at [{8:0}, "
                            "{9:0}]; a hull needs water {10} deep for {11} either way along it and {12} abeam",
                            level->ResourcePath(), level->SceneName, level->Island->SceneName(),
                            route->follower->GetGameObject().Path(), first->towards, first->position.x,
                            first->position.z, highest->y, highest->x, highest->z, -KeelDepth, HalfLength, HalfBeam);
        }
    }
}

const ContentRule rule(&CheckRoutesAfloat);

}  // namespace
