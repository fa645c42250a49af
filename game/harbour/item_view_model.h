#pragma once

#include "engine/render/texture.h"
#include "framework/ui/binding/data_store.h"
#include "framework/ui/currencies_view_model.h"
#include "game/items/cached_thumbnail.h"
#include "game/items/item.h"

class CameraPos;
class ShipLoadout;

/// One catalogue item as the harbour menus show it: its texts, whether the player owns it, has it fitted or is
/// trying it on, which actions the menu offers, the ship's rating with it, its price and its thumbnail. It reads the
/// fleet and the item manager and never changes them.
class ItemViewModel : public Kestrune::DataStore, public Kestrune::IDataCreator, public Kestrune::IListItem {
public:
    ItemViewModel();

    virtual bool IsDirty() const { return m_dirty; }
    /// True refreshes at once from the same item, which clears the flag again.
    virtual void SetIsDirty(bool dirty);

    Kestrune::Item* SourceItem() const { return m_sourceItem; }
    /// Silent, and refreshes nothing.
    void SetSourceItem(Kestrune::Item* item) { m_sourceItem = item; }
    Kestrune::ItemGroup* ItemGroup() const { return m_itemGroup; }
    void SetItemGroup(Kestrune::ItemGroup* group) { m_itemGroup = group; }

    NOTIFYING(Ref<IThumbnailModelProvider>, ThumbnailItem, m_thumbnailProvider);
    NOTIFYING(std::string, ItemName, m_itemName);
    NOTIFYING(std::string, ItemDescription, m_itemDescription);
    /// "Tier 7", shown on a line of its own above the description; empty for an item of any tier.
    NOTIFYING(std::string, ItemTierTitle, m_itemTierTitle);
    NOTIFYING(std::string, ItemDescription2, m_itemDescription2);
    NOTIFYING(bool, ItemOwned, m_itemOwned, false);
    NOTIFYING(bool, ItemLocked, m_itemLocked, false);
    NOTIFYING(bool, ItemEquipped, m_itemEquipped, false);
    NOTIFYING(bool, ItemPreviewed, m_itemPreviewed, false);
    NOTIFYING(bool, CanEquipItem, m_canEquipItem, false);
    NOTIFYING(bool, CanBuyItem, m_canBuyItem, false);
    NOTIFYING(bool, CanUpgradeItem, m_canUpgradeItem, false);
    NOTIFYING(bool, CanPreviewItem, m_canPreviewItem, false);
    NOTIFYING(bool, CanGoBack, m_canGoBack, false);
    /// Ratings are in hundreds.
    NOTIFYING(float, CurrentRating, m_currentRating, 0);
    NOTIFYING(float, MinRating, m_minRating, 0);
    NOTIFYING(float, MaxRating, m_maxRating, 0);
    NOTIFYING(Ref<Texture>, Thumbnail, m_thumbnail);
    NOTIFYING(std::shared_ptr<CurrenciesViewModel>, CurrencyData, m_currencyData);
    NOTIFYING(bool, HasVariations, m_hasVariations, false);
    /// The source item counts as one.
    NOTIFYING(int, TotalVariations, m_totalVariations, 0);
    NOTIFYING(int, OwnedVariations, m_ownedVariations, 0);
    NOTIFYING(bool, NewContent, m_newContent, false);

    /// The default thumbnail frame of the item's group; none without an item.
    CameraPos* ThumbnailCameraFrame() const;

    /// From a shop item; anything else changes nothing. An unchanged item refreshes only while dirty.
    void UpdateData(const BoundValue& source) override;
    virtual void UpdateData(Kestrune::Item* item);
    void CreateTestData() override;
    /// A list row shows it: refresh, then the thumbnail.
    void UpdateListItem() final;
    virtual void UpdateThumbnail(bool invalidate);

    void PrepareToBind(Kestrune::DataStoreProvider& provider) override;
    void PrepareToUnBind(Kestrune::DataStoreProvider& provider) override;

    /// Stage 0 is the purchase, n > 0 upgrade stage n.
    void UpdateCurrencyValues(Kestrune::Item* item, int stage);
    /// A stage of -1 is the reference's owned stage.
    void UpdateCurrencyValues(const Kestrune::ItemReference& itemRef, int stage);

protected:
    virtual bool CheckIfOwned();
    virtual bool CheckIfEquipped();
    virtual void CalculateMinMaxRatings();
    /// Leaves the dirty flag set without refreshing.
    void MarkDirty() { m_dirty = true; }

private:
    REFLECTED(ItemViewModel);
    int CountOwnedVariations();

    bool m_dirty = false;
    Ref<Kestrune::Item> m_sourceItem;
    Ref<Kestrune::ItemGroup> m_itemGroup;
};

/// One entry of a harbour item list.
class ItemButtonViewModel final : public ItemViewModel {
public:
    ItemButtonViewModel();

    NOTIFYING(Color, ImageTint, m_imageTint, 1, 1, 1, 0);
    NOTIFYING(bool, Selected, m_selected, false);
    NOTIFYING(std::string, InfoText, m_infoText);

    using ItemViewModel::UpdateData;
    void UpdateData(Kestrune::Item* item) override;
    void CreateTestData() override { ItemViewModel::CreateTestData(); }
    void PrepareToBind(Kestrune::DataStoreProvider& provider) override;
    void PrepareToUnBind(Kestrune::DataStoreProvider& provider) override;

private:
    REFLECTED(ItemButtonViewModel);
};
