/*
 * Implements a level quest's rewards, description, difficulty rating, copying and saved score.
 * Rewards are kept as units and turned into currency by EconomyData on request, and
 * CalculateBonuses packs both results for the battle. The rating comes from the location that the
 * island belongs to, which ranks the level among its others. Load and Save pass the score through
 * JSON and share the optional ScoreData, which stays empty until one of them or a win fills it.
 */
#include "game/campaign/level_quest.h"

#include "engine/assets/scene_loading.h"
#include "engine/reflection/json.h"
#include "engine/reflection/reflect.h"
#include "framework/ui/localisation/localization.h"
#include "game/battle/objectives/bonus_data.h"
#include "game/battle/objectives/objective_quest.h"
#include "game/campaign/location_quest.h"
#include "game/combat/captain.h"
#include "game/items/economy_data.h"

REFLECT(LevelScoreData) {
    FIELD(Primary);
    FIELD(Secondary);
    FIELD(NumPlayed);
    FIELD(Stars);
    FIELD(Attempts);
}

REFLECT(LevelQuest, BaseQuest) {
    FIELD(Category);
    FIELD(Island);
    FIELD(SceneName).Is(Scenes::Named());
    FIELD(DescriptionOverride);
    FIELD(m_thumbnail);
    FIELD(Objectives);
    FIELD(SailsRequired);
    FIELD(OverrideCaptain);
    FIELD(m_buttonIdentifier);
    FIELD(m_levelAudioPrefab);
    FIELD(LevelType);
    // In unit prices, as for every reward.
    FIELD(m_primaryUnitReward).Range(0, 1000);
    FIELD(m_secondaryUnitReward).Range(0, 1000);
}

int LevelQuest::PrimaryCurrencyReward() const {
    // Zero or negative units pay nothing, and the economy is not asked.
    if (m_primaryUnitReward <= 0) return 0;
    return EconomyData::CalculateRewards(m_primaryUnitReward, 0).primary;
}

int LevelQuest::SecondaryCurrencyReward() const {
    if (m_secondaryUnitReward <= 0) return 0;
    return EconomyData::CalculateRewards(m_secondaryUnitReward, 0).secondary;
}

BonusData LevelQuest::CalculateBonuses() const {
    return {.AwardPrimary = PrimaryCurrencyReward(), .AwardSecondary = SecondaryCurrencyReward()};
}

std::string LevelQuest::Description() const {
    if (Category == ObjectiveType::Custom) return DescriptionOverride.Text();
    ObjectiveType category = Category;
    // A level of no particular kind is described by what its first objective asks for.
    if (category == ObjectiveType::Undefined && !Objectives.empty() && Objectives.front() &&
        !Objectives.front()->Requirements.empty()) {
        // A requirement of another class fails the cast, so the category stays Undefined and its
        // own text is looked up.
        if (const auto* first =
                dynamic_cast<const ObjectiveRequirement*>(Objectives.front()->Requirements.front().Get()))
            category = first->RequirementType();
    }
    // The enum name becomes part of the key: ShipBattle gives "id_level_category_shipbattle".
    return Kestrune::Localization::Get("id_level_category_" + ToLower(EnumName(category)), "levels");
}

float LevelQuest::GetRating() const {
    if (const LocationQuest* location = Island ? Island->Location() : nullptr) return location->GetLevelRating(*this);
    // A level that lies in no location, such as one made for trying things out, is as easy as they come.
    const EconomyData* economy = EconomyData::Instance();
    return economy && !economy->tierData.empty() ? economy->tierData.front().rating : 0;
}

Quest& LevelQuest::Clone() const {
    // The cast relies on BaseQuest::Clone making an object of this same class. The lists are
    // emptied afterwards, so an Undefined copy has no first objective to take its description
    // from.
    auto& copy = static_cast<LevelQuest&>(BaseQuest::Clone());
    copy.Dependancies.clear();
    copy.Triggers.clear();
    copy.TriggerRewards.clear();
    copy.Requirements.clear();
    copy.Rewards.clear();
    copy.Objectives.clear();
    return copy;
}

std::string LevelQuest::DisplayName() const {
    const std::string& name = Name();
    const auto split = name.find('_');
    // Only the first underscore breaks the line: "Bay_Old_Fort" shows "Bay" above "Old_Fort". A
    // name that starts with one is returned whole, which avoids an empty first line.
    if (split == std::string::npos || split == 0) return name;
    return name.substr(0, split) + "\n" + name.substr(split + 1);
}

void LevelQuest::Load(std::string_view json) {
    LevelScoreData record;
    // A failed read may have filled some fields already, so the record is reset. ScoreData
    // therefore ends up set on every path, with zeros for empty or bad input.
    if (!json.empty() && !Json::Overwrite(json, record)) record = {};
    ScoreData = record;
}

std::optional<std::string> LevelQuest::Save() const {
    // ScoreData is mutable so that this const method can create it. A level never played is saved
    // as a record of zeros.
    if (!ScoreData) ScoreData.emplace();
    return Json::Write(*ScoreData);
}
