#include "game/battle/objectives/objective_quest.h"

#include "engine/reflection/reflect.h"
#include "framework/motion/paths/follow_script.h"
#include "framework/scripting/trees/behaviour_tree.h"
#include "game/battle/objectives/objective_data.h"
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
    FIELD_AS(TitleId, "TitleId");
    FIELD_AS(DescriptionId, "DescriptionId");
    FIELD_AS(NumCannonBalls, "NumCannonBalls");
    FIELD_AS(InfiniteAmmo, "InfiniteAmmo");
    FIELD_AS(InfiniteHealth, "InfiniteHealth");
    FIELD_AS(Crew, "Crew");
    FIELD_AS(Duration, "Duration");
}

REFLECT(ObjectiveRequirement, QuestRequirement) {}
REFLECT(RequirementBehaviourTreeFinished, ObjectiveRequirement) {}
REFLECT(RequirementDestroyShips, ObjectiveRequirement) { FIELD(m_enemyShipCaptains); }

// The quest

Quest& ObjectiveQuest::Clone() const {
    auto& copy = static_cast<ObjectiveQuest&>(Quest::Clone());
    copy.Requirements.clear();
    for (const Ref<QuestRequirement>& requirement : Requirements) {
        copy.Requirements.emplace_back(&static_cast<QuestRequirement&>(requirement->Clone()));
    }
    return copy;
}

std::vector<Ref<Destructable>> ObjectiveQuest::Destructables() {
    m_destructables.clear();
    for (const Ref<QuestRequirement>& requirement : Requirements) {
        if (auto* provider = dynamic_cast<IDestructablesProvider*>(requirement.Get())) {
            for (const Ref<Destructable>& destructable : provider->Destructables())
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
        if (provider) values.Update(*provider);
    }
    return values;
}

// The tree has succeeded

void RequirementBehaviourTreeFinished::UpdateElement(IElementDataProvider& provider) {
    auto* tree = dynamic_cast<Kestrune::BT::BehaviourTree*>(&provider);
    if (!tree || !tree->Root() || tree->Root()->Result() != Kestrune::BT::NodeResult::Success || !quest) return;
    const ObjectiveData* objective = tree->GetComponent<ObjectiveData>();
    if (objective && objective->Objective.Get() == quest.Get()) m_complete = true;
}

// Enemy ships destroyed

void RequirementDestroyShips::Initialise() {
    TheGame* game = TheGame::Instance();
    m_initialised = true;
    m_enemyShips.assign(m_enemyShipCaptains.size(), nullptr);
    ObjectiveData* objective = game ? game->CurrentObjectiveData() : nullptr;
    for (int i = 0; i < CountOf(m_enemyShipCaptains); ++i) {
        Captain* captain = m_enemyShipCaptains[i];
        if (!captain && game && game->Level() && game->Level()->Island)
            captain = game->Level()->Island->GetCaptain(*game->Level());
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
        if (!ship) continue;
        m_enemyShips[i] = ship;
        ShipManager::Instance().AddEnemyShip(*ship);
        ship->SetPath(*route);
        ship->GetTransform().SetParent(&objective->GetTransform());
    }
}

float RequirementDestroyShips::Progress() const {
    if (!m_initialised || m_enemyShipCaptains.empty()) return 0;
    float sum = 0;
    for (const Ref<Ship>& ship : m_enemyShips) {
        if (ship && ship->GetDestructable()) sum += ship->GetDestructable()->NormalisedDamage();
    }
    return sum / static_cast<float>(m_enemyShipCaptains.size());
}

std::vector<Ref<Destructable>> RequirementDestroyShips::Destructables() {
    m_destructables.clear();
    for (const Ref<Ship>& ship : m_enemyShips) {
        if (ship && ship->GetDestructable()) m_destructables.emplace_back(ship->GetDestructable());
    }
    return m_destructables;
}

std::shared_ptr<ShipProperties> RequirementDestroyShips::ConvertShipToPropertyProvider(ShipItem* item) {
    if (!item) return nullptr;
    return ShipLoadout(*item).LoadoutProperties();
}
