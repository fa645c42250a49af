// What a level scene promises its battle: each objective it plays has a script and a quest that its level lists, every
// ship its quest brings in has a route and a captain, and every tag the quest looks for is on something of the scene.

#include "engine/assets/content_check.h"
#include "engine/assets/scene_loading.h"
#include "framework/scripting/interaction/interaction_state_provider.h"
#include "framework/scripting/quests/quest_tag.h"
#include "framework/scripting/trees/behaviour_tree.h"
#include "framework/scripting/trees/composites.h"
#include "game/battle/objectives/objective_data.h"
#include "game/battle/objectives/objective_quest.h"
#include "game/battle/scene_root.h"
#include "game/campaign/island_data.h"
#include "game/campaign/level_quest.h"
#include "game/campaign/location_quest.h"
#include "game/combat/captain.h"
#include "game/combat/destructable.h"
#include "game/items/faction.h"

namespace {

// Compares pointers, so it looks for the very same object and not for one with equal contents.
template <class T, class U>
bool Holds(const std::vector<Ref<T>>& list, const U* wanted) {
    return std::ranges::find(list, wanted, &Ref<T>::Get) != list.end();
}

// Objects in the templates scene belong to no level being played, so the checks leave them out.
bool InScene(const SceneElement& element) { return &element.GetGameObject().GetScene() != &Scenes::Templates(); }

/// What the quests of one level scene may look for.
struct SceneContent {
    // Holds the tag lists of one scene only, and does not own them.
    std::vector<const QuestTagList*> tagLists;

    // The tag and the component must be on the same object: a tag next to some other kind of
    // component does not count.
    template <class T>
    bool Tagged(const QuestTag& tag) const {
        return std::ranges::any_of(
            tagLists, [&](const QuestTagList* list) { return Holds(list->Tags(), &tag) && list->GetComponent<T>(); });
    }
};

// Any faction will do, not just the one that holds the level's location.
bool Listed(const std::vector<Faction*>& factions, const Captain& captain) {
    return std::ranges::any_of(factions, [&](const Faction* faction) { return Holds(faction->Captains(), &captain); });
}

// Follows level, island, location and faction, and a gap at any step gives false.
// `IslandData::GetCaptain` takes the same path from the island on, so false here means that it
// would find no captain for an unnamed slot.
bool IslandGivesACaptain(const LevelQuest* level) {
    const IslandData* island = level ? level->Island.Get() : nullptr;
    const LocationQuest* location = island ? island->Location() : nullptr;
    const Faction* faction = location ? location->Faction() : nullptr;
    return faction && !faction->Captains().empty();
}

// Captain slot `i` goes with route `i`: with three captains and two routes, ship 2 is reported,
// while spare routes raise nothing. Route and captain are checked separately, so one ship can
// cause two problems.
void CheckShips(ContentCheck& check, const ObjectiveData& objective, const RequirementDestroyShips& ships,
                const LevelQuest* level, const std::vector<Faction*>& factions) {
    const auto& captains = ships.EnemyShipCaptains();
    for (int i = 0; i < CountOf(captains); ++i) {
        if (i >= CountOf(objective.EnemyPaths) || !objective.EnemyPaths[i]) {
            check.ProblemAt(objective.Source(), "ship {0} of {1} has no route in EnemyPaths", i,
                            objective.Objective->ResourcePath());
        }
        if (const Captain* captain = captains[i]) {
            if (!Listed(factions, *captain)) {
                check.ProblemAt(objective.Source(), "the captain {0} of ship {1} is in no faction's captains",
                                captain->ResourcePath(), i);
            }
        } else if (!IslandGivesACaptain(level)) {
            check.ProblemAt(objective.Source(),
                            "ship {0} names no captain, and the level's island has no faction with captains", i);
        }
    }
}

// Handles the two requirement kinds below, which look for things by tag, and passes over others.
// Empty tag entries are skipped. The objective's quest must be set, as it is read without a check.
void CheckTags(ContentCheck& check, const ObjectiveData& objective, const SceneContent& scene) {
    for (const Ref<QuestRequirement>& requirement : objective.Objective->Requirements) {
        if (const auto* destroy = dynamic_cast<const RequirementDestroyDestructables*>(requirement.Get())) {
            // The requirement lacks them wherever it is used: said where it is written.
            if (destroy->TagsToDestroy.empty()) {
                // The objective stands in when the requirement does not know its own source, so
                // that the problem still points to a place.
                check.ProblemAt(requirement->Source().IsKnown() ? requirement->Source() : objective.Source(),
                                "a target requirement needs tags");
            }
            for (const Ref<QuestTag>& tag : destroy->TagsToDestroy) {
                if (tag && !scene.Tagged<Destructable>(*tag)) {
                    check.ProblemAt(objective.Source(), "no target of the scene carries the tag {0}", tag->Name());
                }
            }
        } else if (const auto* state = dynamic_cast<const RequirementInteractionState*>(requirement.Get())) {
            // A missing state does not stop the tag check below. Unlike for targets, an empty tag
            // list raises no problem here.
            if (!state->DesiredState) check.ProblemAt(objective.Source(), "a state requirement needs DesiredState");
            for (const Ref<QuestTag>& tag : state->InteractionTags) {
                if (tag && !scene.Tagged<InteractionStateProvider>(*tag)) {
                    check.ProblemAt(objective.Source(), "nothing of the scene with states carries the tag {0}",
                                    tag->Name());
                }
            }
        }
    }
}

// Works through one scene root at a time: it collects the tag lists of the root's scene, checks
// each objective below the root, and then compares the objectives played with those the level
// lists. That last step needs `played` to be complete, so it has to stay after the loop over the
// objectives.
void CheckObjectives(ContentCheck& check) {
    const std::vector<Faction*> factions = check.All<Faction>();
    for (const SceneRoot* root : check.All<SceneRoot>()) {
        if (!InScene(*root)) continue;
        const Scene& scene = root->GetGameObject().GetScene();
        SceneContent content;
        // Tag lists of several scenes can come back together. Matching the scene keeps a tag in
        // one level from satisfying an objective in another.
        for (const QuestTagList* list : check.All<QuestTagList>()) {
            if (InScene(*list) && &list->GetGameObject().GetScene() == &scene) content.tagLists.push_back(list);
        }
        // May be null. The comparisons with the level's list are then skipped, but routes, trees
        // and tags are still checked, and each unnamed captain is reported for want of an island.
        const LevelQuest* level = root->LevelQuest();
        std::vector<const ObjectiveQuest*> played;
        // Objectives on inactive objects are checked as well.
        for (const ObjectiveData* objective : root->GetComponentsInChildren<ObjectiveData>(Inactive::Include)) {
            // Without a route it is left out of the battle, and promises nothing.
            if (!objective->PlayerPath) continue;
            // A problem with the tree does not end the checks on this objective; its quest is
            // still examined below.
            const auto* tree = objective->GetComponent<Kestrune::BT::BehaviourTree>();
            if (!tree) {
                check.ProblemAt(objective->Source(), "an objective needs a BehaviourTree beside it");
            } else if (!tree->Root() && !objective->GetComponentInChildren<Kestrune::BT::RootNode>(Inactive::Include)) {
                check.ProblemAt(objective->Source(), "the objective's tree has no RootNode on or below it");
            }
            if (!objective->Objective) {
                check.ProblemAt(objective->Source(), "an objective names its ObjectiveQuest");
                // Everything further down reads the quest, so there is nothing more to check
                // without one.
                continue;
            }
            // Recorded before the comparison with the level, so a quest that the level does not
            // list still counts as played.
            played.push_back(objective->Objective.Get());
            if (level && !Holds(level->Objectives, objective->Objective.Get())) {
                check.ProblemAt(objective->Source(), "its quest {0} is not among the Objectives of {1}",
                                objective->Objective->ResourcePath(), level->ResourcePath());
            }
            for (const Ref<QuestRequirement>& requirement : objective->Objective->Requirements) {
                if (const auto* ships = dynamic_cast<const RequirementDestroyShips*>(requirement.Get()))
                    CheckShips(check, *objective, *ships, level, factions);
            }
            CheckTags(check, *objective, content);
        }
        // An objective that has a route but no quest does not count, so a scene with only such
        // objectives is reported here too.
        if (played.empty()) check.ProblemAt(root->Source(), "a level plays at least one objective with a PlayerPath");
        if (!level) continue;
        for (const Ref<ObjectiveQuest>& quest : level->Objectives) {
            // This is the reverse of the check above. If the level lists A and B and the scene
            // plays A and C, C is reported at its objective and B here, at the level.
            if (quest && std::ranges::find(played, quest.Get()) == played.end()) {
                check.ProblemAt(level->Source(), "its objective {0} is played nowhere in the scene \"{1}\"",
                                quest->ResourcePath(), scene.Name());
            }
        }
    }
}

// Nothing here calls `CheckObjectives` directly; this object passes it on when the program's
// static objects are set up.
const ContentRule rule(&CheckObjectives);

}  // namespace
