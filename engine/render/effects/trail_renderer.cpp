/*
 * Remembers where an object has been and draws a ribbon along it. A frame hook calls Simulate for
 * the enabled trails of the world, which ages, drops and adds points. Submit only reads those
 * points, and builds the ribbon anew for each view that sees it, since its turn depends on the
 * eye.
 */
#include "engine/render/effects/trail_renderer.h"

#include "engine/base/time.h"
#include "engine/base/world_local.h"
#include "engine/reflection/reflect.h"
#include "engine/render/private/draw_list.h"
#include "engine/render/private/shapes.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"

namespace Engine {
namespace {

WorldLocal<std::vector<TrailRenderer*>> enabledTrails;

const FrameHook simulateTrails(FramePhase::Effects, [] {
    for (TrailRenderer* trail : *enabledTrails) trail->Simulate(Time::DeltaTime());
});

}  // namespace

REFLECT(TrailRenderer, Renderer) {
    FIELD_AS(m_lifetime, "lifetime");
    FIELD_AS(m_spacing, "spacing");
    FIELD_AS(m_jump, "jump");
    FIELD_AS(m_widthOverLife, "widthOverLife");
    FIELD_AS(m_colorOverLife, "colorOverLife");
    FIELD_AS(m_flat, "flat");
    METHOD(Clear);
}

void TrailRenderer::OnEnable() {
    Renderer::OnEnable();
    enabledTrails->push_back(this);
}

void TrailRenderer::OnDisable() {
    Renderer::OnDisable();
    std::erase(*enabledTrails, this);
    Clear();
}

void TrailRenderer::Simulate(float seconds) {
    for (Point& point : m_points) point.age += seconds;
    // One point past its time stays, so that the end fades instead of dropping off.
    while (m_points.size() > 1 && m_points[1].age >= m_lifetime) m_points.erase(m_points.begin());

    const Vector3 position = GetTransform().Position();
    // Written as a negation so that a distance that is not a number also clears the trail.
    if (!m_points.empty() && !(Distance(position, m_points.back().position) <= m_jump)) Clear();
    if (m_points.empty()) return m_points.push_back({position});
    // An object at rest adds nothing, but its points go on ageing, so the ribbon shrinks until one
    // point is left.
    if (Approximately(position, m_points.back().position)) return;

    const std::size_t count = m_points.size();
    // The last point is replaced until it is a full spacing from the one before. With a spacing of
    // 1 and points at 0 and 0.6, a move to 1.1 drops 0.6 and adds 1.1; the next move then adds a
    // point. The drop must come first, as the new distance is measured from the point that
    // remains.
    if (count > 1 && m_points[count - 1].distance - m_points[count - 2].distance < m_spacing) m_points.pop_back();
    m_points.push_back({position, 0, m_points.back().distance + Distance(position, m_points.back().position)});
}

float TrailRenderer::HalfWidthAt(const Point& point) const {
    // Column 0 is the object's x axis in the world, so its length scales the width with the
    // object.
    return m_widthOverLife.Evaluate(point.age / m_lifetime) * Length(Vector3(GetTransform().LocalToWorld()[0])) / 2;
}

Bounds TrailRenderer::WorldBounds() const {
    Bounds bounds{GetTransform().Position(), {}};
    for (const Point& point : m_points) bounds.Encapsulate(Bounds{point.position, Vector3(HalfWidthAt(point))});
    return bounds;
}

void TrailRenderer::Submit(DrawList& list) {
    if (m_points.size() < 2) return;
    const Bounds bounds = WorldBounds();
    if (!list.Sees(bounds)) return;

    TriangleSoup soup;
    const int count = static_cast<int>(m_points.size());
    for (int i = 0; i < count; ++i) {
        const Point& point = m_points[i];
        // Runs from the previous point to the next, which smooths the bends; at either end the
        // point itself stands in for the missing neighbour.
        const Vector3 along = m_points[std::min(i + 1, count - 1)].position - m_points[std::max(i - 1, 0)].position;
        const Vector3 normal = m_flat ? Axis::Up : Normalized(list.Eye() - point.position);
        const Vector3 right = Normalized(Cross(normal, along)) * HalfWidthAt(point);
        // The oldest point may be past its lifetime, hence the clamp.
        const float life = Clamp01(point.age / m_lifetime);
        const Color color = m_colorOverLife.Evaluate(life);
        for (const float u : {0.0f, 0.5f, 1.0f}) {
            soup.vertices.push_back({point.position + right * (2 * u - 1), normal, color, {u, life}});
        }
    }
    soup.JoinGrid(count, 3);
    soup.CopyTo(m_ribbon);
    list.Add({&m_ribbon, SharedMaterial()}, bounds.center);
}

}  // namespace Engine
