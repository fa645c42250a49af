/*
 * Steps a shot's flight from muzzle to target height and hands the points to the RibbonRenderer
 * that Awake finds on the same object.
 */
#include "game/combat/turrets/trajectory_render.h"

#include "engine/physics/physics.h"
#include "engine/reflection/reflect.h"
#include "framework/motion/projectile_utils.h"
#include "game/combat/ship.h"
#include "game/combat/turrets/ribbon_renderer.h"

REFLECT(TrajectoryRender, Component) {}

void TrajectoryRender::Awake() { m_ribbon = GetComponent<RibbonRenderer>(); }

void TrajectoryRender::Set(const Transform& source, const Transform& destination, Ship& ship) {
    constexpr float Step = 0.05f;
    const Vector3 from = source.Position();
    const float floor = destination.Position().y;
    Vector3 v = ProjectileUtils::CalculateVelocityVector(from, destination.Position(), ship.MinShotDistance(),
                                                         ship.MaxShotDistance(), ship.MaxShotElevation());
    std::vector<Vector3> points;
    points.reserve(20);
    Vector3 p = from;
    const Vector3 gravity = Physics::Gravity();
    // Bounded, for a launch that never comes down.
    while ((v.y > 0 || p.y > floor) && points.size() < 2000) {
        points.push_back(p);
        // Velocity advances before position, so gravity already acts in the first step: with v.y =
        // 5 and gravity -10, p rises by 4.5 x 0.05 = 0.225.
        v += gravity * Step;
        p += v * Step;
    }
    if (m_ribbon) m_ribbon->SetVertices(points);
}
