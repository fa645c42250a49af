/*
 * Follows a ship's gunnery from the touch of a finger through the shot queue, the turning ring and
 * the rising barrel to the ball's landing, and covers the telescope, the magazine and enemy
 * broadsides too. The fixture builds ships from text snippets, gives them fixed stats and small
 * state graphs, and feeds touches through InputFeed. Taps and presses reach the turret by way of
 * the ship's states, while tests that call Fire or FireWorldPos put shots in the queue directly.
 * Damage to the ships it builds is gathered in one list by ship name. Time passes as the tests
 * step it, so the order of press, step and release matters.
 */
#include "game/combat/turrets/turret.h"

#include <algorithm>

#include "engine/device/screen.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "framework/core/game_object_groups.h"
#include "framework/core/states/active_states.h"
#include "framework/core/states/state_machine.h"
#include "framework/motion/cameras/camera_pos.h"
#include "framework/ui/buttons/button_handler.h"
#include "framework/ui/game_settings.h"
#include "game/battle/hud/hud.h"
#include "game/battle/scene_root.h"
#include "game/battle/the_game.h"
#include "game/combat/destructable.h"
#include "game/combat/projectiles/cannon_ball.h"
#include "game/combat/ship.h"
#include "game/combat/ship_manager.h"
#include "game/combat/ships/ship_combat.h"
#include "game/combat/throwables/deflector_swipe.h"
#include "game/combat/turrets/ammo_manager.h"
#include "game/combat/turrets/ribbon_renderer.h"
#include "game/combat/turrets/ship_cannon.h"
#include "game/combat/turrets/ship_turret.h"
#include "game/combat/turrets/telescope_cam.h"
#include "game/combat/turrets/trajectory_render.h"
#include "game/items/item.h"
#include "game/items/property_names.h"
#include "game/items/ship_item.h"
#include "game/items/ship_loadout.h"
#include "game/items/ship_properties.h"
#include "game/items/weapon_item.h"
#include "game/views/ui_boost_data_store.h"
#include "tests/game/battle/hud_graphs.h"
#include "tests/support/world_test.h"

namespace {

/// The player's fight: the turret armed, and taps, drags and the telescope in turn.
constexpr std::string_view PlayerGraph = R"(
    asset: StateDef
    class: Ship
    m_disableGameObject: false
    out: []
    states:
      harbour: Ship+state_Harbour
      combat:
        class: Ship+state_PlayerCombat
        states: {weapon: Ship+state_PrimaryWeapon, telescope: Ship+state_Telescope}
        links: [in -> weapon, weapon.telescope -> telescope, telescope -> weapon]
    links: [in -> harbour, harbour -> combat]
)";

/// A computer ship that only fights.
/// An enemy's broadside of two guns a side, either side of its middle.
constexpr std::string_view Broadside = R"(
            children:
              - name: broadside
                components: [ShipCombat: {m_projectile: Prefabs/Shots/EnemyCannonBall, m_leftCannonsRoot: ./left,
                                          m_rightCannonsRoot: ./right}]
                children:
                  - {name: left, position: [-3, 3, 0], components: [DummyCannons: {cannons: [{localPosition: [0, 0, -4]}, {localPosition: [0, 0, 4]}]}]}
                  - {name: right, position: [3, 3, 0], components: [DummyCannons: {cannons: [{localPosition: [0, 0, -4]}, {localPosition: [0, 0, 4]}]}]}
    )";

// One state with no link leading out of it, so a ship given this graph does not leave its combat
// state. Where the player lies then decides whether it shoots.
constexpr std::string_view EnemyGraph = R"(
    asset: StateDef
    class: Ship
    m_disableGameObject: false
    out: []
    states: {fight: Ship+state_AICombat}
    links: [in -> fight]
)";

class TurretTest : public WorldTest {
protected:
    TurretTest() {
        MountGameContent();
        AddContent("Graphs/TestPlayer", PlayerGraph);
        AddContent("Graphs/TestEnemy", EnemyGraph);
        // At 100 dots an inch, distances measured in inches turn into round pixel counts: a slide
        // of 10 pixels is 0.1 inch.
        GameSettings::SetDPI(100);
        // The assist mode is static and outlives a test. Setting it here keeps a test that chose
        // None or Original from changing the next one.
        ShipTurret::SetAssistMode(ShipTurret::ShotAssistMode::Full);
    }

    /// A hull 20 long, 6 wide and 6 high on the target layer, with stats, ammunition and a graph when given one.
    Ship& BuildShip(std::string_view name, bool player, const Vector3& at, std::string_view graph,
                    std::string_view extra = "", float roundSize = 3, float reloadTime = 2, float totalAmmo = 20) {
        // An empty graph makes a ship without a state machine, a passive target. With a graph, the
        // turret is linked for the player alone, since only BuildPlayer supplies a child named
        // turret.
        const std::string machine = graph.empty()
                                        ? "Ship"
                                        : Format("Ship: {{m_stateMachine: .{0}}}, StateMachine: {{m_rootState: {1}}}",
                                                 player ? ", m_shipTurret: ./turret" : "", graph);
        // Just x and z of the position are used; the hull stands at height 0 whatever at.y holds.
        GameObject& root = Spawn(Format(R"(
            name: {0}
            layer: target_sen
            position: [{1}, 0, {2}]
            components: [{3}, PropertyValueManager, Destructable, AmmoManager, OnHitByHandler,
                         BoxCollider: {{center: [0, 3, 0], size: [20, 6, 6], trigger: true}}]
            {4}
        )",
                                        name, at.x, at.z, machine, extra));
        Ship& ship = Require(root.GetComponent<Ship>());
        ship.SetIsPlayer(player);
        // Tests rely on these numbers: a direct hit does 10 damage, shots reach 200, and by
        // default a round of 3 reloads in 2 s from a store of 20.
        auto set = std::make_shared<Kestrune::PropertyValueSet>();
        for (auto [id, value] : {std::pair(PropertyNames::healthId(), 1000.0f),
                                 {PropertyNames::damageId(), 10.0f},
                                 {PropertyNames::shotDistId(), 200.0f},
                                 {PropertyNames::shotElevId(), 30.0f},
                                 {PropertyNames::totalAmmoId(), totalAmmo},
                                 {PropertyNames::roundSizeId(), roundSize},
                                 {PropertyNames::reloadSpeedId(), reloadTime}}) {
            set->AddValue(std::make_shared<Kestrune::PropertyValue>(id, value));
        }
        ship.SetProperties(std::make_shared<ShipProperties>(*set));
        // The stats came after the ammunition woke, so it must be told that the store is finite.
        Require(root.GetComponent<AmmoManager>()).SetInfiniteAmmo(false);
        Require(root.GetComponent<Destructable>())
            .OnDamaged.Add(this, [this, &ship](IDestructable&, float damage, Transform*) {
                // Each hit adds its own entry, so a weak hit and a strong one on the same ship can
                // be told apart later.
                damage_.emplace_back(ship.Name(), damage);
            });
        return ship;
    }

    /// The player's ship with the authored turret and four cannons, the main camera on the turret's view.
    Ship& BuildPlayer(const Vector3& at = {}) {
        // The child must be called turret, because the ship's m_shipTurret points to ./turret.
        // Height 6 puts it on top of the hull.
        Ship& ship = BuildShip("player", true, at, "Graphs/TestPlayer", R"(
            children: [{name: turret, template: Prefabs/Ships/Turret, position: [0, 6, 0]}]
        )");
        ShipTurret& turret = Require(ship.Turret());
        auto& camera = Spawn<Camera>("{tag: MainCamera, components: [Camera]}");
        // The camera takes the view's pose exactly, with its local position and rotation cleared
        // below. Screen points worked out through Camera::Main() then match what the turret's own
        // view sees.
        camera.GetTransform().SetParent(&Require(turret.CameraView()).GetTransform(), Keep::LocalPose);
        camera.GetTransform().SetLocalPosition({});
        camera.GetTransform().SetLocalRotation({});
        // Four cannons stand at -90, 0, 90 and 180 degrees, so no heading is more than 45 degrees
        // from one of them.
        turret.AddCannons(4, Resources::Load<ShipCannon>("Prefabs/Cannons/Culverin"), 0);
        ship.SetEnabledFeatures(ShipEnabledFeatures::Battle | ShipEnabledFeatures::Sailing |
                                ShipEnabledFeatures::Turret | ShipEnabledFeatures::Firing);
        // The ship is registered and stepped once before it is activated, and stepped again after,
        // because tests touch the screen as soon as this returns. By then it must have left
        // harbour for combat.
        ShipManager::Instance().SetPlayerShip(&ship);
        Step();
        ship.Activate();
        Step();
        return ship;
    }

    /// Where the main camera sees a point.
    static Vector2 ScreenOf(const Vector3& world) {
        // The depth is dropped, so the result is meaningful for points in front of the camera.
        const Vector3 screen = Require(Camera::Main()).WorldToScreenPoint(world);
        return {screen.x, screen.y};
    }
    // Press and release get a frame each. Given in the same frame, the touch could begin and end
    // without the ship's states seeing it down.
    void Tap(const Vector2& at) {
        InputFeed::Press(at);
        Step();
        InputFeed::Release();
        Step();
    }
    /// Moves each ship by its own velocity each frame, as its route would.
    void Sail(std::initializer_list<Ship*> ships, float seconds) {
        for (float t = 0; t < seconds; t += FrameTime) {
            for (Ship* ship : ships) {
                // The move comes before the step, so the step sees the new place. The velocity
                // itself stays set, which leaves it there for an aim that leads its target.
                ship->GetTransform().SetPosition(ship->GetTransform().Position() +
                                                 ship->Locomotion.Velocity * FrameTime);
            }
            Step();
        }
    }
    // Gives the largest single hit, not the sum. With hits of 4 and 10 and atLeast 9.99 the answer
    // is 10; with no hit that strong it is 0.
    float DamageTo(std::string_view name, float atLeast = 0) const {
        float most = 0;
        for (const auto& [who, damage] : damage_) {
            if (who == name && damage >= atLeast) most = std::max(most, damage);
        }
        return most;
    }

    // Looks for the node's name as a piece of text in the lines of the active states, so a name
    // used here should not also occur in the line of another active state.
    static bool InState(const Ship& ship, std::string_view node) {
        const auto lines = ActiveStates::Lines(Require(ship.Machine()).RootRef());
        return std::ranges::any_of(lines, [node](const std::string& line) { return ContainsText(line, node); });
    }
    // Writes the stat itself, and the ammunition's total follows it, as the telescope test checks
    // after setting 0 and 10.
    static void SetTotalAmmo(Ship& ship, float shots) {
        auto& stats = Require(ship.GetComponent<Kestrune::PropertyValueManager>());
        Require(stats[PropertyNames::c_total_ammo]).Value = shots;
    }
    /// A hard, still press that opens the telescope, then the finger lifted, which the telescope ignores.
    void OpenTelescopeByPressing(Ship& ship, const Vector2& at) {
        // The pressure is set first so that the press is a hard one from its first frame. The
        // ASSERT macros return from this helper on failure, which is why it has to stay void.
        InputFeed::SetPressure(2.0f);
        InputFeed::Press(at);
        ASSERT_TRUE(StepUntil([&] { return InState(ship, "telescope"); }, 1));
        InputFeed::Release();
        Step();
        ASSERT_TRUE(InState(ship, "telescope")) << "the press that opened it does not close it";
    }

    // Hits in the order they came, filled by the handlers that BuildShip attaches.
    std::vector<std::pair<std::string, float>> damage_;
};

TEST_F(TurretTest, TheAuthoredPlayerShipFiresItsCannonsWhereTheSeaIsTapped) {
    // This ship comes from its item data instead of BuildShip, so it has its authored number of
    // cannons and its own stats.
    ShipLoadout loadout(Require(Resources::Load<ShipItem>("Data/ItemData/Items/Ships/hawk_t1")));
    Ship& ship = Require(loadout.BuildShip(false));
    ship.SetIsPlayer(true);
    ShipManager::Instance().SetPlayerShip(&ship);
    ShipTurret& turret = Require(ship.Turret());
    ASSERT_TRUE(turret.Cannons());
    EXPECT_EQ(CountOf(*turret.Cannons()), ship.CannonCount());
    auto& camera = Spawn<Camera>("{tag: MainCamera, components: [Camera]}");
    camera.GetTransform().SetParent(&Require(turret.CameraView()).GetTransform(), Keep::LocalPose);
    Step();
    int fired = 0;
    turret.OnShotFired.Add(this, [&](Projectile&) { ++fired; });
    const Vector2 at(700, 320);
    const Ray ray = camera.ScreenPointToRay(at);
    // Finds where the ray meets height 0. From height 10 with a direction.y of -0.5 that is 10 /
    // 0.5 = 20 units along it. The ray has to point downwards, as it does from this part of the
    // screen.
    const Vector3 sea = ray.PointAt(ray.origin.y / -ray.direction.y);
    // As the fight arms it.
    turret.SetEnabled(true);
    Step();
    turret.Fire(&ship, at, false);
    ASSERT_TRUE(StepUntil([&] { return fired == 1; }, 3));
    // Exactly one shot has left, so the first live one is the ball to follow.
    auto* ball = Cast<CannonBall>(turret.LiveShots().front().Get());
    ASSERT_TRUE(ball);
    Vector3 landing;
    ASSERT_TRUE(StepUntil([&] {
        // The position is noted before it is tested, so landing ends up as the first sample below
        // the sea. It may lie up to a frame's flight past the surface, which the tolerance of 1.5
        // allows for.
        landing = ball->GetTransform().Position();
        return landing.y < 0;
    }));
    EXPECT_LT(Distance(Vector3(landing.x, 0, landing.z), sea), 1.5f);
}

TEST_F(TurretTest, CannonsSpreadEvenlyAboutTheRingAndTheFirstPlacedWinsATie) {
    Ship& ship = BuildPlayer();
    ShipTurret& turret = *ship.Turret();
    const ShipCannon* prefab = Resources::Load<ShipCannon>("Prefabs/Cannons/Culverin");
    // Angles in the order of the cannons' indices. Cannon i stands at (i - (count - 1) / 2) * 360
    // / count with whole-number division: for four, the first is at (0 - 1) * 90 = -90 and the
    // last at 2 * 90 = 180.
    const std::vector<std::pair<int, std::vector<float>>> cases = {
        {1, {0}}, {2, {0, 180}}, {3, {-120, 0, 120}}, {4, {-90, 0, 90, 180}}};
    for (const auto& [count, angles] : cases) {
        SCOPED_TRACE(count);
        // Starts each count from an empty ring, so no cannon of the case before is reused.
        turret.RemoveCannons();
        turret.AddCannons(count, prefab, 0);
        ASSERT_EQ(CountOf(*turret.Cannons()), count);
        for (int i = 0; i < count; ++i) {
            const Quaternion local = (*turret.Cannons())[i]->GetTransform().LocalRotation();
            EXPECT_LT(Angle(local, AngleAxis(angles[i], Axis::Up)), 0.01f) << i;
        }
    }
    // Two cannons at 0 and 180: a target square to both sides of them goes to the first.
    turret.RemoveCannons();
    turret.AddCannons(2, prefab, 0);
    Transform& ring = *turret.CannonRoot();
    // To the right, both cannons are 90 degrees off. Straight behind, the second one faces the
    // target exactly.
    EXPECT_EQ(turret.GetBestCannon(ring.Position() + ring.Right() * 50.0f), (*turret.Cannons())[0].Get());
    EXPECT_EQ(turret.GetBestCannon(ring.Position() - ring.Forward() * 50.0f), (*turret.Cannons())[1].Get());
}

TEST_F(TurretTest, TheRingIsBuiltAgainOnlyWhenTheCannonItemOrTheCountChanges) {
    Ship& ship = BuildPlayer();
    ShipTurret& turret = *ship.Turret();
    turret.RemoveCannons();
    auto* culverin = Resources::Load<Kestrune::Item>("Data/ItemData/Items/Cannons/cannon_t1");
    auto* longGun = Resources::Load<Kestrune::Item>("Data/ItemData/Items/Cannons/cannon_t3");
    Kestrune::ItemReference first(culverin, 3, 1);
    // Cannons() holds no value at all when the ring is empty. This turns that into an empty list
    // and copies the references, so a copy can outlive the ring it was taken from.
    auto ring = [&] { return turret.Cannons().value_or(std::vector<Ref<ShipCannon>>{}); };
    // The stage on show is read from the selected group of objects, since the cannon object stays
    // the same when its stage changes.
    auto stageShown = [](ShipCannon& cannon) {
        return Require(cannon.GetComponent<GameObjectGroups>()).SelectedIndex();
    };

    turret.AddCannons(3, &first);
    const std::vector<Ref<ShipCannon>> built = ring();
    ASSERT_EQ(built.size(), 3u);
    EXPECT_EQ(stageShown(*built[2]), 1);
    // The same item and count: the same cannons, put back in place and showing the stage now equipped.
    built[1]->GetTransform().SetLocalRotation(Euler(0, 33, 0));
    first.SetEquippedStage(2);
    turret.AddCannons(3, &first);
    EXPECT_EQ(ring(), built);
    // Of three cannons the one at index 1 belongs at 0 degrees, so the plain identity rotation is
    // its proper place and the 33 degrees must be gone.
    EXPECT_LT(Angle(built[1]->GetTransform().LocalRotation(), Quaternion()), 0.01f);
    EXPECT_EQ(stageShown(*built[0]), 2);

    turret.AddCannons(4, &first);
    EXPECT_EQ(ring().size(), 4u);
    // The old references turn empty when their cannons are really destroyed, which takes a step
    // after the ring has been replaced.
    Step();
    EXPECT_FALSE(built[0]) << "a new count builds a new ring";
    const std::vector<Ref<ShipCannon>> fourCulverins = ring();
    // Asked for with the same count of 4, so the item is the only thing that differs from the ring
    // before.
    const Kestrune::ItemReference second(longGun, 0, 0);
    turret.AddCannons(4, &second);
    ASSERT_EQ(ring().size(), 4u);
    Step();
    for (const Ref<ShipCannon>& old : fourCulverins) EXPECT_FALSE(old) << "another item builds a new ring";
    // No item: the ring is empty; the next item builds it again from its own template.
    turret.AddCannons(4, nullptr);
    // No value, rather than a list of length 0.
    EXPECT_FALSE(turret.Cannons());
    // The same item as earlier must build anew here. A turret that still remembered it from before
    // the ring was emptied would wrongly keep nothing.
    turret.AddCannons(2, &first);
    EXPECT_EQ(ring().size(), 2u);
}

TEST_F(TurretTest, ABlankShotTurnsAndRaisesLikeARealOneButFiresNothing) {
    Ship& ship = BuildPlayer();
    ShipTurret& turret = *ship.Turret();
    int fired = 0;
    turret.OnShotFired.Add(this, [&](Projectile&) { ++fired; });
    const Vector3 port(-120, 0, 30);
    turret.FireWorldPos(&ship, port, true);
    ASSERT_EQ(turret.ShotQueue().size(), 1u);
    // The reference points into the queue and dies with its entry, so the cannon and the
    // projectile are taken out of it before the queue drains.
    const ShotInstance& shot = turret.ShotQueue().front();
    ShipCannon* cannon = shot.m_cannon.Get();
    Projectile* projectile = shot.m_projectile.Get();
    // The barrel's rise is the angle between the pivot's forward and the cannon's own forward,
    // which is independent of the ring's heading.
    const float levelBefore = Angle(Require(cannon->ElevationPivot()).Forward(), cannon->GetTransform().Forward());
    ASSERT_TRUE(StepUntil([&] { return turret.ShotQueue().empty(); }, 3));
    const Vector3 aim = cannon->GetTransform().Forward();
    // Both directions are laid flat, the target's by multiplying the ring's position by (1, 0, 1).
    // That compares headings alone and leaves the barrel's rise out.
    EXPECT_LT(Angle(Vector3(aim.x, 0, aim.z), port - turret.CannonRoot()->Position() * Vector3(1, 0, 1)), 1.5f);
    EXPECT_GT(Angle(Require(cannon->ElevationPivot()).Forward(), cannon->GetTransform().Forward()), levelBefore + 1);
    EXPECT_EQ(fired, 0);
    EXPECT_TRUE(turret.LiveShots().empty());
    // Even a blank takes a projectile for its aim, and must give it back.
    EXPECT_FALSE(projectile->GetGameObject().ActiveSelf());

    // Discarding the queue hands every projectile back, unfired.
    for (const Vector3& target : {Vector3(0, 0, 150), Vector3(100, 0, 0), Vector3(0, 0, -90)})
        turret.FireWorldPos(&ship, target, false);
    // The pointers are gathered first because clearing the queue removes the entries that hold
    // them. No step has passed, so none of the three shots can have left yet.
    std::vector<Projectile*> queued;
    for (const ShotInstance& waiting : turret.ShotQueue()) queued.push_back(waiting.m_projectile.Get());
    turret.ClearShotQ();
    EXPECT_TRUE(turret.ShotQueue().empty());
    for (Projectile* p : queued) EXPECT_FALSE(p->GetGameObject().ActiveSelf());
    // A second is ample for a shot that slipped through the clearing to show itself.
    StepSeconds(1);
    EXPECT_EQ(fired, 0);
}

TEST_F(TurretTest, ASpecialWeaponChosenOnTheHudIsSpentByTheNextTapBlankOrNotAndItsSlotEmptied) {
    // The store is swapped for a small one with two weapons, so that the test fills the slots
    // itself.
    AddContent("Data/TestBoosts", R"(
        asset: UIBoostDataStore
        m_weaponItems: [Data/ItemData/Items/Weapons/lucky_dip, Data/ItemData/Items/Weapons/chain_shot])");
    AddContent("Graphs/TestHud", R"(
        asset: StateDef
        class: Hud
        m_disableGameObject: false
        states: {fight: Hud+state_HudInBattle}
        links: [in -> fight])");
    Ship& ship = BuildPlayer();
    ShipTurret& turret = *ship.Turret();
    Hud& hud = Spawn<Hud>(
        "{template: UI/Battle/Hud, components: [Hud: {m_boostData: Data/TestBoosts}, StateMachine: {m_rootState: "
        "Graphs/TestHud}]}");
    Step();
    UIBoostDataStore& boosts = Require(hud.BoostsData());
    WeaponItem& chain = Require(Resources::Load<WeaponItem>("Data/ItemData/Items/Weapons/chain_shot"));
    // The slots are made before one is filled. Slot 1 is left alone to serve as the empty one.
    boosts.CreateWeaponSlots();
    boosts.SetWeaponSlot0(&chain);
    // Calls the button's handler by name instead of touching the screen, so the tap that fires
    // cannot be confused with the choice of weapon.
    auto press = [&](std::string_view name) {
        Require(Require(hud.GetTransform().Find(Format("battle/weapons/{0}", name))).GetComponent<ButtonHandler>())
            .StateBehaviourButton(name);
    };
    press("weapon0");
    EXPECT_EQ(boosts.SelectedWeapon(), &chain);
    press("weapon0");
    EXPECT_EQ(boosts.SelectedWeapon(), nullptr) << "pressed again, it is put away";
    press("weapon1");
    EXPECT_EQ(boosts.SelectedWeapon(), nullptr) << "an empty slot";
    // A third press, after choosing and putting away, leaves the weapon selected for the shot that
    // follows.
    press("weapon0");

    turret.FireWorldPos(&ship, {0, 0, 150}, true);
    ASSERT_EQ(turret.ShotQueue().size(), 1u);
    // The start of the name is compared, since an instance may carry a suffix after its prefab's
    // name.
    EXPECT_TRUE(
        Require(turret.ShotQueue().front().m_projectile.Get()).GetGameObject().Name().starts_with("chain_shot"));
    EXPECT_EQ(boosts.SelectedWeapon(), nullptr);
    EXPECT_EQ(boosts.WeaponSlot0(), nullptr);
    turret.FireWorldPos(&ship, {0, 0, 150}, false);
    // No step lies between the two shots, so the special one is still in front and the plain ball
    // is at the back.
    EXPECT_FALSE(Require(turret.ShotQueue().back().m_projectile.Get()).GetGameObject().Name().starts_with("chain_shot"))
        << "the next is a plain ball";
}

TEST_F(TurretTest, AShotsBarrelRisesFromWhereTheRingStoodBeforeTheRingTakesItsTurn) {
    // A turret of one cannon on a deck rolled by 30 degrees, whose ring comes round in a single step.
    const auto rolled = [this](std::string_view name) -> ShipTurret& {
        // Both decks stand in the same place with the same roll, so the results of the two turrets
        // can be compared directly.
        GameObject& deck = Spawn(Format(R"(
            name: {0}
            rotation: [0, 0, 30]
            children: [{{name: turret, template: Prefabs/Ships/Turret, position: [0, 6, 0]}}]
        )",
                                        name));
        auto& turret = Require(Require(deck.GetTransform().Find("turret")).GetComponent<ShipTurret>());
        turret.AddCannons(1, Resources::Load<ShipCannon>("Prefabs/Cannons/Culverin"), 0);
        // A speed this high lets the ring finish its turn within one step, so the order of turning
        // and raising shows in a single frame.
        turret.SetTurretSpeed(1e6f);
        return turret;
    };
    ShipTurret& turned = rolled("turned");
    ShipTurret& twin = rolled("twin");
    Step();
    // Switched off so that the next steps do not move it. It must still be in its starting pose
    // when the two movements are carried out by hand.
    twin.SetEnabled(false);
    // Behind and to the right, about 149 degrees from straight ahead, which makes the ring swing
    // far enough to tell the two orders apart.
    const Vector3 target(60, 0, -100);
    ShipCannon& cannon = Require(turned.Cannons()->front().Get());
    const Quaternion before = Require(cannon.ElevationPivot()).Rotation();
    turned.FireWorldPos(nullptr, target, true);
    Step();
    // The projectile is needed again for the twin's aim below, so the shot must still be waiting.
    ASSERT_EQ(turned.ShotQueue().size(), 1u) << "still raising its barrel";
    const Quaternion after = Require(cannon.ElevationPivot()).Rotation();
    ASSERT_GT(Angle(before, after), 90) << "the ring came round";

    // The twin raises its barrel first, and then takes the ring's new heading.
    ShipCannon& other = Require(twin.Cannons()->front().Get());
    other.SetElevation(Require(turned.ShotQueue().front().m_projectile.Get()), target);
    // The order is the point here. On a rolled deck the ring turns about a slanted axis, so
    // raising the barrel after the turn would give another angle than raising it before.
    Require(twin.CannonRoot()).SetRotation(Require(turned.CannonRoot()).Rotation());
    EXPECT_LT(Angle(after, Require(other.ElevationPivot()).Rotation()), 0.01f);
}

TEST_F(TurretTest, AfterItsLastShotTheRingHoldsItsAimForTwoSecondsThenTrailsTheView) {
    Ship& ship = BuildPlayer();
    ShipTurret& turret = *ship.Turret();
    Transform& ring = *turret.CannonRoot();
    // Noted before the shots, as the heading that the ring should come back to.
    const Vector3 view = turret.CameraRoot()->Forward();
    int fired = 0;
    turret.OnShotFired.Add(this, [&](Projectile&) { ++fired; });
    // Off to the side: a cannon a quarter turn from the view takes it, and the ring turns by half that gap to it.
    turret.FireWorldPos(&ship, ring.Position() + Vector3(120, -ring.Position().y, 120), false);
    ASSERT_TRUE(StepUntil([&] { return fired == 1; }, 3));
    const Quaternion held = ring.Rotation();
    // Stays just inside the hold of two seconds. The three seconds that follow go well past its
    // end and leave time to turn.
    StepSeconds(1.8f);
    EXPECT_LT(Angle(ring.Rotation(), held), 0.1f);
    StepSeconds(3);
    EXPECT_GT(Angle(ring.Rotation(), held), 10);
    // The ring returns with whichever cannon is nearest to the view, so the check asks for that
    // one and not for a fixed index.
    ShipCannon* front = turret.GetBestCannon(ring.Position() + view * 100.0f);
    EXPECT_LT(Angle(Require(front).GetTransform().Forward(), view), 15);

    // Aiming by hand ends the hold at once.
    turret.FireWorldPos(&ship, ring.Position() + Vector3(-120, -ring.Position().y, 120), false);
    ASSERT_TRUE(StepUntil([&] { return fired == 2; }, 3));
    const Quaternion second = ring.Rotation();
    // Comes straight after the second shot, when the hold would otherwise still have nearly two
    // seconds to run.
    turret.AimAt(ring.Position() + Vector3(-120, 0, 120));
    Step(30);
    EXPECT_GT(Angle(ring.Rotation(), second), 1);
}

TEST_F(TurretTest, TheArcEndsAtItsLastPointAboveTheTarget) {
    Ship& ship = BuildPlayer();
    ShipTurret& turret = *ship.Turret();
    // Raised 2 above the sea, so that an arc ending at sea level instead of at the target would be
    // noticed.
    Transform& mark = Spawn("{name: mark, position: [30, 2, 120]}").GetTransform();
    turret.ShowTrajectory(mark);
    Step();
    // Inactive objects are included because the arc's object is switched off whenever no
    // trajectory is shown.
    auto& arc = Require(turret.GetComponentInChildren<TrajectoryRender>(Inactive::Include));
    ASSERT_TRUE(arc.GetGameObject().ActiveSelf());
    Mesh& mesh = Require(Require(arc.GetComponent<RibbonRenderer>()).GetMesh());
    const auto& vertices = mesh.Vertices();
    ASSERT_GE(vertices.size(), 20u);
    // The same choice of cannon that a shot at the mark would get, so the arc has to begin at that
    // cannon's muzzle.
    const ShipCannon& cannon = Require(turret.GetBestCannon(mark.Position()));
    // The strip is drawn in its own object's space.
    const Transform& strip = arc.GetTransform();
    EXPECT_LT(Distance(strip.TransformPoint(vertices.front().position), Require(cannon.FireFrom()).Position()), 0.5f);
    const Vector3 last = strip.TransformPoint(vertices.back().position);
    EXPECT_GT(last.y, 2);
    EXPECT_LT(last.y, 2 + 6) << "the next step of 0.05 s would pass below the target";
    // Stopping above the target also means stopping a little short of it, hence the generous 5.
    EXPECT_LT(Distance(Vector3(last.x, 0, last.z), Vector3(30, 0, 120)), 5);
    turret.HideTrajectory();
    EXPECT_FALSE(arc.GetGameObject().ActiveSelf());
}

TEST_F(TurretTest, WithoutAssistATapReadsTheSeaAndTheOldRuleReadsTheTapsHeight) {
    Ship& ship = BuildPlayer();
    ShipTurret& turret = *ship.Turret();
    const Vector2 screen = Screen::Size();
    // Created just to supply its flight values to GetTarget. It is never fired, and BlowUp at the
    // end hands it back.
    Projectile& settings = Projectile::Create(Require((*turret.Cannons())[0]->DefaultProjectile()), &ship);
    ShipTurret::SetAssistMode(ShipTurret::ShotAssistMode::None);
    // Above the horizon: the point on the sea below where the view leaves the sphere, pulled in to the range.
    const Vector3 sky = turret.GetTarget({screen.x / 2, screen.y * 0.9f}, settings);
    // The range is measured along the sea from below the turret, so the height is removed first.
    // The 200 expected is the shot distance that BuildShip sets.
    Vector3 home = turret.GetTransform().Position();
    home.y = 0;
    EXPECT_FLOAT_EQ(sky.y, 0);
    EXPECT_NEAR(Distance(sky, home), 200, 0.01f);

    ShipTurret::SetAssistMode(ShipTurret::ShotAssistMode::Original);
    // Under the old rule the bottom of the screen gives 40 and the top 210. A tap at -50 shows
    // that heights below the bottom are held at 40.
    for (const auto& [height, distance] : {std::pair(0.0f, 40.0f), {-50.0f, 40.0f}, {screen.y, 210.0f}}) {
        SCOPED_TRACE(height);
        const Vector3 target = turret.GetTarget({screen.x / 2, height}, settings);
        // Distances of the old rule count from the point on the sea below the ray's origin, not
        // from the turret.
        const Vector3 from = Require(Camera::Main()).ScreenPointToRay({screen.x / 2, height}).origin;
        EXPECT_FLOAT_EQ(target.y, 0);
        EXPECT_NEAR(Distance(target, Vector3(from.x, 0, from.z)), distance, 0.01f);
        EXPECT_EQ(turret.LastTarget(), target);
    }
    settings.BlowUp();
}

TEST_F(TurretTest, TheHudsFiringZoneBoundsTheTapsThatFireAndScalesTheOldRule) {
    Ship& ship = BuildPlayer();
    ShipTurret& turret = *ship.Turret();
    // With a state graph the hud comes up as it does in battle, where the turret can find its
    // firing zone.
    AddContent("Graphs/Hud", HudInBattleGraph);
    Hud& hud = Spawn<Hud>("{template: UI/Battle/Hud, components: [StateMachine: {m_rootState: Graphs/Hud}]}");
    Step();
    ASSERT_EQ(Hud::Instance(), &hud);
    const float height = static_cast<float>(Screen::Height());
    const Anchors zone = Require(hud.FiringZone.Get()).GetAnchors();
    // Anchors are fractions of the screen: on a screen 720 high, a lower anchor of 0.25 would put
    // the edge at 180 pixels.
    const float low = zone.min.y * height, high = zone.max.y * height;
    // Leaves room below the zone, so that a tap 10 pixels under its edge is still on the screen.
    ASSERT_GT(low, 20);

    // Ten pixels under the edge must be ignored, one pixel above it must fire.
    for (const auto& [y, fires] : {std::pair(low - 10, false), {low + 1, true}}) {
        SCOPED_TRACE(y);
        // Drops a shot left by the case before, so the count below belongs to this tap.
        turret.ClearShotQ();
        Tap({640, y});
        EXPECT_EQ(CountOf(turret.ShotQueue()), fires ? 1 : 0);
        StepSeconds(0.5f);
    }

    Projectile& settings = Projectile::Create(Require((*turret.Cannons())[0]->DefaultProjectile()), &ship);
    ShipTurret::SetAssistMode(ShipTurret::ShotAssistMode::Original);
    // The same 40 and 210 as without a hud, but now at the zone's edges instead of the screen's.
    // Below the lower edge the distance stays at 40.
    for (const auto& [y, distance] : {std::pair(low, 40.0f), {low - 10, 40.0f}, {high, 210.0f}}) {
        SCOPED_TRACE(y);
        const Vector3 target = turret.GetTarget({640, y}, settings);
        const Vector3 from = Require(Camera::Main()).ScreenPointToRay({640, y}).origin;
        EXPECT_NEAR(Distance(target, Vector3(from.x, 0, from.z)), distance, 0.01f);
    }
    settings.BlowUp();
}

TEST_F(TurretTest, ATapOnASailingEnemyFromASailingShipHitsItUnderFullAssist) {
    Ship& player = BuildPlayer();
    Ship& enemy = BuildShip("enemy", false, {20, 0, 110}, "");
    enemy.SetEnabledFeatures(ShipEnabledFeatures::Sailing);
    Step();
    // In a flight of two seconds the enemy would move 10 units, half the length of its hull.
    // Aiming at the place where it was tapped could therefore miss, and the shot has to lead it.
    player.Locomotion.Velocity = {4, 0, 0};
    enemy.Locomotion.Velocity = {-5, 0, 0};
    Sail({&player, &enemy}, 0.5f);
    // Aims at the middle of the hull, 3 up on a height of 6.
    Tap(ScreenOf(enemy.GetTransform().Position() + Vector3(0, 3, 0)));
    Sail({&player, &enemy}, 6);
    // A direct hit does 10. The limit of 9.99 forgives rounding but lets no weaker hit pass for
    // one.
    EXPECT_GE(DamageTo("enemy", 9.99f), 9.99f) << "no direct hit";
    EXPECT_EQ(player.Turret()->LiveShots().size(), 0u);
}

TEST_F(TurretTest, ATapOnTheSeaSplashesWhereTheFingerPoints) {
    Ship& player = BuildPlayer();
    const Vector2 at(640, 300);
    const Ray ray = Require(Camera::Main()).ScreenPointToRay(at);
    const Vector3 sea = ray.PointAt(ray.origin.y / -ray.direction.y);
    int fired = 0;
    Vector3 landing;
    // Counts the shots that leave, so that the ball is fetched from the live shots once it exists.
    player.Turret()->OnShotFired.Add(this, [&](Projectile& shot) {
        ++fired;
        shot.OnProjectileDisabled.Add(this, [&](Projectile&) {});
    });
    Tap(at);
    ASSERT_TRUE(StepUntil([&] { return fired == 1; }, 3));
    Projectile* shot = player.Turret()->LiveShots().front().Get();
    ASSERT_TRUE(shot);
    // Keeps the last position sampled, the first one below the surface. The height is then cleared
    // so that only the distance along the sea counts.
    ASSERT_TRUE(StepUntil([&] {
        landing = shot->GetTransform().Position();
        return landing.y < 0;
    }));
    landing.y = 0;
    EXPECT_LT(Distance(landing, sea), 1.5f) << landing.x << " " << landing.z;
    EXPECT_EQ(Require(Cast<CannonBall>(shot)).State(), ProjectileState::InWater);
}

TEST_F(TurretTest, ADragTurnsTheViewAndFiresNothing) {
    Ship& player = BuildPlayer();
    ShipTurret& turret = *player.Turret();
    int fired = 0;
    turret.OnShotFired.Add(this, [&](Projectile&) { ++fired; });
    const Vector3 before = turret.CameraRoot()->Forward();
    InputFeed::Press({400, 300});
    Step();
    // One inch to the right, in small steps.
    for (int x = 410; x <= 500; x += 10) {
        InputFeed::Move({static_cast<float>(x), 300});
        Step();
    }
    InputFeed::Release();
    // Gives the view time to come to rest, and a shot wrongly set off by the release time to show.
    Step(30);
    const Vector3 after = turret.CameraRoot()->Forward();
    EXPECT_NEAR(SignedAngle(before, after, Axis::Up), 67.5f, 0.5f);
    EXPECT_TRUE(turret.ManualMode());
    EXPECT_EQ(fired, 0);
    EXPECT_TRUE(turret.ShotQueue().empty());
    EXPECT_FLOAT_EQ(Require(player.Ammo()).TotalAmmo(), 20);
}

TEST_F(TurretTest, OnlyAShortStillTouchIsATap) {
    Ship& player = BuildPlayer();
    ShipTurret& turret = *player.Turret();
    int queued = 0;
    struct Case {
        int heldFrames;
        float slidePixels;  // At 100 pixels an inch.
        bool fires;
    };
    // Each limit is tried from both sides: 11 frames held against 13, and a slide of 10 pixels,
    // 0.1 inch, against 11.
    for (const Case& touch : {Case{11, 0, true}, Case{13, 0, false}, Case{11, 10, true}, Case{11, 11, false}}) {
        SCOPED_TRACE(Format("{0} frames, {1} pixels", touch.heldFrames, touch.slidePixels));
        turret.ClearShotQ();
        const Vector2 at(640, 300);
        InputFeed::Press(at);
        Step();
        for (int frame = 0; frame < touch.heldFrames; ++frame) {
            // The slide comes in the second frame, so the touch begins still and moves later, as a
            // finger does.
            if (frame == 1) InputFeed::Move(at + Vector2(touch.slidePixels, 0));
            Step();
        }
        InputFeed::Release();
        Step();
        // Read right after the release, before the turret has had time to fire and empty the
        // queue.
        queued = CountOf(turret.ShotQueue());
        EXPECT_EQ(queued == 1, touch.fires);
        StepSeconds(0.5f);
    }
}

TEST_F(TurretTest, AFocusTurnsViewAndRingAndAnIgnoredTouchLastsUntilTheFrameAfterItsRelease) {
    Ship& player = BuildPlayer();
    ShipTurret& turret = *player.Turret();
    const Vector3 mark(-80, 0, -60);
    // No step follows before the checks, so the view and the ring must turn at once and not over
    // several frames.
    player.SetFocus(mark);
    // The root's height is taken out and the mark lies at height 0, so the direction is level.
    const Vector3 toMark = Normalized(mark - turret.CameraRoot()->Position() * Vector3(1, 0, 1));
    EXPECT_LT(Angle(turret.CameraRoot()->Forward(), toMark), 0.5f);
    EXPECT_LT(Angle(turret.CannonRoot()->Forward(), toMark), 0.5f);
    EXPECT_EQ(turret.LookAt(), mark);

    // A dismissed dialog leaves its touch to be lifted before the guns listen again.
    player.SetDebounce(true);
    // The press comes after the debounce was set, so this whole touch is ignored up to the frame
    // after its release.
    InputFeed::Press({640, 300});
    Step();
    EXPECT_TRUE(player.PauseInput());
    InputFeed::Release();
    Step();
    EXPECT_TRUE(player.PauseInput()) << "the frame of the release";
    Step();
    EXPECT_FALSE(player.PauseInput());
    EXPECT_TRUE(turret.ShotQueue().empty()) << "the ignored tap fired nothing";
}

TEST_F(TurretTest, AnUpwardSwipeThrowsOnceAtTheIncomingBallAndFiresNothing) {
    Ship& player = BuildPlayer();
    // Adds throwing to the features already enabled; setting it alone would switch off the turret
    // and the firing.
    player.SetEnabledFeatures(player.EnabledFeatures() | ShipEnabledFeatures::Throwing);
    auto& deflector = Require(player.GetComponentInChildren<DeflectorSwipe>());
    // Makes the player's own swipe the shared instance, so that the throw is seen by the handler
    // below.
    DeflectorSwipe::SetInstance(&deflector);
    int throws = 0;
    deflector.OnSwipe.Add(this, [&](Projectile&, ISwipeTarget&) { ++throws; });
    auto& prefab = Require(Resources::Load<Projectile>("Prefabs/Shots/EnemyCannonBall"));
    Projectile::FireAtTarget(nullptr, prefab, Vector3(0, 5, 180), Vector3(0, 3, 0), 4);
    StepSeconds(1);
    std::vector<CannonBall*> balls = FindObjectsOfType<CannonBall>();
    // One ball in the world, so the first is sure to be the incoming one.
    ASSERT_EQ(balls.size(), 1u);
    const Vector2 ball = ScreenOf(balls[0]->GetTransform().Position());
    InputFeed::Press(ball - Vector2(0, 120));
    Step();
    for (int frame = 1; frame <= 12; ++frame) {
        // The finger starts 120 pixels below the ball and rises 20 a frame. It crosses the ball in
        // frame 6, where -120 + 20 * 6 = 0, and ends 120 above it.
        InputFeed::Move(ball + Vector2(0, -120 + 20 * frame));
        Step();
    }
    InputFeed::Release();
    Step();
    EXPECT_EQ(throws, 1);
    // The turret has recognised the swipe as vertical, and the empty queue shows that it did not
    // take it for a tap.
    EXPECT_TRUE(player.Turret()->VerticalSwipe());
    EXPECT_TRUE(player.Turret()->ShotQueue().empty());
}

TEST_F(TurretTest, InALevelOnlyShotsThePlayerDidNotFireAreSwipeTargetsAndOnlyWhileTheyFly) {
    // The scene root comes first, so it is there to take in the shots when they are switched on.
    auto& root = Spawn<SceneRoot>("components: [SceneRoot]");
    Ship& player = BuildPlayer();
    auto& prefab = Require(Resources::Load<Projectile>("Prefabs/Shots/EnemyCannonBall"));
    // The shot is cast to CannonBall and then to the interface before comparing. A class with
    // several bases can have different addresses for each, so comparing with the Projectile
    // pointer could fail for the same object.
    const auto listed = [&root](Projectile& shot) {
        return std::ranges::any_of(root.SwipeTargets(), [&](const Ref<ISwipeTarget>& each) {
            return each.Get() == static_cast<ISwipeTarget*>(Cast<CannonBall>(&shot));
        });
    };
    Projectile& incoming = Projectile::FireAtTarget(nullptr, prefab, Vector3(0, 5, 180), Vector3(0, 3, 0), 4);
    Projectile& own = Projectile::FireAtTarget(&player, prefab, Vector3(0, 8, 0), Vector3(0, 0, 150), 4);
    Step();
    EXPECT_TRUE(listed(incoming));
    EXPECT_FALSE(listed(own)) << "switched on before it knew its shooter";
    // Leaves the list at once, without a step.
    incoming.GetGameObject().SetActive(false);
    EXPECT_FALSE(listed(incoming));
    // The pool hands the player's old ball to an enemy.
    own.SetShotBy(nullptr);
    // Losing its shooter is enough to put the ball on the list, though it was already active.
    EXPECT_TRUE(listed(own));
}

TEST_F(TurretTest, TheMagazineEmptiesIntoBlanksAndReloads) {
    Ship& player = BuildPlayer();
    ShipTurret& turret = *player.Turret();
    AmmoManager& ammo = Require(player.Ammo());
    int fired = 0;
    turret.OnShotFired.Add(this, [&](Projectile&) { ++fired; });
    const Vector2 sea(640, 300);
    // Three taps use up the round of 3. The pauses add up to 1.2 s, short of the reload of 2 s, so
    // no round is refilled between them.
    for (int shot = 0; shot < 3; ++shot) {
        Tap(sea);
        StepSeconds(0.4f);
    }
    EXPECT_EQ(ammo.AvailableShots(), 0);
    EXPECT_FLOAT_EQ(ammo.TotalAmmo(), 17);
    // Out of shots: the tap turns the ring and raises the barrel, but nothing leaves and nothing is counted.
    Tap(sea);
    // Long enough for the blank to run its course and leave the queue, while the reload is still
    // going on.
    StepSeconds(1);
    EXPECT_EQ(fired, 3);
    EXPECT_FLOAT_EQ(ammo.TotalAmmo(), 17);
    EXPECT_TRUE(turret.ShotQueue().empty());
    // Together with the second before, 2.2 s have passed, more than the reload of 2 s.
    StepSeconds(1.2f);
    ASSERT_TRUE(ammo.CanFire());
    Tap(sea);
    StepSeconds(1);
    EXPECT_EQ(fired, 4);
    EXPECT_FLOAT_EQ(ammo.TotalAmmo(), 16);
}

TEST_F(TurretTest, EnemyBroadsidesHitThePlayer) {
    BuildPlayer();
    // A round of 3 with a reload of 1 s. The enemy stands 120 to the right of the player and faces
    // along z, so its left side looks at the player.
    Ship& enemy = BuildShip("enemy", false, {120, 0, 0}, "Graphs/TestEnemy", Broadside, 3, 1);
    // Beam on to the player, who lies off the enemy's left side.
    enemy.SetEnabledFeatures(ShipEnabledFeatures::Battle);
    // The handler reads this by reference, so each shot is stamped with the time of the frame it
    // was fired in.
    float now = 0;
    std::vector<float> shots;
    enemy.OnShotFired.Add(this, [&](Ship&) { shots.push_back(now); });
    // Eight seconds take in the whole round and part of the rest. A fourth shot in that time would
    // mean that the rest was cut short.
    for (; now < 8; now += FrameTime) Step();
    EXPECT_GT(DamageTo("player"), 0);
    // A round of three, each within two seconds of the last (a reload of 1 s leaves no wait of its own), then a rest
    // of at least five seconds.
    ASSERT_EQ(shots.size(), 3u);
    EXPECT_LT(shots[1] - shots[0], 2.05f);
    EXPECT_LT(shots[2] - shots[1], 2.05f);
    EXPECT_FLOAT_EQ(Require(enemy.Ammo()).TotalAmmo(), 17);

    // Dead ahead of the enemy the guns stay silent, rest or no rest.
    enemy.GetTransform().SetRotation(Euler(0, -90, 0));
    // Longer than the rest and a further round, so silence here is due to the heading and not to
    // waiting.
    StepSeconds(12);
    EXPECT_EQ(shots.size(), 3u);
    EXPECT_FLOAT_EQ(Require(enemy.Ammo()).TotalAmmo(), 17);
}

TEST_F(TurretTest, ABroadsideFiresOnlyWithinSixtyDegreesOfABeamAndInsideItsRangeFromTheFlankThatFacesThePlayer) {
    Ship& player = BuildPlayer();
    // Has no graph, so this enemy fires just when the test calls FireCannon.
    Ship& enemy = BuildShip("enemy", false, {}, "", Broadside);
    Step();
    ShipCombat& broadside = Require(enemy.Combat());
    enum Flank { None, Left, Right };
    struct Case {
        float degrees;  // from the enemy's right axis, toward its bow
        float range;    // of 200
        Flank flank;
    };
    // Each flank covers 60 degrees to either side of its beam: 59 fires and 61 does not, and the
    // left begins beyond 120. The range is open at its end, so 199 fires and 200 does not.
    for (const Case& c : {Case{30, 100, Right}, Case{-30, 100, Right}, Case{59, 100, Right}, Case{61, 100, None},
                          Case{90, 100, None}, Case{-90, 100, None}, Case{119, 100, None}, Case{121, 100, Left},
                          Case{150, 100, Left}, Case{30, 199, Right}, Case{30, 200, None}}) {
        const float radians = c.degrees * DegToRad;
        // The enemy stands unturned at the origin, so x is its right and z its bow. A case of 30
        // degrees at 100 puts the player at about (86.6, 0, 50).
        player.GetTransform().SetPosition({std::cos(radians) * c.range, 0, std::sin(radians) * c.range});
        // Balls from earlier cases may still be in the air, so the new one is found as the shot
        // that was not there before.
        std::vector<Projectile*> before = FindObjectsOfType<Projectile>();
        const bool fired = broadside.FireCannon(player);
        Projectile* shot = nullptr;
        for (Projectile* projectile : FindObjectsOfType<Projectile>()) {
            if (std::ranges::find(before, projectile) == before.end() && projectile->ShotBy() == &enemy)
                shot = projectile;
        }
        EXPECT_EQ(fired, c.flank != None) << c.degrees << " at " << c.range;
        ASSERT_EQ(shot != nullptr, c.flank != None) << c.degrees << " at " << c.range;
        if (shot) {
            // Seen from the ship, the sign of x tells the flank. The ports lie 4 ahead of and 4
            // behind the middle, hence the check on z.
            const Vector3 port = enemy.GetTransform().InverseTransformPoint(shot->GetTransform().Position());
            EXPECT_EQ(port.x > 0 ? Right : Left, c.flank) << c.degrees;
            EXPECT_NEAR(std::abs(port.z), 4, 0.01f) << "from one of the flank's ports";
        }
        StepSeconds(0.2f);
    }
    EXPECT_FLOAT_EQ(Require(enemy.Ammo()).TotalAmmo(), 20) << "the broadside spends nothing of itself";
    // Either flank will do, as both have two ports with the indices 0 and 1.
    const DummyCannons& ports = Require(enemy.GetComponentInChildren<DummyCannons>());
    EXPECT_EQ(ports.GetCannonPosition(7), ports.GetCannonPosition(1)) << "an index beyond the ports gives the last";
    EXPECT_EQ(ports.GetCannonPosition(-2), ports.GetCannonPosition(0));
}

TEST_F(TurretTest, TheTelescopeFiresOnlyOnThePlayersReleaseWithAShotToSpendAndDoesNotReopenByItself) {
    Ship& player = BuildPlayer();
    player.SetAllowTelescope(true);
    // The fight is left and entered again after the telescope has been allowed, so that the states
    // start with it permitted.
    player.Reset();
    player.Activate();
    // Large, and straight ahead of the turret, where the telescope's sight looks at first.
    Ship& enemy = BuildShip("enemy", false, {0, 0, 100}, "", R"(
            children: [{name: hull, components: [BoxCollider: {center: [0, 3, 0], size: [60, 12, 6], trigger: true}]}]
    )");
    Step();
    (void)enemy;
    int fired = 0;
    player.Turret()->OnShotFired.Add(this, [&](Projectile&) { ++fired; });
    AmmoManager& ammo = Require(player.Ammo());
    // The finger at 0.3 of the height plus the sight's fifth makes 0.5, so the sight falls on the
    // middle of the screen, where the enemy is.
    const Vector2 screen = Screen::Size();
    // The sight stands a fifth of the screen above the finger.
    const Vector2 finger(screen.x / 2, screen.y * 0.3f);
    // The glass zooms as hard as the finger presses; the store's default range runs from 0.4 to 2.5.
    auto aimAndRelease = [&](float seconds, float pressure = 2.5f) {
        InputFeed::SetPressure(pressure);
        InputFeed::Press(finger);
        StepSeconds(seconds);
        InputFeed::Release();
        // Two frames let the release be noticed and the ship go back from the telescope to its
        // guns.
        Step(2);
    };

    // Pressed too lightly to zoom in close, the look fires nothing.
    OpenTelescopeByPressing(player, finger);
    // The hold lasts as long as in the look that fires below. Just the lighter pressure, 2.0
    // instead of 2.5, keeps the shot back.
    aimAndRelease(4, 2.0f);
    EXPECT_TRUE(InState(player, "weapon"));
    StepSeconds(1);
    EXPECT_EQ(fired, 0);
    EXPECT_FLOAT_EQ(ammo.TotalAmmo(), 20);

    OpenTelescopeByPressing(player, finger);
    aimAndRelease(4);
    EXPECT_TRUE(InState(player, "weapon"));
    // Time for the released shot to pass through the queue and leave the barrel.
    StepSeconds(1);
    EXPECT_EQ(fired, 1);
    EXPECT_FLOAT_EQ(ammo.TotalAmmo(), 19);
    // The hard press is forgotten: back at the guns, the telescope stays shut.
    Step(10);
    EXPECT_FALSE(InState(player, "telescope"));

    // With the store empty, the release fires nothing and counts nothing.
    SetTotalAmmo(player, 0);
    // The telescope opens even with nothing to fire; the empty store matters at the release.
    OpenTelescopeByPressing(player, finger);
    aimAndRelease(4);
    StepSeconds(1);
    EXPECT_EQ(fired, 1);
    EXPECT_FLOAT_EQ(ammo.TotalAmmo(), 0);

    // Leaving by a reset, in mid-aim, fires nothing either.
    SetTotalAmmo(player, 10);
    // Three seconds exceed the reload of 2 s, so shots are ready again and a lack of them cannot
    // be the reason for the silence below.
    StepSeconds(3);
    OpenTelescopeByPressing(player, finger);
    InputFeed::Press(finger);
    StepSeconds(4);
    // The reset comes before the finger is lifted, so the release arrives when the telescope has
    // already been left.
    player.Reset();
    InputFeed::Release();
    StepSeconds(1);
    EXPECT_EQ(fired, 1);
    EXPECT_FLOAT_EQ(ammo.TotalAmmo(), 10);
}

TEST_F(TurretTest, AHardPressOpensTheTelescopeOnGameTimeAndEachLookZoomsAtThePaceTheLastOneLeft) {
    Ship& player = BuildPlayer();
    player.SetAllowTelescope(true);
    player.Reset();
    player.Activate();
    Step();
    // The same spot as in the test above, which sets the sight on the middle of the screen.
    const Vector2 finger(Screen::Size().x / 2, Screen::Size().y * 0.3f);
    // At half speed, a press of 0.8 s has lasted 0.4 s of the game's time: not yet long enough.
    Time::SetScale(0.5f);
    Step();
    InputFeed::SetPressure(2.0f);
    InputFeed::Press(finger);
    StepSeconds(0.8f);
    EXPECT_TRUE(InState(player, "weapon"));
    // The press goes on. One more second at half speed adds up to 0.5 s of game time to the 0.4 s
    // already held.
    ASSERT_TRUE(StepUntil([&] { return InState(player, "telescope"); }, 1));
    // Back to full speed before the finger is lifted, so that both looks below are measured at the
    // same pace.
    Time::SetScale(1);
    InputFeed::Release();
    Step(2);

    // The glass zooms in from afar on each look, starting at the pace of the look before.
    const TelescopeCam& glass = Require(player.Turret()->Telescope());
    // Reads the field of view while the finger is still down, since the release closes the glass.
    // Both looks last the same 8 frames, so a difference comes from the pace they started with.
    const auto fovAfterAFewFrames = [&] {
        InputFeed::SetPressure(2.5f);
        InputFeed::Press(finger);
        Step(8);
        const float fov = glass.Fov();
        InputFeed::Release();
        Step(2);
        return fov;
    };
    const float first = fovAfterAFewFrames();
    ASSERT_TRUE(InState(player, "weapon"));
    OpenTelescopeByPressing(player, finger);
    // A smaller field of view means a closer look, so the second must have zoomed further in the
    // same time.
    EXPECT_LT(fovAfterAFewFrames(), first - 0.05f);
}

TEST_F(TurretTest, AGlassLetGoUnderThePauseMenuClosesOnceTheBattleGoesOnAndFiresNothing) {
    TheGame& game = Spawn<TheGame>("components: [TheGame]");
    Ship& player = BuildPlayer();
    player.SetAllowTelescope(true);
    player.Reset();
    player.Activate();
    // A wide hull straight ahead, as in the test where the release does fire. That keeps a missing
    // target from being the reason for no shot.
    BuildShip("enemy", false, {0, 0, 100}, "", R"(
            children: [{name: hull, components: [BoxCollider: {center: [0, 3, 0], size: [60, 12, 6], trigger: true}]}]
    )");
    Step();
    int fired = 0;
    player.Turret()->OnShotFired.Add(this, [&](Projectile&) { ++fired; });
    const Vector2 finger(Screen::Size().x / 2, Screen::Size().y * 0.3f);

    // Held on the ship until the glass has closed in, then the menu, and the finger lifted under it.
    OpenTelescopeByPressing(player, finger);
    InputFeed::SetPressure(2.5f);
    InputFeed::Press(finger);
    StepSeconds(4);
    // The pause comes first, so the finger is lifted while the battle stands still and its states
    // do not see the release as it happens.
    game.SetGamePaused(true);
    Step();
    InputFeed::Release();
    Step(3);
    EXPECT_TRUE(InState(player, "telescope")) << "the battle stands still under the menu";

    game.SetGamePaused(false);
    // The states run again and find the finger gone, which closes the glass without counting as a
    // release that fires.
    Step(3);
    EXPECT_TRUE(InState(player, "weapon")) << "no finger holds the glass any more";
    StepSeconds(1);
    EXPECT_EQ(fired, 0);
    // The store is still full, so no shot was spent on the way out either.
    EXPECT_FLOAT_EQ(Require(player.Ammo()).TotalAmmo(), 20);
}

}  // namespace
