#pragma once

#include <cstdint>
#include <functional>

#include "engine/base/date_time.h"

namespace Engine {

/// The points of a frame at which the engine's systems run, in order. Components run between them.
enum class FramePhase {
    Input,
    Services,  ///< Also loads, and `Defer`red work.
    UiEvents,
    // Pending starts. Then for each fixed step: fixed updates, and
    Physics,
    // Updates. Routines.
    Tweens,
    Animation,
    // Starts of what was made this frame. Late updates.
    Effects,  ///< What follows the final poses: particles, trails, sound.
    Layout,
    Draw,
    // End-of-frame routines. Destruction.
    Commit,
};

/// Runs a function at one point of every frame of every world. A system declares one beside its `WorldLocal` state:
///
///     const FrameHook stepPhysics(FramePhase::Physics, [] { simulation->Step(); });
class FrameHook {
public:
    /// Within a phase the lower `order` goes first.
    FrameHook(FramePhase phase, void (*run)(), int order = 0);
};

struct WorldOptions {
    std::uint64_t seed = 1;
    DateTime utcNow{2025, 6, 1, 12};
    TimeSpan localOffset;
};

/// One run of the game: while it exists there are scenes, assets, a clock and `WorldLocal` values, and when it goes
/// they all go. There is at most one at a time.
class World {
public:
    explicit World(const WorldOptions& options = {});
    /// Destroys every scene object, runs the `Commit` phase once more, and resets every `WorldLocal`.
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    /// Runs one frame, `realSeconds` after the last.
    void Step(float realSeconds);

    /// Whether the objects that are being destroyed are going because the world is.
    static bool IsEnding();
};

/// Runs `work` in the `Services` phase of the next frame, after whatever was deferred before it.
void Defer(std::function<void()> work);

}  // namespace Engine
