// Checks of the catalogue as a whole.

#include <set>

#include "engine/assets/content_check.h"
#include "game/combat/ship.h"
#include "game/items/attachment_points.h"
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

/// An item of a group that ships hang at one of their attachment points shows there as its own model; without one
/// the point stays bare on every ship that fits it, and its picture is empty. A point that already holds a model of its
/// template, as the deck turret's does, shows that whatever the item, and a flag is its group's flag in its picture.
void CheckAttachedModels(ContentCheck& check) {
    std::set<const Kestrune::ItemGroup*> hung;
    for (AttachmentPoints* points : check.All<AttachmentPoints>()) {
        for (const AttachmentData& record : points->Data()) {
            if (record.Group() && record.Point() && record.Point()->ChildCount() == 0) hung.insert(record.Group());
        }
    }
    for (const BaseItem* item : check.All<BaseItem>()) {
        if (item->ResourcePath().empty() || !hung.contains(item->GetItemGroup()) || Cast<const FlagItem>(item)) {
            continue;
        }
        if (!item->Resource().IsSet()) {
            check.ProblemAt(item->Source(),
                            "ships hang its group at a point, and it has no model there: give it one "
                            "(m_prefabResource)");
        } else if (!item->Resource().Load<GameObject>()) {
            check.ProblemAt(item->Source(), "its model \"{0}\" is no template, so a ship shows nothing for it",
                            item->Resource().ResourcePath());
        }
    }
}

const ContentRule rules[] = {ContentRule(&CheckEconomyPresent), ContentRule(&CheckDistinctIds),
                             ContentRule(&CheckPrices), ContentRule(&CheckHullBundles),
                             ContentRule(&CheckAttachedModels)};

}  // namespace
