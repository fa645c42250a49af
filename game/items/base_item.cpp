/*
 * Gives shop items their texts, thumbnails, upgrade ratings and prices. A variant that lacks a
 * payment method or a text asks its source item, which may ask its own source in turn, so the
 * chain of sources must not loop. The BaseGroup supplies the premium groups and thumbnail
 * defaults. Stage 0 is priced by premium and later stages by the rating of their upgrade
 * properties; these prices are cached per stage, while a variant priced through its group's
 * variant premium group is worked out on each call.
 */
#include "game/items/base_item.h"

#include <cmath>

#include "engine/assets/content_check.h"
#include "engine/reflection/reflect.h"
#include "framework/core/game_object_groups.h"
#include "framework/motion/cameras/camera_pos.h"
#include "framework/ui/localisation/localization.h"
#include "game/combat/ship_manager.h"
#include "game/items/attachment_points.h"
#include "game/items/economy_data.h"
#include "game/items/item_manager.h"
#include "game/items/ship_loadout.h"

using Kestrune::Item;
using Kestrune::ItemReference;

REFLECT(BaseItem, Kestrune::Item) {
    FIELD(m_premiumBand).Range(0, 1000);
    // A percentage; below -100 a price would turn negative.
    FIELD(m_premiumVariance).Range(-100, 1000);
    FIELD(m_paymentMethod);
    FIELD(m_upgradePaymentMethod);
    FIELD(m_tier);
    FIELD(m_desireability);
}

PremiumType BaseItem::PaymentMethod() const {
    if (m_paymentMethod != PremiumType::None || !IsVariant()) return m_paymentMethod;
    // The variant's own method is None from here on, and stays the answer when the source is no
    // BaseItem.
    const auto* source = Cast<BaseItem>(Variant().SourceItem);
    return source ? source->PaymentMethod() : m_paymentMethod;
}

std::string BaseItem::Translate(const std::string& id) const {
    const Kestrune::ItemGroup* group = GetItemGroup();
    if (!group) return Kestrune::Localization::Get(id);
    // The key carries the group after the id: id "a" in a group G of type T is looked up as "a;G
    // (T)".
    return Kestrune::Localization::Get(Format("{0};{1} ({2})", id, group->Name(), group->GetType().Name()));
}

namespace {

/// The source of a variant whose own id of that kind is empty, if it is a shop item.
const BaseItem* TextSource(const BaseItem& item, bool empty) {
    return empty && item.IsVariant() ? Cast<BaseItem>(item.Variant().SourceItem) : nullptr;
}

}  // namespace

std::string BaseItem::NameId() const {
    // The source translates with its own group, not the variant's. With no source to ask, the name
    // is still looked up by the id Item gives, whereas the descriptions below come back empty.
    if (const BaseItem* source = TextSource(*this, !HasNameId())) return source->NameId();
    return Translate(Item::NameId());
}

std::string BaseItem::DescriptionId() const {
    const bool empty = !HasDescriptionId();
    if (const BaseItem* source = TextSource(*this, empty)) return source->DescriptionId();
    return empty ? std::string() : Translate(Item::DescriptionId());
}

std::string BaseItem::DescriptionId2() const {
    const bool empty = !HasDescriptionId2();
    if (const BaseItem* source = TextSource(*this, empty)) return source->DescriptionId2();
    return empty ? std::string() : Translate(Item::DescriptionId2());
}

void BaseItem::DebugAttachToShip() {
    // The attachment record shares ownership of this new reference, so it lives on after the call.
    if (auto* points = FindObjectOfType<AttachmentPoints>())
        points->Attach(std::make_shared<ItemReference>(this, 0, 0));
}

BaseGroup* BaseItem::GetBaseGroup() const { return Cast<BaseGroup>(GetItemGroup()); }

CameraPos* BaseItem::DefaultThumbnailCamera() const {
    if (const BaseGroup* group = GetBaseGroup(); group && group->DefaultThumbnailCamera) {
        return group->DefaultThumbnailCamera;
    }
    // A bundle may have no camera in its own group; the first bundled item's group is then asked,
    // and no later entry.
    if (BundledItems().empty() || !BundledItems()[0] || !BundledItems()[0]->GetItem()) return nullptr;
    const auto* group = Cast<BaseGroup>(BundledItems()[0]->GetItem()->GetItemGroup());
    return group ? group->DefaultThumbnailCamera.Get() : nullptr;
}

void BaseItem::PrepareForThumbnail(CachedThumbnail& cache) {
    Ref<GameObject> model = cache.model();
    GetItemObject(model, cache.stage);
    cache.setModel(model);
}

// The shared pointer is taken by value so that the coroutine keeps the cache alive across its
// waits. The item is not held that way and must outlive the routine.
Routine BaseItem::PrepareForThumbnailASync(std::shared_ptr<CachedThumbnail> cache) {
    ThumbnailPreparationFinished = false;
    // A cached model is kept and only its stage is set below. Otherwise the group's default model
    // comes before the item's own resource, and the first bundled item is the last resort.
    if (!cache->model()) {
        const BaseGroup* group = GetBaseGroup();
        if (group && group->DefaultThumbnailModel) {
            cache->setModel(&Instantiate(*group->DefaultThumbnailModel));
        } else if (Resource().IsSet()) {
            const PrefabResource resource = Resource();
            co_await resource.LoadASync();
            while (!resource.LoadAsyncComplete()) co_await NextFrame();
            cache->setModel(resource.Instantiate<GameObject>());
        } else if (!BundledItems().empty() && BundledItems()[0]) {
            if (auto* first = Cast<BaseItem>(BundledItems()[0]->GetItem())) {
                co_await first->PrepareForThumbnailASync(cache);
            }
        }
    }
    if (GameObject* model = cache->model()) {
        if (auto* groups = model->GetComponent<GameObjectGroups>()) groups->SetSelectedIndex(cache->stage);
    }
    // Set even when no model was found, and one frame before the routine itself ends.
    ThumbnailPreparationFinished = true;
    co_await NextFrame();
}

float BaseItem::GetStageRating(int stage) const {
    // Stage 0 stands for all upgrades together: with stages 1 and 2 rated 100 and 150 it gives
    // 250. The sum starts at 1, or the call would recurse without end.
    if (stage == 0) {
        float sum = 0;
        for (int i = 1; i < StageCount(); ++i) sum += GetStageRating(i);
        return sum;
    }
    if (stage < 0 || stage >= StageCount()) return 0;
    const Kestrune::PropertyValueSet* set = ItemStages()[stage].m_properties.get();
    float sum = 0;
    if (!set) return sum;
    for (const std::shared_ptr<Kestrune::PropertyValue>& value : set->Values()) {
        // Properties not marked as Upgrade add nothing to the rating, and so nothing to the price.
        if (value && value->Id && value->Id->Upgrade) sum += value->BaseValue;
    }
    return sum;
}

CurrencyPair BaseItem::GetCurrencyCost(int stage) const {
    // Two numbers per stage and one spare pair, so that stage 0 has its slots even in an item
    // without stages.
    if (m_priceCache.empty()) m_priceCache.assign(2 * StageCount() + 2, -1);
    // With 3 stages, 7 becomes 2 and -1 becomes 0. The inner max keeps the upper bound from
    // falling below the lower one, which std::clamp does not allow.
    stage = std::clamp(stage, 0, std::max(StageCount() - 1, 0));
    const BaseGroup* group = GetBaseGroup();
    // Not cached, because the price changes with ownership: a variant at 200 whose source costs
    // 500 is 700 until the source is owned, then 200.
    if (stage == 0 && group && !group->VariantPremiumGroup().empty() && IsVariant()) {
        const CurrencyPair price =
            EconomyData::PremiumToCurrency(group->VariantPremiumGroup(), Variant().VariantId->Premium(), 0);
        const Item& source = *Variant().SourceItem;
        const std::shared_ptr<ShipLoadout> loadout =
            ShipManager::Available() ? ShipManager::Instance().CurrentLoadout() : nullptr;
        // The current ship's loadout decides when there is one; the item manager is asked
        // otherwise.
        const bool owned =
            loadout ? loadout->CheckIfOwnVariantOf(source) : ItemManager::Instance().CheckIfOwned(source);
        if (owned) return price;
        const auto* sourceItem = Cast<const BaseItem>(&source);
        const CurrencyPair sourcePrice = sourceItem ? sourceItem->GetCurrencyCost(0) : CurrencyPair{};
        return {price.primary + sourcePrice.primary, price.secondary + sourcePrice.secondary};
    }
    int& primary = m_priceCache[2 * std::size_t(stage)];
    int& secondary = m_priceCache[2 * std::size_t(stage) + 1];
    // -1 means not worked out yet. An item with no BaseGroup also gets -1 for both at stage 0, so
    // that case is worked out again on each call.
    if (primary != -1 && secondary != -1) return {primary, secondary};
    CurrencyPair price{-1, -1};
    if (stage == 0) {
        if (group) price = EconomyData::PremiumToCurrency(group->PremiumGroup(), m_premiumBand, m_premiumVariance);
    } else {
        price = EconomyData::RatingToCurrency(GetStageRating(stage), m_premiumVariance);
    }
    primary = price.primary;
    secondary = price.secondary;
    return price;
}

void BaseItem::AddToBundle(Item* item, bool overwrite) {
    if (!item) return;
    std::vector<std::shared_ptr<ItemReference>>& bundle = BundledItems();
    if (FindIf(bundle, [&](const auto& reference) { return reference && reference->GetItem() == item; })) return;
    if (overwrite) {
        for (const std::shared_ptr<ItemReference>& reference : bundle) {
            // The first entry of exactly the same type takes the new item in place, so its
            // position stays and whoever shares the reference sees the change. With no such entry
            // the item is appended.
            if (reference && reference->GetItem() && &reference->GetItem()->GetType() == &item->GetType()) {
                reference->SetItem(item);
                return;
            }
        }
    }
    bundle.push_back(std::make_shared<ItemReference>(item, 0, 0));
}

bool BaseItem::ClassMatch(const Item& item, ShipClass shipClass) {
    // An item that names no ship class fits every ship.
    const auto* provider = dynamic_cast<const IShipClassProvider*>(&item);
    return !provider || ClassMatch(provider->ShipClass(), shipClass);
}

std::vector<float> BaseItem::CalculateStageValues(float total, int stages, float) {
    // A negative count would otherwise turn into a huge unsigned size.
    std::vector<float> values(std::max(stages, 0), 0.0f);
    float sum = 0;
    // Each value is the step between two points of a running total that grows with the power 1.5.
    // A total of 1000 over 5 stages gives 0, 125, 228.55, 295.97 and 350.48, which add up to 1000.
    // A single stage skips the loop, which would divide by zero, and stays 0.
    for (int i = 0; i < stages && stages > 1; ++i) {
        const float running = total * std::pow(static_cast<float>(i) / static_cast<float>(stages - 1), 1.5f);
        values[i] = running - sum;
        sum += values[i];
    }
    return values;
}

void BaseItem::Check(ContentCheck& check) const {
    Item::Check(check);
    if (Purchasable() && !GetBaseGroup()) check.Problem("an item that can be bought needs a BaseGroup");
    // The texts come from the sheet of the item's group; a variant without ids of its own shows its source's.
    const Kestrune::ItemGroup* group = GetItemGroup();
    if (!group) return;
    // An id equal to the item's name counts as having none of its own; a variant in that case is
    // not checked, since its source's text shows.
    if (!TextSource(*this, Item::NameId() == Name()))
        Kestrune::Localization::CheckId(check, Item::NameId(), group->Name());
    // Only an authored description shows; flags show none.
    const std::string description = Item::DescriptionId();
    if (description != Name() + "_desc" && !DescriptionId().empty()) {
        Kestrune::Localization::CheckId(check, description, group->Name());
    }
}

REFLECT(BaseGroup, Kestrune::ItemGroup) {
    FIELD(AnalyticId);
    FIELD(DefaultThumbnailCamera);
    FIELD(DefaultThumbnailModel);
    FIELD(ExcludeFromEnemyShips);
    FIELD(DefaultThumbnails);
    FIELD(DefaultGroupResource);
    FIELD(m_premiumGroup);
    FIELD(m_variantPremiumGroup);
    FIELD(CanAward);
    FIELD(TotalItemWorth);
    FIELD(UnLockText);
}

// Without an AnalyticId the id follows the group's name, so renaming the group changes it.
std::string BaseGroup::id() const { return AnalyticId.empty() ? ToLower(Name()) : AnalyticId; }

Texture* BaseGroup::GetThumbnail(int stage) const {
    return stage >= 0 && stage < CountOf(DefaultThumbnails) ? DefaultThumbnails[stage].Get() : nullptr;
}
