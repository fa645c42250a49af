/*
 * Wraps the advert service for the rest of the game. A caller sets the context and perhaps an
 * item, then asks for an advert; the service answers through a callback, which reports the result
 * to analytics, passes it to the listeners and forgets the item.
 */
#include "game/harbour/advertising_manager.h"

#include "engine/reflection/reflect.h"
#include "game/items/base_item.h"
#include "game/items/economy_data.h"
#include "game/reporting/analytic_manager.h"

REFLECT(AdvertisingManager, MonoSingleton<AdvertisingManager>) {
    FIELD(m_googleId);
    PROPERTY(Context);
}

void AdvertisingManager::AwakeSingleton() {
    if (Services::Adverts().IsSupported()) Services::Adverts().Initialise(m_googleId, false);
}

bool AdvertisingManager::Ready() const { return Services::Adverts().IsReady(); }

bool AdvertisingManager::isInitialised() const { return Services::Adverts().IsInitialised(); }

void AdvertisingManager::ShowRewardAdvert() {
    if (!Ready()) {
        OnAdvertResult(AdvertResult::Failed);
        return;
    }
    // The callback holds a reference and not a bare pointer, because the manager may be destroyed
    // while the advert plays.
    Services::Adverts().Show([self = Ref<AdvertisingManager>(this)](AdvertResult result) {
        if (self) self->HandleShowResult(result);
    });
}

void AdvertisingManager::Report(AdvertResult result) {
    std::string itemName, itemType, itemTier = "none";
    int itemAmount = 0, currencyAmount = 0;
    // The context decides before the item does: "currency" reports the coin reward and an item
    // amount of 0, even with an item set. Otherwise an item counts as 1 with 0 coins.
    if (m_context == "currency") {
        currencyAmount = EconomyData::GetAdvertReward();
    } else if (BaseItem* item = m_item) {
        itemName = item->Name();
        const Kestrune::ItemGroup* group = item->GetItemGroup();
        itemType = group ? group->id() : "";
        itemTier = ToText(item->Tier());
        itemAmount = 1;
    }
    AnalyticManager::logEvent(
        AnalyticManager::AllProviders, "advert_watched",
        {"context", m_context, "itemName", itemName, "itemType", itemType, "itemTier", itemTier, "itemAmount",
         itemAmount, "virtualCurrencyAmount", currencyAmount, "virtualCurrencyName", "Coins", "virtualCurrencyType",
         "GRIND", "fullAdWatched", result == AdvertResult::Finished});
}

void AdvertisingManager::HandleShowResult(AdvertResult result) {
    // A failing back end must not keep the result from its listeners.
    try {
        Report(result);
    } catch (const std::exception& error) {
        Log::Warning("The advert result was not reported: {}", error.what());
    }
    OnAdvertResult(result);
    // Cleared only after the event, so that listeners can still read `Item` to see what was
    // earned.
    m_item = nullptr;
}
