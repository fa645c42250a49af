#pragma once

#include "framework/scripting/quests/quest_element.h"
#include "game/items/item_types.h"

/// Pays gems, or gold for any other kind, worth some economy units.
class CurrencyReward final : public QuestReward {
public:
    /// Through the economy table: gems for `Primary`, else gold.
    int Value() const;
    /// Nothing without a game manager.
    void ApplyReward() override;

    float Units() const { return m_units; }
    void SetUnits(float units) { m_units = units; }
    PremiumType Type() const { return m_type; }
    void SetType(PremiumType type) { m_type = type; }

private:
    REFLECTED(CurrencyReward);

    float m_units = 0;
    PremiumType m_type = PremiumType::Primary;
};
