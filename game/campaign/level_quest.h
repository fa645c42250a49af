#pragma once

#include <optional>

#include "framework/core/assets/prefab_resource.h"
#include "framework/scripting/quests/base_quest.h"
#include "framework/ui/identifier.h"

class Captain;
class IslandData;
class ObjectiveQuest;
struct BonusData;

/// The kind of a level, which chooses its description, its music and the mode that analytics hear of.
enum class ObjectiveType {
    Undefined,
    ShipBattle,
    BuildingDestruction,
    TreasureRaiders,
    Plunder,
    Targets,
    Mission,
    Unused2,
    Unused3,
    Unused4,
    Unused5,
    Custom,
};
REFLECT_ENUM(ObjectiveType, Undefined, ShipBattle, BuildingDestruction, TreasureRaiders, Plunder, Targets, Mission,
             Unused2, Unused3, Unused4, Unused5, Custom);

/// The best results of one level, saved with its quest.
struct LevelScoreData {
    int Primary = 0;    ///< The best gem total of one won play.
    int Secondary = 0;  ///< The best gold total of one won play.
    int NumPlayed = 0;  ///< Plays won to the end.
    int Stars = 0;      ///< Nothing reads it.
    DateTime Date;      ///< UTC, of the last win; not saved.
    int Attempts = 0;   ///< `NumPlayed` at the first win that found the level complete; 0 until then.

    int NumAttemptsToComplete() const { return Attempts > 0 ? Attempts : NumPlayed; }

    REFLECTED_RECORD(LevelScoreData);
};

/// One playable level of an island.
class LevelQuest : public BaseQuest {
public:
    enum class LevelTypeDef { Normal, Tutorial, Test };

    ObjectiveType Category = ObjectiveType::Undefined;
    Ref<IslandData> Island;
    /// Loaded over the island's scene.
    std::string SceneName;
    /// The description of a `Custom` level.
    LocalisationId DescriptionOverride;
    /// Played in this order.
    std::vector<Ref<ObjectiveQuest>> Objectives;
    /// Setting sail needs this many, and the battle spends them.
    int SailsRequired = 1;
    /// When set, the player sails this captain's ship here.
    Ref<Captain> OverrideCaptain;
    /// `Test` levels are left out of every ranking.
    LevelTypeDef LevelType = LevelTypeDef::Normal;
    /// None until it is loaded, first saved or first won.
    mutable std::optional<LevelScoreData> ScoreData;

    const PrefabResource& Thumbnail() const { return m_thumbnail; }
    Identifier* ButtonIdentifier() const { return m_buttonIdentifier; }
    const PrefabResource& AudioPrefabResource() const { return m_levelAudioPrefab; }
    /// In economy units.
    float PrimaryUnitReward() const { return m_primaryUnitReward; }
    void SetPrimaryUnitReward(float units) { m_primaryUnitReward = units; }
    float SecondaryUnitReward() const { return m_secondaryUnitReward; }
    void SetSecondaryUnitReward(float units) { m_secondaryUnitReward = units; }

    /// Gems for winning it.
    int PrimaryCurrencyReward() const;
    /// Gold for winning it.
    int SecondaryCurrencyReward() const;
    /// The level's own awards, which the battle adds to its objectives' bonuses.
    BonusData CalculateBonuses() const;
    /// Localised, by its category.
    std::string Description() const;
    /// Its difficulty within its location, which enemy ships are built to. Outside a location, the first tier's base.
    float GetRating() const;

    Quest& Clone() const override;
    std::string DisplayName() const override;
    Color guiColor() const override { return {0.2f, 0.8f, 0.2f, 1}; }
    std::vector<QuestState> AutoSaveStates() const override { return {QuestState::Active}; }
    void Load(std::string_view json) override;
    std::optional<std::string> Save() const override;

private:
    REFLECTED(LevelQuest);

    PrefabResource m_thumbnail;
    Ref<Identifier> m_buttonIdentifier;
    PrefabResource m_levelAudioPrefab;
    float m_primaryUnitReward = 0;
    float m_secondaryUnitReward = 1;
};
REFLECT_ENUM(LevelQuest::LevelTypeDef, Normal, Tutorial, Test);
