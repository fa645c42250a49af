/*
 * Checks that a quest view model copies what it shows from a quest in UpdateData and then follows
 * that quest's state through a subscription. The fixture records the name of each property the
 * model reports as changed. Tests clear that record just before the step they measure, because
 * filling the model adds names too.
 */
#include "game/views/quest_view_model.h"

#include "framework/scripting/quests/base_quest.h"
#include "tests/support/world_test.h"

namespace {

using testing::ElementsAre;

class QuestViewModelTest : public WorldTest {
protected:
    QuestViewModelTest() {
        AddContent("Localization/settings", "{asset: LocalizationSettings, SupportedLanguages: [EN, FR]}");
        AddContent("Localization/translations_EN",
                   "{asset: Localization, m_sheets: [m_sheetName: levels], m_sheetFolder: Sheets}");
        AddContent("Localization/translations_FR", "{template: Localization/translations_EN, m_code: FR}");
        // Cove_02 has no row here. It serves as a second source, and no test checks a name of its
        // own.
        AddContent("Sheets/levels",
                   "{asset: TextSheet, Cove_01: {EN: Smugglers' Cove, FR: Crique des contrebandiers}}");
        AddContent("Q", "{asset: BaseQuest, entries: {Cove_01: {}, Cove_02: {}}}");
        model.PropertyChanged.Add(this,
                                  [this](Kestrune::IDataStore&, std::string_view name) { raised.emplace_back(name); });
    }
    static Quest& Get(std::string_view name) { return Require(Resources::Load<Quest>(Format("Q/{0}", name))); }

    QuestViewModel model;
    std::vector<std::string> raised;
};

TEST_F(QuestViewModelTest, FillsFromAQuestAndFollowsItsStateOnce) {
    Quest& quest = Get("Cove_01");
    quest.Rank = 4;
    quest.SetState(QuestState::Active);
    model.UpdateData(&quest);
    EXPECT_EQ(model.SourceQuest(), &quest);
    EXPECT_EQ(model.Name(), "Smugglers' Cove");
    EXPECT_EQ(model.ButtonState(), "active");
    EXPECT_EQ(model.Rank(), 4);
    // The match is exact and in order: the source is announced first, and Rank is filled without a
    // notice.
    EXPECT_THAT(raised, ElementsAre("SourceQuest", "Name", "ButtonState"));

    // Filling it again from the same quest must not leave a second subscription.
    model.UpdateData(&quest);
    raised.clear();
    quest.SetState(QuestState::Complete);
    EXPECT_EQ(model.ButtonState(), "complete");
    EXPECT_THAT(raised, ElementsAre("ButtonState"));
}

TEST_F(QuestViewModelTest, OnlyTheCurrentSourceIsFollowed) {
    Quest& first = Get("Cove_01");
    Quest& second = Get("Cove_02");
    model.UpdateData(&first);
    EXPECT_EQ(model.ButtonState(), "inactive");
    model.SetSourceQuest(&second);
    EXPECT_EQ(model.Name(), "Smugglers' Cove");  // setting the source alone changes nothing shown
    raised.clear();
    first.SetState(QuestState::Complete);
    EXPECT_TRUE(raised.empty());
    second.SetState(QuestState::Active);
    EXPECT_EQ(model.ButtonState(), "active");

    // A null source ends the subscription but keeps the last state shown, so completing the second
    // quest leaves "active" in place.
    model.SetSourceQuest(nullptr);
    second.SetState(QuestState::Complete);
    EXPECT_EQ(model.ButtonState(), "active");
}

TEST_F(QuestViewModelTest, ASourceThatIsNoQuestChangesNothing) {
    model.UpdateData(&Get("Cove_01"));
    raised.clear();
    auto& other = CreateAsset<Asset>();
    // Another kind of asset, an integer and an empty value must each leave the earlier source
    // connected.
    for (const BoundValue& source : {BoundValue(&other), BoundValue(3), BoundValue()}) model.UpdateData(source);
    EXPECT_TRUE(raised.empty());
    EXPECT_EQ(model.SourceQuest(), &Get("Cove_01"));
}

}  // namespace
