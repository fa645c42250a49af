#pragma once

#include "game/harbour/item_view_model.h"

class HarborUI;

/// The harbour's item panel: the item picked, its price, and the four actions of the items menu on the harbour
/// ship's loadout. Each change of equipment is saved to the fleet at once.
class BuyPanelViewModel final : public ItemViewModel {
public:
    /// Once for each item whose equipped state an action changed.
    Event<Kestrune::Item&> OnItemUpdated;

    using ItemViewModel::UpdateData;
    void UpdateData(Kestrune::Item* item) override;
    void CreateTestData() override {}

    /// Equips an item the player owns, else tries it on.
    void FitItem(HarborUI& harbor);
    void EquipItem(HarborUI& harbor);
    void PreviewItem(HarborUI& harbor);
    /// After the price has been paid: owns the item, and fits it when it was tried on or its group is empty.
    bool BuyItem(HarborUI& harbor);

private:
    REFLECTED(BuyPanelViewModel);
};
