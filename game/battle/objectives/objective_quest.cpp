/*
 * Turns what happens in a battle into progress for the objective's quest. Initialise ties a
 * requirement to the running level through SceneRoot: it finds tagged objects, or builds the enemy
 * ships. After that, destroyed targets report through OnDestroyed, ship damage is read whenever
 * Progress is asked for, and the tree and interaction requirements look at the provider passed to
 * UpdateElement. The quest reaches the extra abilities of its requirements by casting to role
 * interfaces, so a requirement without a role is passed over.
 */
#include "game/battle/objectives/objective_quest.h"

#include "engine/reflection/reflect.h"
#include "framework/core/resetable.h"
#include "framework/motion/paths/follow_script.h"
#include "framework/scripting/interaction/interaction_state_provider.h"
#include "framework/scripting/trees/behaviour_tree.h"
#include "framework/ui/localisation/localization.h"
#include "game/battle/objectives/objective_data.h"
#include "game/battle/objectives/tag_lookup.h"
#include "game/battle/the_game.h"
#include "game/campaign/island_data.h"
#include "game/combat/captain.h"
#include "game/combat/destructable.h"
#include "game/combat/ship.h"
#include "game/combat/ship_manager.h"
#include "game/items/property_values.h"
#include "game/items/ship_loadout.h"
#include "game/items/ship_properties.h"

REFLECT(ObjectiveQuest, Quest) {
    FIELD_AS(TitleId, "TitleId").Is(Kestrune::TextId("levels"));
    FIELD_AS(DescriptionId, "DescriptionId").Is(Kestrune::TextId("levels"));
    FIELD_AS(NumCannonBalls, "NumCannonBalls");
    FIELD_AS(InfiniteAmmo, "InfiniteAmmo");
    FIELD_AS(InfiniteHealth, "InfiniteHealth");
    FIELD_AS(Crew, "Crew");
    FIELD_AS(Duration, "Duration");
}

REFLECT(ObjectiveRequirement, QuestRequirement) {}
REFLECT(RequirementBehaviourTreeFinished, ObjectiveRequirement) {}

REFLECT(RequirementDestroyDestructables, ObjectiveRequirement) {
    FIELD_AS(TagsToDestroy, "TagsToDestroy");
    FIELD_AS(QuantityToDestroy, "QuantityToDestroy");
}

// Only the captains are reflected; the ships are made from them by Initialise.
REFLECT(RequirementDestroyShips, ObjectiveRequirement) { FIELD(m_enemyShipCaptains); }

REFLECT(RequirementInteractionState, ObjectiveRequirement) {
    FIELD_AS(InteractionTags, "InteractionTags");
    FIELD_AS(DesiredState, "DesiredState");
}

// The quest

Quest& ObjectiveQuest::Clone() const {
    // The cast relies on Quest::Clone returning an object of this same class.
    auto& copy = static_cast<ObjectiveQuest&>(Quest::Clone());
    // Whatever the base copy put in the list is dropped first, so that only the cloned
    // requirements remain and progress in one quest cannot show up in the other.
    copy.Requirements.clear();
    for (const Ref<QuestRequirement>& requirement : Requirements) {
        copy.Requirements.emplace_back(&static_cast<QuestRequirement&>(requirement->Clone()));
    }
    return copy;
}

// Gathered afresh on each call, since requirements may find other targets after being initialised
// again. A target that two requirements share appears twice.
std::vector<Ref<IDestructable>> ObjectiveQuest::Destructables() {
    m_destructables.clear();
    for (const Ref<QuestRequirement>& requirement : Requirements) {
        if (auto* provider = dynamic_cast<IDestructablesProvider*>(requirement.Get())) {
            for (const Ref<IDestructable>& destructable : provider->Destructables())
                m_destructables.push_back(destructable);
        }
    }
    return m_destructables;
}

ValuesData ObjectiveQuest::CalculateValues(int difficulty_level) {
    ValuesData values;
    for (const Ref<QuestRequirement>& requirement : Requirements) {
        if (auto* provider = dynamic_cast<IValuesProvider*>(requirement.Get()))
            values + provider->CalculateValues(difficulty_level);
    }
    return values;
}

// Tags named by several requirements are repeated, not merged.
std::vector<Ref<QuestTag>> ObjectiveQuest::QuestTagsReferenced() const {
    std::vector<Ref<QuestTag>> tags;
    for (const Ref<QuestRequirement>& requirement : Requirements) {
        if (const auto* provider = dynamic_cast<const IQuestTagProvider*>(requirement.Get())) {
            for (const Ref<QuestTag>& tag : provider->Tags()) tags.push_back(tag);
        }
    }
    return tags;
}

ValuesData ObjectiveRequirement::CalculateRequirementValues(
    const std::vector<Kestrune::IPropertyValueProvider*>& providers) {
    ValuesData values;
    for (const Kestrune::IPropertyValueProvider* provider : providers) {
        // A null entry adds nothing.
        if (provider) values.Update(*provider);
    }
    return values;
}

// The tree has succeeded

void RequirementBehaviourTreeFinished::UpdateElement(IElementDataProvider& provider) {
    // Updates from providers other than a behaviour tree are ignored, as is a tree whose root has
    // not succeeded.
    auto* tree = dynamic_cast<Kestrune::BT::BehaviourTree*>(&provider);
    if (!tree || !tree->Root() || tree->Root()->Result() != Kestrune::BT::NodeResult::Success || !quest) return;
    // Several trees may report here, so the success counts only if the tree's own ObjectiveData
    // refers to the quest that owns this requirement. Once set, the flag holds until Initialise
    // clears it, whatever the tree does next.
    const ObjectiveData* objective = tree->GetComponent<ObjectiveData>();
    if (objective && objective->Objective.Get() == quest.Get()) m_complete = true;
}

// Tagged destructibles destroyed

std::vector<Ref<IDestructable>> RequirementDestroyDestructables::Destructables() {
    // The scene is searched once and the answer kept. An unset list means not searched yet, while
    // an empty one means that nothing was found and is not searched again until Forget.
    if (m_destructables) return *m_destructables;
    std::vector<Ref<IDestructable>> found;
    if (SceneRoot* root = SceneRoot::Instance()) {
        for (Destructable* destructable : FindWithTag<Destructable>(*root, TagsToDestroy))
            found.emplace_back(destructable);
    }
    m_destructables = found;
    return found;
}

// Handlers come off before the list is dropped, because the list is the only record of which
// targets were subscribed to.
void RequirementDestroyDestructables::Forget() {
    if (m_destructables) {
        for (const Ref<IDestructable>& destructable : *m_destructables) {
            if (destructable)
                destructable->OnDestroyed.Remove(this, &RequirementDestroyDestructables::DestructableDestroyed);
        }
    }
    m_destructables.reset();
}

void RequirementDestroyDestructables::Initialise() {
    if (!SceneRoot::Instance()) return;
    // Forgetting first serves two ends: Destructables below searches the scene again instead of
    // returning the old list, and a target kept from an earlier activation does not get a second
    // handler, which would count its destruction twice.
    Forget();
    for (const Ref<IDestructable>& destructable : Destructables()) {
        destructable->OnDestroyed.Add(this, &RequirementDestroyDestructables::DestructableDestroyed);
    }
    m_numDestroyed = 0;
    m_progress = 0;
    // Activating the objective restores its targets.
    ResetDestructables();
}

// Unlike Initialise, this keeps the found targets and their handlers, and only starts the count
// over.
void RequirementDestroyDestructables::Reset() {
    m_numDestroyed = 0;
    m_progress = 0;
    ResetDestructables();
}

void RequirementDestroyDestructables::ResetDestructables() {
    if (!m_destructables) return;
    // What can be shot can also be put back: it is reset like the rest of the level.
    for (const Ref<IDestructable>& destructable : *m_destructables) {
        // Targets without the IResetable role stay as they are.
        if (auto* target = Cast<IResetable>(destructable)) target->Reset();
    }
}

void RequirementDestroyDestructables::DestructableDestroyed(IDestructable&, Transform*) {
    ++m_numDestroyed;
    // Not capped: destroying more than needed counts the excess.
    if (QuantityToDestroy > 0) {
        // With 4 wanted, the second destruction gives 0.5 and a fifth gives 1.25.
        m_progress = static_cast<float>(m_numDestroyed) / static_cast<float>(QuantityToDestroy);
    } else if (QuantityToDestroy < 0) {
        // All targets are wanted, so the divisor is the number found at the last search: 3
        // destroyed out of 5 gives 0.6.
        const int count = m_destructables ? CountOf(*m_destructables) : 0;
        m_progress = count > 0 ? static_cast<float>(m_numDestroyed) / static_cast<float>(count) : 0;
    } else {
        // With a quantity of 0, the first destruction completes the requirement.
        m_progress = 1;
    }
}

std::string RequirementDestroyDestructables::DebugDescription() const {
    // Shown only before the first search; a search that found nothing reads "Destroy 0
    // destructables".
    if (!m_destructables) return "No destructables";
    return Format("Destroy {0} destructables", CountOf(*m_destructables));
}

ValuesData RequirementDestroyDestructables::CalculateValues(int) {
    // Searches for property holders rather than destructibles and keeps no result, so it works
    // before Initialise and leaves the target list alone. Without a level the values are all zero.
    std::vector<Kestrune::IPropertyValueProvider*> providers;
    if (SceneRoot* root = SceneRoot::Instance()) {
        for (auto* holder : FindWithTag<Kestrune::PropertyValueManager>(*root, TagsToDestroy))
            providers.push_back(holder);
    }
    return CalculateRequirementValues(providers);
}

// Enemy ships destroyed

void RequirementDestroyShips::Initialise() {
    SceneRoot* root = SceneRoot::Instance();
    TheGame* game = TheGame::Instance();
    if (!root) return;
    m_initialised = true;
    // One slot per captain, all empty at first, so that a ship keeps its captain's index even when
    // an earlier slot gets no ship.
    m_enemyShips.assign(m_enemyShipCaptains.size(), nullptr);
    ObjectiveData* objective = game ? game->CurrentObjectiveData() : nullptr;
    for (int i = 0; i < CountOf(m_enemyShipCaptains); ++i) {
        Captain* captain = m_enemyShipCaptains[i];
        if (!captain && game && game->Level() && game->Level()->Island)
            captain = game->Level()->Island->GetCaptain(*game->Level());
        // Ship and route are paired by index. With 3 captains and 2 paths, the ship at index 2
        // gets no route and is skipped below; without an objective no slot has one.
        FollowScript* route =
            objective && i < CountOf(objective->EnemyPaths) ? objective->EnemyPaths[i].Get() : nullptr;
        // A ship without a route would never join the battle.
        if (!route) {
            Log::Warning("{0}: ship {1} has no route in the objective", Name(), i);
            continue;
        }
        if (!captain) {
            Log::Warning("{0}: no captain for ship {1}", Name(), i);
            continue;
        }
        Ship* ship = captain->BuildShip(game ? game->Level() : nullptr);
        // The slot stays null when no ship was built, and the readers of m_enemyShips check for
        // that.
        if (!ship) continue;
        m_enemyShips[i] = ship;
        ShipManager::Instance().AddEnemyShip(*ship);
        ship->SetPath(*route);
        // The objective cannot be null here, because the route was taken from it.
        ship->GetTransform().SetParent(&objective->GetTransform());
    }
}

// The average damage over all captain slots. A slot without a ship adds nothing but still counts
// in the divisor: with 3 captains and two ships damaged 1 and 0.5, the result is 1.5 / 3 = 0.5.
// The early return also keeps the divisor from being zero.
float RequirementDestroyShips::Progress() const {
    if (!m_initialised || m_enemyShipCaptains.empty()) return 0;
    float sum = 0;
    for (const Ref<Ship>& ship : m_enemyShips) {
        if (ship && ship->GetDestructable()) sum += ship->GetDestructable()->NormalisedDamage();
    }
    return sum / static_cast<float>(m_enemyShipCaptains.size());
}

// Ships exist only after Initialise, so the list is empty before it. Slots without a ship or
// without a destructible part are left out.
std::vector<Ref<IDestructable>> RequirementDestroyShips::Destructables() {
    m_destructables.clear();
    for (const Ref<Ship>& ship : m_enemyShips) {
        if (ship && ship->GetDestructable()) m_destructables.emplace_back(ship->GetDestructable());
    }
    return m_destructables;
}

std::shared_ptr<ShipProperties> RequirementDestroyShips::ConvertShipToPropertyProvider(ShipItem* item) {
    // No item gives no properties, so callers must check the result.
    if (!item) return nullptr;
    return ShipLoadout(*item).LoadoutProperties();
}

// Tagged objects in a wanted state

void RequirementInteractionState::Initialise() {
    if (SceneRoot* root = SceneRoot::Instance()) {
        // Cleared first, so that a repeated activation does not list the same object twice.
        m_providers.clear();
        for (InteractionStateProvider* provider : FindWithTag<InteractionStateProvider>(*root, InteractionTags))
            m_providers.emplace_back(provider);
    }
    m_progress = 0;
}

void RequirementInteractionState::UpdateElement(IElementDataProvider& provider) {
    // Progress is recounted on updates from ObjectiveData only. With no tagged objects there is
    // nothing to divide by, and Progress reports 1 by itself.
    if (!dynamic_cast<ObjectiveData*>(&provider) || m_providers.empty()) return;
    int reached = 0;
    for (const Ref<InteractionStateProvider>& candidate : m_providers) {
        // Counted anew each time, so progress falls again when an object leaves the wanted state.
        // An entry that has become null still counts in the divisor: 3 reached out of 4 entries
        // gives 0.75.
        if (candidate && candidate->CurrentState() == DesiredState.Get()) ++reached;
    }
    m_progress = static_cast<float>(reached) / static_cast<float>(m_providers.size());
}
