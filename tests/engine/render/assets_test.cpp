/*
 * Loads the game's baked pictures, models, materials and shaders through Resources and checks what
 * arrives, including what a damaged file turns into. The fixture mounts the game's content first;
 * a test can then take the bytes of a baked file, spoil them and mount them under a new name from
 * a temporary folder. Each damaged file has to log a single error that names it and still yield
 * something usable.
 */
#include <list>

#include "engine/assets/content_folders.h"
#include "engine/base/files.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/sprite.h"
#include "tests/support/world_test.h"

namespace {

using testing::ElementsAre;
using testing::HasSubstr;

class RenderAssetsTest : public WorldTest {
protected:
    RenderAssetsTest() { MountGameContent(); }

    static std::string Baked(std::string_view file) { return ReadFile(ContentFolders::Default().baked / file).value(); }
    // Mounts a folder of its own for each file. The list keeps the folders alive until the fixture
    // goes and never moves them as it grows. A failed write returns from this helper only, before
    // the mount, and the calling test runs on.
    void AddFile(std::string_view name, std::string_view bytes) {
        const TemporaryFolder& folder = m_folders.emplace_back();
        ASSERT_TRUE(WriteFile(folder.Path() / name, bytes));
        Resources::Mount(folder.Path());
    }

private:
    std::list<TemporaryFolder> m_folders;
};

TEST_F(RenderAssetsTest, ABakedPictureKnowsItsScaleAndBorders) {
    const Sprite& panel = Require(Resources::Load<Sprite>("Art/UI/panel"));
    EXPECT_EQ(panel.Scale(), 2);
    // Size is in units of the picture's scale: at scale 2, two pixels make one unit.
    EXPECT_EQ(panel.Size().x * 2, panel.Pixels().Width());
    EXPECT_GT(panel.GetBorder().left, 0);
    EXPECT_LT(panel.GetBorder().left + panel.GetBorder().right, panel.Size().x);
}

TEST_F(RenderAssetsTest, AModelIsATemplateInOurOwnSpace) {
    const Transform& ship = Spawn("template: Models/Ships/Hawk").GetTransform();
    EXPECT_GT(Require(ship.Find("points/gun_0")).Position().x, 0);
    EXPECT_THAT(ship.Find("points/gun_0")->Forward(), IsWithin(0.2f, Axis::Right));
    EXPECT_THAT(Require(ship.Find("masts/mast_0")).Forward(), IsWithin(0.01f, Axis::Up));

    const auto hull = Require(ship.Find("hull")).GetComponents<MeshRenderer>();
    ASSERT_EQ(hull.size(), 2u);
    EXPECT_EQ(hull[0]->SharedMaterial(), Resources::Load<Material>("Materials/Hull"));
    const Mesh& mesh = Require(Resources::Load<Mesh>("Models/Ships/Hawk#hull"));
    EXPECT_EQ(hull[0]->SharedMesh(), &mesh);
    // Looks a vertex up through the index list. The cross product of the first triangle's edges
    // must point the same way as its normal; converting a model by mirroring an axis without
    // turning the winding round would make the dot product negative.
    const auto corner = [&](int i) { return mesh.Vertices()[mesh.Indices()[i]]; };
    EXPECT_GT(
        Dot(Cross(corner(1).position - corner(0).position, corner(2).position - corner(0).position), corner(0).normal),
        0);
}

TEST_F(RenderAssetsTest, ADamagedPictureLogsOneErrorAndGivesAStandIn) {
    const std::string whole = Baked("Art/UI/panel.png");
    // Skips the four letters of the chunk's type, so that the eight bytes overwritten are
    // compressed picture data and the headers before it stay readable.
    const std::size_t pixels = whole.find("IDAT") + 4;
    const std::pair<std::string, std::string> cases[]{
        {"empty", ""}, {"cut", whole.substr(0, 200)}, {"garbled", std::string(whole).replace(pixels, 8, 8, '\xFF')}};
    for (const auto& [name, bytes] : cases) {
        AddFile(name + ".png", bytes);
        // The second load must give a picture again but log nothing more, since the errors are
        // taken after both.
        for (int use = 0; use < 2; ++use) EXPECT_GT(Require(Resources::Load<Sprite>(name)).Pixels().Width(), 0);
        EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr(name + ".png")));
    }
}

TEST_F(RenderAssetsTest, ADamagedModelLogsOneErrorAndGivesAnEmptyObject) {
    const std::string whole = Baked("Models/Props/Crate.glb");
    std::string overlong = whole;
    // Turns the digits of each count into nines, 36 into 99 for example. The length of the text
    // stays the same, so the sizes stored in the file still hold and only the counts claim too
    // much.
    for (std::size_t at = 0; (at = overlong.find("\"count\":", at)) != overlong.npos;) {
        for (at += 8; std::isdigit(overlong[at]); ++at) overlong[at] = '9';
    }
    const std::pair<std::string, std::string> cases[]{
        {"empty", ""}, {"cut", whole.substr(0, 300)}, {"overlong", overlong}};
    for (const auto& [name, bytes] : cases) {
        AddFile(name + ".glb", bytes);
        EXPECT_EQ(Spawn("template: " + name).GetComponentInChildren<MeshRenderer>(), nullptr);
        EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr(name + ".glb")));
    }
}

TEST_F(RenderAssetsTest, AMaterialIsSharedUntilCopiedAndKeepsValuesAcrossShaders) {
    auto& renderer = Spawn<MeshRenderer>("components: [MeshRenderer: {material: Materials/Hull}]");
    const Material& shared = *renderer.SharedMaterial();
    const Ref<Material> own = &renderer.OwnMaterial();
    EXPECT_EQ(&renderer.OwnMaterial(), own);

    // The value is set under one shader and read back under another that has no such property: the
    // material keeps it, while the shared material still shows its shader's default.
    own->SetColor("_ShipColor0", Color::Cyan);
    own->SetShader(Shader::Find("HullBaked"));
    EXPECT_FALSE(own->HasProperty("_ShipColor0"));
    EXPECT_TRUE(own->HasProperty("_HitFlash"));
    EXPECT_EQ(own->GetColor("_ShipColor0"), Color::Cyan);
    EXPECT_EQ(shared.GetColor("_ShipColor0"), shared.GetShader()->Colors.at("_ShipColor0"));

    Destroy(&renderer);
    Step(2);
    // The reference compares equal to null once its object is gone, so the renderer's own copy of
    // the material went with it.
    EXPECT_EQ(own, nullptr);
}

TEST_F(RenderAssetsTest, AShaderFallsBackToTheLevelOfDetailAllowed) {
    auto& shader = Load<Shader>("Rich", "{asset: Shader, lod: 250, fallback: {lod: 200, fallback: {lod: 150}}}");
    // At most 200 passes over the 250 version. At most 100 fits none of the three, and the last
    // fallback, 150, is used all the same.
    for (const auto& [maximum, used] : {std::pair(250, 250), {200, 200}, {100, 150}}) {
        shader.SetMaximumLod(maximum);
        EXPECT_EQ(shader.InUse().Lod, used);
    }
}

}  // namespace
