/*
 * Turns one item into the values a harbour list entry shows: texts, ownership, the actions on
 * offer, price, variation counts and rating range. UpdateData does the work in one pass, asking
 * the current loadout and falling back to the item manager for ownership when there is no loadout.
 * The pass is skipped for an item already shown unless the model is dirty, so unbinding and list
 * refreshes raise that flag to force it. The button variant runs the same pass and then overrides
 * what the price area shows.
 */
#include "game/harbour/item_view_model.h"

#include "engine/reflection/reflect.h"
#include "framework/ui/localisation/localization.h"
#include "game/combat/ship_manager.h"
#include "game/items/base_item.h"
#include "game/items/item_manager.h"
#include "game/items/ship_loadout.h"
#include "game/items/ship_properties.h"

REFLECT(ItemViewModel, Kestrune::DataStore) {
    PROPERTY(IsDirty);
    PROPERTY(ThumbnailItem);
    PROPERTY(ItemName);
    PROPERTY(ItemDescription);
    PROPERTY(ItemTierTitle);
    PROPERTY(ItemDescription2);
    PROPERTY(ItemOwned);
    PROPERTY(ItemLocked);
    PROPERTY(ItemEquipped);
    PROPERTY(ItemPreviewed);
    PROPERTY(CanEquipItem);
    PROPERTY(CanBuyItem);
    PROPERTY(CanUpgradeItem);
    PROPERTY(CanPreviewItem);
    PROPERTY(CanGoBack);
    PROPERTY(CurrentRating);
    PROPERTY(MinRating);
    PROPERTY(MaxRating);
    PROPERTY(Thumbnail);
    PROPERTY(CurrencyData);
    PROPERTY(HasVariations);
    PROPERTY(TotalVariations);
    PROPERTY(OwnedVariations);
    PROPERTY(NewContent);
}

REFLECT(ItemButtonViewModel, ItemViewModel) {
    PROPERTY(ImageTint);
    PROPERTY(Selected);
    PROPERTY(InfoText);
}

namespace {

const std::shared_ptr<ShipLoadout>& CurrentLoadout() { return ShipManager::Instance().CurrentLoadout(); }

// Empty references are dropped, so callers may dereference every entry. The item itself is not in
// the list, which is why callers test or count it separately.
std::vector<Kestrune::Item*> VariationsOf(Kestrune::Item& item) {
    std::vector<Kestrune::Item*> variations;
    if (item.Variations()) {
        for (const Ref<Kestrune::Item>& variation : *item.Variations())
            if (variation) variations.push_back(variation);
    }
    return variations;
}

// A loadout, when given, has the final word; the item manager is asked only without one, and with
// neither the item counts as not owned.
bool Owned(const ShipLoadout* loadout, const Kestrune::Item& item) {
    if (loadout) return loadout->CheckIfOwned(item);
    return ItemManager::Available() && ItemManager::Instance().CheckIfOwned(item);
}

}  // namespace

// The currency model exists from construction on, so the price code can use it without a null
// check.
ItemViewModel::ItemViewModel() {
    if (!m_currencyData) m_currencyData = std::make_shared<CurrenciesViewModel>();
}

// Raising the flag refreshes at once, because UpdateData skips an unchanged item only while the
// flag is down. Lowering it just stores the value.
void ItemViewModel::SetIsDirty(bool dirty) {
    m_dirty = dirty;
    if (dirty) UpdateData(m_sourceItem.Get());
}

CameraPos* ItemViewModel::ThumbnailCameraFrame() const {
    if (!m_sourceItem) return nullptr;
    auto* group = Cast<BaseGroup>(m_sourceItem->GetItemGroup());
    return group ? group->DefaultThumbnailCamera.Get() : nullptr;
}

// A bound value that holds no item becomes null here, and the overload below then leaves the shown
// data as it is.
void ItemViewModel::UpdateData(const BoundValue& source) { UpdateData(Cast<Kestrune::Item>(source.If<Object>())); }

void ItemViewModel::UpdateData(Kestrune::Item* source) {
    auto* item = Cast<BaseItem>(source);
    // A null source or one that is not a BaseItem clears the flag but keeps the previous item and
    // its values.
    if (!item || (item == m_sourceItem.Get() && !IsDirty())) {
        m_dirty = false;
        return;
    }
    // NOLINTNEXTLINE(performance-unnecessary-copy-initialization): held, as the current loadout may change meanwhile.
    const std::shared_ptr<ShipLoadout> loadout = CurrentLoadout();
    // Must be set before the checks below, which read the stored item instead of taking it as a
    // parameter.
    m_sourceItem = item;
    const bool equipped = CheckIfEquipped();

    m_itemGroup = item->GetItemGroup();
    SetItemName(item->NameId());
    SetItemTierTitle(item->Tier() == ItemTier::Any ? std::string()
                                                   : Format("{0} {1}", Kestrune::Localization::Get("id_tier;frontend"),
                                                            static_cast<int>(item->Tier())));
    SetItemDescription(item->DescriptionId());
    SetItemDescription2(item->DescriptionId2());
    SetItemLocked(!item->UnLocked());
    const bool owned = CheckIfOwned();
    SetItemOwned(owned);

    // An owned item counts as previewed when it is the loadout's preview item, or when a preview
    // loadout other than the current one exists. An item that is not owned but fitted is being
    // tried on: it gets previewed true and equipped false, and can be bought if unlocked.
    SetItemPreviewed(false);
    if (owned) {
        const std::shared_ptr<ShipLoadout>& preview = ShipManager::Instance().PreviewLoadout();
        const bool triedOn = loadout && loadout->PreviewItem() && loadout->PreviewItem()->GetItem() == item;
        if (triedOn || (preview && preview != loadout)) SetItemPreviewed(true);
    } else {
        SetItemPreviewed(equipped);
    }
    const bool previewed = m_itemPreviewed;
    SetItemEquipped(owned && equipped && !previewed);

    // These flags build on the previewed, owned and locked values set above, so they have to come
    // after them. Buying and equipping both need a preview first; ownership decides which of the
    // two is offered.
    SetCanBuyItem(previewed && !owned && !m_itemLocked);
    SetCanEquipItem(previewed && owned);
    SetCanPreviewItem(!owned && !equipped);
    SetCanUpgradeItem(false);

    const std::vector<Kestrune::Item*> variations = VariationsOf(*item);
    SetHasVariations(!variations.empty());
    if (m_hasVariations) {
        SetOwnedVariations(CountOwnedVariations());
        // The extra one is the item itself. With three variations, of which one is owned along
        // with the item, the counts read 2 of 4. They are updated only while HasVariations is
        // true.
        SetTotalVariations(CountOf(variations) + 1);
    }
    UpdateCurrencyValues(item, 0);
    SetCanGoBack(owned && m_itemEquipped && !previewed);
    SetNewContent(ItemManager::Available() && ItemManager::Instance().IsNewlyUnlocked(*item));
    CalculateMinMaxRatings();
    m_dirty = false;
}

// Owning any variation is enough: if the item is not owned but one of its variations is, the whole
// entry shows as owned.
bool ItemViewModel::CheckIfOwned() {
    if (!m_sourceItem) return false;
    const ShipLoadout* loadout = CurrentLoadout().get();
    for (Kestrune::Item* variation : VariationsOf(*m_sourceItem))
        if (Owned(loadout, *variation)) return true;
    return Owned(loadout, *m_sourceItem);
}

// As with ownership, a fitted variation marks the entry as equipped. Without a current loadout
// nothing is.
bool ItemViewModel::CheckIfEquipped() {
    const ShipLoadout* loadout = CurrentLoadout().get();
    if (!loadout || !m_sourceItem) return false;
    if (loadout->CheckIfEquipped(*m_sourceItem)) return true;
    for (Kestrune::Item* variation : VariationsOf(*m_sourceItem))
        if (loadout->CheckIfEquipped(*variation)) return true;
    return false;
}

int ItemViewModel::CountOwnedVariations() {
    const ShipLoadout* loadout = CurrentLoadout().get();
    int count = 0;
    for (Kestrune::Item* variation : VariationsOf(*m_sourceItem))
        if (Owned(loadout, *variation)) ++count;
    if (Owned(loadout, *m_sourceItem)) ++count;
    return count;
}

// Previews the first and last upgrade stage on a scratch copy, so the loadout's own properties are
// not the ones handed over for the trial. With 5 stages the maximum comes from stage 4; with none
// it equals the minimum. Without a loadout, its properties or an item, the earlier ratings stay.
void ItemViewModel::CalculateMinMaxRatings() {
    // NOLINTNEXTLINE(performance-unnecessary-copy-initialization): held, as the current loadout may change meanwhile.
    const std::shared_ptr<ShipLoadout> loadout = CurrentLoadout();
    if (!loadout || !loadout->LoadoutProperties() || !m_sourceItem) return;
    SetCurrentRating(loadout->LoadoutProperties()->Rating() / 100);
    ShipProperties scratch(*loadout->LoadoutProperties());
    auto reference = std::make_shared<Kestrune::ItemReference>(m_sourceItem.Get(), 0, 0);
    const float min = loadout->PreviewUpgrade(reference, 0, scratch) / 100;
    SetMinRating(min);
    const int stages = m_sourceItem->StageCount();
    SetMaxRating(stages > 0 ? loadout->PreviewUpgrade(reference, stages - 1, scratch) / 100 : min);
}

// Stage 0 and below use the purchase payment method, higher stages the upgrade one. Both amounts
// are stored, but a currency is shown only if its price is above zero and the method accepts it: a
// price of 500 primary and 0 secondary with Both shows the primary alone.
void ItemViewModel::UpdateCurrencyValues(Kestrune::Item* source, int stage) {
    auto* item = Cast<BaseItem>(source);
    if (!item) return;
    const CurrencyPair price = item->GetCurrencyCost(stage);
    const PremiumType method = stage <= 0 ? item->PaymentMethod() : item->UpgradePaymentMethod();
    m_currencyData->SetPrimaryCurrency(price.primary);
    m_currencyData->SetSecondaryCurrency(price.secondary);
    m_currencyData->SetShowPrimaryCurrency(price.primary > 0 &&
                                           (method == PremiumType::Primary || method == PremiumType::Both));
    m_currencyData->SetShowSecondaryCurrency(price.secondary > 0 &&
                                             (method == PremiumType::Secondary || method == PremiumType::Both));
}

void ItemViewModel::UpdateCurrencyValues(const Kestrune::ItemReference& itemRef, int stage) {
    // A stage of -1 stands for the stage already owned, so a reference at stage 2 is priced for 2.
    UpdateCurrencyValues(itemRef.GetItem(), stage == -1 ? itemRef.OwnedStage() : stage);
}

// The item is offered as a model to render only when it has no ready picture; with one, the
// provider is cleared.
void ItemViewModel::UpdateThumbnail(bool /*invalidate*/) {
    if (!m_sourceItem) return;
    if (m_sourceItem->GetThumbnail(0)) {
        SetThumbnailItem(nullptr);
    } else {
        SetThumbnailItem(Cast<IThumbnailModelProvider>(m_sourceItem.Get()));
    }
}

void ItemViewModel::UpdateListItem() {
    SetIsDirty(true);
    UpdateThumbnail(false);
}

void ItemViewModel::PrepareToBind(Kestrune::DataStoreProvider& provider) {
    DataStore::PrepareToBind(provider);
    UpdateThumbnail(false);
}

// Writes the field directly, since SetIsDirty would refresh during unbinding. The next UpdateData
// then does a full pass even for the same item.
void ItemViewModel::PrepareToUnBind(Kestrune::DataStoreProvider& /*provider*/) { m_dirty = true; }

// Random values still keep the states consistent: a locked item is never owned, and only an owned
// one can be equipped.
void ItemViewModel::CreateTestData() {
    SetItemName(Format("{0}{1}", m_itemGroup ? m_itemGroup->Name() : std::string(), Random().Range(0, 100)));
    SetItemLocked(Random().Value() < 0.5f);
    if (m_itemLocked) {
        SetItemOwned(false);
        SetItemEquipped(false);
    } else {
        SetItemOwned(Random().Value() < 0.5f);
        SetItemEquipped(m_itemOwned && Random().Value() < 0.5f);
    }
}

ItemButtonViewModel::ItemButtonViewModel() = default;

void ItemButtonViewModel::UpdateData(Kestrune::Item* item) {
    // Has to run first, as it sets the ownership and lock values read below and the price
    // visibility that is then switched off for owned or locked items.
    ItemViewModel::UpdateData(item);
    m_currencyData->SetEnabled(true);
    if (m_itemOwned || m_itemLocked) {
        if (!m_itemOwned) SetInfoText(Kestrune::Localization::Get("id_locked;Frontend"));
        m_currencyData->SetShowPrimaryCurrency(false);
        m_currencyData->SetShowSecondaryCurrency(false);
    } else {
        SetInfoText({});
    }
}

// The tint is reset on binding and unbinding alike, so each new binding starts from the same zero
// last component.
void ItemButtonViewModel::PrepareToBind(Kestrune::DataStoreProvider& provider) {
    SetImageTint({1, 1, 1, 0});
    ItemViewModel::PrepareToBind(provider);
}

void ItemButtonViewModel::PrepareToUnBind(Kestrune::DataStoreProvider& provider) {
    SetImageTint({1, 1, 1, 0});
    ItemViewModel::PrepareToUnBind(provider);
}
