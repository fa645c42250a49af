/*
 * Keeps a list of running moves, which a hook in the Tweens phase steps each frame, dropping those
 * that are over or have lost their transform.
 */
#include "engine/animation/tween.h"

#include "engine/base/time.h"
#include "engine/base/world_local.h"
#include "engine/scene/world.h"

namespace Engine {
namespace {

struct Move {
    Ref<Transform> transform;
    Vector3 from;
    Vector3 to;
    float seconds;
    Ease ease;
    float elapsed = 0;

    // Negated so that a NaN duration counts as over, as 0 does. Such a move goes straight to `to`,
    // without the division by `seconds`.
    bool IsOver() const { return !(elapsed < seconds); }
};

WorldLocal<std::vector<Move>> moves;

void AdvanceMoves() {
    // Oldest first, so that of two moves on one transform the newer writes last and wins.
    for (Move& move : *moves) {
        move.elapsed += Time::DeltaTime();
        if (!move.transform) continue;
        move.transform->SetLocalPosition(
            move.IsOver() ? move.to : LerpUnclamped(move.from, move.to, Eased(move.ease, move.elapsed / move.seconds)));
    }
    std::erase_if(*moves, [](const Move& move) { return !move.transform || move.IsOver(); });
}
const FrameHook advanceMoves(FramePhase::Tweens, &AdvanceMoves);

}  // namespace

void TweenLocalPosition(Transform& transform, const Vector3& to, float seconds, Ease ease) {
    moves->push_back({&transform, transform.LocalPosition(), to, seconds, ease});
}

}  // namespace Engine
