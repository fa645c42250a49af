#include "engine/assets/content_check.h"
#include "tests/support/world_test.h"

namespace {

/// An island scene with a square reef 40 across round [0, 0, 100], standing from the sea bed to 3 above the water,
/// a gull over it and a rowboat at anchor on it; a level over it whose routes are laid past the reef.
class RouteGround : public WorldTest {
protected:
    RouteGround() {
        AddContent("Quests/isle", "asset: IslandData\nm_sceneName: Isle");
        AddContent("Scenes/Isle",
                   "objects:\n"
                   "  - {name: reef, position: [0, -2, 100], scale: [40, 10, 40], components: [MeshRenderer: {mesh: "
                   "{shape: Box}}]}\n"
                   "  - {name: gull, position: [0, 30, 300], scale: 5, components: [MeshRenderer: {mesh: {shape: "
                   "Box}}]}\n"
                   "  - {name: way, components: [WeighPointFollow, WeighPointGroup: {m_pathPoints: [[-200, 0, 300], "
                   "[200, 0, 300]]}]}\n"
                   "  - {name: boat, position: [0, 0, 300], scale: 4, components: [FollowHandler: {m_follow: $way}, "
                   "MeshRenderer: {mesh: {shape: Box}}]}\n");
    }

    /// A level whose one route, sailed at speed 5 or leg by leg, runs through `points`.
    static void Level(const std::string& name, const std::string& points, bool sailed = true) {
        AddContent("Quests/" + name, "asset: LevelQuest\nSceneName: " + name + "\nIsland: Quests/isle");
        const std::string settings = sailed ? ", m_locomotionSettings: {m_defaultSpeed: 5, m_turnSmoothing: 30}" : "";
        AddContent("Scenes/" + name,
                   "objects:\n"
                   "  - name: level\n"
                   "    children:\n"
                   "      - {name: route, components: [WeighPointFollow: {m_mode: Loop" +
                       settings + "}, WeighPointGroup: {m_radius: 15, m_pathPoints: " + points + "}]}\n");
    }

    static std::vector<std::string> Aground() {
        std::vector<std::string> aground;
        for (const std::string& problem : ContentCheck::Run()) {
            if (problem.find("runs aground") != std::string::npos) aground.push_back(problem);
        }
        return aground;
    }
};

TEST_F(RouteGround, ARouteOverTheReefOrWithinAHullOfItIsNamedWithItsLevelAndPoint) {
    // Straight over the reef; along it, at a beam's width off; past its end, with the bow and stern over it.
    Level("Over", "[[-200, 0, 100], [200, 0, 100], [200, 0, 0], [-200, 0, 0]]");
    Level("Abeam", "[[-200, 0, 123], [200, 0, 123], [200, 0, 200], [-200, 0, 200]]", false);
    Level("EndOn", "[[0, 0, 260], [0, 0, 133], [100, 0, 200]]", false);
    // Clear by more than half a beam along the reef's side, and by more than half a hull off its end.
    Level("Clear", "[[-200, 0, 135], [200, 0, 135], [200, 0, 250], [-200, 0, 250]]");
    Level("ClearOfTheEnd", "[[0, 0, 260], [0, 0, 140], [100, 0, 200]]", false);

    const std::vector<std::string> aground = Aground();
    EXPECT_THAT(
        aground,
        testing::UnorderedElementsAre(
            testing::AllOf(testing::HasSubstr("Scenes/Over.yaml:"),
                           testing::HasSubstr("level Quests/Over (the scene Over off Isle), the "
                                              "route level/route runs aground on its way to its point 1"),
                           testing::HasSubstr("ground up to 3.0 high")),
            testing::HasSubstr("level Quests/Abeam"),
            testing::AllOf(testing::HasSubstr("level Quests/EndOn"), testing::HasSubstr("on its way to its point 1"))));
}

TEST_F(RouteGround, WhatFliesOverOrRowsAboutIsNoLand) {
    // The island's own route passes under the gull and over the boat, and both it and the level's are clear of the
    // reef.
    Level("Clear", "[[-200, 0, 200], [200, 0, 200], [200, 0, 250], [-200, 0, 250]]");
    EXPECT_THAT(Aground(), testing::IsEmpty());
}

TEST_F(RouteGround, TheIslandsOwnRoutesAreCheckedOnceForAllItsLevels) {
    AddContent("Scenes/Isle",
               "objects:\n"
               "  - {name: reef, position: [0, -2, 100], scale: [40, 10, 40], components: [MeshRenderer: {mesh: "
               "{shape: Box}}]}\n"
               "  - {name: way, components: [WeighPointFollow, WeighPointGroup: {m_pathPoints: [[-200, 0, 100], "
               "[200, 0, 100]]}]}\n");
    Level("First", "[[-200, 0, 200], [200, 0, 200], [200, 0, 250], [-200, 0, 250]]");
    Level("Second", "[[-200, 0, 200], [200, 0, 200], [200, 0, 250], [-200, 0, 250]]");
    EXPECT_THAT(Aground(), testing::ElementsAre(testing::HasSubstr("the route way runs aground")));
}

}  // namespace
