#include "engine/assets/asset_release.h"

#include "engine/assets/scene_loading.h"
#include "engine/base/files.h"
#include "engine/reflection/reflect.h"
#include "tests/support/flag_assets.h"
#include "tests/support/world_test.h"

using testing::ElementsAre;
using testing::IsEmpty;

namespace {

/// A chart, written as text, that names a flag.
struct Chart : Asset {
    Ref<Flag> flag;

    REFLECTED(Chart);
};
REFLECT(Chart, Asset) { FIELD(flag); }

const Object* heldBySystem = nullptr;
const AssetHolder system([](std::vector<const Object*>& held) { held.push_back(heldBySystem); });

class AssetReleaseTest : public WorldTest {
protected:
    AssetReleaseTest() {
        for (const char* name : {"Flags/red.flag", "Flags/black.flag", "Flags/white.flag", "Flags/blue.flag"}) {
            EXPECT_TRUE(WriteFile(m_folder.Path() / name, ""));
        }
        Resources::Mount(m_folder.Path());
        AddContent("Charts/reef", "{asset: Chart, flag: Flags/white}");
        AddContent("Scenes/harbour", R"(
            objects:
              - {name: a, components: [Mast: {flag: Flags/red}]}
              - {name: b, components: [Mast: {chart: Charts/reef}]}
              - {name: c, components: [Mast: {flag: Flags/blue}]}
        )");
        heldBySystem = nullptr;
    }
    ~AssetReleaseTest() override { heldBySystem = nullptr; }

    const TemporaryFolder m_folder;
};

TEST_F(AssetReleaseTest, FreesWhatContentNamedOnceNothingRefersToIt) {
    Scene& harbour = Require(Scenes::LoadNow("harbour"));
    const Lifetime redLifetime = Require(harbour.Find("a")->GetComponent<Mast>()->flag.Get()).GetLifetime();
    const Flag* asked = Resources::Load<Flag>("Flags/black");  // code may keep this where no field shows it
    Step();

    // While the scene holds them, directly or through an asset, nothing goes.
    EXPECT_THAT(ReleaseUnusedAssets(), IsEmpty());

    // A system may hold one that no field shows; an asset written as text stays, and so does what it names.
    heldBySystem = harbour.Find("c")->GetComponent<Mast>()->flag.Get();
    Scenes::Unload(harbour);
    Step();
    EXPECT_THAT(ReleaseUnusedAssets(), ElementsAre("Flags/red"));
    EXPECT_TRUE(redLifetime.IsAlive()) << "freed only at the end of the frame";
    Step();
    EXPECT_FALSE(redLifetime.IsAlive());
    EXPECT_EQ(Resources::Load<Flag>("Flags/black"), asked);

    EXPECT_NE(Require(Resources::Load<Chart>("Charts/reef")).flag, nullptr);

    // A freed path reads its file again, into a new object.
    EXPECT_NE(Resources::Load<Flag>("Flags/red"), nullptr);
    heldBySystem = nullptr;
    EXPECT_THAT(ReleaseUnusedAssets(), ElementsAre("Flags/blue"));
}

TEST_F(AssetReleaseTest, TheAsynchronousReleaseIsDoneOnceTheAssetsHaveGone) {
    Scene& harbour = Require(Scenes::LoadNow("harbour"));
    Step();
    const Lifetime red = Require(harbour.Find("a")->GetComponent<Mast>()->flag.Get()).GetLifetime();
    Scenes::Unload(harbour);
    Step();
    const std::shared_ptr<AsyncOperation> release = ReleaseUnusedAssetsAsync();
    EXPECT_TRUE(red.IsAlive());
    EXPECT_TRUE(StepUntil([&] { return release->IsDone(); }, 1));
    EXPECT_FALSE(red.IsAlive());
}

}  // namespace
