// fight and idle: a battle played to its results by someone looking at the screen, or until something holds; and the
// moves of such a player, which random play picks from.

#include "engine/device/screen.h"
#include "engine/input/input.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "framework/core/states/active_states.h"
#include "framework/core/states/state_def.h"
#include "framework/ui/game_settings.h"
#include "game/battle/objectives/objective_data.h"
#include "game/battle/objectives/scene_objects.h"
#include "game/battle/scene_root.h"
#include "game/battle/the_game.h"
#include "game/campaign/tutorial_ui.h"
#include "game/combat/destructable.h"
#include "game/combat/ship.h"
#include "game/combat/ship_manager.h"
#include "game/combat/turrets/ammo_manager.h"
#include "tools/drive/battle_moves.h"
#include "tools/drive/on_screen.h"
#include "tools/drive/steps.h"

namespace Drive {
namespace {

/// In the game's seconds; a battle takes a few minutes.
constexpr float BattleTimeLimit = 600;
/// How far a player swipes to bring round a ship that is off screen: a short stroke of the thumb, which turns the
/// deck view by a fraction of a turn. A longer one spins it all the way round to where it began.
constexpr float TurnSwipeInches = 0.8f;
/// What the thrown things and enemy shots that a swipe can knock back carry.
constexpr std::string_view IncomingTag = "player_projectile";

bool ResultsShown() {
    const Type* results = StateDef::FindStateClass("ResultsDialogs");
    if (!results) throw Failure("the game has no results to play to");
    return ActiveStates::Includes(*results);
}

Rect ScreenRect() { return Rect::FromMinMax({}, Screen::Size()); }

/// Where the main camera shows the point, when it is in front of it and inside the window.
std::optional<Vector2> OnScreen(const Vector3& world) {
    const Camera* camera = Camera::Main();
    if (!camera) return {};
    const Vector3 point = camera->WorldToScreenPoint(world);
    if (point.z <= 0 || !ScreenRect().Contains({point.x, point.y})) return {};
    return Vector2{point.x, point.y};
}

bool Shown(const RectTransform* rect) { return rect && rect->GetGameObject().ActiveInHierarchy(); }

Vector2 Middle(const RectTransform& rect) { return rect.ScreenRect().Center(); }

/// A swipe up across a point, as a player knocks back what flies at the ship.
Move SwipeAcross(Driver& driver, const Vector2& at) {
    return [&driver, at] { driver.Drag(at - Vector2(0, 60), at + Vector2(0, 140), 0.2f); };
}

/// Does what the line on screen asks for, as far as pressing goes, if it asks for anything.
std::optional<Move> AnswerDialog(Driver& driver, bool swipe) {
    TutorialUI* overlay = TutorialUI::Instance();
    if (!overlay || overlay->Hidden()) return {};
    for (Selectable* control : ControlsOnScreen()) {
        if (control->Name() == "dismiss" && CanPress(*control))
            return [&driver, at = CenterOf(*control)] { driver.Tap(at); };
    }
    if (Shown(overlay->TapPointer())) {
        const Vector2 hand = overlay->TapPointer()->ScreenRect().Center();
        const bool inZone = overlay->InTapZone(hand);
        return [&driver, at = inZone || !Shown(overlay->TapZone()) ? hand : Middle(*overlay->TapZone())] {
            driver.Tap(at);
        };
    }
    if (swipe && Shown(overlay->DeflectPointer()))
        return SwipeAcross(driver, overlay->DeflectPointer()->ScreenRect().Center());
    return {};
}

/// Whether a state of that class is running.
bool Running(std::string_view stateClass) {
    const Type* type = StateDef::FindStateClass(stateClass);
    return type && ActiveStates::Includes(*type);
}

/// An item found in battle is shown with the game stopped, and the advert that makes it the player's own leaves the
/// pause menu up on its return: a player takes the item, and then carries on, by each dialog's first button. While
/// either is up, that is all there is to do, and until the button can be pressed nothing is.
std::optional<Move> TakeReward(Driver& driver) {
    if (!Running("TheGame+state_HandleReward") && !Running("TheGame+state_PauseMenu")) return {};
    for (Selectable* control : ControlsOnScreen()) {
        if (control->Name() == "button0" && CanPress(*control))
            return [&driver, at = CenterOf(*control)] { driver.Tap(at); };
    }
    return [] {};
}

/// Where the nearest of these points shows on screen, if any does.
std::optional<Vector2> NearestOnScreen(const std::vector<Vector3>& points) {
    std::optional<Vector2> nearest;
    float nearestDepth = 0;
    for (const Vector3& position : points) {
        const std::optional<Vector2> at = OnScreen(position);
        const float depth = Distance(position, Camera::Main()->GetTransform().Position());
        if (at && (!nearest || depth < nearestDepth)) {
            nearest = at;
            nearestDepth = depth;
        }
    }
    return nearest;
}

/// The level's swipe targets that still want something thrown into them: a player sees a raft's light still lit and
/// its gauge short, and throws at it until the light goes out. The last of a target's states is its finished one.
std::vector<Vector3> OpenSwipeTargets() {
    std::vector<Vector3> open;
    const SceneRoot* root = SceneRoot::Available() ? SceneRoot::Instance() : nullptr;
    if (!root) return open;
    for (const Ref<ISwipeTarget>& each : root->SwipeTargets()) {
        auto* target = dynamic_cast<SwipeTarget*>(each.Get());
        if (!target || !target->GetGameObject().ActiveInHierarchy()) continue;
        const InteractionStateProvider::StateList states = target->AvailableStates();
        if (!states.empty() && target->CurrentState() == states.back().Get()) continue;
        open.push_back(target->position());
    }
    return open;
}

/// A short stroke across the middle, towards the side the point lies on, turns the view that way.
Move TurnTowards(Driver& driver, const Vector3& point) {
    const Transform& view = Require(Camera::Main()).GetTransform();
    const float side = Dot(point - view.Position(), view.Right()) >= 0 ? 1.0f : -1.0f;
    const Vector2 middle = Screen::Size() * 0.5f;
    const float dpi = GameSettings::DPI() > 0 ? GameSettings::DPI() : 96;
    const Vector2 swing(side * TurnSwipeInches * dpi * 0.5f, 0);
    return [&driver, middle, swing] { driver.Drag(middle - swing, middle + swing, 0.3f); };
}

/// Swipes up across the nearest thing flying at the ship; with nothing flying in, across the nearest swipe target that
/// the objective wants filled, as a player does who has read the order to throw at it. With none of those in view
/// but one still open, the player looks round for it.
std::optional<Move> Deflect(Driver& driver) {
    std::vector<Vector3> incoming;
    for (const GameObject* shot : FindObjectsWithTag(IncomingTag)) {
        if (shot->ActiveInHierarchy()) incoming.push_back(shot->GetTransform().Position());
    }
    const std::vector<Vector3> open = OpenSwipeTargets();
    std::optional<Vector2> nearest = NearestOnScreen(incoming);
    if (!nearest) nearest = NearestOnScreen(open);
    if (nearest) return SwipeAcross(driver, *nearest);
    if (open.empty() || !Camera::Main()) return {};
    const Vector3 from = Camera::Main()->GetTransform().Position();
    return TurnTowards(
        driver, *std::ranges::min_element(open, {}, [&](const Vector3& target) { return Distance(target, from); }));
}

/// Where a player aims at a target: at the middle of its body, which for a gun on a tower or a creature risen from the
/// waves stands well above the point it is placed at.
Vector3 AimPoint(const Component& target) {
    const Collider* body = target.GetComponent<Collider>();
    return body ? body->WorldBounds().center : target.GetTransform().Position();
}

/// Under the waves, as a sea turret is between its turns or a creature that has dived: a shot there only splashes.
bool Dived(const Component& target) {
    const Collider* body = target.GetComponent<Collider>();
    return body && body->WorldBounds().Max().y < 0;
}

/// What a player shoots at: the enemy ships, and whatever the objective wants destroyed, such as a fort's guns or a
/// convoy.
std::vector<Vector3> Targets() {
    std::vector<Vector3> targets;
    if (ShipManager::Available() && ShipManager::Instance().EnemyShips()) {
        for (const Ref<Ship>& ship : *ShipManager::Instance().EnemyShips()) {
            if (ship && !ship->Destroyed() && ship->GetGameObject().ActiveInHierarchy())
                targets.push_back(ship->GetTransform().Position());
        }
    }
    const TheGame* game = TheGame::Instance();
    if (ObjectiveData* objective = game ? game->CurrentObjectiveData() : nullptr) {
        for (const Ref<IDestructable>& listed : objective->Destructables()) {
            const Destructable* target = Cast<Destructable>(listed);
            if (target && target->Health() > 0 && !target->Invulnerable() &&
                target->GetGameObject().ActiveInHierarchy() && !target->GetComponent<Ship>() && !Dived(*target))
                targets.push_back(AimPoint(*target));
        }
    }
    return targets;
}

/// A clear shot at a point on screen: the view ray meets something that can be shot, within the reach of the player's
/// guns. A player sees the arc fall short, or the wall in the way, and holds fire.
bool ClearShot(const Vector2& at) {
    const Ship* player = ShipManager::Available() ? ShipManager::Instance().PlayerShip() : nullptr;
    const Camera* camera = Camera::Main();
    if (!player || !camera) return true;
    Vector3 hit;
    if (!player->FindTarget(camera->ScreenPointToRay(at), 1000, hit)) return false;
    Vector3 from = player->GetTransform().Position();
    from.y = hit.y = 0;
    return Distance(from, hit) <= player->MaxShotDistance();
}

/// Fires at the nearest target that offers a clear shot; else turns towards the nearest target if it is off screen.
/// Nothing while the nearest is in view but out of reach: a player waits for it to come within reach.
std::optional<Move> Attack(Driver& driver) {
    const Camera* camera = Camera::Main();
    if (!camera) return {};
    std::optional<Vector3> nearest;
    std::optional<Vector2> shot;
    float nearestDistance = 0;
    float shotDistance = 0;
    for (const Vector3& target : Targets()) {
        const float distance = Distance(target, camera->GetTransform().Position());
        if (!nearest || distance < nearestDistance) {
            nearest = target;
            nearestDistance = distance;
        }
        const std::optional<Vector2> at = OnScreen(target);
        if (at && (!shot || distance < shotDistance) && ClearShot(*at)) {
            shot = at;
            shotDistance = distance;
        }
    }
    if (shot) return [&driver, at = *shot] { driver.Tap(at); };
    if (!nearest || OnScreen(*nearest)) return {};
    return TurnTowards(driver, *nearest);
}

/// Whether the player's gun has a shot ready, as its gauge shows.
bool GunLoaded() {
    const Ship* player = ShipManager::Available() ? ShipManager::Instance().PlayerShip() : nullptr;
    const AmmoManager* ammo = player ? player->Ammo() : nullptr;
    return !ammo || ammo->CanFire();
}

/// Steps the frames of one reaction, and tells whether the question held in any of them.
bool StepReaction(Driver& driver, const std::optional<Question>& until) {
    for (int frames = RoundToInt(ReactionSeconds / Driver::FrameTime); frames > 0; --frames) {
        driver.StepFrame();
        if (until && until->holds()) return true;
    }
    return false;
}

}  // namespace

bool InBattle() {
    return TheGame::Instance() && !ResultsShown() &&
           (Running("TheGame+state_BattleListener") || Running("TheGame+state_HandleReward") ||
            Running("TheGame+state_PauseMenu"));
}

std::vector<Move> BattleMoves(Driver& driver, bool fight) {
    if (std::optional<Move> only = TakeReward(driver)) return {*only};
    if (std::optional<Move> only = AnswerDialog(driver, fight)) return {*only};
    std::vector<Move> moves;
    if (!fight) return moves;
    // The gauge shows when the gun is loaded: a player fires then, and swipes at what flies in while it reloads.
    if (std::optional<Move> attack = GunLoaded() ? Attack(driver) : std::nullopt) moves.push_back(*attack);
    if (std::optional<Move> deflect = Deflect(driver)) moves.push_back(*deflect);
    return moves;
}

namespace {

void PlayBattle(Driver& driver, Words& words, bool fight) {
    std::optional<Question> until;
    if (words.Take("until")) until = Condition::Read(words);
    words.ExpectEnd();
    if (until && until->holds()) return;
    for (float played = 0; !ResultsShown(); played += ReactionSeconds) {
        if (played > BattleTimeLimit) throw Failure("the battle did not end in {0} s", BattleTimeLimit);
        const std::vector<Move> moves = BattleMoves(driver, fight);
        if (!moves.empty()) moves.front()();
        if (StepReaction(driver, until)) return;
    }
    if (until) throw Failure("the battle ended before this held");
}

/// The window rectangle that an object's meshes cover; none when a part of them is behind the camera.
std::optional<Rect> ScreenRectOf(const GameObject& object) {
    const Camera* camera = Camera::Main();
    if (!camera) return {};
    std::optional<Rect> covered;
    for (const MeshRenderer* mesh : object.GetComponentsInChildren<MeshRenderer>()) {
        const Bounds bounds = mesh->WorldBounds();
        for (int corner = 0; corner < 8; ++corner) {
            const Vector3 sign((corner & 1) ? 1 : -1, (corner & 2) ? 1 : -1, (corner & 4) ? 1 : -1);
            const Vector3 seen = camera->WorldToScreenPoint(bounds.center + bounds.extents * sign);
            if (seen.z < 0) return {};
            const Vector2 at(seen.x, seen.y);
            if (!covered) covered = Rect{at.x, at.y, 0, 0};
            covered = Rect::FromMinMax({std::min(covered->x, at.x), std::min(covered->y, at.y)},
                                       {std::max(covered->Max().x, at.x), std::max(covered->Max().y, at.y)});
        }
    }
    return covered;
}

/// `hand on enemy`: the line's hand is up and its tip, where the pointer's pivot is, lies on an enemy ship's picture.
Question HandOnEnemy(Words& words) {
    if (!words.Take("on") || !words.Take("enemy")) throw Failure("say what the hand is on: hand on enemy");
    const auto tip = []() -> std::optional<Vector2> {
        const TutorialUI* overlay = TutorialUI::Instance();
        const RectTransform* hand = overlay && !overlay->Hidden() ? overlay->TapPointer() : nullptr;
        if (!Shown(hand)) return {};
        const Rect shown = hand->ScreenRect();
        return Vector2(shown.x + hand->Pivot().x * shown.width, shown.y + hand->Pivot().y * shown.height);
    };
    const auto ships = [] {
        std::vector<Rect> covered;
        if (!ShipManager::Available() || !ShipManager::Instance().EnemyShips()) return covered;
        for (const Ref<Ship>& ship : *ShipManager::Instance().EnemyShips()) {
            if (!ship || !ship->GetGameObject().ActiveInHierarchy()) continue;
            if (const std::optional<Rect> rect = ScreenRectOf(ship->GetGameObject())) covered.push_back(*rect);
        }
        return covered;
    };
    return {[=] {
                const std::optional<Vector2> at = tip();
                return at && std::ranges::any_of(ships(), [&](const Rect& rect) { return rect.Contains(*at); });
            },
            [=] {
                const std::optional<Vector2> at = tip();
                std::vector<std::string> found{at ? Format("the hand at {0:0} {1:0}", at->x, at->y) : "no hand"};
                for (const Rect& rect : ships())
                    found.push_back(Format("a ship from {0:0} {1:0} to {2:0} {3:0}", rect.x, rect.y,
                                           rect.x + rect.width, rect.y + rect.height));
                return Join(found, ", ");
            }};
}

const Condition hand("hand", &HandOnEnemy);
const Step fight("fight", [](Driver& driver, Words& words) { PlayBattle(driver, words, true); });
const Step idle("idle", [](Driver& driver, Words& words) { PlayBattle(driver, words, false); });

}  // namespace
}  // namespace Drive
