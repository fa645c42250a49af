#pragma once

#include "framework/ui/currencies_view_model.h"
#include "framework/ui/localisation/localisation_id.h"
#include "game/items/cached_thumbnail.h"
#include "game/items/item.h"
#include "game/items/item_types.h"

class BaseGroup;

/// The game's shop item: a tier, the currencies it takes, its step on its group's price curve and a price per stage.
class BaseItem : public Kestrune::Item, public IThumbnailModelProvider, public ICurrencyData {
public:
    int PremiumBand() const { return m_premiumBand; }
    void SetPremiumBand(int band) { m_premiumBand = band; }
    /// A percentage added to the purchase and stage prices.
    float PremiumVariance() const { return m_premiumVariance; }
    void SetPremiumVariance(float variance) { m_premiumVariance = variance; }
    /// Its own; for a variant that takes none, its source's.
    PremiumType PaymentMethod() const;
    void SetPaymentMethod(PremiumType method) { m_paymentMethod = method; }
    PremiumType UpgradePaymentMethod() const { return m_upgradePaymentMethod; }
    ItemTier Tier() const { return m_tier; }
    void SetTier(ItemTier tier) { m_tier = tier; }
    int Desirability() const { return m_desireability; }
    void SetDesirability(int desirability) { m_desireability = desirability; }
    bool ThumbnailPreparationFinished = false;

    /// Translated from the sheet named after the item's group.
    std::string NameId() const override;
    std::string DescriptionId() const override;
    std::string DescriptionId2() const override;

    /// The purchase price.
    int PrimaryCurrency() const override { return GetCurrencyCost(0).primary; }
    int SecondaryCurrency() const override { return GetCurrencyCost(0).secondary; }

    CameraPos* DefaultThumbnailCamera() const override;
    /// By its own payment method, whatever its source takes.
    virtual bool Purchasable() const { return m_paymentMethod != PremiumType::None; }
    virtual void PrepareForThumbnail(CachedThumbnail& cache);
    Routine PrepareForThumbnailASync(std::shared_ptr<CachedThumbnail> cache) override;
    /// Stage 0 is the purchase; a stage beyond the last is priced as the last.
    virtual CurrencyPair GetCurrencyCost(int stage) const;

    /// The rating a stage adds: its values that count as upgrades. Stage 0 stands for all the others together.
    float GetStageRating(int stage) const;
    /// Nothing for an item already in the bundle. With `overwrite`, one of exactly the same kind is replaced.
    void AddToBundle(Kestrune::Item* item, bool overwrite);
    BaseGroup* GetBaseGroup() const;
    /// For developers: shows the item at stage 0 on the first ship with attachment points in the scene.
    void DebugAttachToShip();

    static bool TiersMatch(ItemTier a, ItemTier b) { return a == b || a == ItemTier::Any || b == ItemTier::Any; }
    /// True for an item made for no particular class.
    static bool ClassMatch(const Kestrune::Item& item, ShipClass shipClass);
    static bool ClassMatch(ShipClass a, ShipClass b) { return a == b || a == ShipClass::Any || b == ShipClass::Any; }
    /// Increments whose running sum follows total * (i / (stages - 1))^1.5; the ratio is not used. Needs 2 stages.
    static std::vector<float> CalculateStageValues(float total, int stages, float ratio);

protected:
    /// The text of an id from the sheet of the item's group.
    std::string Translate(const std::string& id) const;
    void Check(ContentCheck& check) const override;

private:
    REFLECTED(BaseItem);

    int m_premiumBand = 1;
    float m_premiumVariance = 0;
    PremiumType m_paymentMethod = PremiumType::Both;
    PremiumType m_upgradePaymentMethod = PremiumType::Both;
    ItemTier m_tier = ItemTier::Any;
    int m_desireability = 0;
    mutable std::vector<int> m_priceCache;  ///< Gems and gold of stage s at 2s and 2s + 1; -1 until worked out.
};

/// The game's item group: its price curves, thumbnail defaults and analytics id.
class BaseGroup : public Kestrune::ItemGroup {
public:
    std::string AnalyticId;
    Ref<CameraPos> DefaultThumbnailCamera;
    Ref<GameObject> DefaultThumbnailModel;
    bool ExcludeFromEnemyShips = false;
    std::vector<Ref<Texture>> DefaultThumbnails;  ///< A ready-made picture per stage.
    PrefabResource DefaultGroupResource;
    bool CanAward = false;
    float TotalItemWorth = 0;
    LocalisationId UnLockText;  ///< Shown for a locked item of the group.

    /// `AnalyticId`, or the asset's name in lower case.
    std::string id() const override;
    /// The name of the purchase price curve: as stored, or the asset's name.
    std::string PremiumGroup() const { return m_premiumGroup.empty() ? Name() : m_premiumGroup; }
    /// Empty when variants are priced like other items.
    const std::string& VariantPremiumGroup() const { return m_variantPremiumGroup; }
    Texture* GetThumbnail(int stage) const;
    bool Expand() const { return m_expand; }
    void SetExpand(bool expand) { m_expand = expand; }

private:
    REFLECTED(BaseGroup);

    std::string m_premiumGroup;
    std::string m_variantPremiumGroup;
    bool m_expand = false;
};
