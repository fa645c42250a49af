/*
 * Sets bodies back to a point within their last fixed step while a `DrawnPoses` exists, and
 * restores them when it goes. The two hooks keep one alive from the early end of the effects phase
 * to its late end.
 */
#include "engine/physics/drawn_poses.h"

#include "engine/base/time.h"
#include "engine/base/world_local.h"
#include "engine/physics/private/simulation.h"
#include "engine/scene/world.h"

namespace Engine {
namespace {

// Trails and particles must start where their body is seen.
constexpr int Outermost = 1000;
WorldLocal<std::optional<DrawnPoses>> forEffects;
const FrameHook beforeEffects(
    FramePhase::Effects, [] { forEffects->emplace(); }, -Outermost);
const FrameHook afterEffects(
    FramePhase::Effects, [] { forEffects->reset(); }, Outermost);

}  // namespace

DrawnPoses::DrawnPoses() {
    const Simulation* simulation = Simulation::IfUsed();
    if (!simulation) return;
    // At a fraction of 0.25 this is 0.75, so a body that stepped from 0 to 4 is drawn at 1.
    const float behind = 1 - Time::FixedStepFraction();
    for (const BodyState* body : simulation->Bodies()) {
        Transform& transform = body->owner.GetTransform();
        // A body that has left its step's end was moved by something else since, and stays where
        // it was put.
        if (body->stride == Vector3() || transform.Position() != body->end) continue;
        m_moved.push_back({&transform, body->end - body->stride * behind, transform.LocalPosition()});
    }
    // A second pass, because moving a parent earlier would shift bodies below it and spoil their
    // comparison with `end`.
    for (const Moved& moved : m_moved) moved.transform->SetPosition(moved.drawnAt);
}

DrawnPoses::~DrawnPoses() {
    for (const Moved& moved : m_moved) {
        // Local positions don't depend on the parent's, so the order of restoring doesn't matter.
        if (moved.transform) moved.transform->SetLocalPosition(moved.localPosition);
    }
}

}  // namespace Engine
