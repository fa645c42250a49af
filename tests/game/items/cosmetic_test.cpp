/*
 * Checks how paints and patterns dress the model behind a thumbnail. The fixture builds a display
 * hull of three renderers that share one material, and a spawned object runs the item's
 * preparation as a routine while the test steps the world. The materials on the finished model
 * then show which parts were given a copy and which colours that copy holds.
 */
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "game/combat/destructable.h"
#include "game/combat/ship_manager.h"
#include "game/items/cosmetic_items.h"
#include "game/items/ship_item.h"
#include "game/items/ship_loadout.h"
#include "tests/game/items/catalogue_fixture.h"

namespace {

/// Thumbnails of paints and patterns on a display hull whose last part is hidden.
class Cosmetics : public CatalogueTest {
protected:
    Cosmetics() {
        AddContent("Materials/DisplayHull", "asset: Material");
        AddContent("Prefabs/Thumbnails/Hull", R"(
            components: [MeshRenderer: {material: Materials/DisplayHull}]
            children:
              - {name: trim, components: [MeshRenderer: {material: Materials/DisplayHull}]}
              - {name: stowed, active: false, components: [MeshRenderer: {material: Materials/DisplayHull}]})");
        AddGroups(R"(
            paint: {DefaultThumbnailModel: Prefabs/Thumbnails/Hull},
            pattern: {DefaultThumbnailModel: Prefabs/Thumbnails/Hull})");
        // The paint carries a pattern colour too. It has no effect on red's own thumbnail here,
        // but it is the green that borrowed has to pick up from the ship.
        AddItems("Paint", "SwatchItem", R"(
            red: {m_shortId: red, m_itemGroup: Data/ItemData/ItemGroups/Groups/paint, Color0: "#ff0000",
                  PatternColor0: "#00ff00"})");
        AddItems("Patterns", "PatternItem", R"(
            stripes: {m_shortId: stripes, m_itemGroup: Data/ItemData/ItemGroups/Groups/pattern, Color0: "#0000ff"},
            borrowed: {m_shortId: borrowed, m_itemGroup: Data/ItemData/ItemGroups/Groups/pattern, UseShipPaint: true})");
        // Bundling red gives a loadout of this hull a paint for borrowed to use.
        AddHulls("sloop: {m_shortId: sloop, m_bundledItems: [Data/ItemData/Items/Paint/red]}");
        runner = &Spawn<Destructable>("components: [Destructable]");
    }

    /// The model that the item prepares, once the preparation has ended.
    GameObject& Prepare(BaseItem& item) {
        auto cache = std::make_shared<CachedThumbnail>(LayerMask::All());
        runner->StartRoutine(item.PrepareForThumbnailASync(cache));
        // The routine moves on only as the world is stepped, so the cache is not read before the
        // item reports the end.
        EXPECT_TRUE(StepUntil([&] { return item.ThumbnailPreparationFinished; }));
        Step(2);
        return Require(cache->model());
    }
    static std::vector<Material*> Materials(GameObject& model) {
        std::vector<Material*> materials;
        // The model itself is inactive, so a search of active objects alone would miss its parts.
        // The order is hull, trim, stowed, and the tests index by it.
        for (auto* renderer : model.GetComponentsInChildren<MeshRenderer>(Inactive::Include)) {
            materials.push_back(renderer->SharedMaterial());
        }
        return materials;
    }

    Ref<Destructable> runner;
};

TEST_F(Cosmetics, APaintDressesTheShownPartsOfItsInactiveModelWithOneCopy) {
    auto& red = Get<SwatchItem>("red");
    GameObject& model = Prepare(red);
    EXPECT_FALSE(model.ActiveSelf());
    const std::vector<Material*> materials = Materials(model);
    // An assertion that ends the test, since the lines below index three entries.
    ASSERT_EQ(materials.size(), 3u);
    Material* original = Resources::Load<Material>("Materials/DisplayHull");
    EXPECT_NE(materials[0], original);
    // Hull and trim hold the very same copy, while the hidden part keeps the original material.
    EXPECT_EQ(materials[1], materials[0]);
    EXPECT_EQ(materials[2], original);
    EXPECT_EQ(materials[0]->GetColor("_ShipColor0"), Color(1, 0, 0, 1));
    EXPECT_EQ(materials[0]->GetTexture("_PatternTex"), nullptr);
    // A second preparation uses the copy again instead of making another.
    EXPECT_EQ(Materials(Prepare(red))[0], materials[0]);
}

TEST_F(Cosmetics, APatternShowsOverThePaintOfTheCurrentShip) {
    GameObject& alone = Prepare(Get<PatternItem>("stripes"));
    EXPECT_EQ(Materials(alone)[0]->GetColor("_PatternColor0"), Color(0, 0, 1, 1));

    // Must come before borrowed is prepared, as that item has no colours of its own and takes both
    // from the current ship's paint: red for the hull and green for the pattern.
    ShipManager::Instance().SetCurrentLoadout(std::make_shared<ShipLoadout>(Get<ShipItem>("sloop")));
    GameObject& borrowed = Prepare(Get<PatternItem>("borrowed"));
    EXPECT_EQ(Materials(borrowed)[0]->GetColor("_ShipColor0"), Color(1, 0, 0, 1));
    EXPECT_EQ(Materials(borrowed)[0]->GetColor("_PatternColor0"), Color(0, 1, 0, 1));
}

}  // namespace
