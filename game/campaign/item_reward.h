#pragma once

#include "framework/scripting/quests/quest_element.h"
#include "game/campaign/journey_flow_provider.h"

class SimpleDialogObject;
namespace Kestrune {
class Item;
}

/// Unlocks items of the catalogue, with their bundles, and announces itself so that the journey can present it later.
class ItemReward final : public QuestReward, public IJourneyFlowProvider {
public:
    /// Raised when an item reward has been applied.
    static inline WorldLocal<Event<ItemReward&>> OnItemReward;

    void Initialise() override {}
    void UpdateElement(IElementDataProvider&) override {}
    /// Without items, nothing happens.
    void ApplyReward() override;

    /// A ready-made dialog that presents the reward, or none.
    SimpleDialogObject* DialogData() const { return m_dialogData; }
    std::vector<Ref<Kestrune::Item>>& Items() { return m_items; }
    /// The flow that presents it.
    const std::string& FlowTag() const override { return m_flowTag; }
    void SetFlowTag(std::string tag) { m_flowTag = std::move(tag); }

private:
    REFLECTED(ItemReward);

    Ref<SimpleDialogObject> m_dialogData;
    std::vector<Ref<Kestrune::Item>> m_items;
    std::string m_flowTag;
};
