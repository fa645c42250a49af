/*
 * Checks how item models are hung on a ship's attachment points and which prefab a turret is built
 * from. The fixture writes a prefab, groups and items into the content, then spawns an
 * AttachmentPoints with one point for the cabin group. Attaching a reference finds the point by
 * the item's group, builds or reuses the model there and selects the look for the stage. The
 * turret test instead asks the item for its object while the journey's state changes.
 */
#include "framework/core/game_object_groups.h"
#include "game/campaign/journey_manager.h"
#include "game/items/attachment_points.h"
#include "game/items/equipment_items.h"
#include "tests/game/items/catalogue_fixture.h"

namespace {

using Kestrune::ItemReference;

class Attachments : public CatalogueTest {
protected:
    Attachments() {
        // The two object groups stand for the looks of two stages: index 0 is plain and index 1 is
        // gilded.
        AddContent("Prefabs/Items/Cabin", R"(
            components: [GameObjectGroups: {m_groups: [{Name: plain, Objects: [./plain]}, {Name: gilded, Objects: [./gilded]}]}]
            children: [{name: plain}, {name: gilded}])");
        AddGroups("cabin: {}, crew: {}");
        AddItems("Cabins", "CabinItem", R"(
            cabin01: {m_shortId: cabin01, m_itemGroup: Data/ItemData/ItemGroups/Groups/cabin,
                      m_prefabResource: Prefabs/Items/Cabin, m_itemStages: [{}, {health: 10}]},
            cabin02: {m_shortId: cabin02, m_itemGroup: Data/ItemData/ItemGroups/Groups/cabin,
                      m_prefabResource: Prefabs/Items/Cabin})");
        AddItems("Crew", "CrewItem",
                 "deckhands: {m_shortId: deckhands, m_itemGroup: Data/ItemData/ItemGroups/Groups/crew}");
        points = &Spawn<AttachmentPoints>(R"(
            components: [AttachmentPoints: {m_attachmentData: [{m_itemGroup: Data/ItemData/ItemGroups/Groups/cabin,
                                                                m_attachmentPoint: ./aft}]}]
            children: [{name: aft, position: [0, 2, -9]}])");
    }
    // Makes a new reference on every call, so two calls for one item give the same item through
    // different objects. The test relies on that to tell the two apart.
    std::shared_ptr<ItemReference> Reference(std::string_view id, int stage) {
        return std::make_shared<ItemReference>(&Get(id), stage, stage);
    }
    Ref<AttachmentPoints> points;
};

TEST_F(Attachments, AnItemHangsAtItsGroupsPointAndIsRestagedInPlace) {
    const auto first = Reference("cabin01", 0);
    // This refers to the point's own record, so the later attachments show up through it without
    // asking again.
    AttachmentData& data = Require(points->Attach(first));
    GameObject* model = data.AttachedModel;
    ASSERT_TRUE(model);
    EXPECT_EQ(model->GetTransform().Parent()->GetGameObject().Name(), "aft");
    EXPECT_THAT(model->GetTransform().Position(), IsWithin(1e-4f, Vector3(0, 2, -9)));
    EXPECT_EQ(model->GetComponent<GameObjectGroups>()->SelectedIndex(), 0);

    // The same item through a new reference at another stage keeps its model; a stored stage beyond the last shows
    // the last.
    const auto again = Reference("cabin01", 7);
    points->Attach(again);
    EXPECT_EQ(data.AttachedModel.Get(), model);
    EXPECT_EQ(data.AttachedItemRef, again);
    EXPECT_EQ(model->GetComponent<GameObjectGroups>()->SelectedIndex(), 1);
    // The point now holds the second reference, so removing the first one does nothing, although
    // both name cabin01. Removal goes by the reference and not by the item.
    points->Remove(*first);
    EXPECT_EQ(data.AttachedModel.Get(), model);

    // Another item of the group replaces the model.
    points->Attach(Reference("cabin02", 0));
    EXPECT_NE(data.AttachedModel.Get(), model);
    // The replaced model is taken off its parent at once, so it no longer moves with the ship.
    EXPECT_FALSE(model->GetTransform().Parent());
    EXPECT_EQ(points->Attach(Reference("deckhands", 0)), nullptr);

    // Clearing drops the models but keeps the points, so a later Attach works as before.
    points->RemoveAttachments();
    EXPECT_FALSE(data.AttachedModel);
    EXPECT_TRUE(points->Attach(Reference("cabin02", 0))->AttachedModel);
}

TEST_F(Attachments, ATurretIsBuiltFromItsBattleModelOnlyWhileABattleLoads) {
    AddContent("Prefabs/Items/Turret", "name: display");
    AddContent("Prefabs/Items/TurretForBattle", "name: battle");
    AddItems("Turrets", "TurretItem", R"(
        swivel: {m_shortId: swivel, m_prefabResource: Prefabs/Items/Turret, m_gameResource: Prefabs/Items/TurretForBattle})");
    auto& swivel = Get<TurretItem>("swivel");
    // Asks for a new object each time, since the choice of prefab is made during the call. With no
    // journey manager it is the display model, with a newly spawned one the battle model, and in
    // the harbour the display model again.
    const auto built = [&] {
        Ref<GameObject> model;
        swivel.GetItemObject(model, 0);
        return model->Name();
    };
    EXPECT_EQ(built(), "display");
    JourneyManager& journey = Spawn<JourneyManager>("components: [JourneyManager]");
    EXPECT_EQ(built(), "battle");
    journey.SetCurrentLocation(JourneyLocation::Harbour);
    EXPECT_TRUE(journey.HasUpdated());
    EXPECT_EQ(built(), "display");
}

}  // namespace
