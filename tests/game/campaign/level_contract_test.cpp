/*
 * Builds small campaign levels as in-memory content and checks which problems ContentCheck::Run
 * reports about them. The fixture's constructor adds the tags, captains, faction and islands that
 * the levels share, then Level writes a quest, a level quest and a scene for one name from a
 * Piece. A Piece left at its defaults describes a sound level, so a test states only the part it
 * breaks. The check runs once over the sound level and the broken ones together, and its list of
 * problems is then searched by message text.
 */
#include "engine/assets/content_check.h"
#include "tests/support/world_test.h"

namespace {

/// Levels of one objective each over a faction with one captain: a sound one, and one broken in each way the check
/// knows. Each piece of a level can be swapped for a broken one.
class LevelContract : public WorldTest {
protected:
    // The gaps here are deliberate. Both captains name the faction kult, but kult lists only ink,
    // which makes drifter a captain that no faction owns. Quests/nowhere has no m_location, so no
    // faction can be reached from that island, while Quests/isle reaches kult through
    // Quests/reach.
    LevelContract() {
        AddContent("Data/Tags", "asset: QuestTag\nentries: {towers: {}, gates: {}, reefs: {}}");
        AddContent("Data/Captains",
                   "asset: Captain\nentries: {ink: {faction: Data/Factions/kult}, "
                   "drifter: {faction: Data/Factions/kult}}");
        AddContent("Data/Factions/kult", "asset: Faction\nm_captains: [Data/Captains/ink]");
        AddContent("Quests/reach", "asset: LocationQuest\nm_faction: Data/Factions/kult");
        AddContent("Quests/isle", "asset: IslandData\nm_sceneName: Isle\nm_location: Quests/reach");
        AddContent("Quests/nowhere", "asset: IslandData\nm_sceneName: Isle");
        AddContent("Scenes/Isle", "objects: [{name: rocks}]");
    }

    // Designated initialisers must follow the order of declaration, so moving a field here can
    // stop the table of broken pieces from compiling. An empty tree or script leaves that
    // component or child out of the scene.
    struct Piece {
        std::string requirements = "[RequirementDestroyShips: {m_enemyShipCaptains: [Data/Captains/ink]}]";
        // The mark <<quest>> must stay in any replacement for this text: Level searches for it
        // without testing the result, and std::string::replace throws when the search finds
        // nothing.
        std::string objective = "ObjectiveData: {PlayerPath: $way, EnemyPaths: [$foe_way], Objective: <<quest>>}";
        std::string tree = "BehaviourTree";
        std::string script = "{name: script, components: [RootNode]}";
        std::string island = "Quests/isle";
        bool listed = true;
    };

    /// A level `name` with its scene, its quest and the quest of its objective.
    static void Level(const std::string& name, const Piece& piece) {
        // The name ties the content together: for "Sound" the objective is Quests/Sound_fight, the
        // level Quests/Sound and the scene Scenes/Sound.
        const std::string quest = "Quests/" + name + "_fight";
        AddContent(quest, "asset: ObjectiveQuest\nDuration: 60\nRequirements: " + piece.requirements);
        // An unlisted piece drops the Objectives line altogether, while the scene still plays the
        // objective. That is the mismatch the Unlisted case needs.
        AddContent("Quests/" + name, "asset: LevelQuest\nSceneName: " + name + "\nIsland: " + piece.island +
                                         (piece.listed ? "\nObjectives: [" + quest + "]" : ""));
        std::string objective = piece.objective;
        // The 9 is the length of the mark <<quest>>, so the two must change together.
        objective.replace(objective.find("<<quest>>"), 9, quest);
        // The reef object carries a tag but neither a Destructable nor an AnimatedBarrier. A
        // requirement on Data/Tags/reefs thus names a tag that is present in the scene, yet on
        // nothing that can meet it.
        AddContent("Scenes/" + name,
                   "objects:\n"
                   "  - name: root\n"
                   "    components: [SceneRoot: {m_levelQuest: Quests/" +
                       name +
                       "}, SceneProxy]\n"
                       "    children:\n"
                       "      - name: fight\n"
                       "        components: [" +
                       objective + (piece.tree.empty() ? "" : ", " + piece.tree) +
                       "]\n"
                       "        children:\n"
                       "          - {name: way, components: [WeighPointFollow, WeighPointGroup]}\n"
                       "          - {name: foe_way, components: [WeighPointFollow, "
                       "WeighPointGroup]}\n"
                       "          - {name: tower, components: [Destructable, QuestTagList: "
                       "{m_tagList: [Data/Tags/towers]}]}\n"
                       "          - {name: reef, components: [QuestTagList: {m_tagList: "
                       "[Data/Tags/reefs]}]}\n"
                       "          - {name: gate, components: [AnimatedBarrier, QuestTagList: "
                       "{m_tagList: [Data/Tags/gates]}]}\n" +
                       (piece.script.empty() ? "" : "          - " + piece.script + "\n"));
    }
};

TEST_F(LevelContract, EachBrokenPromiseOfALevelIsReportedOnceAndASoundLevelPasses) {
    // The sound level uses the three kinds of requirement that the broken pieces use, so its
    // silence covers the good path of each.
    Level("Sound", {.requirements = "[RequirementDestroyShips: {m_enemyShipCaptains: [Data/Captains/ink]}, "
                                    "RequirementDestroyDestructables: {TagsToDestroy: [Data/Tags/towers]}, "
                                    "RequirementInteractionState: {InteractionTags: [Data/Tags/gates], "
                                    "DesiredState: States/open}]"});
    AddContent("States", "asset: InteractionState\nentries: {open: {}}");

    // Each row holds one broken piece and a text that its problem must contain. Ships are counted
    // from 0: in the first row two captains share the single route in EnemyPaths, so ship 1 is the
    // one without. The third row needs both changes, as its message speaks of a missing captain
    // and of an island without a faction to supply one.
    const std::pair<Piece, const char*> broken[] = {
        {{.requirements = "[RequirementDestroyShips: {m_enemyShipCaptains: [Data/Captains/ink, Data/Captains/ink]}]"},
         "ship 1 of Quests/Routeless_fight has no route"},
        {{.requirements = "[RequirementDestroyShips: {m_enemyShipCaptains: [Data/Captains/drifter]}]"},
         "the captain Data/Captains/drifter of ship 0 is in no faction's captains"},
        {{.requirements = "[RequirementDestroyShips: {m_enemyShipCaptains: [null]}]", .island = "Quests/nowhere"},
         "ship 0 names no captain, and the level's island has no faction with captains"},
        {{.requirements = "[RequirementDestroyDestructables: {TagsToDestroy: [Data/Tags/reefs]}]"},
         "no target of the scene carries the tag reefs"},
        {{.requirements = "[RequirementInteractionState: {InteractionTags: [Data/Tags/reefs]}]"},
         "nothing of the scene with states carries the tag reefs"},
        {{.tree = ""}, "an objective needs a BehaviourTree beside it"},
        {{.script = ""}, "the objective's tree has no RootNode on or below it"},
        {{.listed = false}, "is not among the Objectives of Quests/Unlisted"},
        {{.objective = "ObjectiveData: {EnemyPaths: [$foe_way], Objective: <<quest>>}"},
         "a level plays at least one objective with a PlayerPath"},
    };
    // These names pair with the rows above by index. Some expected messages contain the level's
    // name, such as Quests/Routeless_fight, so a new row needs its name at the same place.
    const char* names[] = {"Routeless", "Stranger", "Captainless", "NoTowers", "NoGates",
                           "Treeless",  "Rootless", "Unlisted",    "Pathless"};
    for (int i = 0; i < CountOf(broken); ++i) Level(names[i], broken[i].first);

    const std::vector<std::string> problems = ContentCheck::Run();
    // Counts the problems that contain the text, not how often it occurs within one problem.
    const auto count = [&](std::string_view text) {
        return std::ranges::count_if(problems,
                                     [&](const std::string& each) { return each.find(text) != std::string::npos; });
    };
    // A count of exactly 1 also shows that no other level in the content, the sound one included,
    // raises the same message.
    for (const auto& [piece, message] : broken) EXPECT_EQ(count(message), 1) << message << "\n" << Join(problems, "\n");
    // A level whose objective was left out of the scene, seen from the level's side.
    EXPECT_EQ(count("its objective Quests/Pathless_fight is played nowhere"), 1);
    // Other checks have their say about the bare fixture; none of this one's speaks of the sound level.
    const char* rule[] = {
        "has no route",           "in no faction's captains", "names no captain", "no target of the scene",
        "nothing of the scene",   "needs a BehaviourTree",    "has no RootNode",  "is not among",
        "at least one objective", "is played nowhere"};
    // Problems are tied to the sound level by its name in the text, so no other level here may
    // have "Sound" in its name.
    for (const std::string& problem : problems) {
        if (problem.find("Sound") == std::string::npos) continue;
        for (const char* words : rule) EXPECT_EQ(problem.find(words), std::string::npos) << problem;
    }
}

}  // namespace
