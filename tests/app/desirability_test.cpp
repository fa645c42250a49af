#include "app/developer/desirability.h"

#include "engine/ui/text/text.h"
#include "game/items/item_manager.h"
#include "tests/support/world_test.h"

namespace {

using testing::ElementsAre;
using Choice = Desirability::ChoiceType;

/// A group of flags to rank, with faction items beside them, and the tool over them.
class DesirabilityTest : public WorldTest {
protected:
    DesirabilityTest() {
        AddContent("Data/ItemData/ItemGroups/Groups", R"(
            asset: BaseGroup
            entries: {flag: {m_itemType: FlagItem}, faction: {m_itemType: FactionItem}, other: {m_itemType: FlagItem}}
        )");
        AddContent("Factions", R"(
            asset: Faction
            entries:
              high: {Tier: Tier3, Item: Data/ItemData/Items/Factions/fa}
              low: {Tier: Tier1, Item: Data/ItemData/Items/Factions/fb}
        )");
        FactionItems("Other/kept");
        AddContent("Data/ItemData/Items/Other", R"(
            asset: FlagItem
            m_itemGroup: Data/ItemData/ItemGroups/Groups/other
            entries: {lone: {m_shortId: lone}, kept: {m_shortId: kept}}
        )");
    }

    /// Three faction items: fa of the high faction, bundling that item; fb of the low one; fc of none.
    static void FactionItems(std::string_view bundledByHigh) {
        AddContent("Data/ItemData/Items/Factions", Format(R"(
            asset: FactionItem
            m_itemGroup: Data/ItemData/ItemGroups/Groups/faction
            entries:
              fa: {{m_shortId: fa, m_bundledItems: [Data/ItemData/Items/{0}]}}
              fb: {{m_shortId: fb, m_bundledItems: [Data/ItemData/Items/Other/lone]}}
              fc: {{m_shortId: fc}}
        )",
                                                          bundledByHigh));
    }

    /// The flags, by file order: name, tier, desirability.
    void Flags(std::string_view entries) {
        AddContent("Data/ItemData/Items/Flags", Format(R"(
            asset: FlagItem
            m_itemGroup: Data/ItemData/ItemGroups/Groups/flag
            entries: {{{0}}}
        )",
                                                       entries));
    }
    Desirability& Tool(bool testMode = false) {
        tool = &Spawn<Desirability>(Format(R"(
            components: [Canvas]
            children:
              - name: tool
                components:
                  - Desirability:
                      m_testMode: {0}
                      m_group: Data/ItemData/ItemGroups/Groups/flag
                      m_factionsGroup: Data/ItemData/ItemGroups/Groups/faction
                      m_factions: [Factions/high, Factions/low]
                      m_countText: ./count
                      m_startBUtton: ./start
                children: [{{name: count, components: [Text]}}, {{name: start}}]
        )",
                                           testMode));
        Step();
        return *tool;
    }
    static BaseItem& Item(std::string_view path) {
        return Require(Resources::Load<BaseItem>(Format("Data/ItemData/Items/{0}", path)));
    }
    static BaseItem& Flag(std::string_view name) { return Item(Format("Flags/{0}", name)); }
    std::vector<std::string> Order() const {
        std::vector<std::string> names;
        for (const Ref<BaseItem>& item : tool->Items()) names.push_back(item->Name());
        return names;
    }
    int Score(std::string_view name) const { return Flag(name).Desirability(); }
    GameObject& StartButton() const {
        return Require(tool->GetGameObject().GetTransform().Find("start")).GetGameObject();
    }

    /// Starts a sort and gives the answers in turn, each to the question that waits; the questions as
    /// "candidate:pivot". Ends when the sort has ended.
    std::vector<std::string> Sort(std::vector<Choice> answers) {
        std::vector<std::string> asked;
        tool->StartComparison();
        EXPECT_FALSE(StartButton().ActiveSelf()) << "hidden while the sort runs";
        for (int frame = 0; frame < 200 && !StartButton().ActiveSelf(); ++frame) {
            Step();
            // The tool is made waiting, before any question.
            if (!tool->AwaitingResponse() || !tool->CompareWith() || StartButton().ActiveSelf()) continue;
            asked.push_back(tool->CompareWith()->Name() + ":" + tool->Pivot()->Name());
            if (answers.empty()) {
                ADD_FAILURE() << "asked more than was answered";
                return asked;
            }
            const Choice answer = answers.front();
            answers.erase(answers.begin());
            if (answer == Choice::LessThan) tool->PivotClicked();
            if (answer == Choice::GreatherThan) tool->CandidateClicked();
            if (answer == Choice::Equal) tool->DrawClickd();
        }
        EXPECT_TRUE(StartButton().ActiveSelf()) << "shown again at the end";
        EXPECT_TRUE(answers.empty()) << "every answer was asked for";
        return asked;
    }
    std::string CountShown() const {
        return Require(Require(tool->GetGameObject().GetTransform().Find("count")).GetGameObject().GetComponent<Text>())
            .GetText();
    }

    Desirability* tool = nullptr;
};

TEST_F(DesirabilityTest, ASingleItemIsAskedNothingAndScoresNothing) {
    Flags("a: {m_desireability: 4}");
    Tool();
    EXPECT_THAT(Sort({}), ElementsAre());
    EXPECT_EQ(Score("a"), 0);
    EXPECT_EQ(tool->Count(), 0);
}

TEST_F(DesirabilityTest, ThreeItemsAnsweredAlwaysThePivotStayInOrderAfterThreeQuestions) {
    Flags("a: {}, b: {}, c: {}");
    Tool();
    EXPECT_THAT(Sort({Choice::LessThan, Choice::LessThan, Choice::LessThan}), ElementsAre("a:c", "b:c", "a:b"));
    EXPECT_THAT(Order(), ElementsAre("a", "b", "c"));
    EXPECT_EQ(Score("a"), 0);
    EXPECT_EQ(Score("b"), 1);
    EXPECT_EQ(Score("c"), 2);
    EXPECT_EQ(tool->Count(), 3);
    EXPECT_EQ(CountShown(), "3");
}

TEST_F(DesirabilityTest, ACandidateAboveThePivotIsSwappedBehindItAndTheItemBroughtForwardIsAskedNext) {
    Flags("a: {}, b: {}, c: {}");
    Tool();
    EXPECT_THAT(Sort({Choice::GreatherThan, Choice::LessThan}), ElementsAre("a:c", "b:c"));
    EXPECT_THAT(Order(), ElementsAre("b", "c", "a"));
    EXPECT_EQ(Score("b"), 0);
    EXPECT_EQ(Score("c"), 1);
    EXPECT_EQ(Score("a"), 2);
    EXPECT_EQ(tool->Count(), 2);

    // A draw leaves the candidate on the pivot's left, as the pivot winning does.
    EXPECT_THAT(Sort({Choice::Equal, Choice::Equal, Choice::GreatherThan}), ElementsAre("b:a", "c:a", "b:c"));
    EXPECT_THAT(Order(), ElementsAre("c", "b", "a"));
    EXPECT_EQ(CountShown(), "3");
}

TEST_F(DesirabilityTest, TestModeScoresTheStartOrderThenShufflesAndScoresOnlyAtTheEnd) {
    Flags("a: {}, b: {}, c: {}, d: {}");
    Tool(true);
    Random().Seed(3);
    tool->StartComparison();
    EXPECT_EQ(Score("a"), 0);
    EXPECT_EQ(Score("b"), 1);
    EXPECT_EQ(Score("c"), 2);
    EXPECT_EQ(Score("d"), 3);
    const std::vector<std::string> shuffled = Order();
    EXPECT_THAT(shuffled, testing::UnorderedElementsAre("a", "b", "c", "d"));
    // Swaps write no scores while the sort runs.
    Step();
    ASSERT_TRUE(tool->AwaitingResponse());
    tool->CandidateClicked();
    Step(3);
    EXPECT_EQ(Score("a"), 0);
    EXPECT_EQ(Score("d"), 3);
}

TEST_F(DesirabilityTest, TheStartOrderPutsFactionItemsAndTheirBundlesLastAndIsSafeUnderARuleThatGoesInCircles) {
    // x before z by tier, z before y and y before x by score: a circle, which the start sort must still survive.
    AddContent("Variants", "{asset: VariantId, entries: {gilded: {}}}");
    FactionItems("Flags/e_bundled");
    Flags(R"(v: {m_variant: {VariantId: Variants/gilded, SourceItem: Data/ItemData/Items/Flags/x}},
             x: {m_tier: Tier3, m_desireability: 0}, y: {m_desireability: 5}, z: {m_tier: Tier1, m_desireability: 9},
             e_bundled: {}, w: {m_desireability: 1})");
    Tool();
    // From the catalogue's order e_bundled, w, x, y, z; z stays after x, which came before it by the circle.
    EXPECT_THAT(Order(), ElementsAre("x", "w", "y", "z", "e_bundled")) << "the variant left out";

    const auto rule = [&](std::string_view a, std::string_view b) { return tool->SortDesirability(Item(a), Item(b)); };
    EXPECT_EQ(rule("Flags/w", "Flags/y"), -1);
    struct Case {
        std::string_view a, b;
        int result;
    };
    for (const Case& c : {Case{"Factions/fa", "Factions/fb", 1},  // by their factions' tiers
                          {"Factions/fb", "Factions/fa", -1},
                          {"Factions/fa", "Factions/fc", 1},  // one without a faction comes first
                          {"Factions/fc", "Factions/fb", -1},
                          {"Factions/fc", "Flags/y", 1},  // faction items after every other item
                          {"Flags/y", "Factions/fc", -1},
                          {"Flags/e_bundled", "Flags/y", 1},      // a bundled item after those that are not
                          {"Other/lone", "Flags/e_bundled", -1},  // two bundles go by their faction items
                          {"Flags/z", "Flags/x", -1},             // both tiered: by tier
                          {"Flags/x", "Flags/y", -1}}) {          // one untiered: by score
        EXPECT_EQ(rule(c.a, c.b), c.result) << c.a << " against " << c.b;
    }
    EXPECT_TRUE(tool->AutoSort());
}

TEST_F(DesirabilityTest, AComparisonByScoresAloneDoesNotCountAsDecided) {
    Flags("a: {m_desireability: 2}, b: {m_desireability: 1}");
    Tool();
    EXPECT_THAT(Order(), ElementsAre("b", "a"));
    EXPECT_FALSE(tool->AutoSort());
    EXPECT_EQ(tool->SortDesirability(Flag("a"), Item("Factions/fc")), -1);
    EXPECT_TRUE(tool->AutoSort());
}

}  // namespace
