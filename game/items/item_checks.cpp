// Checks of the catalogue as a whole.

#include "engine/assets/content_check.h"
#include "game/combat/ship.h"
#include "game/items/cosmetic_items.h"
#include "game/items/economy_data.h"
#include "game/items/equipment_items.h"
#include "game/items/ship_item.h"

namespace {

void CheckDistinctIds(ContentCheck& check) {
    std::map<std::string, const Kestrune::Item*> seen;
    for (const Kestrune::Item* item : check.All<Kestrune::Item>()) {
        if (item->UniqueId().empty() || item->ResourcePath().empty()) continue;
        const auto [found, added] = seen.emplace(item->UniqueId(), item);
        if (!added && found->second != item) {
            check.ProblemAt(item->Source(), "the id {0} already belongs to {1}", item->UniqueId(),
                            found->second->ResourcePath());
        }
    }
}

/// Without the table the game would price everything at its defaults.
void CheckEconomyPresent(ContentCheck& check) {
    if (!EconomyData::Instance()) check.Missing("Data/EconomyData", TypeOf<EconomyData>());
}

/// Every stage that can be bought has a price: its group's curves exist.
void CheckPrices(ContentCheck& check) {
    if (!EconomyData::Instance()) return;
    for (const BaseItem* item : check.All<BaseItem>()) {
        const BaseGroup* group = item->GetBaseGroup();
        if (!group || !item->Purchasable()) continue;
        if (!EconomyData::FindPremium(group->PremiumGroup())) {
            check.ProblemAt(item->Source(), "the economy has no curve {0} to price it", group->PremiumGroup());
        }
        if (item->IsVariant() && !group->VariantPremiumGroup().empty() &&
            !EconomyData::FindPremium(group->VariantPremiumGroup())) {
            check.ProblemAt(item->Source(), "the economy has no curve {0} to price it", group->VariantPremiumGroup());
        }
        if (item->IsVariant() && !item->Variant().VariantId)
            check.ProblemAt(item->Source(), "a variant needs a VariantId");
    }
}

/// A player's hull comes with what it needs to fight and to be seen.
void CheckHullBundles(ContentCheck& check) {
    for (const ShipItem* hull : check.All<ShipItem>()) {
        if (hull->EnemyShip() || hull->ResourcePath().empty()) continue;
        const auto* model = hull->ShipModel.Load<GameObject>();
        if (!model || !model->GetComponent<Ship>()) {
            check.ProblemAt(hull->Source(), "the hull's model \"{0}\" is no ship template",
                            hull->ShipModel.ResourcePath());
        }
        const auto holds = [&](const Type& kind) {
            return std::ranges::any_of(hull->BundledItems(), [&](const auto& reference) {
                return reference && reference->GetItem() && reference->GetItem()->GetType().Is(kind);
            });
        };
        for (const Type* kind :
             {&TypeOf<CannonItem>(), &TypeOf<TurretItem>(), &TypeOf<AmmoItem>(), &TypeOf<ArmourItem>(),
              &TypeOf<CrewItem>(), &TypeOf<ToolsItem>(), &TypeOf<SwatchItem>(), &TypeOf<SailItem>()}) {
            if (!holds(*kind))
                check.ProblemAt(hull->Source(), "a hull's bundle needs an item of kind {0}", kind->Name());
        }
    }
}

const ContentRule rules[] = {ContentRule(&CheckEconomyPresent), ContentRule(&CheckDistinctIds),
                             ContentRule(&CheckPrices), ContentRule(&CheckHullBundles)};

}  // namespace
