/*
 * Builds recipes from strings and checks the resulting faces, nodes and problems, without touching
 * the disk until the last test. Shapes are judged by measures of the whole surface, its volume and
 * its leak, so the tests don't depend on how a shape is cut into faces. The glTF test writes a
 * model and loads it back with tinygltf to check the change of handedness. The last test runs the
 * registered baker on a real folder, to see that problems and inputs pass from the recipe reader
 * into the job.
 */
#include <cstring>
#include <map>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <tiny_gltf.h>

#include "tools/bake/baker.h"
#include "tools/bake/model/gltf_writer.h"
#include "tools/bake/model/recipe.h"

namespace Bake {
namespace {

using namespace Engine;
using testing::ElementsAre;
using testing::IsEmpty;

// Compares by distance, since turned and interpolated points are rarely exact in floats.
MATCHER_P3(IsAt, x, y, z, "") { return Distance(arg, Vector3(x, y, z)) < 1e-3f; }

// Some colours here name another colour, so a lookup has to follow names: cliff leads to grey. The
// uv of paint is a corner and a size, which the cloth test relies on.
const char* const kPalette = R"(palette:
  white: "#FFFFFF"
  red: "#FF0000"
  grey: "#808080"
  deck: white
  bulwark: white
  cliff: grey
  paint: {material: Materials/Hull, uv: [0.5, 0, 0.25, 1]}
)";

// Stations run from -4 to 4 with the beam's middle one at 0. The fitting test works out its
// expected numbers from these.
const std::string kLines = R"(lines: {beam: [[-4, 2], [0, 3], [4, 1]], section: [[-1, 0.5], [1, 1]],
                                      sheer: [[0, 0], [4, 1]], rake: [[0, 0], [4, 0.5]]})";

class ModelRecipe : public testing::Test {
protected:
    // Starts with no problems, so one test can try many recipes in turn. The recipe replaces the
    // one before it under the same name, and that name turns up in the messages and as the root
    // node of the baked file.
    Model Try(const std::string& recipe) {
        m_problems = {};
        m_files["Models/Test.model.yaml"] = recipe;
        // A file that isn't in the map gives none, which is how a recipe that doesn't exist is
        // played.
        const RecipeSource source = [&](const std::string& file) {
            return m_files.contains(file) ? std::optional(m_files[file]) : std::nullopt;
        };
        return BuildRecipe("Models/Test", source, m_problems);
    }

    // For recipes that must be right. The check is an EXPECT because an ASSERT can't be used in a
    // function that returns a value, so the model comes back even when there were problems.
    Model Build(const std::string& recipe) {
        Model model = Try(recipe);
        EXPECT_THAT(m_problems.Lines(), IsEmpty());
        return model;
    }

    std::map<std::string, std::string> m_files{{"Models/palette.parts.model.yaml", kPalette}};
    Problems m_problems;
};

/// Negative when the faces look inwards.
float Volume(const Faces& faces) {
    float volume = 0;
    // Adds the signed pyramid between the origin and the face: area times height over 3. Any point
    // in the plane of a flat face gives the same height, so the centre will do, and the origin may
    // lie outside the shape.
    for (const Face& face : faces) volume += Dot(face.Center(), face.AreaNormal()) / 3;
    return volume;
}

/// Zero for a surface without holes or flipped faces.
Vector3 Leak(const Faces& faces) {
    Vector3 sum;
    for (const Face& face : faces) sum += face.AreaNormal();
    return sum;
}

TEST_F(ModelRecipe, ClosedShapesFaceOutwards) {
    // The volumes can be worked out by hand. A lathe of radius 1 with 4 sides is a square of area
    // 2, so a height of 2 gives 4. The block with top 0 is a pyramid, 3 * 3 * 2 / 3 = 6. The hull
    // is 4 * 2 * 6 = 48 outside, less a well of 3 * 1 * 5 = 15 above the deck, which leaves 33. A
    // negative scale and an outline given the other way round must still come out positive.
    const std::pair<std::string, float> cases[] = {
        {"box: [1, 2, 3]", 6},
        {"block: {size: [3, 2, 3], top: 0}", 6},
        {"{box: 2, scale: [-1, 1, 1]}", 8},
        {"{box: 1, at: [3, 0, 0], mirror: true}", 2},
        {"lathe: {profile: [[1, 0], [1, 2]], sides: 4}", 4},
        {"lathe: {profile: [[2, 0], [2, 1], [1, 1], [1, 0], [2, 0]], sides: 4}", 6},
        {"ball: {detail: 0}", 4.0f / 3},
        {"ball: {detail: 1}", 2.536f},
        {"ball: {detail: 3, rough: 0.02}", 4.05f},
        {"slab: {outline: [[0, 0], [2, 0], [2, 1], [1, 1], [1, 2], [0, 2]], width: 2}", 6},
        {"slab: {outline: [[0, 2], [1, 2], [1, 1], [2, 1], [2, 0], [0, 0]], width: 2}", 6},
        {"tube: {points: [[0, 0, 0], [0, -1, 0], [0, -3, 0]], radii: [1], sides: 4, steps: 2}", 6},
        {"{lines: {beam: [[0, 2], [3, 2], [6, 2]], section: 1}, hull: {strakes: [{to: 2}], deck: 1, wall: 0.5}}", 33},
    };
    for (const auto& [recipe, volume] : cases) {
        SCOPED_TRACE(recipe);
        const Faces faces = Build(recipe).faces;
        EXPECT_NEAR(Volume(faces), volume, 0.03f);
        EXPECT_THAT(Leak(faces), IsAt(0, 0, 0));
    }
}

TEST_F(ModelRecipe, ClothBillowsAndShowsFromBothSides) {
    const Faces faces = Build(R"(
cloth: {corners: [[1, 2, 0], [-1, 2, 0], [-1, 0, 0], [1, 0, 0]], cells: [2, 2], belly: [0, 0, 3]}
color: paint)")
                            .faces;
    // Four cells, each with a face for the front and one for the back. The two sides cancel, so
    // even an open sheet has no leak.
    ASSERT_EQ(faces.size(), 8u);
    EXPECT_THAT(Leak(faces), IsAt(0, 0, 0));
    // This corner is the middle of the cloth, where the belly is at its full depth of 3. Its uv is
    // the middle of paint's rectangle: 0.5 + 0.25 / 2 = 0.625 across and 0 + 1 / 2 = 0.5 along.
    EXPECT_THAT(faces[0].corners[2].position, IsAt(0, 1, 3));
    EXPECT_EQ(faces[0].corners[2].uv, Vector2(0.625f, 0.5f));
}

TEST_F(ModelRecipe, CopiesAreNumberedAndKeepTheirPivots) {
    const Model model = Build(R"(parts:
  - {name: "gun_#", at: [2, 0, 0], turn: [0, 90, 0], repeat: {count: 2, step: [0, 0, 5]}, mirror: true}
  - {name: mast, block: [1, 8, 1], axes: [-90, 0, 0], centered: true})");
    // Two copies, each with a mirror image, make gun_0 to gun_3; the mast is the fifth.
    ASSERT_EQ(model.children.size(), 5u);
    const Model& portGun = model.children[3];
    EXPECT_EQ(portGun.name, "gun_3");
    EXPECT_THAT(portGun.origin, IsAt(-2, 0, 5));
    EXPECT_THAT(portGun.forward, IsAt(-1, 0, 0));
    // The block stands on its base, so centring moves the pivot up half of 8. The axes turn the
    // pivot's forward to point up.
    EXPECT_THAT(model.children[4].origin, IsAt(0, 4, 0));
    EXPECT_THAT(model.children[4].forward, IsAt(0, 1, 0));
}

TEST_F(ModelRecipe, APieceKeepsItsFilesColoursUnlessItsUserChangesThem) {
    m_files["Models/Kit.model.yaml"] =
        "{palette: {wall: red}, pieces: {pane: {plate: 1, color: wall}, window: {use: pane}}}";
    const Faces faces = Build(R"(parts:
  - {use: Models/Kit#window}
  - {use: Models/Kit#window, palette: {wall: white}})")
                            .faces;
    // The window reaches the pane through a second use, so the palette given by the outer user has
    // to carry through both.
    ASSERT_EQ(faces.size(), 2u);
    EXPECT_EQ(faces[0].color, Color::Red);
    EXPECT_EQ(faces[1].color, Color::White);
}

TEST_F(ModelRecipe, FittingsFollowTheLines) {
    const Model model = Build(kLines + R"(
parts:
  - {name: port, at: [0.5, 2, 2], fit: side}
  - {plate: [8, 0.2], at: [0, 2, 0], turn: [0, 90, 0], fit: side})");
    // At z = 2 the beam is halfway from 3 to 1, so 2, and the offset of 0.5 makes x 2.5. The sheer
    // there is 0.5 and lifts y from 2 to 2.5. The rake there is 0.25, which over a height of 2
    // moves z by 0.5.
    EXPECT_THAT(model.children.at(0).origin, IsAt(2.5f, 2.5f, 2.5f));
    ASSERT_EQ(model.faces.size(), 2u) << "a long fitting bends at the middle station";
    // The first half runs between beams of 3 and 1, the second between 2 and 3, so their centres
    // lie at 2 and 2.5.
    EXPECT_NEAR(model.faces[0].Center().x, 2, 1e-3);
    EXPECT_NEAR(model.faces[1].Center().x, 2.5, 1e-3);
}

TEST_F(ModelRecipe, AWreckKeepsEveryFaceAndShowsItsInside) {
    const Model model = Build("{name: wreck, box: 2, breakup: {around: [[0, 0, -0.9], [0, 0, 2]], ragged: 0}}");
    const Model& wreck = model.children.at(0);
    EXPECT_THAT(wreck.faces, IsEmpty());
    ASSERT_EQ(wreck.children.size(), 2u);
    // The back and the four sides are nearest the first point: 5 faces, doubled to show the
    // inside. The front's centre at z = 1 is 1.9 from the first point and 1 from the second, so it
    // breaks off alone with its pivot there.
    EXPECT_EQ(wreck.children[0].faces.size(), 10u);
    EXPECT_EQ(wreck.children[1].name, "wreck_1");
    EXPECT_THAT(wreck.children[1].origin, IsAt(0, 0, 1));
    EXPECT_THAT(Leak(wreck.children[1].faces), IsAt(0, 0, 0));
}

TEST_F(ModelRecipe, SceneryStandsOnTheChosenGround) {
    const Model model = Build(R"(parts:
  - land: {radius: 40, contours: [{at: 1, height: -2, color: white}, {at: 0.5, height: 5, color: red}, {at: 0, height: 5}]}
  - {name: hut, grounded: true, at: [2, 1, 3]}
  - {name: "tree_#", scatter: {count: 6, radius: 40, on: [red], spacing: 6}})");
    for (const Face& face : model.faces) EXPECT_GT(face.AreaNormal().y, 0);
    ASSERT_EQ(model.children.size(), 7u);
    // The ground is level at 5 out to half the radius, and a grounded part keeps its own height of
    // 1 above it.
    EXPECT_THAT(model.children[0].origin, IsAt(2, 6, 3));
    for (std::size_t i = 1; i < 7; ++i) {
        // Red covers the level part, so a tree at any other height would stand on the wrong
        // colour. The inner loop starts at 1 because the hut takes no part in the spacing.
        EXPECT_NEAR(model.children[i].origin.y, 5, 1e-3);
        for (std::size_t j = 1; j < i; ++j) EXPECT_GE(Distance(model.children[i].origin, model.children[j].origin), 6);
    }
}

TEST_F(ModelRecipe, MistakesNameTheirFileAndLine) {
    const std::pair<std::string, std::string> cases[] = {
        {"{boks: 1}", "boks"},
        {"{box: {sise: 1}}", "sise"},
        {"{box: [1, 0, 1]}", "size above 0"},
        {"{box: 1, color: mauve}", "no colour \"mauve\""},
        {"{box: 1, color: a, palette: {a: b, b: a}}", "no colour \"a\""},
        {"{lathe: {profile: [[1, 0], [1, 1]], sides: 2}}", "sides"},
        {"{tube: {points: [[0, 0, 0]]}}", "2 or more points"},
        {"{slab: {outline: [[0, 0], [1, 1]]}}", "outline"},
        {"{hull: {strakes: [{to: 1}], deck: 1}}", "needs lines"},
        {"{land: {contours: [{at: 1}, {at: 0.5}]}}", "the last of them at 0"},
        {"{box: 1, fit: side}", "no lines"},
        {"{box: 1, grounded: true}", "no land"},
        {"{box: 1, scatter: {count: 2, radius: 1, spacing: 5}}", "only 1 of 2"},
        {"{box: 1, repeat: {count: 100000}}", "copies"},
        {"{name: twin, mirror: true}", "two nodes are named \"twin\""},
        {"{use: Models/Nowhere#post}", "no recipe or piece"},
        {"{use: Models/Test}", "uses itself"},
        {"barrel", "expected a part"},
    };
    for (const auto& [part, message] : cases) {
        Try("parts:\n  - {box: 1}\n  - " + part);
        EXPECT_THAT(m_problems.Lines(), ElementsAre(testing::AllOf(testing::StartsWith("Models/Test.model.yaml:3: "),
                                                                   testing::HasSubstr(message))))
            << part;
    }
}

// Reads an accessor from the start of its buffer view, so it fits tightly packed views in the
// first buffer that hold one accessor. T must have the exact layout of an element, since the bytes
// are copied as they are.
template <class T>
std::vector<T> Values(const tinygltf::Model& gltf, int index) {
    const tinygltf::Accessor& accessor = gltf.accessors.at(index);
    std::vector<T> values(accessor.count);
    const auto* bytes = gltf.buffers.at(0).data.data() + gltf.bufferViews.at(accessor.bufferView).byteOffset;
    std::memcpy(static_cast<void*>(values.data()), bytes, values.size() * sizeof(T));
    return values;
}

TEST_F(ModelRecipe, TheBakedFileIsRightHandedWithLinearColours) {
    const std::string bytes = WriteGltf(Build(R"(
name: gun
at: [5, 0, 0]
turn: [0, 90, 0]
parts: [{plate: 1, at: [2, 0, 0], turn: [0, 90, 0], color: grey}, {plate: 1, color: paint}])"));
    tinygltf::Model gltf;
    std::string error;
    ASSERT_TRUE(tinygltf::TinyGLTF().LoadBinaryFromMemory(
        &gltf, &error, nullptr, reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size()))
        << error;

    const tinygltf::Node& root = gltf.nodes.at(gltf.scenes.at(0).nodes.at(0));
    const tinygltf::Node& gun = gltf.nodes.at(root.children.at(0));
    EXPECT_EQ(root.name, "Test");
    // The change to right-handed axes negates x, so 5 becomes -5 and a forward along +x becomes
    // -x.
    EXPECT_THAT(gun.translation, ElementsAre(-5, 0, 0));
    // glTF stores x, y, z, w, while this constructor takes w first.
    const Quaternion rotation(gun.rotation.at(3), gun.rotation[0], gun.rotation[1], gun.rotation[2]);
    EXPECT_THAT(rotation * Axis::Forward, IsAt(-1, 0, 0));

    const auto& primitives = gltf.meshes.at(gun.mesh).primitives;
    ASSERT_EQ(primitives.size(), 2u);
    EXPECT_EQ(gltf.materials.at(primitives[0].material).name, "Materials/Hull");
    EXPECT_TRUE(primitives[0].attributes.contains("TEXCOORD_0"));

    const tinygltf::Primitive& plain = primitives[1];
    EXPECT_FALSE(plain.attributes.contains("TEXCOORD_0"));
    const auto points = Values<Vector3>(gltf, plain.attributes.at("POSITION"));
    const auto indices = Values<std::uint32_t>(gltf, plain.indices);
    const Vector3 &a = points.at(indices.at(0)), &b = points.at(indices.at(1)), &c = points.at(indices.at(2));
    EXPECT_NEAR(a.x, -2, 1e-3);
    // Counter-clockwise is the front in glTF, so the winding of the indices has to agree with the
    // stored normal.
    EXPECT_THAT(Cross(b - a, c - a), IsAt(-1, 0, 0));
    EXPECT_THAT(Values<Vector3>(gltf, plain.attributes.at("NORMAL")).at(0), IsAt(-1, 0, 0));
    // Grey is 128 / 255 = 0.502 in sRGB, which is 0.216 in linear light.
    EXPECT_THAT(Values<Vector3>(gltf, plain.attributes.at("COLOR_0")).at(0), IsAt(0.216f, 0.216f, 0.216f));
}

TEST(ModelBaker, BlamesTheIncludedFileAndDependsOnIt) {
    const TemporaryFolder content;
    ASSERT_TRUE(WriteFile(content.Path() / "Models/Hut.model.yaml", "use: Models/kit.parts#roof"));
    ASSERT_TRUE(WriteFile(content.Path() / "Models/kit.parts.model.yaml", "pieces:\n  roof: {box: 0}"));
    const auto baker = std::ranges::find(RegisteredBakers(), ".model.yaml", &Baker::suffix);
    ASSERT_NE(baker, RegisteredBakers().end());

    // Uses a job without the driver, so its inputs and outputs can be looked at directly.
    Job job(content.Path(), "Models/Hut.model.yaml", baker->suffix);
    baker->bake(job);

    ASSERT_EQ(job.Problems().size(), 1u);
    EXPECT_EQ(job.Problems()[0].file, "Models/kit.parts.model.yaml");
    EXPECT_EQ(job.Problems()[0].line, 2);
    EXPECT_EQ(job.Problems()[0].message, "a box needs a size above 0");
    // Inputs end up in the receipt, so this entry is what makes an edit to the kit bake the hut
    // again.
    EXPECT_TRUE(job.Inputs().contains("Models/kit.parts.model.yaml"));
    EXPECT_THAT(job.Outputs(), IsEmpty());
}

}  // namespace
}  // namespace Bake
