/*
 * Tests how YAML text turns into game objects, scenes and assets, and how the content check
 * reports what is wrong with it. Small reflected classes give the loader fields of many kinds to
 * fill and give the check rules to break. AddContent puts text under a path, and references are
 * followed when something is loaded, so a file may name one that is added after it. Load errors
 * gather until TakeErrors fetches them, while ContentCheck::Run returns its findings as lines of
 * file, line number and reason.
 */
#include "engine/assets/content_check.h"
#include "engine/assets/scene_loading.h"
#include "engine/base/files.h"
#include "engine/reflection/reflect.h"
#include "tests/support/world_test.h"

using testing::ElementsAre;
using testing::HasSubstr;

namespace {

// The values are separate bits, so a list in a file combines them: [Rum, Powder] reads as 1 | 2 =
// 3.
enum class Cargo { None = 0, Rum = 1, Powder = 2 };
REFLECT_ENUM(Cargo, None, Rum, Powder);

struct Clause : Object {
    int share = 0;

    REFLECTED(Clause);
};
REFLECT(Clause, Object) { FIELD(share); }

struct Forfeit : Clause {
    REFLECTED(Forfeit);
};
REFLECT(Forfeit, Clause) {}

struct Motto {
    std::string text;

    void Check(ContentCheck& check) const {
        if (text == "surrender") check.Problem("never that");
    }
    REFLECTED_RECORD(Motto);
};
REFLECT(Motto) { FIELD(text); }

struct Charter : Asset {
    int gold = 0;
    Ref<Charter> next;
    Ref<GameObject> ship;
    // Held by pointer so that a Forfeit keeps its class; a vector of Clause values would slice it.
    std::vector<std::shared_ptr<Clause>> clauses;
    std::vector<Motto> mottos;
    // Not reflected, so content cannot set it. It stays -1 until OnLoaded runs, which tells "not
    // called" apart from the 0 of a charter without a next.
    int nextGoldWhenLoaded = -1;

    void OnLoaded() override { nextGoldWhenLoaded = next ? next->gold : 0; }
    void Check(ContentCheck& check) const override {
        if (gold < 0) check.Problem("in debt");
    }
    REFLECTED(Charter);
};
REFLECT(Charter, Asset) {
    FIELD(gold);
    FIELD(next);
    FIELD(ship);
    FIELD(clauses);
    FIELD(mottos);
}

struct Hold : Component {
    float size = 1;
    Cargo cargo = Cargo::None;
    std::string label;
    Color paint;
    Curve fill;
    LayerMask mask;
    Ref<Transform> hatch;
    Ref<Component> part;
    // Unlike Charter::next, this cannot be written in place: a map here is refused as not being a
    // reference to a Hold.
    Ref<Hold> spare;

    REFLECTED(Hold);
};
REFLECT(Hold, Component) {
    FIELD(size);
    FIELD(cargo);
    FIELD(label);
    FIELD(paint);
    FIELD(fill);
    FIELD(mask);
    FIELD(hatch);
    FIELD(part);
    FIELD(spare);
}

struct Pump : Component {
    REFLECTED(Pump);
};
REFLECT(Pump, Component) {}

/// Names a hand of the crew, who all go by "Mr".
const TextKind crewName{[](ContentCheck& check, SourceLocation where, std::string_view name, std::string_view) {
    if (!name.starts_with("Mr")) check.ProblemAt(where, "no hand is called {0}", name);
}};

struct Rigging : Component {
    float tension = 1;
    Vector2 span;
    std::vector<Vector3> stays;
    // This default breaks the crewName rule, yet files that leave knots out get no complaint: the
    // rule is held against names written in content.
    std::vector<std::string> knots{"bowline"};
    std::string bosun;

    // Stricter than the Range on the same field: 60 lies within 0 to 100 but fails here, and 101
    // breaks both rules and gives two problems. Exactly 50 passes.
    void Check(ContentCheck& check) const override {
        if (tension > 50) check.Problem("too taut to hold");
    }
    REFLECTED(Rigging);
};
REFLECT(Rigging, Component) {
    // Both ends belong to a range, as a span of [0, 10] is accepted. In vectors and lists of them
    // each number is held to it, and NaN counts as outside.
    FIELD(tension).Range(0, 100);
    FIELD(span).Range(0, 10);
    FIELD(stays).Range(-5, 5);
    FIELD(knots).Required().Is(crewName);
    FIELD(bosun).Is(crewName);
}

// Compares charters with each other, which a Check on one object cannot do. Those written inside
// others count too: 1000 in b.yaml and 1000 in the nested next of c.yaml make two. The first
// passes, and each later one is reported at its own source line.
const ContentRule oneFortuneOnly([](ContentCheck& check) {
    int fortunes = 0;
    for (const Charter* charter : check.All<Charter>()) {
        if (charter->gold == 1000 && ++fortunes > 1) check.ProblemAt(charter->Source(), "a second fortune");
    }
});

class ContentTest : public WorldTest {
protected:
    ContentTest() { AddContent("Settings/Project", "{asset: ProjectSettings, Layers: {deck: 3, sea: 4}}"); }
};

// The text refers ahead: hatch is a grandchild found by name, and part is a Pump listed after the
// Hold. References can therefore be settled only after the objects they name have been made.
TEST_F(ContentTest, ReadsEveryKindOfValue) {
    const Hold& hold = Spawn<Hold>(R"(
        layer: deck
        components:
          - Hold:
              cargo: [Rum, Powder]
              paint: "#FF000080"
              fill: [[0, 0], [2, 10]]
              mask: {except: [sea]}
              hatch: $hatch
              part: .:Pump
          - Pump
        children: [{name: deck, children: [{name: hatch}, {name: leak, layer: sea}]}]
    )");
    EXPECT_EQ(ToUnderlying(hold.cargo), 3);
    EXPECT_EQ(hold.paint.ToHex(), "FF000080");
    EXPECT_FLOAT_EQ(hold.fill.Evaluate(1), 5);
    EXPECT_TRUE(hold.mask.Has(3) && !hold.mask.Has(4));
    EXPECT_EQ(hold.part, hold.GetComponent<Pump>());
    // hatch names no layer and takes 3 from the root through its parent, while leak names sea
    // itself and gets 4.
    EXPECT_EQ(hold.hatch->GetGameObject().Layer(), 3);
    EXPECT_EQ(hold.hatch->Find("../leak")->GetGameObject().Layer(), 4);
}

// Base refers to Brig, and Brig is built from Base. Loading Base must bring in Brig without going
// round in circles, and the reference Brig inherits then points to Brig itself.
TEST_F(ContentTest, ATemplateBuildsOnAnotherAndLeavesItAlone) {
    AddContent("Ships/Brig", R"(
        template: Ships/Base
        with: {size: 9, owner: Anne}
        components: [Hold: {cargo: Rum}, Hold: {size: 3}]
        change: {hatch: {position: [0, 1, 0], components: [Pump]}}
        remove: [mast]
        children: [{name: boat, template: Ships/Base}]
    )");
    const Hold& base = Load<Hold>("Ships/Base", R"(
        parameters: {size: 2, owner: nobody}
        tag: ship
        components: [Hold: {size: <<size>>, label: <<owner>>'s hold, hatch: $hatch, spare: Ships/Brig}]
        children: [{name: hatch}, {name: mast}]
    )");
    const Hold& brig = *base.spare;

    EXPECT_EQ(brig.Name(), "Brig");
    EXPECT_EQ(brig.Tag(), "ship");
    // The values under "with" replace the template's defaults: 9 for 2, and Anne for nobody. The
    // first Hold in Brig's components alters the inherited one, which gives it Rum; the second
    // finds none left to alter and is added.
    EXPECT_EQ(brig.size, 9);
    EXPECT_EQ(brig.label, "Anne's hold");
    EXPECT_EQ(brig.cargo, Cargo::Rum);
    EXPECT_EQ(brig.spare, &brig);
    EXPECT_EQ(brig.GetComponents<Hold>().at(1)->size, 3);
    // A reference within the template leads to the copy's own object. The boat is a second copy
    // inside Brig, so its hatch is Brig/boat/hatch.
    EXPECT_EQ(brig.hatch->Path(), "Brig/hatch");
    EXPECT_TRUE(brig.hatch->GetComponent<Pump>());
    EXPECT_FALSE(brig.GetTransform().Find("mast"));
    EXPECT_EQ(brig.GetTransform().Find("boat")->GetComponent<Hold>()->hatch->Path(), "Brig/boat/hatch");

    EXPECT_EQ(base.size, 2);
    EXPECT_EQ(base.hatch->LocalPosition(), Vector3());
}

TEST_F(ContentTest, ASceneBuildsOnAnother) {
    AddContent("Scenes/calm", "objects: [{name: sea, components: [Hold]}, {name: sun}]");
    AddContent("Scenes/storm", R"(
        template: Scenes/calm
        remove: [sun]
        change: {sea: {components: [Hold: {hatch: $cloud}]}}
        objects: [{name: cloud}]
    )");
    // calm has sea and sun; storm removes sun and adds cloud, which leaves two roots. The changed
    // sea refers to $cloud, so names are looked up in the combined scene.
    EXPECT_EQ(Scenes::LoadNow("storm")->Roots().size(), 2u);
    EXPECT_EQ(FindObjectOfType<Hold>()->hatch->Name(), "cloud");
}

TEST_F(ContentTest, AssetsAreSharedMayFormCyclesAndHoldPolymorphicListsAndEmbeddedAssets) {
    AddContent("b", "{asset: Charter, gold: 2, next: {name: rider, gold: 3, next: a}}");
    // a names b, b holds rider, and rider names a again. The loader has to hand out the a it is
    // still reading, or it would not come to an end.
    Charter& a = Load<Charter>("a", "{asset: Charter, gold: 1, next: b, clauses: [{share: 1}, Forfeit: {share: 2}]}");

    const Charter& rider = *a.next->next;
    EXPECT_EQ(rider.Name(), "rider");
    EXPECT_EQ(rider.next, &a);
    EXPECT_EQ(Resources::Load<Charter>("b"), a.next);
    // OnLoaded read gold through next, so both sides of the cycle had their fields filled before
    // either call: a saw 2 in b, and rider saw 1 in a.
    EXPECT_EQ(a.nextGoldWhenLoaded, 2);
    EXPECT_EQ(rider.nextGoldWhenLoaded, 1);
    EXPECT_EQ(Require(Cast<Forfeit>(a.clauses.at(1).get())).share, 2);

    const Ref<Charter> copy = &CopyAsset(a);
    EXPECT_EQ(copy->next, a.next);
    DestroyAsset(copy);
    // Destroying the copy clears the Ref to it, but a loaded asset stays: its path still gives the
    // same object after the step.
    DestroyAsset(&a);
    Step();
    EXPECT_FALSE(copy);
    EXPECT_EQ(Resources::Load<Charter>("a"), &a);
}

// Each asset names the next, and the modulo makes c19999 name c0. A loader that called itself for
// each reference would nest 20000 deep.
TEST_F(ContentTest, ALongChainOfAssetsDoesNotExhaustTheStack) {
    constexpr int Length = 20000;
    for (int i = 0; i < Length; ++i)
        AddContent(Format("c{0}", i), Format("{{asset: Charter, next: c{0}}}", (i + 1) % Length));
    EXPECT_TRUE(Resources::Load<Charter>("c0")->next);
}

TEST_F(ContentTest, AFolderLoadsRecursivelyByClassInOrderOfName) {
    const TemporaryFolder folder;
    // Many.yaml holds two charters, Deeds/Many/b and Deeds/Many/c: b takes gold 5 from the top of
    // the file, and c overrides it with 6. DeedsElsewhere shares the first letters but is another
    // folder, and other.yaml is of the base class, so neither is listed.
    const std::pair<const char*, const char*> files[] = {
        {"Deeds/z/a.yaml", "asset: Charter"},
        {"Deeds/d.yaml", "{template: Deeds/Many/b, next: Deeds/Many/c}"},
        {"Deeds/Many.yaml", "{asset: Charter, gold: 5, entries: {c: {gold: 6}, b: {}}}"},
        {"Deeds/other.yaml", "asset: Asset"},
        {"Deeds/source.model.yaml", "not: [content"},
        {"DeedsElsewhere/e.yaml", "asset: Charter"}};
    for (const auto& [name, text] : files) ASSERT_TRUE(WriteFile(folder.Path() / name, text));
    Resources::Mount(folder.Path());

    std::string seen;
    for (const Charter* charter : Resources::LoadAll<Charter>("Deeds/"))
        seen += charter->Name() + ToText(charter->gold);
    // Sorted by name and not by path, so a comes first although it lies in Deeds/z. It has the
    // default gold of 0, and d takes 5 from its template b.
    EXPECT_EQ(seen, "a0b5c6d5");
    EXPECT_FALSE(Resources::LoadObject("Deeds/missing"));
    // Refused for its "..", even though the path would lead back to a file that exists.
    EXPECT_FALSE(Resources::LoadObject("Deeds/../Deeds/d"));
}

std::string Repeated(std::string_view text, int count) {
    std::string all;
    while (count-- > 0) all += text;
    return all;
}

// Each list holds the one before nine times and one x more: a0 stands for 9 items, a1 for 9 * 9 +
// 1 = 82, and so on for 30 levels. The text stays short while its meaning outgrows memory.
std::string AliasBomb() {
    std::string yaml = "a0: &a0 [x, x, x, x, x, x, x, x, x]\n";
    for (int i = 1; i < 30; ++i) yaml += Format("a{0}: &a{0} [{1}x]\n", i, Repeated(Format("*a{0}, ", i - 1), 9));
    return yaml;
}

TEST_F(ContentTest, BadContentGivesItsLineAndAPlainReason) {
    // Pairs a file's text with a part of the expected message. CRLF and a lone CR each count as
    // one line break. Columns count characters and not bytes: after two accented letters of two
    // bytes each, the broken byte is at column 10, though it is the twelfth byte.
    const std::pair<std::string, std::string> cases[] = {
        {"name: a\ntag: [b", "malformed YAML"},
        {"name: a\nname: b", ":2: \"name\" is given twice"},
        {"name: a\ncolour: red", ":2: unknown key \"colour\""},
        {"name: a\nlayer: keel", ":2: layer: expected a layer"},
        {"name: a\nposition: [1, 2]", ":2: position: expected [x, y, z], found a list"},
        {"components:\n- Hole", ":2: unknown class \"Hole\""},
        {"components:\n- Charter", ":2: Charter is not a kind of Component"},
        {"components:\n- {Hold: {}, Pump: {}}", ":2: expected a component"},
        {"components:\n- Hold: {sise: 1}", ":2: Hold has no field \"sise\""},
        {"components:\n- Hold: {size: big}", ":2: size: expected a number, found \"big\""},
        {"components:\n- Hold: {cargo: Tea}", ":2: cargo: expected one of None, Rum, Powder"},
        {"components:\n- Hold: {hatch: ./nope}", ":2: there is no object \"./nope\""},
        {"components:\n- Hold: {hatch: ../..}", ":2: there is no object \"../..\""},
        {"components:\n- Hold: {hatch: $x}\nchildren: [name: x, name: x]", ":2: 2 objects are named \"x\""},
        {"components:\n- Hold: {part: ., spare: Settings/Project}", ":2: \"Settings/Project\" is not"},
        {"components:\n- Hold: {spare: {size: 1}}", ":2: spare: expected a reference to a Hold"},
        {"asset: Charter\nnext: Nowhere", ":2: there is nothing at \"Nowhere\""},
        {"asset: [Charter]", ":1: asset: expected the name of a class, found a list"},
        {"asset: Charter\nname: [a]", ":2: name: expected a name, found a list"},
        {"asset: Charter\nnext: ../../etc/passwd", ":2: the path \"../../etc/passwd\" leaves the content folder"},
        {"name: a\ntemplate: /etc/passwd", ":2: the path \"/etc/passwd\" leaves the content folder"},
        {"children:\n- template: SELF", ":2: a template includes itself"},
        {"asset: Charter\ntemplate: SELF", ":2: a template includes itself"},
        {"parameters: {a: 1}\nname: <<b>>", ":2: there is no parameter \"b\""},
        {"name: a\nremove: [.]", ":2: the template has no object \".\""},
        {"name: a\nchildren: " + Repeated("[", 5000), ":2: nested too deep"},
        {"name: a\nchildren: &loop [*loop]", ":2: no anchor \"loop\""},
        {AliasBomb(), "aliases make the file too large"},
        {"just words", ":1: expected a map"},
        {"name: a\ntag: b\r\nlayer: c\xff", ":3: malformed YAML: invalid leading UTF-8 octet at column 9"},
        {"name: \u00e9\u00e9 \xc3", ":1: malformed YAML: incomplete UTF-8 octet sequence at column 10"},
        {"name: a\rtag: \x01", ":2: malformed YAML: control characters are not allowed at column 6"},
    };
    int number = 0;
    for (const auto& [yaml, reason] : cases) {
        const std::string path = Format("Bad{0}", ++number);
        // SELF becomes the path of the file itself, which is known only once the case has its
        // number.
        AddContent(path, ReplaceAll(yaml, "SELF", path));
        Resources::LoadObject(path);
        // One matcher in ElementsAre demands exactly one error, so a single mistake must not set
        // off further messages.
        EXPECT_THAT(TakeErrors(), ElementsAre(testing::AllOf(testing::StartsWith(path + ".yaml:"), HasSubstr(reason))));
    }
}

TEST_F(ContentTest, MangledContentIsReportedAndNeverCrashes) {
    // Sound files of each kind, cut and spliced at random: each result either loads or names its file and line.
    const std::string sound[] = {
        "name: a\ntag: ship\nlayer: deck\nposition: [1, 2, 3]\ncomponents:\n  - Hold: {size: 2, cargo: [Rum], hatch: "
        "./b, fill: [[0, 0], [1, 2]], paint: \"#FF0000\"}\n  - Pump\nchildren:\n  - {name: b, template: Base}\n  - "
        "&c {name: c, active: false}\n",
        "asset: Charter\ngold: 5\nnext: {name: rider, next: Base}\nclauses: [{share: 1}, Forfeit: {share: 2}]\nmottos: "
        "[text: ahoy]\n",
        "parameters: {size: 2}\ntemplate: Base\nwith: {size: <<size>>}\nchange: {hatch: {position: [0, 1, "
        "0]}}\nremove: "
        "[mast]\n",
    };
    AddContent("Base", "components: [Hold: {hatch: $hatch}]\nchildren: [{name: hatch}, {name: mast}]");
    const std::string_view splices[] = {"[",  "]", "{",  "}",  ":", ",",  "- ", "&a ", "*a", "*c", "!x ", "|",  ">",
                                        "\"", "'", "\n", "  ", "#", "<<", "$",  "./",  "..", "%",  "@",   "\t", "?"};
    // The fixed seed gives the same files on each run, so a failure can be repeated.
    RandomGenerator random(7);
    for (int i = 0; i < 3000; ++i) {
        std::string yaml = sound[i % std::size(sound)];
        for (int cuts = random.Range(1, 4); cuts > 0; --cuts) {
            // Drawn from the current length for each cut, because erase and insert throw when the
            // position lies past the end.
            const auto at = static_cast<std::size_t>(random.Range(0, static_cast<int>(yaml.size())));
            if (random.Range(0, 3) == 0) {
                yaml.erase(at, random.Range(1, 8));
            } else {
                yaml.insert(at, splices[random.Range(0, static_cast<int>(std::size(splices)))]);
            }
        }
        const std::string path = Format("Mangled{0}", i);
        AddContent(path, yaml);
        // Instantiating shows that whatever loads is whole enough to copy. Destroying the instance
        // at once keeps objects from piling up over the loop.
        ASSERT_NO_THROW({
            if (const GameObject* loaded = Resources::Load<GameObject>(path)) DestroyNow(&Instantiate(*loaded));
        }) << yaml;
        for (const std::string& error : TakeErrors())
            ASSERT_THAT(error, testing::MatchesRegex(path + "\\.yaml:[0-9]+: .+")) << yaml;
    }
}

TEST_F(ContentTest, TemplatesThatMultiplyWithoutEndAreCutShort) {
    AddContent("Wide0", "name: leaf");
    AddContent("Fat0", "parameters: {x: x}");
    // Each Wide holds two of the one below, so Wide40 would unfold into 2^40 leaves. Each Fat
    // passes x on three times over, so the text would reach 3^40 letters. The limit has to act
    // while templates unfold, as the files themselves are tiny.
    for (int i = 1; i <= 40; ++i) {
        AddContent(Format("Wide{0}", i), Format("children: [template: Wide{0}, template: Wide{0}]", i - 1));
        AddContent(Format("Fat{0}", i),
                   Format("{{parameters: {{x: x}}, template: Fat{0}, with: {{x: <<x>><<x>><<x>>}}}}", i - 1));
    }
    for (const char* path : {"Wide40", "Fat40"}) {
        Resources::LoadObject(path);
        EXPECT_THAT(TakeErrors(), testing::Contains(HasSubstr("too deep or too large")));
    }
}

TEST_F(ContentTest, TheCheckGivesEveryProblemInOneRunAndWakesNothing) {
    AddContent("Settings/Project", "{asset: ProjectSettings, Scenes: [d]}");
    AddContent("a", "asset: Charter\ngold: -1\nnext: gone");
    AddContent("b", "asset: Charter\ngold: 1000\nmottos: [text: surrender]");
    AddContent("c", "asset: Charter\nnext: {gold: 1000}");
    AddContent("Scenes/d", "objects:\n- components: [Hole, Pump]");
    EXPECT_THAT(ContentCheck::Run(),
                testing::UnorderedElementsAre("a.yaml:3: there is nothing at \"gone\"", "a.yaml:1: in debt",
                                              "b.yaml:1: never that", "c.yaml:2: a second fortune",
                                              "Scenes/d.yaml:2: unknown class \"Hole\""));
    EXPECT_EQ(CountSceneObjects(), 0);
}

}  // namespace

TEST_F(ContentTest, AFieldsRulesAreHeldAtTheLineOfTheValue) {
    // Each file gives a Rigging these fields, from its third line on.
    const std::vector<std::pair<std::string, std::string>> files{
        {"fine", "tension: 50\nspan: [0, 10]\nstays: [[-5, 0, 5]]\nknots: [Mr Smee]\nbosun: Mr Gibbs"},
        {"taut", "tension: 101"},
        {"nan", "tension: NaN"},
        {"narrow", "span: -1"},
        {"far", "stays: [[0, 0, 0],\n [0, 1e12, 0]]"},
        {"untied", "knots: []"},
        {"strangers", "knots: [Mr Smee,\n Jack]\nbosun: Hook"},
    };
    for (const auto& [path, fields] : files)
        AddContent(path, "components:\n  - Rigging:\n      " + ReplaceAll(fields, "\n", "\n      "));
    // A scene gives a template a value out of range, and one that breaks the template's own check.
    AddContent("Settings/Project", "{asset: ProjectSettings, Scenes: [s]}");
    AddContent("Rig",
               "parameters: {stays: [[0, 0, 0]], tension: 1}\ncomponents:\n  - Rigging: {stays: <<stays>>, tension: "
               "<<tension>>}");
    AddContent("Scenes/s", R"(objects:
  - template: Rig
  - template: Rig
    with: {stays: [[0, 0, 0],
                   [9, 0, 0]]}
  - template: Rig
    with: {tension: 60})");

    EXPECT_THAT(
        ContentCheck::Run(),
        testing::UnorderedElementsAre(
            "taut.yaml:3: tension must be from 0 to 100, not 101", "taut.yaml:2: too taut to hold",
            "nan.yaml:3: tension must be from 0 to 100, not NaN", "narrow.yaml:3: span must be from 0 to 10, not -1",
            "far.yaml:4: stays must be from -5 to 5, not 1e12",
            // Where the empty list stands, and where the component is, as it would be if left out.
            "untied.yaml:3: knots must not be left empty", "untied.yaml:2: knots must not be left empty",
            "strangers.yaml:4: no hand is called Jack", "strangers.yaml:5: no hand is called Hook",
            "Scenes/s.yaml:5: stays must be from -5 to 5, not 9", "Scenes/s.yaml:6: too taut to hold (Rig.yaml:3)"));
}
