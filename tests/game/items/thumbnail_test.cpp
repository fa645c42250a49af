/*
 * Drives a thumbnail image through requests for providers and checks which model it takes, when
 * its picture is shown and where its camera stands. A request hands the provider a cache, the
 * provider fills the cache with a model over some frames, and the picture appears after that, so
 * the tests step frames between a request and its checks. The fixture spawns one image, and
 * `Sketch` records the stages it is asked for; later tests use catalogue items and a ship loadout
 * as the source instead. The image keeps its provider and model from one request to the next, so
 * the order of calls within a test matters.
 */
#include "engine/reflection/reflect.h"
#include "engine/render/camera.h"
#include "engine/ui/graphics/image.h"
#include "game/items/cosmetic_items.h"
#include "game/items/ship_item.h"
#include "game/items/ship_loadout.h"
#include "game/items/thumbnail_image.h"
#include "tests/game/items/catalogue_fixture.h"

namespace {

/// A provider that counts its preparations and builds a bare model with a camera frame below a hidden-until-shown root.
struct Sketch final : Asset, IThumbnailModelProvider {
    // The count and the stage are noted before the wait, so a preparation that is cut short still
    // shows up in both. A model already in the cache is kept, which is how a second stage can be
    // served without building again.
    Routine PrepareForThumbnailASync(std::shared_ptr<CachedThumbnail> cache) override {
        ++prepared;
        stages.push_back(cache->stage);
        if (!cache->model()) {
            GameObject& model = GameObject::Create("sketch");
            GameObject& frame = GameObject::Create("frame");
            frame.GetTransform().SetParent(&model.GetTransform());
            // With the root at the origin, this local position is also the world position that the
            // camera is expected to take over.
            frame.GetTransform().SetPosition({0, 3, -10});
            frame.AddComponent<ThumbCamPos>().SetFov(30);
            cache->setModel(&model);
        }
        // Holds the preparation open past the call that started it, so a second request can arrive
        // while the first is still running.
        co_await NextFrame();
    }
    // With no default camera to offer, the frame inside the model is what places the camera.
    CameraPos* DefaultThumbnailCamera() const override { return nullptr; }

    int prepared = 0;
    std::vector<int> stages;
    REFLECTED(Sketch);
};
REFLECT(Sketch, Asset) {}

class Thumbnails : public CatalogueTest {
protected:
    Thumbnails() {
        // The mask names the Default layer alone; the layer test below relies on that when it
        // reads the layer of the shown model.
        image = &Spawn<ThumbnailImage>("components: [RawImage, ThumbnailImage: {m_thumbnailMask: [Default]}]");
        Step();
    }
    bool Shown() const { return image->GetComponent<RawImage>()->Enabled(); }

    Ref<ThumbnailImage> image;
};

TEST_F(Thumbnails, OneRenderAtATimeAndTheLatestRequestIsServedAtStage0) {
    Sketch& first = CreateAsset<Sketch>();
    Sketch& second = CreateAsset<Sketch>();
    EXPECT_FALSE(Shown());
    EXPECT_TRUE(image->CreateThumbnail(&first, 2));
    // False means that the request has to wait for the first one. It is remembered without its
    // stage: asked for at 3, `second` is later prepared at 0.
    EXPECT_FALSE(image->CreateThumbnail(&second, 3));
    Step(6);
    EXPECT_EQ(first.stages, (std::vector<int>{2}));
    EXPECT_EQ(second.stages, (std::vector<int>{0}));
    EXPECT_EQ(image->RenderedProvider(), &second);
    EXPECT_TRUE(Shown());
    // The frame in the inactive model places the camera.
    EXPECT_THAT(image->ThumbnailCamera()->GetTransform().Position(), IsWithin(1e-4f, Vector3(0, 3, -10)));
    EXPECT_EQ(image->ThumbnailCamera()->FieldOfView(), 30);
    EXPECT_FALSE(image->Model()->ActiveSelf());
    EXPECT_FALSE(image->ThumbnailCamera()->GetGameObject().ActiveSelf());

    // The same provider at the same stage is not prepared again; at another stage its model is re-staged.
    GameObject* model = image->Model();
    // True although nothing is prepared: the shown provider and stage already match, so `prepared`
    // stays at 1.
    EXPECT_TRUE(image->CreateThumbnail(&second, 0));
    Step(3);
    EXPECT_EQ(second.prepared, 1);
    EXPECT_TRUE(image->CreateThumbnail(&second, 1));
    Step(3);
    EXPECT_EQ(second.stages, (std::vector<int>{0, 1}));
    EXPECT_EQ(image->Model(), model);

    // A null provider clears the picture within the call, with no frame in between.
    image->CreateThumbnail(nullptr, 0);
    EXPECT_FALSE(Shown());
    EXPECT_EQ(image->RenderedProvider(), nullptr);
}

TEST_F(Thumbnails, ARequestWhileInactiveWaitsAndDisablingStartsOver) {
    Sketch& sketch = CreateAsset<Sketch>();
    image->GetGameObject().SetActive(false);
    // The refused request is kept while the object is inactive and is served after activation,
    // without being asked for again.
    EXPECT_FALSE(image->CreateThumbnail(&sketch, 0));
    Step(3);
    EXPECT_EQ(sketch.prepared, 0);
    image->GetGameObject().SetActive(true);
    Step(4);
    EXPECT_EQ(sketch.prepared, 1);
    // Disabling gives up the model but not the request: enabling again prepares the same provider
    // a second time, hence the count of 2.
    image->SetEnabled(false);
    EXPECT_EQ(image->Model(), nullptr);
    EXPECT_FALSE(Shown());
    image->SetEnabled(true);
    Step(4);
    EXPECT_EQ(sketch.prepared, 2);
    EXPECT_TRUE(Shown());
}

TEST_F(Thumbnails, AProviderThatGoesWhileItsModelLoadsIsDroppedAndTheNextIsServed) {
    AddContent("Prefabs/Items/Ships/MW_Hawk_Thumbnail", "children: [{name: deck}]");
    AddHulls("sloop: {m_shortId: sloop}");
    auto loadout = std::make_shared<ShipLoadout>(Get<ShipItem>("sloop"));
    EXPECT_TRUE(image->CreateThumbnail(loadout.get(), 0));
    // This drops the test's own hold on the loadout before any frame has passed, so the provider
    // goes while its preparation is pending.
    loadout.reset();
    Step(4);
    EXPECT_EQ(image->Model(), nullptr);
    EXPECT_FALSE(Shown());
    Sketch& sketch = CreateAsset<Sketch>();
    // True shows that the abandoned preparation no longer occupies the image.
    EXPECT_TRUE(image->CreateThumbnail(&sketch, 0));
    Step(4);
    EXPECT_TRUE(Shown());
}

TEST_F(Thumbnails, AnItemIsShownOnItsGroupsModelOnTheThumbnailLayer) {
    AddContent("Prefabs/Thumbnails/Swatch", "children: [{name: hull}, {name: glow}]");
    AddGroups("paint: {DefaultThumbnailModel: Prefabs/Thumbnails/Swatch}");
    AddItems("Paint", "SwatchItem", "red: {m_shortId: red, m_itemGroup: Data/ItemData/ItemGroups/Groups/paint}");
    image->BindValue(Value(static_cast<Object*>(&Get("red"))));
    Step(6);
    GameObject& model = Require(image->Model());
    EXPECT_EQ(model.GetTransform().Child(0).GetGameObject().Layer(), NameToLayer("Default"));

    // The lowest layer of the mask takes the parts on the drawn layers; the others keep theirs.
    model.GetTransform().Child(1).GetGameObject().SetLayer(7);
    // The mask holds layers 5 and 9. The hull, on Default, moves to 5, the lower of the two, while
    // the glow stays on 7.
    CachedThumbnail cache(LayerMask::Of(9) | LayerMask::Of(5));
    cache.UpdateModelLayers(model);
    EXPECT_EQ(model.GetTransform().Child(0).GetGameObject().Layer(), 5);
    EXPECT_EQ(model.GetTransform().Child(1).GetGameObject().Layer(), 7);
}

TEST_F(Thumbnails, TheTestCommandDrawsTheAuthoredItemAndAHullThroughANewLoadout) {
    AddContent("Prefabs/Thumbnails/Swatch", "children: [{name: hull}]");
    AddGroups("paint: {DefaultThumbnailModel: Prefabs/Thumbnails/Swatch}");
    AddItems("Paint", "SwatchItem", "red: {m_shortId: red, m_itemGroup: Data/ItemData/ItemGroups/Groups/paint}");
    AddHulls("sloop: {m_shortId: sloop}");
    auto& painted = Spawn<ThumbnailImage>(
        "components: [RawImage, ThumbnailImage: {m_thumbnailMask: [Default], m_testItem: "
        "Data/ItemData/Items/Paint/red}]");
    auto& hull = Spawn<ThumbnailImage>(
        "components: [RawImage, ThumbnailImage: {m_thumbnailMask: [Default], m_testItem: "
        "Data/ItemData/Items/Hulls/sloop}]");
    Step();
    painted.TestCreate();
    hull.TestCreate();
    Step(6);
    EXPECT_EQ(painted.RenderedProvider(), &Get<SwatchItem>("red"));
    EXPECT_TRUE(painted.GetComponent<RawImage>()->Enabled());
    // The hull is drawn as a new ship of it; with no display model for its class nothing shows.
    EXPECT_NE(hull.RenderedProvider(), nullptr);
    EXPECT_NE(hull.RenderedProvider(), &Get<ShipItem>("sloop"));
    EXPECT_FALSE(hull.GetComponent<RawImage>()->Enabled());
}

}  // namespace
