/*
 * Builds ships from templates, hulls and equipped items and checks what ends up on them: cannons,
 * armour, paint, patterns, sails and attached models. The fixture registers a small set of prefabs
 * and items as text; the tests then go through a bare hull's `Create`, a loadout's `BuildShip` or
 * a captain's, and read the result off the ship's parts. Objects destroyed along the way are
 * looked for after a `Step`. Later tests cover stored loadouts, thumbnails, baked textures,
 * captains and a faction's test ship.
 */
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_texture.h"
#include "framework/core/game_object_groups.h"
#include "game/combat/captain.h"
#include "game/combat/destructable.h"
#include "game/combat/ship.h"
#include "game/combat/ships/ship_model_info.h"
#include "game/combat/ships/ship_zones.h"
#include "game/combat/turrets/ammo_manager.h"
#include "game/combat/turrets/ship_cannon.h"
#include "game/combat/turrets/ship_turret.h"
#include "game/items/attachment_points.h"
#include "game/items/cosmetic_items.h"
#include "game/items/equipment_items.h"
#include "game/items/faction.h"
#include "game/items/ship_compositor.h"
#include "game/items/ship_item.h"
#include "game/items/ship_loadout.h"
#include "game/progress/data_access.h"
#include "tests/game/items/catalogue_fixture.h"

namespace {

using Kestrune::ItemReference;

/// A hawk template with a hull and a sail, three armour stages, a cabin point and a turret point, and a hull that
/// comes with one item of every kind a ship shows.
class ShipBuild : public CatalogueTest {
protected:
    // Content refers to other content by path, and items to their groups and prefabs, so a name
    // changed here has to change wherever the text below or a test mentions it.
    ShipBuild() {
        AddContent("Shaders/TestHull", "{asset: Shader, textures: {_PatternTex: Clear}}");
        AddContent("Shaders/TestSail", "{asset: Shader, textures: {_Insignia: Clear, _AOTex: White}}");
        AddContent("Shaders/TestBaked", "{asset: Shader, textures: {_PatternTex: Clear}}");
        AddContent("Materials/TestHull", "{asset: Material, shader: Shaders/TestHull}");
        AddContent("Materials/TestSail",
                   "{asset: Material, shader: Shaders/TestSail, textures: {_MainTex: Art/whole_a}}");
        for (const char* texture : {"whole_a", "torn_a", "rags_a", "whole_b", "torn_b", "ao", "stripes", "skull"})
            AddContent(Format("Art/{0}", texture), "asset: Texture");
        // Two designs of different length: the first goes from whole through torn to rags, the
        // second stops at torn. The sail test needs that difference to see a damage level held to
        // the last step of its own design.
        AddContent("Data/TestSails", R"(
            asset: SailsData
            SailsMaterials: [Materials/TestSail]
            SailsDamage1: [Art/whole_a, Art/torn_a, Art/rags_a]
            SailsDamage2: [Art/whole_b, Art/torn_b])");
        AddContent("Prefabs/Items/Cabin", "name: cabin_model");
        AddContent("Prefabs/Items/Turret", "name: turret_model");
        // One object group for each of the four stages of `long_nine`, so the group selected on a
        // built cannon tells which stage it was given.
        AddContent("Prefabs/Items/Cannon", R"(
            components:
              - ShipCannon
              - GameObjectGroups: {m_groups: [{Name: s0, Objects: [./s0]}, {Name: s1, Objects: [./s1]},
                                              {Name: s2, Objects: [./s2]}, {Name: s3, Objects: [./s3]}]}
            children: [{name: s0}, {name: s1}, {name: s2}, {name: s3}])");
        // The armour groups a0 to a2 match the three stages of `plate`, and the attachment list
        // has the cabin before the turret, the order in which `Attached` prints them.
        const std::string hawk = R"(
            components:
              - Ship: {m_modelInfo: ./model, AttachmentPoints: ., m_sailsData: Data/TestSails, m_sailsAO: Art/ao,
                       m_shipTurret: ./turret}
              - PropertyValueManager
              - AttachmentPoints: {m_attachmentData: [
                    {m_itemGroup: Data/ItemData/ItemGroups/Groups/cabin, m_attachmentPoint: ./aft},
                    {m_itemGroup: Data/ItemData/ItemGroups/Groups/turret, m_attachmentPoint: ./deck}]}
            children:
              - name: model
                components:
                  - ShipModelInfo: {m_shipMaterial: Materials/TestHull, m_mainShip: ./hull, m_armour: ./armour}
                children:
                  - {name: hull, components: [MeshRenderer: {material: Materials/TestHull}]}
                  - {name: sail, components: [MeshRenderer: {material: Materials/TestSail}]}
                  - name: armour
                    components: [GameObjectGroups: {m_groups: [{Name: a0, Objects: [./plain]},
                                                                {Name: a1, Objects: [./iron]},
                                                                {Name: a2, Objects: [./steel]}]}]
                    children: [{name: plain}, {name: iron}, {name: steel}]
              - {name: zones, active: false, components: [ShipZones]}
              - {name: aft}
              - {name: deck}
              - {name: turret, components: [ShipTurret: {m_canonRoot: ./ring}], children: [{name: ring}]})";
        // Hawk, Swift and Condor share one text, so a captain may draw any of the three classes
        // and still get a ship with the same parts.
        AddContent("Prefabs/Items/Ships/MW_Hawk", hawk);
        AddContent("Prefabs/Items/Ships/MW_Hawk_Thumbnail", hawk);
        AddContent("Prefabs/Items/Ships/MW_Swift", hawk);
        AddContent("Prefabs/Items/Ships/MW_Condor", hawk);
        // The cabin group is flagged to be left off enemy ships, which is how the attachment check
        // tells an enemy build from a player's.
        AddGroups(R"(
            cannon: {}, turret: {}, armour: {}, paint: {}, pattern: {}, sail: {},
            cabin: {ExcludeFromEnemyShips: true})");
        AddItems("Cannons", "CannonItem", R"(
            long_nine: {m_shortId: long_nine, m_itemGroup: Data/ItemData/ItemGroups/Groups/cannon,
                        m_prefabResource: Prefabs/Items/Cannon, m_itemStages: [{}, {}, {}, {}]})");
        // One cannon to begin with and two stages that add one each, which makes three at stage 2.
        AddItems("Turrets", "TurretItem", R"(
            swivel: {m_shortId: swivel, m_itemGroup: Data/ItemData/ItemGroups/Groups/turret, m_numCannons: 1,
                     m_prefabResource: Prefabs/Items/Turret, m_itemStages: [{}, {num_cannons: 1}, {num_cannons: 1}]})");
        AddItems("Armour", "ArmourItem", R"(
            plate: {m_shortId: plate, m_itemGroup: Data/ItemData/ItemGroups/Groups/armour,
                    m_itemStages: [{}, {health: 1000}, {health: 1000}]})");
        AddItems("Paint", "SwatchItem", R"(
            red: {m_shortId: red, m_itemGroup: Data/ItemData/ItemGroups/Groups/paint, Color0: "#ff0000",
                  Trim0: "#00ff00", PatternColor0: "#0000ff"})");
        // The two patterns share a texture and differ in where the colours come from: `stripes`
        // brings its own yellow, `borrowed` takes those of the ship's paint.
        AddItems("Patterns", "PatternItem", R"(
            stripes: {m_shortId: stripes, m_itemGroup: Data/ItemData/ItemGroups/Groups/pattern,
                      m_prefabResource: Art/stripes, Color0: "#ffff00"},
            borrowed: {m_shortId: borrowed, m_itemGroup: Data/ItemData/ItemGroups/Groups/pattern,
                       m_prefabResource: Art/stripes, UseShipPaint: true})");
        AddItems("Sails", "SailItem", R"(
            skull: {m_shortId: skull, m_itemGroup: Data/ItemData/ItemGroups/Groups/sail, m_prefabResource: Art/skull})");
        AddItems("Cabins", "CabinItem", R"(
            cabin01: {m_shortId: cabin01, m_itemGroup: Data/ItemData/ItemGroups/Groups/cabin,
                      m_prefabResource: Prefabs/Items/Cabin})");
        // The bundle gives the last stage of each staged item. The two hulls after it are there to
        // fail: `modelless` names a prefab that is not registered, `shipless` one that exists but
        // has no `Ship` component.
        AddHulls(R"(
            hawk_1: {m_shortId: hawk_1, ShipModel: Prefabs/Items/Ships/MW_Hawk, m_bundledItems: [
                {m_item: Data/ItemData/Items/Cannons/long_nine, m_ownedStage: 3},
                {m_item: Data/ItemData/Items/Turrets/swivel, m_ownedStage: 2},
                {m_item: Data/ItemData/Items/Armour/plate, m_ownedStage: 2},
                Data/ItemData/Items/Paint/red, Data/ItemData/Items/Patterns/stripes, Data/ItemData/Items/Sails/skull,
                Data/ItemData/Items/Cabins/cabin01]},
            modelless: {m_shortId: modelless, ShipModel: Prefabs/Items/Ships/MW_None},
            shipless: {m_shortId: shipless, ShipModel: Prefabs/Items/Ships/NoShip})");
        AddContent("Prefabs/Items/Ships/NoShip", "components: [ShipZones]");
    }

    // Joins the names of all active stages, so two shown at once would read as `ironsteel` and
    // fail the comparison just as the wrong one would.
    static std::string ArmourShown(Ship& ship) {
        std::string shown;
        for (const Transform* stage : Require(Require(ship.ShipModel()).Armour()).GetTransform().Children()) {
            if (stage->GetGameObject().ActiveSelf()) shown += stage->GetGameObject().Name();
        }
        return shown;
    }
    // Writes a dash for a point with nothing on it, so an empty point keeps its place in the
    // string and a model on the wrong point is noticed.
    static std::string Attached(Ship& ship) {
        std::string names;
        for (AttachmentData& data : Require(ship.GetComponent<AttachmentPoints>()).Data()) {
            names += data.AttachedModel ? data.AttachedModel->Name() + " " : "- ";
        }
        return names;
    }
    static Material& SailCopy(Ship& ship) { return Require(ship.SailMaterials().at(0).Get()); }
    static Texture* Art(std::string_view name) { return Resources::Load<Texture>(Format("Art/{0}", name)); }
};

TEST_F(ShipBuild, ALoadoutBuildsItsShipWithItsItemsPaintAndPattern) {
    ShipLoadout loadout(Get<ShipItem>("hawk_1"));
    Ship& ship = Require(loadout.BuildShip(false));
    // A turret of one cannon at stage 2 carries three; a cannon at stage 3 allows the telescope.
    EXPECT_EQ(ship.CannonCount(), 3);
    ASSERT_TRUE(Require(ship.Turret()).Cannons());
    EXPECT_EQ(ship.Turret()->Cannons()->size(), 3u);
    EXPECT_TRUE(ship.AllowTelescope());
    EXPECT_EQ(ship.CannonItem()->GetItem(), &Get("long_nine"));
    // Removing the cannons also forgets the cannon item, so the update that follows has nothing to
    // build from and leaves the turret empty.
    ship.RemoveCannons();
    EXPECT_FALSE(ship.Turret()->Cannons());
    EXPECT_EQ(ship.CannonItem(), nullptr);
    ship.UpdateCannons();
    EXPECT_FALSE(ship.Turret()->Cannons()) << "no cannon item left";
    Step();

    EXPECT_EQ(ship.GetGameObject().Name(), "hawk_1");
    // Both sides are the same object and not equal copies, so a change to the loadout's stats is a
    // change to the ship's.
    EXPECT_EQ(ship.Properties(), loadout.LoadoutProperties());
    EXPECT_EQ(ship.GetDestructable(), ship.GetComponent<Destructable>());
    EXPECT_TRUE(ship.GetDestructable() && ship.Ammo());

    // The hull and the sail draw with copies of their own; the templates are untouched.
    Material& hull = Require(ship.MaterialInstance());
    auto* hullTemplate = Resources::Load<Material>("Materials/TestHull");
    EXPECT_NE(&hull, hullTemplate);
    // Inactive objects are included so that a renderer on a hidden part cannot escape the count.
    // The order is that of the children, hull first and then sail.
    auto renderers = ship.GetGameObject().GetComponentsInChildren<MeshRenderer>(Inactive::Include);
    ASSERT_EQ(renderers.size(), 2u);
    EXPECT_EQ(renderers[0]->SharedMaterial(), &hull);
    EXPECT_EQ(renderers[1]->SharedMaterial(), &SailCopy(ship));
    // Had the pattern been written to the shared template, other ships copied from it would have
    // started out with it.
    EXPECT_EQ(hullTemplate->GetTexture("_PatternTex"), nullptr);

    EXPECT_EQ(hull.GetColor("_ShipColor0"), Color(1, 0, 0, 1));
    EXPECT_EQ(hull.GetColor("_TrimColor0"), Color(0, 1, 0, 1));
    EXPECT_EQ(hull.GetTexture("_PatternTex"), Art("stripes"));
    // Yellow is the pattern's own `Color0`. The paint has a pattern colour too, blue, which gives
    // way here because `stripes` does not ask for the ship's paint.
    EXPECT_EQ(hull.GetColor("_PatternColor0"), Color(1, 1, 0, 1));
    EXPECT_EQ(SailCopy(ship).GetTexture("_Insignia"), Art("skull"));
    // This texture comes from the ship template, while the insignia above comes from the sail
    // item.
    EXPECT_EQ(SailCopy(ship).GetTexture("_AOTex"), Art("ao"));

    // The armour chosen by the equipment survives the model's start.
    EXPECT_EQ(ArmourShown(ship), "steel");
    EXPECT_EQ(Attached(ship), "cabin_model turret_model ");

    // Stripped back to its template, it has no model and nothing hangs on it.
    ship.ReverToTemplate();
    Step();
    EXPECT_EQ(ship.ShipModel(), nullptr);
    EXPECT_EQ(Attached(ship), "- - ");
}

TEST_F(ShipBuild, AnEnemyGoesWithoutTheGroupsEnemiesNeverShowAndTheTelescopeNeedsAStageAboveTwo) {
    ShipLoadout loadout(Get<ShipItem>("hawk_1"));
    // The hull's bundle gives stage 3, which would allow the telescope; stage 2 is the highest
    // that still does not.
    loadout.GetItemReference(Get("long_nine"))->SetEquippedStage(2);
    Ship& enemy = Require(loadout.BuildShip(true));
    EXPECT_EQ(Attached(enemy), "- turret_model ");
    EXPECT_FALSE(enemy.AllowTelescope());

    // A prefab that cannot be found gives a null ship and one reported error.
    EXPECT_EQ(ShipLoadout(Get<ShipItem>("modelless")).BuildShip(false), nullptr);
    EXPECT_EQ(TakeErrors().size(), 1u);
}

TEST_F(ShipBuild, AHullWhoseModelIsNoShipBuildsNothingAndLeavesNothingBehind) {
    EXPECT_EQ(Get<ShipItem>("shipless").Create(), nullptr);
    EXPECT_EQ(TakeErrors().size(), 1u);
    // `ShipZones` is the one component in that prefab, so finding none shows that no instance of
    // it stays in the scene.
    EXPECT_THAT(FindObjectsOfType<ShipZones>(), testing::IsEmpty());
}

TEST_F(ShipBuild, PaintAndPatternGiveOneMaterialInEitherOrderAndComeOffAgain) {
    auto& red = Get<SwatchItem>("red");
    auto& borrowed = Get<PatternItem>("borrowed");
    std::vector<std::string> results;
    // With the pattern set first, the paint comes too late for `SetPattern` to read, so `SetPaint`
    // has to bring the pattern's colours up to date as well.
    for (const bool paintFirst : {true, false}) {
        Ship& ship = Require(Get<ShipItem>("hawk_1").Create());
        if (paintFirst) ship.SetPaint(&red);
        ship.SetPattern(&borrowed);
        if (!paintFirst) ship.SetPaint(&red);
        const Material& hull = Require(ship.MaterialInstance());
        // A pattern that takes the paint's colours takes its three pattern colours.
        results.push_back(Format("{0} {1} {2}", hull.GetColor("_ShipColor0").ToHex(),
                                 hull.GetColor("_PatternColor0").ToHex(), hull.GetTexture("_PatternTex")->Name()));
    }
    EXPECT_EQ(results[0], results[1]);
    // 0000FF is the blue that `red` gives for patterns, and the last FF of each colour is its
    // alpha.
    EXPECT_EQ(results[0], "FF0000FF 0000FFFF stripes");

    Ship& ship = Require(Get<ShipItem>("hawk_1").Create());
    ship.AddItem(std::make_shared<ItemReference>(&red, 0, 0));
    const auto pattern = std::make_shared<ItemReference>(&Get("stripes"), 0, 0);
    // The same reference is added and then removed, and taking off the pattern must leave the
    // paint in place.
    ship.AddItem(pattern);
    ship.RemoveItem(pattern);
    const Material& hull = Require(ship.MaterialInstance());
    EXPECT_EQ(hull.GetTexture("_PatternTex"), nullptr);
    EXPECT_EQ(hull.GetColor("_PatternColor0"), Color(1, 1, 0, 1)) << "the colours stay";
    EXPECT_EQ(ship.Pattern(), nullptr);
    EXPECT_EQ(ship.Paint(), &red);
}

TEST_F(ShipBuild, SailsTearOneStepForEachMissingSailAndMendWhenRepaired) {
    // How many sails the player has, and can have, is kept in the global data reached through
    // `DataAccess`, so its store and prefab are registered before the test sets those numbers.
    AddContent("Data/Stores/Global", "asset: UIGlobalDataStore");
    AddContent("Prefabs/DataAccess", "components: [DataAccess: {m_globalData: Data/Stores/Global}]");
    Ship& ship = Require(Get<ShipItem>("hawk_1").Create());
    Material& sail = SailCopy(ship);
    struct Case {
        int level;
        const char* shown;
    };
    // The level is an index into the textures of the design on show, held to the ends of that
    // list: 10 ends at the last of three, -3 at the first.
    for (const Case& c : {Case{1, "torn_a"}, Case{10, "rags_a"}, Case{-3, "whole_a"}}) {
        ship.SetSailDamage(c.level);
        EXPECT_EQ(sail.MainTexture(), Art(c.shown)) << c.level;
    }
    // A texture in neither design is left alone.
    sail.SetMainTexture(Art("ao"));
    ship.SetSailDamageFull();
    EXPECT_EQ(sail.MainTexture(), Art("ao"));
    sail.SetMainTexture(Art("torn_b"));
    // The design is found from the texture now on the sail. `torn_b` belongs to the second, so
    // `SetSailDamage3` stops at that list's last entry and does not cross over to the first
    // design's rags.
    ship.SetSailDamage3();
    EXPECT_EQ(sail.MainTexture(), Art("torn_b")) << "the second design has two steps";

    // Of 6 sails, 2 left: four steps, which a computer ship never shows.
    Require(DataAccess::GlobalData()).SetMaxSails(6);
    sail.SetMainTexture(Art("whole_a"));
    ship.HandleRepairSails(2);
    EXPECT_EQ(sail.MainTexture(), Art("whole_a"));
    // Marked as the player's, it shows at once the sails the player lacks.
    Require(DataAccess::GlobalData()).SetNumSails(4);
    // Six at most and four held makes two missing, hence the third texture of the first design,
    // `rags_a`.
    ship.SetIsPlayer(true);
    EXPECT_EQ(sail.MainTexture(), Art("rags_a"));
    // The argument is the number of sails now standing: 5 of 6 leaves one step of damage, and 6 of
    // 6 leaves none.
    ship.HandleRepairSails(5);
    EXPECT_EQ(sail.MainTexture(), Art("torn_a"));
    ship.HandleRepairSails(6);
    EXPECT_EQ(sail.MainTexture(), Art("whole_a"));
}

TEST_F(ShipBuild, AStoredLoadoutWithUnknownsOrStagesOutOfRangeLosesNothingElseAndStillBuilds) {
    ShipLoadout loadout(Get<ShipItem>("hawk_1"));
    loadout.SetUniqueId("kept");
    // Keeps the whole loadout as text, so that any saved part overwritten by the failed load would
    // show up.
    const std::string before = loadout.Save().ToJson();

    // An unknown hull loads nothing and leaves the loadout as it was.
    ShipLoadoutJSON stray = loadout.Save();
    // The record carries a new id as well as an unknown hull, so a load that wrote the id before
    // looking up the hull would be caught.
    stray.UniqueId = "stray";
    stray.ShipId = "ghost_ship";
    EXPECT_FALSE(loadout.Load(stray));
    EXPECT_EQ(loadout.Save().ToJson(), before);

    // Unknown items drop out, and what was equipped after them stays equipped; stages beyond an item's last are
    // kept as stored but shown at the last.
    ShipLoadoutJSON record = *ShipLoadoutJSON::FromJson(
        R"({"UniqueId":"odd","ShipId":"hawk_1","OwnedItems":[{"index":0,"Id":"sea_serpent","Os":1,"Es":1},)"
        R"({"index":1,"Id":"plate","Os":9,"Es":9},{"index":2,"Id":"swivel","Os":-4,"Es":7},)"
        R"({"index":3,"Id":"long_nine","Os":40,"Es":40},{"index":4,"Id":"red","Os":0,"Es":0}],)"
        R"("EquippedItems":[0,1,2,3,4,12,-1]})");
    // Starts without a hull; `Load` takes it from the record.
    ShipLoadout odd;
    ASSERT_TRUE(odd.Load(record));
    // With the serpent gone each later item moves down by one, and the equipped indexes move with
    // them: 1, 2, 3, 4 become 0, 1, 2, 3. The old 0 pointed at the dropped item, and 12 and -1 at
    // nothing, so those three vanish. Keeping the old numbers would equip the wrong items.
    EXPECT_EQ(odd.Save().ToJson(),
              R"({"UniqueId":"odd","ShipId":"hawk_1","OwnedItems":[{"index":0,"Id":"plate","Os":9,"Es":9},)"
              R"({"index":1,"Id":"swivel","Os":-4,"Es":7},{"index":2,"Id":"long_nine","Os":40,"Es":40},)"
              R"({"index":3,"Id":"red","Os":0,"Es":0}],"EquippedItems":[0,1,2,3]})");
    Ship& ship = Require(odd.BuildShip(false));
    ASSERT_TRUE(Require(ship.Turret()).Cannons());
    // The stored stage of 40 is brought down to 3, the last of four, before it selects the
    // cannon's object group.
    EXPECT_EQ(Require(ship.Turret()->Cannons()->front().Get()).GetComponent<GameObjectGroups>()->SelectedIndex(), 3);
    Step();
    EXPECT_EQ(ArmourShown(ship), "steel");
    // Stage 7 of the turret counts as its last, 2, which gives the same three cannons as the
    // bundled one. The owned stage of -4 does not reduce them.
    EXPECT_EQ(ship.CannonCount(), 3);
    EXPECT_TRUE(ship.AllowTelescope());
    EXPECT_EQ(Require(ship.MaterialInstance()).GetColor("_ShipColor0"), Color(1, 0, 0, 1));
}

TEST_F(ShipBuild, TheHullAndTheLoadoutShowTheirShipsInThumbnails) {
    // The test uses this component just to run the routine.
    auto& runner = Spawn<Destructable>("components: [Destructable]");
    auto prepare = [&](IThumbnailModelProvider& provider) {
        auto cache = std::make_shared<CachedThumbnail>(LayerMask::All());
        bool done = false;
        // The routine takes what it needs as parameters because those live on in the coroutine
        // frame, while captures would be gone with the temporary lambda once this statement ends.
        // The provider and `done` are still references, so both must outlast the routine;
        // `prepare` steps until `done` is set before it returns.
        runner.StartRoutine([](IThumbnailModelProvider& p, std::shared_ptr<CachedThumbnail> c, bool& d) -> Routine {
            co_await p.PrepareForThumbnailASync(c);
            d = true;
        }(provider, cache, done));
        EXPECT_TRUE(StepUntil([&] { return done; }));
        return cache;
    };

    const auto hullCache = prepare(Get<ShipItem>("hawk_1"));
    GameObject& hullModel = Require(hullCache->model());
    // A prepared model waits inactive and with its zones off, yet already has its attachments in
    // place.
    EXPECT_FALSE(hullModel.ActiveSelf());
    Ship& hullShip = Require(hullModel.GetComponent<Ship>());
    EXPECT_FALSE(Require(hullShip.Zones()).GetGameObject().ActiveSelf());
    EXPECT_EQ(Attached(hullShip), "cabin_model turret_model ");

    // The same by way of a loadout, which leaves the `Ship` component disabled and shows the
    // equipped paint and sail.
    ShipLoadout loadout(Get<ShipItem>("hawk_1"));
    const auto cache = prepare(loadout);
    Ship& ship = Require(Require(cache->model()).GetComponent<Ship>());
    EXPECT_FALSE(ship.Enabled());
    EXPECT_EQ(Require(ship.MaterialInstance()).GetColor("_ShipColor0"), Color(1, 0, 0, 1));
    EXPECT_EQ(SailCopy(ship).GetTexture("_Insignia"), Art("skull"));
    EXPECT_EQ(loadout.DefaultThumbnailCamera(), nullptr);
}

/// A compositor whose targets have different sizes, and a camera that sees only its quad.
class Compositing : public ShipBuild {
protected:
    // The paint target is not square and the pattern target is smaller, so swapped targets, or a
    // swapped width and height of the paint, would give wrong sizes.
    Compositing() {
        AddContent("Textures/Paint", "{asset: RenderTexture, width: 64, height: 32}");
        AddContent("Textures/Pattern", "{asset: RenderTexture, width: 16, height: 16}");
        // Two targets are named here, paint and pattern; the test expects the third part of an
        // output, `ao`, to be null.
        AddContent("Prefabs/ShipCompositor", R"(
            components:
              - ShipCompositor: {m_paintShader: Shaders/TestHull, m_patternShader: Shaders/TestHull,
                                 m_bakedShader: Shaders/TestBaked, m_paintRT: Textures/Paint,
                                 m_patternRT: Textures/Pattern, m_mesh: ./quad}
            children: [{name: quad, position: [0, 0, 2], components: [MeshRenderer]}])");
    }
};

TEST_F(Compositing, ABakeSwitchesTheShipToTheBakedShaderWithTexturesOfTheTargetsSizes) {
    // The loadout is a temporary that is gone after this line, while the ship built from it stays
    // in use.
    Ship& ship = Require(ShipLoadout(Get<ShipItem>("hawk_1")).BuildShip(true));
    Material& hull = Require(ship.MaterialInstance());
    ShipCompositor& compositor = ShipCompositor::Instance();

    // Baked alone, the material keeps its shader.
    compositor.Composite(ship);
    // Holds a second share of the output, so that it can still be read after the ship that used it
    // is destroyed.
    const std::shared_ptr<ShipCompositorOutput> first = ship.CompositorOutput();
    ASSERT_TRUE(first);
    EXPECT_EQ(hull.GetShader(), Resources::Load<Shader>("Shaders/TestBaked"));
    EXPECT_EQ(hull.MainTexture(), first->paint.Get());
    EXPECT_EQ(hull.GetTexture("_PatternTex"), first->pattern.Get());
    EXPECT_EQ(first->paint->Width(), 64);
    EXPECT_EQ(first->paint->Height(), 32);
    EXPECT_EQ(first->pattern->Width(), 16);
    EXPECT_EQ(first->ao.Get(), nullptr);
    // An enabled camera would go on drawing on later frames, so a bake has to leave it off.
    EXPECT_FALSE(Require(compositor.GetComponent<Camera>()).Enabled());

    // Without a ship the call makes a fresh output of the compositor's own, and the hull stays on
    // the baked shader it already has.
    compositor.Composite();
    EXPECT_EQ(hull.GetShader(), Resources::Load<Shader>("Shaders/TestBaked"));
    EXPECT_NE(compositor.Output(), first);

    // The ship releases its output when it goes; a second release does nothing.
    Ref<Texture> paint = first->paint;
    // By the end of the next step the texture itself is destroyed, which the tracked reference
    // shows, and the output's own pointer to it is cleared.
    Destroy(&ship.GetGameObject());
    Step();
    EXPECT_FALSE(paint);
    EXPECT_EQ(first->paint.Get(), nullptr);
    first->Release();
}

TEST_F(ShipBuild, ACaptainBringsTheSameShipEveryTimeScaledToTheLevel) {
    // Seven tiers, the last rated 40000 at most.
    std::string tiers;
    // Ratings climb by 4000 a tier from 10000, so the last is 34000, and its turret rating of 6000
    // brings the most a ship can have to 40000. The doubled braces come out as single ones after
    // formatting.
    for (int tier = 1; tier <= 7; ++tier) {
        tiers += Format(
            "{{tier: {0}, rating: {1}, armourRating: 0, ammoRating: 0, cannonRating: 0, crewRating: 0, "
            "turretRating: {2}}}, ",
            tier, 10000 + 4000 * (tier - 1), tier == 7 ? 6000 : 2000);
    }
    AddContent("Data/EconomyData", Format("{{asset: EconomyData, RatingsPerUnitPrice: 100, PrimaryPerUnitPrice: 1, "
                                          "SecondaryPerUnitPrice: 500, tierData: [{0}]}}",
                                          tiers));
    // One swatch and one sail leave the draw no choice of dress, so the red paint expected below
    // does not depend on the seed; the class is drawn from three.
    AddContent("Data/Factions/kraken", R"(
        asset: Faction
        Tier: Tier3
        classes: [Hawk, Swift, Condor]
        swatches: [Data/ItemData/Items/Paint/red]
        sails: [Data/ItemData/Items/Sails/skull])");
    // `blackbeard` and `fixed` share a faction and a seed and differ in the locked ratings.
    // `authored` names its hull outright and needs neither.
    AddContent("Data/Captains", R"(
        asset: Captain
        entries:
          blackbeard: {nameId: id_blackbeard, faction: Data/Factions/kraken, seed: 7}
          fixed: {nameId: id_fixed, faction: Data/Factions/kraken, seed: 7, ratingsLocked: true}
          authored: {nameId: id_authored, ship: Data/ItemData/Items/Hulls/hawk_1})");
    auto captain = [](std::string_view name) -> Captain& {
        return Require(Resources::Load<Captain>(Format("Data/Captains/{0}", name)));
    };
    // Damage is given per second because reload time can differ from build to build, while damage
    // over reload follows the level.
    auto describe = [](Ship& ship) {
        const ShipProperties& stats = *ship.Properties();
        return Format("{0} {1} {2} {3} {4} {5}", EnumName(ship.ShipClass()), stats.Health()->Value,
                      stats.Damage()->Value / stats.ReloadTime()->Value, stats.RoundSize()->Value,
                      stats.MaxShotDistance()->Value, stats.MaxShotElevation()->Value);
    };

    // At a level of 10000, health 500 times 20 damage a second gives the level back. The range
    // goes from 200 to 300 with the share of the top rating, and a quarter of the way makes 225.
    Ship& first = Require(captain("blackbeard").BuildShip(10000.0f));
    EXPECT_EQ(first.GetGameObject().Name(), "id_blackbeard");
    EXPECT_EQ(first.ShipCaptain(), &captain("blackbeard"));
    ShipItem* drawn = captain("blackbeard").ship;
    ASSERT_TRUE(drawn && drawn->EnemyShip());
    const float firstReload = first.Properties()->ReloadTime()->Value;
    // Rated 10000 of at most 40000: health 500, 20 a second, a range of 225.
    EXPECT_EQ(describe(first), Format("{0} 500 20 5 225 25", EnumName(drawn->ShipClass())));

    // 80000 is twice the top rating and is held to it, so the range ends at 300. The hull drawn by
    // the first build is kept, while its stats are worked out anew.
    Ship& second = Require(captain("blackbeard").BuildShip(80000.0f));
    EXPECT_EQ(captain("blackbeard").ship.Get(), drawn) << "drawn once";
    EXPECT_EQ(second.ShipClass(), first.ShipClass());
    EXPECT_NE(second.Properties()->ReloadTime()->Value, firstReload);
    EXPECT_FLOAT_EQ(second.Properties()->MaxShotDistance()->Value, 300);
    // The same seed draws the same class and dress for another captain.
    Ship& fixed = Require(captain("fixed").BuildShip(10000.0f));
    EXPECT_EQ(fixed.ShipClass(), first.ShipClass());
    EXPECT_EQ(Require(fixed.MaterialInstance()).GetColor("_ShipColor0"), Color(1, 0, 0, 1));
    const float fixedHealth = captain("fixed").ship->Properties()->Health()->Value;
    // Asks for three times the first level, which would change the health if the ratings followed
    // it.
    captain("fixed").BuildShip(30000.0f);
    EXPECT_EQ(captain("fixed").ship->Properties()->Health()->Value, fixedHealth) << "locked ratings stay";

    // Zero is a level like any other: health and damage come out as 0 and the range at its least,
    // 200. The class name is cut off before comparing, so the text starts at the space after it.
    Ship& idle = Require(captain("blackbeard").BuildShip(0.0f));
    EXPECT_EQ(describe(idle).substr(describe(idle).find(' ')), " 0 0 5 200 25");

    // An authored ship is never drawn; with no level its stats stay.
    Ship& authored = Require(captain("authored").BuildShip(std::nullopt));
    EXPECT_EQ(captain("authored").ship.Get(), &Get<ShipItem>("hawk_1"));
    // `std::nullopt` is not the same as 0.0f: a level of zero brings health down to 0, as just
    // shown, while no level leaves the hull's 500.
    EXPECT_FLOAT_EQ(authored.Properties()->Health()->BaseValue, 500);
}

TEST_F(ShipBuild, AFactionsTestShipReplacesTheLastOne) {
    // The class asked for is `Swift`, but its prefab was registered with the hawk's text, which is
    // why the ship reports `Hawk` below.
    auto& faction = Load<Faction>("Data/Factions/solo", "{asset: Faction, Tier: Tier2, classes: [Swift]}");
    faction.CreateTestShip();
    // This reference turns null once its ship is destroyed, which shows that the second call
    // removes the first ship and does not merely forget it.
    Ref<Ship> first = faction.TestShip();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->GetGameObject().Name(), "tets_ship");
    EXPECT_EQ(first->ShipClass(), ShipClass::Hawk) << "the template's own class";
    faction.CreateTestShip();
    Step();
    EXPECT_FALSE(first);
    EXPECT_TRUE(faction.TestShip());
}

}  // namespace
