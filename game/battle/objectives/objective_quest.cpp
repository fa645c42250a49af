#include "game/battle/objectives/objective_quest.h"

#include "engine/reflection/reflect.h"
#include "framework/scripting/trees/behaviour_tree.h"
#include "game/battle/objectives/objective_data.h"
#include "game/items/property_values.h"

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
