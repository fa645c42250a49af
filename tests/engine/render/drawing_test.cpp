/*
 * Draws small scenes and compares single pixels, and at times the counts of draw calls, triangles
 * and uploads, with values worked out by hand. The fixture supplies the camera, an unlit material
 * and helpers for squares and canvases; a test arranges these, calls Draw, then reads the picture
 * and the statistics of that drawing. Pixel rows count upwards from the bottom, so a world point
 * (x, y) lands at (100 + 10x, 50 + 10y) while the fixture's camera is left where it is.
 */
#include "engine/render/camera.h"
#include "engine/render/camera_effects.h"
#include "engine/render/canvas_drawing.h"
#include "engine/render/effects/particle_system.h"
#include "engine/render/effects/water.h"
#include "engine/render/gizmos.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/sprite_renderer.h"
#include "tests/support/picture_test.h"

namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;

/// An orthographic camera before a blue background. One unit is ten pixels, and the origin is at pixel (100, 50).
class DrawingTest : public PictureTest {
protected:
    DrawingTest() {
        MountGameContent();
        AddContent("Quad", "{asset: Mesh, shape: Quad}");
        // Puts out vertex colour times tint without any light, so that a pixel can be compared
        // directly with the tint.
        AddContent("Flat", R"(
            asset: Material
            shader:
              varyings: vec4 color;
              vertex: void main() { color = VertexColor * Tint; gl_Position = Project(WorldPosition()); }
              fragment: void main() { Result = color; })");
        camera = &Spawn<Camera>(R"(
            tag: MainCamera
            position: [0, 0, -10]
            components: [Camera: {orthographic: true, background: "#0000FF"}])");
    }

    // The square is 4 units, or 40 pixels, across: one at (-6, 3) is centred on pixel (40, 80) and
    // covers 20 to 60 by 60 to 100.
    MeshRenderer& Square(const Vector3& position, const Color& tint, std::string_view material = "Flat") {
        GameObject& object = GameObject::Create("square");
        object.GetTransform().SetPosition(position);
        object.GetTransform().SetLocalScale(Vector3(4));
        auto& renderer = object.AddComponent<MeshRenderer>();
        renderer.SetSharedMesh(Resources::Load<Mesh>("Quad"));
        renderer.SetSharedMaterial(Resources::Load<Material>(material));
        renderer.SetTint(tint);
        return renderer;
    }

    /// Makes the canvas one white rectangle from its origin.
    static void Fill(CanvasDrawing& canvas, const Vector2& size) {
        std::vector<Vertex> corners;
        for (const Vector2& at : {Vector2(0, 0), {0, 1}, {1, 1}, {1, 0}}) {
            corners.push_back({.position = {at * size, 0}, .uv = at, .uv1 = at});
        }
        canvas.Geometry.Set(corners, std::vector<std::uint32_t>{0, 1, 2, 0, 2, 3});
        // Replaces the batches, so a texture, material or clip must be set after this call. One
        // batch takes in both triangles.
        canvas.Batches = {{.indexCount = 6}};
        canvas.Visible = true;
    }

    static Texture& Plain(const Color& color) { return CreateAsset<Texture>(Bitmap(2, 2, Pixel::From(color))); }

    Camera* camera;
};

TEST_F(DrawingTest, ShowsOnlyWhatIsEnabledInViewAndOnTheCamerasLayers) {
    // Only this square may show, hence two triangles in the statistics. The others are on a masked
    // layer, disabled, behind the camera at z = -10, and past the right edge, where x = 11 begins
    // beyond the view's 10. Pixel (40, 20) would be red if the picture were upside down.
    Square({-6, 3, 0}, Color::Red);
    Square({0, 3, 0}, Color::Red).GetGameObject().SetLayer(5);
    Square({6, 3, 0}, Color::Red).SetEnabled(false);
    Square({0, 0, -20}, Color::Red);
    Square({13, 0, 0}, Color::Red);
    camera->SetCullingMask(~LayerMask::Of(5));

    Draw();
    EXPECT_THAT(PixelAt(40, 80), LooksLike(Color::Red));
    EXPECT_THAT(PixelAt(40, 20), LooksLike(Color::Blue));
    EXPECT_THAT(PixelAt(100, 80), LooksLike(Color::Blue));
    EXPECT_THAT(PixelAt(160, 80), LooksLike(Color::Blue));
    EXPECT_EQ(Statistics().triangles, 2);
}

TEST_F(DrawingTest, HidesBackFacesButNotMirrorImages) {
    Square({-6, 0, 0}, Color::Red).GetTransform().Rotate({0, 180, 0});
    // A negative scale reverses the winding on screen, so the test for back faces has to allow for
    // it or the mirrored square would vanish.
    Square({6, 0, 0}, Color::Red).GetTransform().SetLocalScale({-4, 4, 4});
    Draw();
    EXPECT_THAT(PixelAt(40, 50), LooksLike(Color::Blue));
    EXPECT_THAT(PixelAt(160, 50), LooksLike(Color::Red));
}

TEST_F(DrawingTest, BlendsFarBeforeNearAndBehindSolids) {
    // The nearer square is made first, so drawing in order of creation would fail. Green over blue
    // gives (0, 0.5, 0.5), then red over that gives (0.5, 0.25, 0.25). The solid square comes last
    // and still hides both at pixel 115, where all three overlap.
    Square({0, 0, 1}, Color::Red.WithAlpha(0.5f), "Materials/Unlit");
    Square({0, 0, 2}, Color::Green.WithAlpha(0.5f), "Materials/Unlit");
    Square({3, 0, 0}, Color::White);
    Draw();
    EXPECT_THAT(PixelAt(100, 50), LooksLike(Color{0.5f, 0.25f, 0.25f}));
    EXPECT_THAT(PixelAt(115, 50), LooksLike(Color::White));
}

TEST_F(DrawingTest, AnEffectMadeToBeSeenFromAfarFadesOutNearTheCamera) {
    // The camera stands 10 units before the plane z = 0; the effect fades in from 10 to 30 units away.
    const struct {
        // At z = 10 the effect is 20 units away, halfway from 10 to 30, so half of its white mixes
        // with the blue. At z = -5 it is 5 away and unseen, at z = 30 it is 40 away and at full
        // strength.
        float z;
        Color seen;
    } cases[] = {{-5, Color::Blue}, {10, Color{0.5f, 0.5f, 1}}, {30, Color::White}};
    for (const auto& [z, seen] : cases) {
        SCOPED_TRACE(z);
        auto& effect = Spawn<ParticleSystem>(R"(
            components:
              - ParticleSystem: {material: Materials/Unlit, burst: 1, duration: 0, lifetime: 10, size: 3,
                                 colorOverLife: "#FFFFFF", nearFade: [10, 30]})");
        effect.GetTransform().SetPosition({0, 0, z});
        Step();
        Draw();
        EXPECT_THAT(PixelAt(100, 50), LooksLike(seen));
        // Keeps this effect out of the next case's picture.
        effect.GetGameObject().SetActive(false);
    }
}

TEST_F(DrawingTest, TheFireAndSmokeOfABurningShipHideNothingFromItsOwnDeckButShowFromAfar) {
    // The battle camera stands on the player's deck, a few metres from where its own hull burns, while an enemy's fire
    // is tens of metres off.
    const struct {
        // The camera is orthographic, so distance doesn't change an effect's size on screen and
        // the difference seen must come from its fading.
        const char* effect;
        float distance;
        bool seen;
    } cases[] = {{"Smoke", 8, false}, {"Smoke", 60, true}, {"Fire", 8, false}, {"Fire", 60, true}};
    for (const auto& [effect, distance, seen] : cases) {
        SCOPED_TRACE(Format("{0} at {1}", effect, distance));
        // Doubled braces stand for single ones in the format, giving "{template:
        // Prefabs/Effects/Smoke}".
        GameObject& smoke = Spawn(Format("{{template: Prefabs/Effects/{0}}}", effect));
        smoke.GetTransform().SetPosition({0, -3, camera->GetTransform().Position().z + distance});
        StepSeconds(1.5f);
        Draw();
        // Particles may land anywhere, so the whole picture is searched for pixels that differ
        // from the background. testing::Value only answers whether a matcher fits and doesn't fail
        // the test.
        int changed = 0;
        for (int y = 0; y < 100; ++y)
            for (int x = 0; x < 200; ++x) changed += !testing::Value(PixelAt(x, y), LooksLike(Color::Blue));
        EXPECT_EQ(changed > 0, seen) << changed << " pixels changed";
        Destroy(&smoke);
        Step();
    }
}

TEST_F(DrawingTest, DrawsCopiesOfAMeshInOneCallAndCombinesStaticOnes) {
    GameObject& root = GameObject::Create("root");
    root.GetTransform().SetPosition({1, 2, 3});
    Square({-6, 0, 0}, Color::Red).GetTransform().SetParent(&root.GetTransform());
    Square({0, 0, 1}, Color::White, "Materials/Painted");
    Transform& mirrored = Square({6, 0, 2}, Color::Green).GetTransform();
    mirrored.SetParent(&root.GetTransform());

    // The red and green squares share mesh and material and differ only in tint, so they take one
    // call and the painted one another. Three squares make 6 triangles.
    const auto expectTwoCalls = [&] {
        Draw();
        EXPECT_EQ(Statistics().drawCalls, 2);
        EXPECT_EQ(Statistics().triangles, 6);
        EXPECT_THAT(PixelAt(40, 50), LooksLike(Color::Red));
        EXPECT_THAT(PixelAt(160, 50), LooksLike(Color::Green));
    };
    expectTwoCalls();
    // Combining must carry the mirrored square over with its face still towards the camera, and
    // must keep both tints although the squares now share one mesh.
    mirrored.SetLocalScale({-4, 4, 4});
    CombineStaticMeshes(root);
    expectTwoCalls();
}

TEST_F(DrawingTest, ADisabledCameraDrawsAThumbnailByItsOwnLight) {
    // Turns the surroundings' light off, so that any brightness in the thumbnail comes from the
    // camera's own light.
    Spawn("components: [Environment: {daylight: {sun: '#000000', skyLight: '#000000', groundLight: '#000000'}}]");
    Square({0, 3, 0}, Color::White, "Materials/Painted").GetGameObject().SetLayer(13);
    auto& target = CreateAsset<RenderTexture>(50, 50);
    camera->SetEnabled(false);
    camera->SetTarget(&target);
    camera->SetBackgroundColor(Color::Clear);
    camera->SetCullingMask(LayerMask::Of(13));
    auto& light = camera->GetGameObject().AddComponent<Light>();

    light.SetCullingMask(LayerMask::Of(12));
    camera->Render();
    // The square picture shows 10 units on 50 pixels, 5 to the unit, so the square at y = 3 is
    // centred on row 40. It is drawn but black, because the light's mask leaves out its layer.
    EXPECT_THAT(target.Pixels().At(25, 40).ToColor(), LooksLike(Color::Black));

    light.SetCullingMask(LayerMask::Of(13));
    camera->Render();
    // Passing through PNG checks that the encoding keeps rows and transparency: row 10 shows
    // nothing, and its alpha must still be 0.
    const Bitmap decoded = Bitmap::FromPng(target.Pixels().ToPng()).value();
    EXPECT_THAT(decoded.At(25, 40).ToColor(), LooksLike(Color::White));
    EXPECT_EQ(decoded.At(25, 10).a, 0);
}

TEST_F(DrawingTest, TheMainCamerasTargetFillsTheScreenAtAnyAntiAliasing) {
    Square({6, 3, 0}, Color::Red);
    for (const int samples : {1, 4}) {
        Graphics::Current()->SetAntiAliasing(samples);
        camera->SetTarget(&CreateAsset<RenderTexture>(60, 30));
        Draw();
        EXPECT_THAT(PixelAt(160, 80), LooksLike(Color::Red));
        // Guards against a flipped copy from target to screen: upside down, the red square would
        // be here.
        EXPECT_THAT(PixelAt(160, 20), LooksLike(Color::Blue));
    }
}

TEST_F(DrawingTest, OverlaysAreOrderedClippedAndUploadedOnlyWhenChanged) {
    // Stands only 0.4 units before the camera, yet the canvases must cover it. It shows at the
    // end, once the back canvas is hidden.
    Square({-6, -3, -9.6f}, Color::Green);
    CanvasDrawing front, back;
    Fill(front, {100, 50});
    Fill(back, {150, 50});
    front.Order = 1;
    front.Matrix = Compose({10, 0, 0}, {}, Vector3(1));
    Texture& texture = Plain(Color::Red);
    front.Batches[0].texture = &texture;
    // The clip is in the canvas's own coordinates. Moved by the matrix's 10 pixels it ends at x =
    // 50 and y = 25, so pixel (49, 24) is the last one inside and its neighbours show the white
    // canvas behind.
    front.Batches[0].clip = Rect{0, 0, 40, 25};

    Draw();
    EXPECT_THAT(PixelAt(49, 24), LooksLike(Color::Red));
    EXPECT_THAT(PixelAt(50, 24), LooksLike(Color::White));
    EXPECT_THAT(PixelAt(49, 25), LooksLike(Color::White));
    Draw();
    // A second drawing of an unchanged scene must send nothing to the graphics device again.
    EXPECT_EQ(Statistics().geometryUploads + Statistics().textureUploads, 0);

    // The new bitmap also differs in size, 1 by 1 after 2 by 2, so the upload can't rely on the
    // old dimensions.
    texture.EditPixels() = Bitmap(1, 1, Pixel::From(Color::Yellow));
    back.Visible = false;
    Draw();
    EXPECT_THAT(PixelAt(49, 24), LooksLike(Color::Yellow));
    EXPECT_THAT(PixelAt(50, 24), LooksLike(Color::Green));
}

TEST_F(DrawingTest, WorldCanvasesAndSpritesStandAmongTheMeshes) {
    CanvasDrawing canvas;
    // In world space these are units: the canvas covers pixels 100 to 180 by 50 to 90. The red
    // square, one unit nearer, hides its corner at (110, 60) but not (150, 60).
    Fill(canvas, {8, 4});
    canvas.Where = CanvasDrawing::Space::World;
    Square({0, 0, -1}, Color::Red);
    auto& sprite =
        Spawn<SpriteRenderer>("{position: [-6, 0, 0], components: [SpriteRenderer: {material: Materials/Unlit}]}");
    sprite.SetSprite(&CreateAsset<Sprite>(Bitmap(4, 1, Pixel::From(Color::White)), Sprite::Border()));
    sprite.SetTint(Color::Green);
    Draw();
    EXPECT_THAT(PixelAt(110, 60), LooksLike(Color::Red));
    EXPECT_THAT(PixelAt(150, 60), LooksLike(Color::White));
    EXPECT_THAT(PixelAt(55, 50), LooksLike(Color::Green));

    canvas.Layer = 5;
    camera->SetCullingMask(LayerMask::Of(0));
    Draw();
    EXPECT_THAT(PixelAt(150, 60), LooksLike(Color::Blue));
}

TEST_F(DrawingTest, TheHighlightSweepsAlongTheSecondCoordinate) {
    CanvasDrawing canvas;
    Fill(canvas, {200, 100});
    // A copy, so that the offset set below doesn't change the shared material for other users.
    Material& highlight = CopyAsset(*Resources::Load<Material>("Materials/Highlight"));
    canvas.Batches[0].texture = &Plain(Color::Black);
    canvas.Batches[0].material = &highlight;
    // The second coordinate runs from 0 to 1 over 200 pixels, so an offset of 0.25 puts the
    // highlight at pixel 50. The texture is black, and any red there must come from the highlight.
    highlight.SetFloat("_ScrollOffset", 0.25f);
    Draw();
    EXPECT_GT(PixelAt(50, 50).r, 0.5f);
    EXPECT_THAT(PixelAt(150, 50), LooksLike(Color::Black));
}

TEST_F(DrawingTest, EffectsChangeTheCamerasPictureAndLeaveOverlaysAlone) {
    Square({-2, 0, 0}, Color::Red);
    CanvasDrawing canvas;
    Fill(canvas, {20, 20});
    auto& blur = camera->GetGameObject().AddComponent<BlurEffect>();
    Draw();
    // The red square ends at pixel 100, so red here can only have been spread by the blur. Pixel
    // (20, 10) lies just as close to the canvas and stays blue, because overlays are drawn after
    // the effect.
    EXPECT_GT(PixelAt(100, 50).r, 0.2f);
    EXPECT_THAT(PixelAt(20, 10), LooksLike(Color::Blue));

    blur.SetEnabled(false);
    Bitmap swapped(4, 2);  // Red becomes green, green blue, and blue red.
    // The table holds two 2 by 2 tiles side by side: red picks the column in a tile, green the row
    // and blue the tile. Pure red reads i = 1, which holds (0, 1, 0), green; pure blue reads i =
    // 2, which holds (1, 0, 0), red.
    for (int i = 0; i < 8; ++i) swapped.At(i % 4, i / 4) = Pixel::From({float(i / 2 % 2), float(i % 2), float(i / 4)});
    camera->GetGameObject().AddComponent<ColorGrading>().SetLookupTexture(&CreateAsset<Texture>(swapped));
    Draw();
    EXPECT_THAT(PixelAt(99, 50), LooksLike(Color::Green));
    EXPECT_THAT(PixelAt(100, 50), LooksLike(Color::Red));
}

TEST_F(DrawingTest, ACanvasThatBlursBehindItBlursTheCamerasAndTheCanvasesBeforeItAndNotItself) {
    Square({-2, 0, 0}, Color::Red);
    CanvasDrawing panel;  // A screen's own panel: a white strip down the left side.
    Fill(panel, {20, 100});
    CanvasDrawing dialog;  // A green square at the top right, over all.
    Fill(dialog, {10, 10});
    dialog.Batches[0].texture = &Plain(Color::Green);
    dialog.Matrix = Compose({180, 80, 0}, Quaternion(), Vector3(1));
    dialog.Order = 1;

    Draw();
    EXPECT_THAT(PixelAt(100, 50), LooksLike(Color::Blue));
    EXPECT_THAT(PixelAt(21, 50), LooksLike(Color::Blue));

    dialog.BlurBehind = 1;
    Draw();
    EXPECT_GT(PixelAt(100, 50).r, 0.2f);                     // The scene's red square spreads...
    // Neither the red square nor the blue background has any green in it, so green at this pixel
    // must come from the white strip that ends at 20.
    EXPECT_GT(PixelAt(21, 50).g, 0.05f);                     // ...and so does the panel's white strip,
    EXPECT_THAT(PixelAt(185, 85), LooksLike(Color::Green));  // while the dialog keeps its edges.
    // Two pixels left of the dialog: its green must not spread, so it can't be part of the picture
    // that is blurred.
    EXPECT_THAT(PixelAt(178, 85), LooksLike(Color::Blue));
}

TEST_F(DrawingTest, ABakedHullLooksLikeTheLiveOne) {
    MeshRenderer& hull = Square({}, Color::White, "Materials/Hull");
    hull.GetTransform().SetLocalScale({16, 8, 1});
    Material& material = hull.OwnMaterial();
    Bitmap pattern(2, 8);
    // Fills the lower four of the eight rows. The lower half of the hull then takes the cyan
    // pattern colour, which has no red, while the upper half keeps its own paint.
    for (int i = 0; i < 8; ++i) pattern.At(i % 2, i / 2) = Pixel::From(Color::Green);
    material.SetTexture("_PatternTex", &CreateAsset<Texture>(pattern));
    material.SetColor("_PatternColor1", Color::Cyan);
    const Bitmap live = Draw();
    EXPECT_EQ(live.At(60, 20).r, 0);
    EXPECT_GT(live.At(60, 80).r, 0);

    // Renders the hull with one baking shader into a small target and returns the result as a
    // texture. It leaves that shader and target set, so both have to be put back before the final
    // drawing.
    const auto bake = [&](std::string_view pass) {
        material.SetShader(Shader::Find(pass));
        camera->SetTarget(&CreateAsset<RenderTexture>(256, 32));
        camera->Render();
        return &CreateAsset<Texture>(camera->Target()->Pixels());
    };
    // Both passes must run while the material still holds the original pattern. The paint is
    // therefore baked first and kept aside, and the pattern is replaced only after its own pass
    // has been rendered.
    Texture* bakedPaint = bake("HullPaintPass");
    material.SetTexture("_PatternTex", bake("HullPatternPass"));
    material.SetMainTexture(bakedPaint);
    material.SetShader(Shader::Find("HullBaked"));
    camera->SetTarget(nullptr);
    Draw();
    for (const int x : {60, 145, 155, 165, 175}) {
        for (const int y : {20, 80}) EXPECT_THAT(PixelAt(x, y), LooksLike(live.At(x, y).ToColor())) << x << ", " << y;
    }
}

TEST_F(DrawingTest, SurfShowsOnlyOnWaterAndOnlyWhileEdgesBlend) {
    camera->GetTransform().SetPosition({0, 10, 0});
    camera->GetTransform().SetEulerAngles({90, 0, 0});
    Water& water = Spawn<Water>("template: Prefabs/Sea");
    Spawn(R"(
        components: [Shore: {material: Materials/Shore, width: 4}]
        children: [{scale: 4, components: [MeshRenderer: {mesh: {shape: Box}, material: Flat, tint: "#FF0000"}]}])");
    const Bitmap surf = Draw();
    water.BlendsEdges = false;
    Draw();
    // Seen from above, the box covers pixels 80 to 120 and the surf reaches 4 units further, to
    // 160. So 118 is the box itself, 122 is surf that changes once blending is off, and 170 is
    // open water that looks the same both times.
    EXPECT_THAT(surf.At(118, 50).ToColor(), LooksLike(Color::Red));
    EXPECT_THAT(surf.At(122, 50).ToColor(), Not(LooksLike(PixelAt(122, 50))));
    EXPECT_THAT(surf.At(170, 50).ToColor(), LooksLike(PixelAt(170, 50)));
}

TEST_F(DrawingTest, ThePlacesOwnSeaShowsWhileItsEnvironmentHolds) {
    camera->GetTransform().SetPosition({0, 10, 0});
    camera->GetTransform().SetEulerAngles({90, 0, 0});
    AddContent("RedSea",
               "{asset: Material, shader: Shaders/Sea, colors: {_NearColor: '#FF0000', _FarColor: '#FF0000'}}");
    Spawn<Water>("template: Prefabs/Sea");
    Draw();
    const Color own = PixelAt(100, 50);
    // Makes sure that the sea isn't reddish to begin with; otherwise the check below would prove
    // nothing.
    ASSERT_LT(own.r, 0.5f);

    GameObject& place = Spawn("components: [Environment: {sea: RedSea}]");
    Draw();
    EXPECT_GT(PixelAt(100, 50).r, 0.7f);
    EXPECT_LT(PixelAt(100, 50).g, 0.35f);

    place.SetActive(false);
    Draw();
    EXPECT_THAT(PixelAt(100, 50), LooksLike(own));
}

TEST_F(DrawingTest, EveryShaderOfTheGameCompiles) {
    MeshRenderer& square = Square({}, Color::White);
    const std::vector<Shader*> shaders = Resources::LoadAll<Shader>("Shaders");
    ASSERT_FALSE(shaders.empty());
    for (Shader* shader : shaders) {
        square.OwnMaterial().SetShader(shader);
        Draw();
        // A shader that fails to compile draws nothing, so one draw call is the sign that it
        // worked. The square is hidden before the water's turn to keep that count at one.
        EXPECT_EQ(Statistics().drawCalls, 1) << shader->Name();
    }
    square.SetEnabled(false);
    Water& water = Spawn<Water>("template: Prefabs/Sea");
    for (const WaterQuality quality : EnumValues<WaterQuality>()) {
        water.Quality = quality;
        Draw();
        EXPECT_EQ(Statistics().drawCalls, 1);
    }
}

TEST_F(DrawingTest, ABrokenShaderIsReportedOnceAtItsLineAndDrawsNothing) {
    AddContent("Broken", "asset: Material\nshader:\n  vertex: |\n    void main() {\n      nonsense;\n    }\n");
    Square({}, Color::Red, "Broken");
    Draw();
    Draw();
    EXPECT_THAT(TakeErrors(),
                ElementsAre(testing::StartsWith("Broken.yaml:5: the shader does not compile: vertex code: error:")));
    EXPECT_THAT(PixelAt(100, 50), LooksLike(Color::Blue));
}

TEST_F(DrawingTest, GizmosShowOnlyWhenAskedFor) {
    struct Marked : Component, IGizmoSource {
        void DrawGizmos(Gizmos& gizmos) override {
            // A height of 3.05 is pixel 80.5, the middle of row 80, which keeps the thin line
            // clear of the edge between two rows. It is drawn before the tint is set and so stays
            // white.
            gizmos.Line({-9, 3.05f, 0}, {9, 3.05f, 0});
            gizmos.Tint = Color::Red;
            gizmos.Sphere({}, 1);
        }
    };
    GameObject::Create("marked").AddComponent<Marked>();
    Draw();
    EXPECT_THAT(PixelAt(100, 50), LooksLike(Color::Blue));
    Gizmos::SetShown(true);
    Draw();
    EXPECT_THAT(PixelAt(100, 50), LooksLike(Color::Red));
    EXPECT_THAT(PixelAt(100, 80), LooksLike(Color::White));
}

TEST_F(DrawingTest, AScreenOfAnySizeIsDrawn) {
    camera->GetGameObject().AddComponent<BlurEffect>();
    // Even a size of 0 by 0 must leave a pixel to read, so the picture is compared with what
    // Screen reports and not with the size asked for. The blur has to cope with pictures one pixel
    // wide or high as well.
    for (const glm::ivec2& size : {glm::ivec2(0, 0), {1, 700}, {3000, 1}}) {
        Screen::SetSize(size.x, size.y);
        EXPECT_EQ(Draw().Width(), Screen::Width());
        EXPECT_THAT(PixelAt(0, 0), LooksLike(Color::Blue));
    }
}

TEST(BitmapHalved, EachLevelIsTheMeanOfWhatItCoversDownToOnePixel) {
    const auto gray = [](std::uint8_t value) { return Pixel{value, value, value, 255}; };
    struct Case {
        int width, height;
        std::vector<std::uint8_t> values;  ///< Row after row.
        int halfWidth, halfHeight;
        std::vector<std::uint8_t> expected;
    };
    // In the first case the left block holds 0, 100, 50 and 50, mean 50, and the right one 10, 20,
    // 30 and 40, mean 25. A side of length 1 can't be halved, so there the mean is taken along the
    // other side alone.
    for (const Case& c : {Case{4, 2, {0, 100, 10, 20, 50, 50, 30, 40}, 2, 1, {50, 25}},
                          Case{3, 1, {10, 30, 250}, 1, 1, {20}},  // the odd column is left out, as levels round down
                          Case{1, 3, {10, 20, 90}, 1, 1, {15}}, Case{1, 1, {7}, 1, 1, {7}}}) {
        Bitmap bitmap(c.width, c.height);
        for (std::size_t i = 0; i < c.values.size(); ++i) bitmap.Pixels()[i] = gray(c.values[i]);
        const Bitmap half = bitmap.Halved();
        ASSERT_EQ(half.Width(), c.halfWidth) << c.width << "x" << c.height;
        ASSERT_EQ(half.Height(), c.halfHeight) << c.width << "x" << c.height;
        for (std::size_t i = 0; i < c.expected.size(); ++i)
            EXPECT_EQ(half.Pixels()[i], gray(c.expected[i])) << c.width << "x" << c.height << " at " << i;
    }
}

TEST_F(DrawingTest, AMipmappedPictureShrunkToAPixelShowsItsMeanColour) {
    // Three red columns of eight: the nearest texels at the middle are blue, the mean is more blue than red.
    Bitmap stripes(8, 2, Pixel::From(Color::Blue));
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x) stripes.At(x, y) = Pixel::From(Color::Red);
    CanvasDrawing canvas;
    Fill(canvas, {1, 1});
    // Halving goes from 8 by 2 to 4 by 1, 2 by 1 and 1 by 1. The share of red runs 1, 0.5, 0, 0,
    // then 0.75, 0, then 0.375, which is the three columns in eight expected below.
    canvas.Batches[0].texture = &CreateAsset<Texture>(stripes, Mipmaps::Yes);
    Draw();
    EXPECT_THAT(PixelAt(0, 0), LooksLike(Color(0.375f, 0, 0.625f, 1)));
}

}  // namespace
