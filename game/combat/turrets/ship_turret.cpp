/*
 * Turns touches into a view direction and queued shots, and drives a ring of cannons that serves
 * them. Move and the FaceLookAt methods change the stored view rotation. The tap methods take a
 * projectile, work out its target and append to m_shotQ. LateUpdate then applies the stored view
 * and ring rotations and chooses what the ring does: serve the front shot, hold still for a while
 * after firing, or trail the view. A fired projectile passes from m_shotQ to m_liveShots and stays
 * there until it reports itself disabled or the turret is reset.
 */
#include "game/combat/turrets/ship_turret.h"

#include "engine/device/screen.h"
#include "engine/input/input.h"
#include "engine/physics/collider.h"
#include "engine/reflection/reflect.h"
#include "engine/render/camera.h"
#include "framework/core/time_manager.h"
#include "framework/motion/cameras/camera_pos.h"
#include "framework/motion/projectile_utils.h"
#include "framework/ui/game_settings.h"
#include "game/battle/hud/hud.h"
#include "game/combat/destructable.h"
#include "game/combat/projectiles/projectile.h"
#include "game/combat/ship.h"
#include "game/combat/ship_manager.h"
#include "game/combat/turrets/ship_cannon.h"
#include "game/combat/turrets/telescope_cam.h"
#include "game/combat/turrets/trajectory_render.h"
#include "game/items/item.h"
#include "game/items/weapon_item.h"
#include "game/views/ui_boost_data_store.h"

REFLECT(ShipTurret, Component) {
    FIELD(m_cameraRoot);
    FIELD(m_canonRoot);
    FIELD(m_cameraPos);
    FIELD(m_telescopeCam);
    FIELD(m_degPerInch);
    FIELD(m_cannonResetDelay);
    FIELD(m_trajectory);
    FIELD(m_shotSphere);
    FIELD(m_turretSpeed);
    FIELD(m_minDist);
    FIELD(m_screenRatio);
    METHOD(Reset);
    METHOD(RemoveCannons);
    METHOD(HideTrajectory);
}

namespace {

/// A shot's turn is done within this many degrees of ring and of barrel.
constexpr float AlignedDegrees = 1;

// Falls back to 1 when the settings give no positive DPI, so the divisions in Move stay finite;
// travel is then counted in pixels.
float PointerDpi() {
    const float dpi = GameSettings::DPI();
    return dpi > 0 ? dpi : 1;
}

}  // namespace

CameraPos* ShipTurret::CameraView() const { return m_cameraPos.Get(); }
TelescopeCam* ShipTurret::Telescope() const { return m_telescopeCam.Get(); }
Ship* ShipTurret::ship() const { return m_ship.Get(); }
void ShipTurret::SetShip(Ship* ship) { m_ship = ship; }

// Life --------------------------------------------------------------------------------------------------------------

void ShipTurret::Start() {
    // LateUpdate writes both stored rotations back to the pivots, so they must begin from the pose
    // the pivots already have.
    if (m_cameraRoot) m_lookRotation = m_cameraRoot->Rotation();
    if (m_canonRoot) m_cannonRotation = m_canonRoot->Rotation();
    if (m_trajectory) m_trajectory->GetGameObject().SetActive(false);
    m_shotQ.clear();
    m_liveShots.clear();
    m_started = true;
    m_shotFired = false;
}

// Live projectiles may outlast the turret, so its handlers are removed from them before it goes.
void ShipTurret::OnDestroy() {
    ClearShotQ();
    for (const Ref<Projectile>& shot : m_liveShots) {
        if (shot) shot->OnProjectileDisabled.RemoveAll(this);
    }
    RemoveCannons();
}

// Projectiles in flight keep flying; the turret merely stops listening to them. The cannons and
// both rotations are kept, and clearing m_shotFired ends the hold, so the ring trails the view
// from the next late frame.
void ShipTurret::Reset() {
    ClearShotQ();
    for (const Ref<Projectile>& shot : m_liveShots) {
        if (shot) shot->OnProjectileDisabled.RemoveAll(this);
    }
    m_liveShots.clear();
    m_shotFired = false;
    m_lookAt.reset();
}

// Cannons -----------------------------------------------------------------------------------------------------------

void ShipTurret::AddCannons(int num, const Kestrune::ItemReference* cannonItem) {
    Kestrune::Item* item = cannonItem ? cannonItem->GetItem() : nullptr;
    // Also true on the first call and after a call without an item, because m_cannonEquipped is
    // false then, even if the item pointers match.
    const bool changed = !m_cannonEquipped || item != m_equippedCannon.Get();
    if (!cannonItem || changed || (m_cannons && CountOf(*m_cannons) != num)) RemoveCannons();
    // Going from 3 to 4 cannons of the same item empties the ring but keeps the loaded prefab. An
    // item that gives no prefab leaves nothing to build, and the load is tried again on the next
    // call.
    if (cannonItem && (!m_cannonPrefab || changed)) {
        m_cannonPrefab = item ? item->Resource().Load<ShipCannon>() : nullptr;
    }
    if (cannonItem && m_cannonPrefab) AddCannons(num, m_cannonPrefab.Get(), cannonItem->EquippedStage());
    m_equippedCannon = item;
    m_cannonEquipped = cannonItem != nullptr;
}

void ShipTurret::AddCannons(int num, const ShipCannon* cannonPrefab, int stage) {
    if (m_canonRoot) CannonRing::AddCannons(*m_canonRoot, m_cannons, num, cannonPrefab, stage);
}

void ShipTurret::AddCannons(int num, float spread, const ShipCannon* cannonPrefab, int stage) {
    if (m_canonRoot) CannonRing::AddCannons(*m_canonRoot, m_cannons, num, spread, cannonPrefab, stage);
}

void ShipTurret::RemoveCannons() { CannonRing::RemoveCannons(m_cannons); }

ShipCannon* ShipTurret::GetBestCannon(const Vector3& target) const {
    return m_canonRoot ? CannonRing::GetBestCannon(*m_canonRoot, m_cannons, target) : nullptr;
}

// Aiming ------------------------------------------------------------------------------------------------------------

void ShipTurret::Move(bool updateRotation) {
    using namespace Engine;
    if (Input::PointerPressed()) {
        m_lastPos = Input::PointerPosition();
        m_horizontalTravel = m_verticalTravel = 0;
        m_valid = true;
        // Arms the swipe check for this touch. The touch-down frame itself turns nothing, as there
        // is no travel yet.
        m_checkDelta = true;
        m_verticalSwipe = false;
        m_swipeTime = 0;
        m_moveCannon = true;
        return;
    }
    // A held pointer counts only after its press was seen here. SetValid(false) in mid-touch
    // therefore stops the turning until the next press.
    if (!Input::PointerHeld() || !m_valid) {
        m_valid = false;
        return;
    }
    const Vector2 pointer = Input::PointerPosition();
    // Measured from where the view last turned, so a touch that does not turn adds its whole offset each frame.
    const float dx = (pointer.x - m_lastPos.x) / PointerDpi();
    const float dy = (pointer.y - m_lastPos.y) / PointerDpi();
    m_swipeTime += TimeManager::deltaTime();
    m_verticalTravel += dy;
    m_horizontalTravel += std::abs(dx);
    // Judged once per touch, on the first frame past 75 ms. Sums of 0.3 inches down and 0.1 across
    // make it a vertical swipe, and the rest of the touch cannot turn the view. Vertical offsets
    // are summed with their sign, so those above and below the anchor cancel.
    if (m_checkDelta && m_swipeTime > 0.075f) {
        m_verticalSwipe = std::abs(m_verticalTravel) > m_horizontalTravel;
        m_checkDelta = false;
    }
    // Equal offsets return too, so a finger at rest leaves the manual mode and the look-at point
    // alone. The anchor stays where it was, which lets a slow sideways drag build up until it
    // wins.
    if (m_verticalSwipe || std::abs(dx) <= std::abs(dy)) return;
    m_manualMode = true;
    m_lookAt.reset();
    // Moving the anchor limits the next dx to travel made after this turn; otherwise the same
    // offset would turn the view again each frame.
    m_lastPos = pointer;
    if (!m_cameraRoot) return;
    if (updateRotation) {
        // At the default 90 degrees an inch, half an inch to the right gives 0.5 x 90 x 0.75 =
        // 33.75 degrees.
        const float degrees = dx * m_degPerInch * (m_moveCannon ? 0.75f : -0.75f);
        // The turn is multiplied on the right of the local rotation, so its axis must be in the
        // pivot's own space. Converting the turret's up keeps the view turning about the deck's
        // normal when the ship heels.
        const Vector3 up = m_cameraRoot->InverseTransformDirection(GetTransform().Up());
        m_cameraRoot->SetLocalRotation(m_cameraRoot->LocalRotation() * AngleAxis(degrees, up));
    }
    // LateUpdate overwrites the pivot with this value, so a turn not stored here would be lost in
    // the same frame.
    m_lookRotation = m_cameraRoot->Rotation();
}

void ShipTurret::FaceLookAt(const Vector3& lookAt) {
    if (m_cameraRoot) {
        m_lookRotation = CannonRing::DeckLook(GetTransform(), m_cameraRoot->Position(), lookAt);
        m_cameraRoot->SetRotation(m_lookRotation);
    }
    m_lookAt = lookAt;
}

void ShipTurret::FaceLookAt() {
    if (m_lookAt) FaceLookAt(*m_lookAt);
}

void ShipTurret::FaceLookAt(const Quaternion& rotation) {
    m_lookRotation = m_cannonRotation = rotation;
    // Ends the hold after a shot, so an idle ring does not wait out m_cannonRotationDelay.
    m_shotFired = false;
}

void ShipTurret::AimAt(const Vector3& aimAt) {
    if (!m_canonRoot) return;
    m_cannonRotation = CannonRing::DeckLook(GetTransform(), m_canonRoot->Position(), aimAt);
    m_canonRoot->SetRotation(m_cannonRotation);
    m_shotFired = false;
}

Vector3 ShipTurret::GetTarget(const Vector2& screenPos, IShotSettings& settings) {
    const ShotAssistMode mode = AssistMode();
    if (mode == ShotAssistMode::Original) return GetTarget_v1(screenPos, settings);
    const float maxDistance = settings.MaxShotDistance();
    const float maxElevation = settings.MaxShotElevation();
    const Vector3 u = m_ship ? m_ship->ShooterVelocity() : Vector3{};
    Camera* camera = Camera::Main();
    if (!camera) return {};
    const Ray ray = camera->ScreenPointToRay(screenPos);
    Vector3 p{};
    Vector3 v = u;
    bool found = false;
    // A target found here settles the point and skips the sphere. A miss leaves v as the ship's
    // own velocity, which is how Full falls back to Semi.
    if (mode == ShotAssistMode::Full && m_ship) {
        Vector3 hit;
        if (Destructable* target = m_ship->FindTarget(ray, 500, hit)) {
            found = true;
            p = hit;
            // A ship answers for its motion as a target apart from its motion as a shooter.
            if (auto* shotTarget = target->GetComponent<IShotTarget>()) v = u - shotTarget->Velocity();
        }
    }
    if (!found && m_shotSphere) {
        // Read the tap where the view ray leaves the sphere: cast back at it from beyond its far side.
        const float r = 3 * m_shotSphere->Radius();
        // With the camera inside the sphere, a start three radii out lies outside it, so the cast
        // back meets the far surface first. For a radius of 100 and a camera at the centre, it
        // starts 300 out and hits after 200.
        const Ray back(ray.origin + ray.direction * r, -ray.direction);
        if (const auto hit = m_shotSphere->Raycast(back, r)) {
            p = hit->point;
            if (p.y < 0) {
                // Down to the sea, where the ray crosses it ahead.
                const float t = back.direction.y != 0 ? -back.origin.y / back.direction.y : -1;
                // From y = -90, climbing 0.5 per unit, t = 90 / 0.5 = 180. A level ray gives -1,
                // and p stays at the sphere hit.
                if (t >= 0) p = back.PointAt(t);
            } else {
                // A hit above the sea, as when the finger is over the horizon, is dropped straight
                // down onto the water.
                p.y = 0;
            }
            Vector3 h = GetTransform().Position();
            h.y = 0;
            // Range is measured on the water plane, so the turret's height does not count. A point
            // 500 away with a limit of 300 is pulled in to 300 on the same bearing.
            if (Distance(p, h) > maxDistance) p = h + Normalized(p - h) * maxDistance;
        }
    }
    if (mode == ShotAssistMode::None) return p;
    ProjectileUtils::ProjectileData data;
    data.fireFrom = m_canonRoot ? m_canonRoot->Position() : GetTransform().Position();
    // Ship velocity, less the target's when one was found: a shooter moving at 10 behind a target
    // moving at 4 the same way gives 6.
    data.relativeVelocity = v;
    data.target = p;
    data.maxDistance = maxDistance;
    data.maxElevation = maxElevation;
    ProjectileUtils::CalculateMovingTarget(data);
    ProjectileUtils::CalculateGroundTarget(data);
    return data.target;
}

Vector3 ShipTurret::GetTarget_v1(const Vector2& screenPos, IShotSettings& settings) {
    // The tap's height in the HUD's firing zone; without a HUD, in the screen.
    const Hud* hud = Hud::Instance();
    const float height = static_cast<float>(std::max(Screen::Height(), 1));
    float t = Clamp01(hud ? hud->NormalizedFireDistance(screenPos) : screenPos.y / height);
    // An exponent above 1 gives the near distances more of the zone. With the defaults and a range
    // of 300, a tap a quarter of the way up gives 0.25^1.5 = 0.125, hence 40 + 270 x 0.125 =
    // 73.75.
    t = std::pow(t, m_screenRatio);
    const float distance = m_minDist + (settings.MaxShotDistance() + 10 - m_minDist) * t;
    Camera* camera = Camera::Main();
    if (!camera) return m_lastTarget;
    const Ray ray = camera->ScreenPointToRay(screenPos);
    const Vector3 flat = Normalized(Vector3(ray.direction.x, 0, ray.direction.z));
    // The distance runs from the view ray's origin, not from the ship, along the ray's heading
    // flattened onto the water.
    Vector3 target = ray.origin + flat * distance;
    target.y = 0;
    m_lastTarget = target;
    return target;
}

Vector2 ShipTurret::CalculateScreenTarget(const Vector3& worldTarget, IShotBy*) const {
    Camera* camera = Camera::Main();
    if (!camera) return {};
    const Vector3 screen = camera->WorldToScreenPoint(worldTarget);
    return {screen.x, screen.y};
}

// Firing ------------------------------------------------------------------------------------------------------------

ShotInstance ShipTurret::CreateShotInstance(IShotBy* shotBy, bool fireBlank) {
    ShotInstance shot;
    shot.m_shotBy = shotBy;
    shot.m_fireBlank = fireBlank;
    const Projectile* prefab = nullptr;
    // A special weapon chosen before the battle is spent by the tap that queues its shot, blank or not.
    UIBoostDataStore* boosts = Hud::Instance() ? Hud::Instance()->BoostsData() : nullptr;
    if (WeaponItem* weapon = boosts ? boosts->SelectedWeapon() : nullptr) {
        prefab = weapon->Prefab() ? weapon->Prefab()->GetComponent<Projectile>() : nullptr;
        boosts->ClearWeaponSlot(weapon);
        boosts->SetSelectedWeapon(nullptr);
    }
    // The first cannon's default serves when no weapon was chosen or the weapon has no Projectile
    // component. If that gives nothing either, the null projectile tells the callers not to queue.
    if (!prefab && m_cannons && !m_cannons->empty() && (*m_cannons)[0]) prefab = (*m_cannons)[0]->DefaultProjectile();
    if (prefab) shot.m_projectile = &Projectile::Create(*prefab, shotBy);
    return shot;
}

void ShipTurret::QueueShot(ShotInstance shot) {
    // Chosen once, at queueing time, and kept. When none is found the shot is still queued, and
    // FiringStep discards it and returns its projectile.
    shot.m_cannon = GetBestCannon(shot.m_target);
    // A new tap replaces the blank shots still waiting at the front; real ones keep their place.
    while (!m_shotQ.empty() && m_shotQ.front().m_fireBlank) {
        // The loop stops at the first real shot, so a blank queued behind one stays in line.
        m_shotQ.front().Release();
        m_shotQ.erase(m_shotQ.begin());
    }
    m_lookAt = shot.m_target;
    m_shotQ.push_back(std::move(shot));
    m_manualMode = false;
}

void ShipTurret::Fire(IShotBy* shotBy, const Vector2& screenPos, bool fireBlank) {
    // Checked before CreateShotInstance, which would otherwise spend the chosen weapon on a ring
    // that cannot fire.
    if (!m_cannons || m_cannons->empty()) return;
    ShotInstance shot = CreateShotInstance(shotBy, fireBlank);
    if (!shot.m_projectile) return;
    // The projectile must exist by now, because its own distance and elevation limits bound the
    // target.
    shot.m_target = GetTarget(screenPos, *shot.m_projectile);
    QueueShot(std::move(shot));
}

// Takes the point as given: no assist mode, range limit or motion correction applies.
void ShipTurret::FireWorldPos(IShotBy* shotBy, const Vector3& worldPos, bool fireBlank) {
    if (!m_cannons || m_cannons->empty()) return;
    ShotInstance shot = CreateShotInstance(shotBy, fireBlank);
    if (!shot.m_projectile) return;
    shot.m_target = worldPos;
    QueueShot(std::move(shot));
}

void ShipTurret::ClearShotQ() {
    // Released one by one, as a return may call back.
    while (!m_shotQ.empty()) {
        // Taken out of the queue before its release, so a callback that touches the queue cannot
        // disturb the shot in hand.
        ShotInstance shot = std::move(m_shotQ.front());
        m_shotQ.erase(m_shotQ.begin());
        shot.Release();
    }
}

void ShipTurret::HandleProjectileDisabled(Projectile& projectile) {
    auto found = std::ranges::find_if(m_liveShots, [&](const Ref<Projectile>& shot) { return shot == &projectile; });
    if (found == m_liveShots.end()) return;
    // The projectile goes back to a pool and may be fired again by another shooter, whose shots
    // must not report here.
    projectile.OnProjectileDisabled.RemoveAll(this);
    m_liveShots.erase(found);
}

// Serves the front shot only and needs a non-empty queue, which LateUpdate checks. It runs once a
// frame until ring and barrel are both aligned, so later shots wait their turn.
void ShipTurret::FiringStep(float dt) {
    ShotInstance& front = m_shotQ.front();
    // A shot that has lost its cannon or projectile is dropped, one a frame, instead of blocking
    // those behind it.
    if (!front.m_cannon || !front.m_projectile || !m_canonRoot) {
        ShotInstance dropped = std::move(front);
        m_shotQ.erase(m_shotQ.begin());
        dropped.Release();
        return;
    }
    const Quaternion look = CannonRing::DeckLook(GetTransform(), m_canonRoot->Position(), front.m_target);
    // The cannon's own mounting angle is taken out, as the cannon must face the target, not the
    // ring. One mounted at 30 degrees with a target at 100 needs the ring at 70.
    const Quaternion wanted = look * Inverse(front.m_cannon->GetTransform().LocalRotation());
    // At the default 60 degrees a second, a 0.02 s frame turns the ring at most 1.2 degrees.
    m_cannonRotation = RotateTowards(m_cannonRotation, wanted, m_turretSpeed * dt);
    const float a = Angle(wanted, m_cannonRotation);
    // The barrel rises from where the ring stood at the frame's start; the ring takes its turn at the end of the
    // late frame.
    const float e = front.m_cannon->SetElevation(*front.m_projectile, front.m_target);
    if (e < AlignedDegrees && std::abs(a) < AlignedDegrees) {
        ShotInstance shot = std::move(front);
        // The reference `front` is dead after this erase, so the code below uses the moved-out
        // shot.
        m_shotQ.erase(m_shotQ.begin());
        if (shot.m_fireBlank) {
            shot.Release();
        } else {
            Projectile& projectile = *shot.m_projectile;
            shot.Fire();
            // Listed before OnShotFired, so listeners already find the projectile in LiveShots().
            m_liveShots.push_back(&projectile);
            projectile.OnProjectileDisabled.Add(this, &ShipTurret::HandleProjectileDisabled);
            OnShotFired(projectile);
        }
        // Set for blanks as well, so the ring also holds its direction after them.
        m_shotFired = true;
    }
    // The angle still missing sets the speed, so the wheels slow as the ring comes round: 40
    // degrees left rolls them at 200 a second.
    CannonRing::SpinWheels(m_cannons, a);
    // Refilled on every step, so the countdown begins only when the queue is empty.
    m_cannonRotationDelay = m_cannonResetDelay;
}

void ShipTurret::Update() {
    // Repeats the whole call so that the arc follows both ship and marker. Hiding the arc stops
    // this, though m_trajectoryTo is kept.
    if (m_trajectory && m_trajectoryTo && m_trajectory->GetGameObject().ActiveSelf()) ShowTrajectory(*m_trajectoryTo);
}

void ShipTurret::LateUpdate() {
    const float dt = Time::DeltaTime();
    // Both are world rotations, refitted to the turret's present transform because the ship may
    // have moved since the last frame.
    m_lookRotation = CannonRing::DeckProjection(GetTransform(), m_lookRotation);
    m_cannonRotation = CannonRing::DeckProjection(GetTransform(), m_cannonRotation);
    if (m_cameraRoot) m_cameraRoot->SetRotation(m_lookRotation);
    if (!m_started || !m_canonRoot) return;
    if (!m_shotQ.empty()) {
        FiringStep(dt);
    } else if (m_cannonRotationDelay > 0 && m_shotFired) {
        m_cannonRotationDelay -= dt;
    } else if (m_cameraRoot) {
        // The ring trails the view, closing the gap at a rate in proportion to it.
        const Vector3 aim = m_canonRoot->Position() + m_cameraRoot->Forward() * 100.0f;
        if (ShipCannon* cannon = GetBestCannon(aim)) {
            const Quaternion wanted = m_cameraRoot->Rotation() * Inverse(cannon->GetTransform().LocalRotation());
            const float a = Angle(m_cannonRotation, wanted);
            // A gap of 60 degrees closes at 60 a second and one of 6 at 6, so the ring eases in
            // without overshooting.
            m_cannonRotation = RotateTowards(m_cannonRotation, wanted, std::abs(a) * dt);
            CannonRing::SpinWheels(m_cannons, std::abs(a));
        }
    }
    m_canonRoot->SetRotation(m_cannonRotation);
}

void ShipTurret::ShowTrajectory(Transform& aimAt) {
    m_trajectoryTo = &aimAt;
    // The ring turns before the muzzle is read, so the arc starts where the muzzle stands after
    // the turn.
    AimAt(aimAt.Position());
    if (!ShipManager::Available() || !m_trajectory) return;
    Ship* player = ShipManager::Instance().PlayerShip();
    ShipCannon* cannon = GetBestCannon(aimAt.Position());
    if (!player || !cannon || !cannon->FireFrom()) return;
    m_trajectory->Set(*cannon->FireFrom(), aimAt, *player);
    m_trajectory->GetGameObject().SetActive(true);
}

void ShipTurret::HideTrajectory() {
    if (m_trajectory) m_trajectory->GetGameObject().SetActive(false);
}
