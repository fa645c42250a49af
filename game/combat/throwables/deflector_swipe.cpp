/*
 * Converts a stroke on the screen into a projectile aimed at one swipe target. The first Throw
 * gathers and filters candidates, the second picks the one closest to the stroke in screen space,
 * and ProcessTarget works in world space to choose an aim point and flight time, fires, and raises
 * OnSwipe.
 */
#include "game/combat/throwables/deflector_swipe.h"

#include "engine/physics/physics.h"
#include "engine/reflection/reflect.h"
#include "engine/render/camera.h"
#include "framework/motion/projectile_utils.h"
#include "framework/ui/game_settings.h"
#include "game/battle/scene_root.h"
#include "game/combat/projectiles/projectile.h"
#include "game/combat/ship.h"
#include "game/combat/ship_manager.h"
#include "game/combat/throwables/pirate_projectile.h"
#include "game/combat/throwables/ragdoll.h"
#include "game/combat/throwables/throwable_projectile.h"

REFLECT(DeflectorSwipe, CachedBehaviour) {
    FIELD(m_tooEarlyTime);
    FIELD(m_tooLateTime);
    FIELD(m_projectilePrefabs);
    FIELD(m_deflectorVelocity);
    FIELD(m_interceptionPoint);
    FIELD(m_pirateTextures);
}

Vector3 DeflectorSwipe::CalculateVelocityVector(const Vector3& fireFrom, const Vector3& target) {
    return ProjectileUtils::CalculateVelocityVector(fireFrom, target, MinShotDistance(), MaxShotDistance(),
                                                    MaxShotElevation());
}

bool DeflectorSwipe::Throw(const Vector2& startPos, const Vector2& endPos) {
    // The scene's live swipe targets, in the order the scene holds them, less the shots that a throw cannot knock
    // away: the player's own, a guard turret's interceptors, and a ball that has burst or gone into the sea, which
    // stays in the list a moment longer. Any of them lying nearer the stroke would take the throw from the ball
    // that is still flying in.
    const Ship* player = ShipManager::Available() ? ShipManager::Instance().PlayerShip() : nullptr;
    std::vector<ISwipeTarget*> targets;
    if (const SceneRoot* root = SceneRoot::Instance()) {
        for (const Ref<ISwipeTarget>& target : root->SwipeTargets())
            if (target) targets.push_back(target.Get());
    } else {
        // Outside a level nothing registers, so every live one in the scene counts.
        targets = FindObjectsOfType<ISwipeTarget>();
    }
    std::erase_if(targets, [player](ISwipeTarget* target) {
        const auto* shot = Cast<Projectile>(target);
        // Targets that are not projectiles skip the tests below and stay in the list.
        if (!shot) return false;
        if (player && shot->ShotBy() == static_cast<const IShotBy*>(player)) return true;
        return !ThrowableProjectile::KnocksOut(shot->GetGameObject()) || !shot->IsLive() || target->position().y < 0;
    });
    return Throw(startPos, endPos, targets);
}

bool DeflectorSwipe::Throw(const Vector2& startPos, const Vector2& endPos, const std::vector<ISwipeTarget*>& targets) {
    const Camera* camera = Camera::Main();
    const Vector2 swipe = endPos - startPos;
    const float length = Length(swipe);
    // A tap without movement has no direction, and the division by its length below would fail.
    if (!camera || !(length > 0)) return false;
    const Vector2 along = swipe / length;
    float limit = GameSettings::DPI() / 2;  // half an inch
    ISwipeTarget* choice = nullptr;
    for (ISwipeTarget* target : targets) {
        if (!target) continue;
        const Vector3 screen = camera->WorldToScreenPoint(target->position());
        const Vector2 point(screen.x, screen.y);
        // The target's projection onto the stroke, in pixels from its start. For a stroke from
        // (100, 100) to (300, 100) and a target at (250, 130), foot is 150, within the length of
        // 200, and the distance is 30. Targets level with or beyond either end are passed over.
        const float foot = Dot(along, point - startPos);
        if (!(foot > 0 && foot < length)) continue;
        const float distance = Length(startPos + along * foot - point);
        // The limit shrinks with each match, so the closest target wins; at equal distances the
        // later one does.
        if (distance <= limit) {
            choice = target;
            limit = distance;
        }
    }
    if (!choice) return false;
    ProcessTarget(*choice);
    // Set after ProcessTarget returns, so OnSwipe listeners run before the target is marked.
    choice->SetTargeted(true);
    return true;
}

void DeflectorSwipe::ProcessTarget(ISwipeTarget& target) {
    const Vector3 from = GetTransform().Position();
    Vector3 apart = target.position() - from;
    // Height is dropped, so distance and direction are measured along the horizontal plane.
    apart.y = 0;
    const float distance = Length(apart);
    const Vector3 velocity = target.velocity();
    Vector3 aim;
    float time;
    if (Length(velocity) > 0) {
        // A target straight above or below has no horizontal direction; the zero vector avoids
        // dividing by zero.
        const Vector3 towards = distance > 0 ? apart / distance : Vector3();
        const float closing = std::max(m_deflectorVelocity + Dot(towards, velocity), 20.0f);
        // The floor of 20 on closing keeps the divisor positive. With a target speed of 30 and
        // closing at that floor, 100 units give 100 / 50 = 2 seconds; 600 units give 12, which the
        // default limit cuts to 6.
        time = std::clamp(distance / (Length(velocity) + closing), m_tooLateTime, m_tooEarlyTime);
        aim = target.PredictPosition(time);
        if (m_interceptionPoint) m_interceptionPoint->SetPosition(aim);
    } else {
        aim = target.position();
        // A still target needs no prediction, and the limits above don't apply. At the default
        // speed of 10, 50 units take 5 seconds, while 10 units are raised from 1 second to 1.5.
        time = std::max(distance / m_deflectorVelocity, 1.5f);
    }
    if (m_projectilePrefabs.empty()) return;
    const Projectile* prefab = m_projectilePrefabs[Random().Range(0, CountOf(m_projectilePrefabs))];
    if (!prefab) return;
    Projectile& thrown = Projectile::FireAtTarget(this, *prefab, from, aim, time);
    if (auto* pirate = Cast<PirateProjectile>(&thrown)) {
        if (RagdollableCharacter* character = pirate->Character(); character && !m_pirateTextures.empty()) {
            character->SetSkinTexture(m_pirateTextures[Random().Range(0, CountOf(m_pirateTextures))]);
        }
    } else if (Rigidbody* body = thrown.cachedRigidbody()) {
        // It tumbles.
        body->SetAngularVelocity(Random().OnUnitSphere() * Length(body->Velocity()));
    }
    // Raised last, so listeners receive the projectile with its texture or spin already applied.
    OnSwipe(thrown, target);
}
