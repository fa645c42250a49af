/*
 * Tests how a picture of the game view is made. PictureWidth works out the size, and Create takes
 * a source texture, a height and a callback. The callback gets the finished picture while the
 * world is stepped, not inside Create. The tests draw a flat red view into a small source and look
 * for that colour in the middle of the result.
 */
#include "game/battle/picture_maker.h"

#include "engine/render/camera.h"
#include "engine/render/render_texture.h"
#include "engine/ui/graphics/image.h"
#include "tests/support/picture_test.h"

namespace {

TEST(PictureMakerSize, TheHeightIsAsAskedAndTheWidthFollowsTheSource) {
    struct Case {
        int width, height, asked, expected;
    };
    // The width is the asked height times the source's aspect: 1398 / 680 * 720 = 1480.2, which
    // gives 1480.
    for (const Case& c : {Case{1280, 720, 720, 1280}, Case{1398, 680, 720, 1480}, Case{300, 300, 720, 720}}) {
        const RenderTexture source(c.width, c.height);
        EXPECT_EQ(PictureMaker::PictureWidth(source, c.asked), c.expected) << c.width << "x" << c.height;
    }
}

class PictureMakerTest : public PictureTest {};

TEST_F(PictureMakerTest, PhotographsTheGameViewThroughThePictureLayoutAtTheEndOfTheFrame) {
    auto& source = CreateAsset<RenderTexture>(64, 32);
    auto& game =
        Spawn<Camera>("{position: [0, 0, 500], components: [Camera: {backdrop: Color, background: '#D02010'}]}");
    game.SetTarget(&source);
    game.Render();
    // The picture camera has a blue background and the game view a red one, so blue in the middle
    // of the picture would mean that the image did not show the source.
    auto& maker = Spawn<PictureMaker>(R"(
        components: [PictureMaker: {pictureCamera: ./camera, pictureImage: ./layout/image}]
        children:
          - name: camera
            position: [0, 0, -5]
            components: [Camera: {orthographic: true, orthographicSize: 1, backdrop: Color, background: '#0000FF', order: 5}]
          - name: layout
            components: [Canvas: {in_world: true}, RectTransform: {size: [100, 100]}]
            children: [{name: image, components: [RectTransform: {size: [100, 100]}, RawImage]}]
    )");
    Step();
    std::vector<Ref<Texture>> pictures;
    maker.Create(source, 40, [&](Texture& picture) { pictures.push_back(&picture); });
    // Two requests wait together, each with its own height. The source is 2:1, so they come back
    // in the order asked, 80 and 40 wide.
    maker.Create(source, 20, [&](Texture& picture) { pictures.push_back(&picture); });
    EXPECT_TRUE(pictures.empty());
    Step();
    ASSERT_EQ(pictures.size(), 2u);
    const Bitmap& first = pictures[0]->Pixels();
    EXPECT_EQ(first.Width(), 80);
    EXPECT_EQ(first.Height(), 40);
    EXPECT_EQ(pictures[1]->Pixels().Width(), 40);
    EXPECT_THAT(first.At(40, 20).ToColor(), LooksLike(*Color::FromHex("#D02010")));
    // The picture camera must not keep a target once the pictures are done.
    EXPECT_EQ(maker.GetComponentInChildren<Camera>()->Target(), nullptr);
}

TEST_F(PictureMakerTest, OneAskedForWhereThereIsNoneIsMadeFromTheGamesTemplateAndPhotographsTheView) {
    // The navigation bar's share button asks for one on every screen, not only where a scene holds one.
    MountGameContent();
    auto& source = CreateAsset<RenderTexture>(64, 32);
    auto& game =
        Spawn<Camera>("{position: [0, 0, 500], components: [Camera: {backdrop: Color, background: '#D02010'}]}");
    game.SetTarget(&source);
    game.Render();
    std::vector<Ref<Texture>> pictures;
    // No PictureMaker has been spawned here, so Instance has to make one, which is why the game
    // content is mounted first.
    PictureMaker::Instance().Create(source, 40, [&](Texture& picture) { pictures.push_back(&picture); });
    Step();
    ASSERT_EQ(pictures.size(), 1u);
    EXPECT_THAT(pictures[0]->Pixels().At(40, 20).ToColor(), LooksLike(*Color::FromHex("#D02010")));
}

}  // namespace
